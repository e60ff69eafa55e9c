// One capture end to end on a real X server: another process (xclip) owns
// the clipboard, the program hears of it and appends the clip to the target.
// Text merely selected (PRIMARY) is no clip. Runs on its own Xvfb; skipped
// where Xvfb or xclip is missing.
#include "app/MainForm.h"
#include "app/commands/CommandTable.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QtTest>
#include <cstdio>

namespace {
QString modelText(TDocumentForm *doc) {
  TRichEditPro *e = doc->Editor();
  return e->GetTextRange(0, e->TextLength() - 1);
}

// xclip forks a process that serves the selection until another owner takes it.
bool offer(const QString &selection, const QByteArray &text) {
  QProcess xclip;
  xclip.setStandardOutputFile(QProcess::nullDevice());
  xclip.setStandardErrorFile(QProcess::nullDevice());
  xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), selection, QStringLiteral("-i")});
  if (!xclip.waitForStarted(10000))
    return false;
  xclip.write(text);
  xclip.closeWriteChannel();
  return xclip.waitForFinished(30000) && xclip.exitCode() == 0;
}
} // namespace

class TestClipboardX11 : public QObject {
  Q_OBJECT
private slots:
  void captureFromAnotherProgram() {
    Options().ClipboardManager = TClipboardOptions{};
    Options().ClipboardManager.BeepOnCapture = false;
    TMainForm form;
    form.resize(800, 500);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(!form.FirstShow);
    TDocumentList &list = form.Documents();
    TDocumentForm *target = list.Active();
    form.Commands().Command(QStringLiteral("ToolsClipboardCapture"))->trigger();
    QVERIFY(target->CaptureTarget);
    TDocumentForm *other = list.NewUntitled();
    QVERIFY(other != target);

    QVERIFY(offer(QStringLiteral("clipboard"), "from another program"));
    QTRY_COMPARE_WITH_TIMEOUT(modelText(target), QStringLiteral("from another program\r"), 20000);
    // The same text again is a duplicate; a new one is captured after it.
    QVERIFY(offer(QStringLiteral("clipboard"), "from another program"));
    QVERIFY(offer(QStringLiteral("primary"), "only selected"));
    QVERIFY(offer(QStringLiteral("clipboard"), "second"));
    QTRY_COMPARE_WITH_TIMEOUT(modelText(target), QStringLiteral("from another program\rsecond\r"), 20000);
    QTest::qWait(300);
    QCOMPARE(modelText(target), QStringLiteral("from another program\rsecond\r"));
    QCOMPARE(modelText(other), QString());
    target->Editor()->SetModified(false);
  }
};

int main(int argc, char **argv) {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  const QString xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
  if (xvfb.isEmpty() || xclip.isEmpty()) {
    std::puts("SKIP: Xvfb or xclip is missing");
    return 0;
  }
  // A display number no one uses.
  int display = 300 + int(QCoreApplication::applicationPid() % 400);
  while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)) ||
         QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)))
    ++display;
  QProcess server;
  server.start(xvfb, {QStringLiteral(":%1").arg(display), QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  if (!server.waitForStarted(10000)) {
    std::puts("SKIP: Xvfb does not start");
    return 0;
  }
  const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(display);
  for (int i = 0; i < 200 && !QFileInfo::exists(socket); ++i)
    QThread::msleep(50);
  qputenv("DISPLAY", QStringLiteral(":%1").arg(display).toLocal8Bit());
  qputenv("QT_QPA_PLATFORM", "xcb");
  int result = 0;
  {
    QApplication app(argc, argv);
    TestClipboardX11 test;
    result = QTest::qExec(&test, argc, argv);
  }
  server.terminate();
  server.waitForFinished(5000);
  return result;
}

#include "tst_clipboardx11.moc"
