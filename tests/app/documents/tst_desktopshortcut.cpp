// Create Shortcut: the desktop entry is valid, the desktop starts the program
// with exactly the document's name whatever it holds, and the File menu's
// command writes it to the desktop folder or says why it cannot.
#include "app/MainForm.h"
#include "app/documents/DesktopShortcut.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "storage/formats/FormatDispatch.h"
#include "tests/support/MenuPath.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestFiles.h"

#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A stand-in for the program: writes its working folder and then each
// argument, each ended by a NUL byte, to the file named in $ARGS_OUT.
QString WriteArgumentPrinter(const QString &folder) {
  // Both the folder and the script name hold a blank, so the Exec line must quote the program
  // path.
  QDir().mkpath(folder);
  const QString path = QDir(folder).filePath("print args");
  // printf puts a NUL after each value, so the test can split the output back exactly, with
  // blanks, quotes and newlines intact; $(pwd) records the working folder the launcher chose.
  WriteTestFile(path,
                "#!/bin/sh\n{ printf '%s\\0' \"$(pwd)\"; for a in \"$@\"; do printf '%s\\0' \"$a\"; done; } "
                "> \"$ARGS_OUT\"\n");
  // The owner execute bit is needed for the launcher to run the script.
  QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
  return path;
}

QByteArray Run(const QString &program, const QStringList &args, int *exitCode = nullptr,
               const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment()) {
  QProcess p;
  p.setProcessEnvironment(env);
  // Merged channels put stderr into the returned bytes, so failure text reaches QVERIFY2.
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  // A run that lasts longer than 20 seconds is killed rather than left to hang the test.
  if (!p.waitForFinished(20000))
    p.kill();
  // A crash or a kill reports -1, so it never reads as a zero exit code.
  if (exitCode)
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return p.readAll();
}
} // namespace

class TestDesktopShortcut : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

