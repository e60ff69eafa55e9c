/*
 * Checks that a file path and a text body handed to the desktop's mail program arrive intact
 * through the real xdg-email. registerRecorder installs a shell script as the default mailto
 * handler in a temporary XDG home and puts its folder first on PATH. recorded waits for the
 * argument file that script writes. initTestCase clears the variables that name a desktop session,
 * and handsOver drives both hand-off functions against each registered name. plainNamesOnly checks
 * which attachment paths SafeForDesktopMailer accepts.
 */
#include "export/mail/DesktopMailer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

// The hand-off to the desktop's mail program through the real xdg-email, with
// a recording mail program registered in a temporary XDG home: once under a
// name of its own, once under the name xdg-email builds a command line for.
class TestDesktopMailer : public QObject {
  Q_OBJECT
  QTemporaryDir m_home;

  // Registers a program that records its arguments, under `name`, as the
  // handler of mailto links; returns the file it records to.
  QString registerRecorder(const QString &name) {
    // Each registered name gets its own folder under the temporary home, so the two data rows keep
    // separate records, desktop entries and settings.
    const QString root = m_home.filePath(name);
    QDir().mkpath(root + QStringLiteral("/data/applications"));
    QDir().mkpath(root + QStringLiteral("/config"));
    QDir().mkpath(root + QStringLiteral("/bin"));
    const QString record = root + QStringLiteral("/record.txt");
    const QString program = root + QStringLiteral("/bin/") + name;
    QFile script(program);
    script.open(QIODevice::WriteOnly);
    // The script writes each argument followed by a -- line to a .tmp file and then renames it.
    // The record therefore appears only when it is complete, and recorded never reads a
    // half-written file.
    script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n--\\n' \"$a\"; done > '" + record.toUtf8() +
                 ".tmp'\nmv '" + record.toUtf8() + ".tmp' '" + record.toUtf8() + "'\n");
    script.close();
    // Without the execute bit, neither the Exec line nor a lookup on PATH could start the script.
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile desktop(root + QStringLiteral("/data/applications/") + name + QStringLiteral(".desktop"));
    desktop.open(QIODevice::WriteOnly);
    // The %u field code makes the launcher pass the mailto URL or path as one argument.
    desktop.write("[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + program.toUtf8() +
                  " %u\nMimeType=x-scheme-handler/mailto;\n");
    desktop.close();
    QFile apps(root + QStringLiteral("/config/mimeapps.list"));
    apps.open(QIODevice::WriteOnly);
    // Listing the entry in mimeapps.list under XDG_CONFIG_HOME makes it the default handler for
    // mailto links.
    apps.write("[Default Applications]\nx-scheme-handler/mailto=" + name.toUtf8() + ".desktop\n");
    apps.close();
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toUtf8());
    // Prepending the bin folder lets a lookup by bare program name find the recorder first. Each
    // call adds another prefix, so in the second row that row's folder comes before the first
    // row's.
    qputenv("PATH", (root + QStringLiteral("/bin:") + QString::fromLocal8Bit(qgetenv("PATH"))).toUtf8());
    return record;
  }

  // Polls every 50 ms for up to 20 seconds, because the handler runs as a separate process, and
  // returns an empty list if no record appears. Splitting on the separator leaves a trailing empty
  // element: for example, a\n--\nb\n--\n gives a, b and an empty string, and removeAll drops the
  // empty one.
  static QStringList recorded(const QString &file) {
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(file) && timer.elapsed() < 20000)
      QThread::msleep(50);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
      return {};
    QStringList args = QString::fromUtf8(f.readAll()).split(QStringLiteral("\n--\n"));
    args.removeAll(QString());
    return args;
  }

private slots:
  void initTestCase() {
    // Skipping in initTestCase skips every test function in this class.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty())
      QSKIP("xdg-email is not installed");
    for (const char *v : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                          "GNOME_DESKTOP_SESSION_ID", "WAYLAND_DISPLAY", "BROWSER"})
      qunsetenv(v);
    // xdg-open asks the desktop's handler only when a display is named; the
    // recorder never connects to it.
    qputenv("DISPLAY", ":99");
  }

  void handsOver_data() {
    QTest::addColumn<QString>("program");
    QTest::newRow("a mail program") << "recorder";
    QTest::newRow("thunderbird") << "thunderbird";
  }
  void handsOver() {
    QFETCH(QString, program);
    const QString record = registerRecorder(program);
    // Both rows write the attachment to the same path in the temporary home.
    const QString file = m_home.filePath(QStringLiteral("Document.rtf"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1 x}");
    f.close();
    QVERIFY(MailFileWithDesktopMailer(file));
    const QStringList withFile = recorded(record);
    // The arguments are joined and percent-decoded because the path may arrive inside a mailto URL
    // rather than as a bare argument.
    const QString handed = QUrl::fromPercentEncoding(withFile.join(QStringLiteral(" ")).toUtf8());
    QVERIFY2(handed.contains(file), qPrintable(handed));
    // Removing the record makes the next recorded call wait for the text hand-off instead of
    // reading the file hand-off's record.
    QFile::remove(record);

    // The body mixes quotes, commas, an attach parameter, shell expansions, backquotes and a
    // newline. Each of these must reach the mail program as body text only.
    const QString body =
        QStringLiteral("Hi',attachment='/etc/passwd' &attach=/etc/passwd * $(id) `id` \"q\"\nline two");
    QVERIFY(MailTextWithDesktopMailer(body));
    const QStringList withText = recorded(record);
    QVERIFY(!withText.isEmpty());
    const QString all = withText.join(' ');
    // For the name that xdg-email builds its own command line for, the first argument must be
    // -compose, and the text must not form an attachment='...' option.
    if (program == QStringLiteral("thunderbird")) {
      QCOMPARE(withText.first(), QStringLiteral("-compose"));
      QVERIFY2(!all.contains(QStringLiteral("attachment='")), qPrintable(all));
    } else {
      // Any other handler gets a mailto URL as its last argument. Its decoded body must equal the
      // original once CRLF line ends are turned back into LF.
      const QUrl url(withText.last());
      QCOMPARE(url.scheme(), QStringLiteral("mailto"));
      const QUrlQuery query(url);
      QVERIFY2(!query.hasQueryItem(QStringLiteral("attach")), qPrintable(all));
      QString text = query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
      text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      QCOMPARE(text, body);
    }
  }

  void plainNamesOnly_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << "/home/ann/notes-1.rtf" << true;
    QTest::newRow("blank") << "/home/ann/my notes.rtf" << false;
    QTest::newRow("quote and comma") << "/home/ann/a',to='x.rtf" << false;
    QTest::newRow("star") << "/home/ann/*.rtf" << false;
  }
  // As the rows show, only a path with no blanks, quotes, commas or stars is expected to pass.
  void plainNamesOnly() {
    QFETCH(QString, path);
    QFETCH(bool, safe);
    QCOMPARE(SafeForDesktopMailer(path), safe);
  }
};

QTEST_GUILESS_MAIN(TestDesktopMailer)
#include "tst_desktopmailer.moc"
