/*
 * Tests shell integration against a temporary setup. Each test gets its own settings, XDG config
 * and XDG data directories, and may write the mime-apps list by hand. It then applies integration
 * changes from one state to another and reads back the mime defaults, the stored associations and
 * the desktop entry. ApplyShellIntegration is always given both the old and the new state, so the
 * tests chain states, each step narrowing or undoing the previous one.
 */
#include "settings/SettingsStore.h"
#include "settings/dialog/ShellIntegration.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestShellIntegration : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;

  static void WriteMimeApps(const QByteArray &text) {
    // The folder is created first because init empties the temporary directory before every test.
    QDir().mkpath(QFileInfo(MimeAppsListPath()).path());
    QFile f(MimeAppsListPath());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
  }
  static QByteArray MimeApps() {
    QFile f(MimeAppsListPath());
    // An unreadable or absent list yields an empty array, so the contains() checks that follow
    // fail instead of erroring.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

private slots:
  void init() {
    // Wiping and recreating the directory gives every test fresh files, while the QTemporaryDir
    // itself lives for the whole run.
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path());
    qputenv("SCRIBORA_CONFIG_DIR", m_dir.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("xdgconfig")).toUtf8());
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
    qputenv("PATH", "/nonexistent"); // no update-mime-database runs from the tests
  }

  void normalise_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // " TXT " is trimmed and lower-cased to "txt", then gains a dot to become ".txt". A lone dot
    // or blanks normalise to an empty string.
    QTest::newRow("upper case without dot") << " TXT "
                                            << ".txt";
    QTest::newRow("with dot") << ".Rtf"
                              << ".rtf";
    QTest::newRow("only a dot") << "."
                                << "";
    QTest::newRow("blank") << "  "
                           << "";
  }
  void normalise() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QCOMPARE(NormaliseAssociationExtension(typed), expected);
  }

  void takeOverAndGiveBack() {
    WriteMimeApps("[Added Associations]\ntext/plain=gedit.desktop;\n\n[Default Applications]\n"
                  "text/plain=org.gnome.gedit.desktop;\nimage/png=eog.desktop;\n");
    const QString txt = MimeTypeForExtension(QStringLiteral(".txt"));
    QCOMPARE(txt, QStringLiteral("text/plain"));
    TShellIntegration none = ReadShellIntegration();
    QVERIFY(none.Extensions.isEmpty());

    TShellIntegration taken = none;
    taken.Extensions = {QStringLiteral(".txt"), QStringLiteral(".etf")};
    taken.OpenWith = true;
    taken.Icon = 3;
    QVERIFY(ApplyShellIntegration(none, taken));
    // Taking over a type sets the desktop id plus ';' as its default and keeps the displaced gedit
    // default under Associations/.txt for later restoring.
    QCOMPARE(MimeDefault(txt), DesktopFileId() + QLatin1Char(';'));
    QCOMPARE(MimeDefault(QStringLiteral("application/x-scribora-etf")), DesktopFileId() + QLatin1Char(';'));
    QCOMPARE(ReadString(QStringLiteral("Associations"), QStringLiteral(".txt")),
             QStringLiteral("org.gnome.gedit.desktop;"));

    TShellIntegration read = ReadShellIntegration();
    read.Extensions.sort();
    taken.Extensions.sort();
    QCOMPARE(read, taken);

    QFile entry(DesktopEntryPath());
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QByteArray text = entry.readAll();
    // The entry's MimeType line lists text/plain, the .etf type and application/octet-stream.
    QVERIFY(text.contains("\nMimeType=text/plain;application/x-scribora-etf;application/octet-stream;\n"));
    // Icon 3 selects the fourth name of DocumentIconNames.
    QVERIFY(text.contains("\nIcon=" + DocumentIconNames().at(3).toUtf8() + "\n"));

    TShellIntegration back = taken;
    back.Extensions = {QStringLiteral(".etf")};
    back.OpenWith = false;
    // Giving .txt back restores the saved gedit default and removes its Associations key; Added
    // Associations and the png default stay as they were.
    QVERIFY(ApplyShellIntegration(taken, back));
    QCOMPARE(MimeDefault(txt), QStringLiteral("org.gnome.gedit.desktop;"));
    QVERIFY(!OpenSettings()->contains(QStringLiteral("Associations/.txt")));
    QVERIFY(MimeApps().contains("[Added Associations]\ntext/plain=gedit.desktop;\n"));
    QVERIFY(MimeApps().contains("image/png=eog.desktop;\n"));

    TShellIntegration empty = back;
    empty.Extensions.clear();
    // Once no extensions remain, the .etf type vanishes from the list entirely.
    QVERIFY(ApplyShellIntegration(back, empty));
    QVERIFY(!MimeApps().contains("x-scribora-etf"));
  }

  void sharedTypeKeepsPreviousOwner() {
    // .htm and .html share text/html: dropping only .htm keeps the default, since .html still
    // needs it, and dropping both restores the earlier firefox.desktop value.
    WriteMimeApps("[Default Applications]\ntext/html=firefox.desktop\n");
    TShellIntegration none;
    TShellIntegration both;
    both.Extensions = {QStringLiteral(".htm"), QStringLiteral(".html")};
    ApplyShellIntegration(none, both);
    TShellIntegration one = both;
    one.Extensions = {QStringLiteral(".html")};
    ApplyShellIntegration(both, one);
    QCOMPARE(MimeDefault(QStringLiteral("text/html")), DesktopFileId() + QLatin1Char(';'));
    ApplyShellIntegration(one, none);
    QCOMPARE(MimeDefault(QStringLiteral("text/html")), QStringLiteral("firefox.desktop"));
  }

  void extensionTakenBackByOthersIsDropped() {
    TShellIntegration none;
    TShellIntegration taken;
    taken.Extensions = {QStringLiteral(".log")};
    ApplyShellIntegration(none, taken);
    // Another application reclaims text/x-log after the takeover, so reading the state no longer
    // reports .log.
    WriteMimeApps("[Default Applications]\ntext/x-log=kate.desktop\ntext/plain=kate.desktop\n");
    QVERIFY(!ReadShellIntegration().Extensions.contains(QStringLiteral(".log")));
  }
};

QTEST_MAIN(TestShellIntegration)
#include "tst_shellintegration.moc"
