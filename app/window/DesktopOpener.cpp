#include "app/window/DesktopOpener.h"

#include "core/Messages.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

QString NoOpenerMessage(const QUrl &url) {
  return QStringLiteral("No program is set up to open this link:\n") + url.toDisplayString();
}

bool OpenWithDesktop(const QUrl &url) {
  const QString target = url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded);
  // A target that starts with "-" would be read as an option.
  if (url.isEmpty() || target.startsWith(QLatin1Char('-')))
    return false;
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty())
    return QDesktopServices::openUrl(url);
  // Not parented: a browser that xdg-open runs in the foreground must outlive
  // this program's exit, which deleting a running QProcess would prevent.
  auto *process = new QProcess;
  process->setProgram(opener);
  process->setArguments({target});
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(process, &QProcess::finished, process,
                   [process, url](int code, QProcess::ExitStatus status) {
                     process->deleteLater();
                     // 1 bad arguments, 2 no such file, 3 no tool found, 4 the action failed.
                     if (status != QProcess::NormalExit || code != 0)
                       ShowMessage(NoOpenerMessage(url), MsgKind::Warning);
                   });
  QObject::connect(process, &QProcess::errorOccurred, process, [process, url](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart)
      return;
    process->deleteLater();
    ShowMessage(NoOpenerMessage(url), MsgKind::Warning);
  });
  process->start();
  return true;
}
