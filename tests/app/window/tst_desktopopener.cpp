#include "app/window/DesktopOpener.h"
#include "tests/support/ModalScript.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Links and files go to the real xdg-open, with a desktop set up in a
// scratch folder: one handler for text files, and no browser.
class TestDesktopOpener : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;

  QString path(const QString &name) const { return m_dir.filePath(name); }

  static void write(const QString &file, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

private slots:
  void initTestCase() {
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
      QSKIP("xdg-open is not installed");
    qputenv("XDG_CONFIG_HOME", path("config").toUtf8());
    qputenv("XDG_DATA_HOME", path("data").toUtf8());
    qputenv("XDG_DATA_DIRS", path("data").toUtf8());
    qputenv("XDG_CONFIG_DIRS", path("config").toUtf8());
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("DESKTOP_SESSION");
    qputenv("BROWSER", "scribora-test-no-such-browser");
    // xdg-open looks up the desktop's handlers only in a graphical session.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
      qputenv("WAYLAND_DISPLAY", "scribora-test-none");
    // The text handler copies the file it is given next to the marker name.
    write(path("bin/handler"), "#!/bin/sh\ncp \"$1\" " + path("opened.txt").toUtf8() + "\n");
    QFile::setPermissions(path("bin/handler"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    write(path("data/applications/scribora-test-viewer.desktop"),
          "[Desktop Entry]\nType=Application\nName=Viewer\nExec=" + path("bin/handler").toUtf8() +
              " %f\nMimeType=text/plain;\n");
    write(path("config/mimeapps.list"), "[Default Applications]\ntext/plain=scribora-test-viewer.desktop\n");
  }

  void fileGoesToItsHandler() {
    // A name a shell would split and expand arrives whole.
    const QString name = path("a file $(x) 'q'.txt");
    write(name, "handled");
    ModalScript script;
    QVERIFY(OpenWithDesktop(QUrl::fromLocalFile(name)));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path("opened.txt")), 15000);
    QFile opened(path("opened.txt"));
    QVERIFY(opened.open(QIODevice::ReadOnly));
    QCOMPARE(opened.readAll(), QByteArray("handled"));
    QTest::qWait(300);
    QVERIFY2(script.messages.isEmpty(), qPrintable(script.messages.join('\n')));
  }

  void nothingToOpenWarns_data() {
    QTest::addColumn<QUrl>("url");
    QTest::newRow("no browser") << QUrl(QStringLiteral("https://example.invalid/page"));
    QTest::newRow("unknown scheme") << QUrl(QStringLiteral("scribora-test-nohandler:item"));
    QTest::newRow("missing file") << QUrl::fromLocalFile(QStringLiteral("/nonexistent/scribora/file.txt"));
  }
  void nothingToOpenWarns() {
    QFETCH(QUrl, url);
    ModalScript script;
    script.then(PressButton(QMessageBox::Ok));
    // Started: the failure is only known when xdg-open ends.
    QVERIFY(OpenWithDesktop(url));
    QVERIFY(script.waitFinished(20000));
    QCOMPARE(script.messages.size(), 1);
    QVERIFY2(script.messages.first().contains(url.toDisplayString()), qPrintable(script.messages.first()));
  }

  // Refused without a message of its own: the caller warns, once.
  void optionLikeTargetIsRefused() {
    ModalScript script;
    QVERIFY(!OpenWithDesktop(QUrl(QStringLiteral("--help"))));
    QTest::qWait(300);
    QVERIFY(script.messages.isEmpty());
  }
};

QTEST_MAIN(TestDesktopOpener)
#include "tst_desktopopener.moc"