private Q_SLOTS:
  void init() {
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
  }

  void quoting_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("plain") << "/a/b.rtf"
                           << "\"/a/b.rtf\"";
    QTest::newRow("blank") << "/a b/c.rtf"
                           << "\"/a b/c.rtf\"";
    QTest::newRow("double quote") << "a\"b"
                                  << "\"a\\\\\"b\"";
    QTest::newRow("backtick") << "a`b"
                              << "\"a\\\\`b\"";
    QTest::newRow("dollar") << "a$b"
                            << "\"a\\\\$b\"";
    QTest::newRow("backslash") << "a\\b"
                               << "\"a\\\\\\\\b\"";
    // % marks field codes in Exec, so a literal one is written as %%; a single quote needs nothing
    // inside double quotes.
    QTest::newRow("percent") << "100%f"
                             << "\"100%%f\"";
    QTest::newRow("single quote") << "it's"
                                  << "\"it's\"";
  }
  void quoting() {
    QFETCH(QString, argument);
    QFETCH(QString, quoted);
    QCOMPARE(QuoteExecArgument(argument), quoted);
  }

  // Each name goes through desktop-file-validate and `gio launch`; the
  // program started gets the document's full name as its only argument and
  // the document's folder as its working folder.
  void desktopStartsTheDocument_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "report.rtf";
    QTest::newRow("quotes") << "it's \"quoted\".rtf";
    QTest::newRow("shell") << "$HOME `id` $(id).rtf";
    QTest::newRow("backslashes") << "back\\slash\\\\twice.rtf";
    QTest::newRow("field codes") << "100% %f %u %%.rtf";
    QTest::newRow("option-like") << "--help";
    QTest::newRow("separators") << "a;b&c|d<e>f#g=h[i].rtf";
    QTest::newRow("blanks") << "  two  blanks  .rtf";
    QTest::newRow("unicode") << "Ünïcødé 文書.rtf";
  }
  void desktopStartsTheDocument() {
    if (QStandardPaths::findExecutable("gio").isEmpty() ||
        QStandardPaths::findExecutable("desktop-file-validate").isEmpty())
      QSKIP("gio (libglib2.0-bin) and desktop-file-validate (desktop-file-utils) are needed");
    QFETCH(QString, name);
    // The document's folder name holds $, backticks, quotes and % as well, so the Path key and the
    // working folder are tested with them too.
    const QString folder = dir.filePath("docs $x `y` \"z\" 100%");
    QDir().mkpath(folder);
    const QString document = QDir(folder).filePath(name);
    WriteTestFile(document, "text");
    // The program lives in a folder named with a blank and $PATH, so its path must also survive
    // quoting.
    const QString program = WriteArgumentPrinter(dir.filePath("bin $PATH"));
    const QString desktop = dir.filePath("Desktop");
    QString error;
    // The last argument is the icon name; on success the error stays empty and the written
    // shortcut's path is returned.
    const QString shortcut = CreateDesktopShortcut(document, desktop, program, "x-office-document", error);
    QCOMPARE(error, QString());
    // The file name is "Shortcut to " plus the document's name plus .desktop, e.g. "Shortcut to
    // report.rtf.desktop".
    QCOMPARE(shortcut, QDir(desktop).filePath("Shortcut to " + name + ".desktop"));
    QVERIFY(QFileInfo(shortcut).isExecutable());

    int code = -1;
    // Validation passes only with exit code 0 and no "error" in the output, and the output is
    // shown on failure.
    const QByteArray report = Run("desktop-file-validate", {shortcut}, &code);
    QVERIFY2(code == 0 && !report.contains("error"), report.constData());

    const QString out = dir.filePath("args.out");
    QFile::remove(out);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // gio gets ARGS_OUT in its environment, and the started script writes to the file it names.
    env.insert("ARGS_OUT", out);
    const QByteArray launch = Run("gio", {"launch", shortcut}, &code, env);
    QVERIFY2(code == 0, launch.constData());
    // gio can return before the script has written anything, so the test waits for the file to
    // grow and then a little longer for the script to finish.
    QTRY_VERIFY(QFileInfo(out).size() > 0);
    QTest::qWait(50);
    QList<QByteArray> args = ReadTestFile(out).split('\0');
    // Each value ends with a NUL, so the split leaves one empty piece at the end. Once it is
    // removed, exactly the working folder and the document's path must remain.
    QCOMPARE(args.takeLast(), QByteArray());
    QCOMPARE(args, (QList<QByteArray>{folder.toUtf8(), document.toUtf8()}));
  }

  void controlCharactersAreRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("newline") << "two\nlines.rtf";
    QTest::newRow("tab") << "tab\there.rtf";
    QTest::newRow("escape") << "esc\x1b[31m.rtf";
  }
  void controlCharactersAreRefused() {
    QFETCH(QString, name);
    const QString desktop = dir.filePath("RefusedDesktop");
    QString error;
    // Refusal means an empty return, a message naming control characters, and nothing written on
    // the desktop.
    QCOMPARE(CreateDesktopShortcut(dir.filePath(name), desktop, "/usr/bin/scribora", "x", error), QString());
    QVERIFY(error.contains("control characters"));
    QVERIFY(QDir(desktop).isEmpty());
  }

  // The File menu's command: the desktop folder is made when missing, an
  // existing shortcut is replaced, and a file standing where the folder
  // should be gives a message.
  void createShortcutFromTheFileMenu() {
    const QString desktop = dir.filePath("home/My Desktop");
    // user-dirs.dirs in the config folder sets XDG_DESKTOP_DIR, and the comparison confirms that
    // Qt resolves the desktop there before the command runs.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    WriteTestFile(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/user-dirs.dirs",
                  "XDG_DESKTOP_DIR=\"" + desktop.toUtf8() + "\"\n");
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), desktop);
    // The & in the name must reach the Exec line unchanged.
    const QString document = WriteTestFile(dir, "report & notes.rtf", "{\\rtf1 text}");

    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_VERIFY(!form.FirstShow);
    // With only an untitled document open, choosing the command is expected to fail.
    QVERIFY(!ChooseMenuItem(form.menuBar(), {"File", "Create Shortcut"})); // untitled
    form.Documents().OpenDocument(document, FormatRtf, false, false);
    QVERIFY(ChooseMenuItem(form.menuBar(), {"File", "Create Shortcut"}));
    const QString shortcut = desktop + "/Shortcut to report & notes.rtf.desktop";
    QVERIFY(QFileInfo(shortcut).isExecutable());
    const QByteArray entry = ReadTestFile(shortcut);
    QVERIFY(entry.contains("\nType=Application\n"));
    // Exec holds the quoted program path followed by the quoted document path, and Path is the
    // document's folder.
    QVERIFY(entry.contains("\nExec=" + QuoteExecArgument(QCoreApplication::applicationFilePath()).toUtf8() +
                           " \"" + document.toUtf8() + "\"\n"));
    QVERIFY(entry.contains("\nPath=" + dir.path().toUtf8() + "\n"));
    QVERIFY(entry.contains("\nIcon=x-office-document\n"));

    // Overwriting the shortcut with junk and running the command again must restore exactly the
    // same entry.
    WriteTestFile(shortcut, "old");
    QVERIFY(ChooseMenuItem(form.menuBar(), {"File", "Create Shortcut"}));
    QCOMPARE(ReadTestFile(shortcut), entry);

    QDir(desktop).removeRecursively();
    // With a plain file where the desktop folder should be, the command shows one message, which
    // is dismissed with OK, and leaves the file untouched.
    WriteTestFile(desktop, "a file, not a folder");
    ModalScript script;
    script.then(PressButton(QMessageBox::Ok));
    QVERIFY(ChooseMenuItem(form.menuBar(), {"File", "Create Shortcut"}));
    QVERIFY(script.waitFinished());
    QCOMPARE(script.messages.size(), 1);
    QVERIFY2(script.messages[0].contains("desktop folder"), qPrintable(script.messages[0]));
    QCOMPARE(ReadTestFile(desktop), QByteArray("a file, not a folder"));
    // Removing user-dirs.dirs restores the default desktop location for whatever runs next.
    QFile::remove(desktop);
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                  "/user-dirs.dirs");
  }
};

QTEST_MAIN(TestDesktopShortcut)
#include "tst_desktopshortcut.moc"
