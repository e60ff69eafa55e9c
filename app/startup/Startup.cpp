#include "app/startup/Startup.h"

#include "app/MainForm.h"
#include "app/export/HtmlExportCommands.h"
#include "app/help/HelpWindows.h"
#include "app/printing/PrintCommands.h"
#include "app/startup/ArgumentLine.h"
#include "app/startup/FontConfigPreload.h"
#include "app/startup/SingleInstance.h"
#include "app/startup/Splash.h"
#include "app/window/Themes.h"
#include "storage/formats/HeadlessConvert.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
constexpr int kHandOverTimeoutMs = 5000;

const char kUsage[] = "Usage: scribora [FILE...]\n"
                      "       scribora --help\n"
                      "\n"
                      "Opens each FILE as a document. When Scribora is already running, the files\n"
                      "open in its window and this process ends.\n";
} // namespace

int RunScribora(int argc, char **argv) {
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    std::fputs("\n", stdout);
    std::fputs(HeadlessConvertUsage().toLocal8Bit().constData(), stdout);
    std::fputs("\n", stdout);
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--convert") == 0) {
    InstallPdfConvertExporter();
    InstallHtmlConvertExporter();
    return RunHeadlessConvert(argc, argv);
  }

  QStringList arguments;
  for (int i = 1; i < argc; ++i)
    arguments.append(QString::fromLocal8Bit(argv[i]));

  // Hand the files to a running instance before anything else is set up.
  const QByteArray line = BuildArgumentLine(arguments).toUtf8() + '\0';
  if (SendHandOverMessage(OpenFilesRequest, line, kHandOverTimeoutMs) == ReplyAccepted)
    return 0;

  TFontConfigPreload fontConfig;
  const bool splash = SplashWanted();
  // The menu bar belongs to the window: its corner holds the close-tab button
  // and the appearance and full-screen modes show and hide it, neither of which
  // a desktop-wide menu would keep. Asking the desktop for one also costs a
  // message bus round trip before the window can appear.
  QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QApplication app(argc, argv);
  fontConfig.Wait();
  QApplication::setApplicationName(QStringLiteral("Scribora"));
  QApplication::setOrganizationName(QStringLiteral("Orvantis"));
  // The stored theme may choose another style once the settings are read.
  ApplyThemeStyle(QString());
  std::unique_ptr<TfrmLogo> logo;
  if (splash) {
    logo = std::make_unique<TfrmLogo>();
    logo->show();
    QCoreApplication::processEvents();
  }
  TMainForm mainForm(arguments);
  mainForm.show();
  logo.reset();
  // After the first show has opened the documents.
  QTimer::singleShot(0, &mainForm, [&mainForm] { ShowTipAtStartup(mainForm.Context()); });
  return app.exec();
}
