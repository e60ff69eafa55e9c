// The recent-files list without a window: adding, limits, the stored key and
// the menu captions.
#include "app/recent/RecentFileList.h"
#include "settings/SettingsStore.h"

#include <QFontMetrics>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// Every test keeps its settings files in the one temporary directory dir, which lives as long as
// the test object.
class TestRecentFileList : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

private Q_SLOTS:
  void add_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("changed");
    const QStringList four = {"/d/4.rtf", "/d/3.rtf", "/d/2.rtf", "/d/1.rtf"};
    QTest::newRow("first") << 4 << QStringList() << "/d/a.rtf" << QStringList{"/d/a.rtf"} << true;
    // With the limit at 4 and four names held, the new name goes to the front and the oldest,
    // /d/1.rtf, falls off the end.
    QTest::newRow("fifth drops the oldest")
        << 4 << four << "/d/5.rtf" << QStringList{"/d/5.rtf", "/d/4.rtf", "/d/3.rtf", "/d/2.rtf"} << true;
    QTest::newRow("known name keeps the order") << 4 << four << "/d/2.rtf" << four << false;
    // Once the .. is resolved this is the same file as /d/2.rtf, so it counts as known: nothing
    // changes and the order stays.
    QTest::newRow("same file spelled otherwise") << 4 << four << "/d/x/../2.rtf" << four << false;
    // Names are compared with case, so /d/1.RTF is new and pushes out the old /d/1.rtf as the
    // oldest entry.
    QTest::newRow("names differing in case are two files")
        << 4 << four << "/d/1.RTF" << QStringList{"/d/1.RTF", "/d/4.rtf", "/d/3.rtf", "/d/2.rtf"} << true;
    QTest::newRow("off records nothing") << 0 << QStringList() << "/d/a.rtf" << QStringList() << false;
    // The name is already known, yet changed is true because the limit of 2 removes /d/2.rtf and
    // /d/1.rtf.
    QTest::newRow("a lowered limit cuts at once")
        << 2 << four << "/d/4.rtf" << QStringList{"/d/4.rtf", "/d/3.rtf"} << true;
    // Limit 20 leaves room, so nothing falls off and five names remain.
    QTest::newRow("limit 20") << 20 << four << "/d/9.rtf" << (QStringList{"/d/9.rtf"} + four) << true;
  }
  void add() {
    QFETCH(int, limit);
    QFETCH(QStringList, before);
    QFETCH(QString, name);
    QFETCH(QStringList, after);
    QFETCH(bool, changed);
    QStringList list = before;
    // AddRecentName edits the list in place and returns whether it changed, so both the result and
    // the list are checked.
    QCOMPARE(AddRecentName(list, name, limit), changed);
    QCOMPARE(list, after);
  }

  void limitToZeroEmptiesTheList() {
    QStringList list = {"/a", "/b"};
    QVERIFY(LimitRecentNames(list, 0));
    QVERIFY(list.isEmpty());
    // Limiting a list that is already empty removes nothing and returns false.
    QVERIFY(!LimitRecentNames(list, 3));
  }

  void load_data() {
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("loaded");
    // An absolute path of 5001 characters, used to show that overlong stored values are dropped on
    // loading.
    const QString huge = "/" + QString(5000, 'x');
    QTest::newRow("in order") << QStringList{"/a.rtf", "/b.txt"} << 4 << QStringList{"/a.rtf", "/b.txt"};
    QTest::newRow("up to the limit") << QStringList{"/a", "/b", "/c"} << 2 << QStringList{"/a", "/b"};
    // Keys are read in order from File1; the empty File2 stops the reading, so /c in File3 is
    // never reached.
    QTest::newRow("an empty value ends the list") << QStringList{"/a", "", "/c"} << 4 << QStringList{"/a"};
    QTest::newRow("relative and huge values are dropped")
        << QStringList{"a.rtf", huge, "/b", "../c"} << 4 << QStringList{"/b"};
    // /./a is the same file as /a, so the second entry is skipped and /b takes its place.
    QTest::newRow("duplicates once") << QStringList{"/a", "/./a", "/b"} << 4 << QStringList{"/a", "/b"};
    QTest::newRow("off") << QStringList{"/a"} << 0 << QStringList();
  }
  void load() {
    QFETCH(QStringList, stored);
    QFETCH(int, limit);
    QFETCH(QStringList, loaded);
    QSettings s(dir.filePath("load.ini"), QSettings::IniFormat);
    // Every data row writes to the same load.ini, so the keys of the previous row are cleared
    // first.
    s.clear();
    for (int i = 0; i < stored.size(); ++i)
      WriteString(s, "Documents", QStringLiteral("File%1").arg(i + 1), stored.at(i));
    QCOMPARE(LoadRecentNames(s, limit), loaded);
  }

  void saveReplacesTheOldKey() {
    QSettings s(dir.filePath("save.ini"), QSettings::IniFormat);
    for (int i = 1; i <= 5; ++i)
      WriteString(s, "Documents", QStringLiteral("File%1").arg(i), "/old");
    // Two names are saved over five old keys; File3 reading back empty shows that saving removes
    // the old list rather than overwriting only the first keys.
    SaveRecentNames(s, {"/new & one.rtf", "/two.txt"});
    // The ampersand is stored and read back unchanged; only the menu caption doubles it.
    QCOMPARE(LoadRecentNames(s, 20), (QStringList{"/new & one.rtf", "/two.txt"}));
    QCOMPARE(ReadString(s, "Documents", "File3"), QString());
  }

  void caption_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("short") << 0 << "/tmp/a.rtf"
                           << "&1 /tmp/a.rtf";
    // Index 3 gives the accelerator &4, since captions count from 1, and each & of the path is
    // doubled so the menu shows it.
    QTest::newRow("ampersands doubled") << 3 << "/R&D/x&y.rtf"
                                        << "&4 /R&&D/x&&y.rtf";
  }
  void caption() {
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    const QFontMetrics fm(QFont("DejaVu Sans", 9));
    QCOMPARE(RecentItemCaption(index, name, fm), caption);
    QCOMPARE(RecentItemHint(name), "Open this document: " + name);
  }

  // A long path loses its middle folders and keeps its file name; a file
  // name too long by itself is cut at its end.
  void longPathsAreElided_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("kept");
    QTest::newRow("deep folders") << "/home/someone/projects/customers/2026/quarterly/report.rtf"
                                  << "/home"
                                  << "/report.rtf";
    // An 80-character file name cannot fit in 157 pixels, so the text starts with the ellipsis and
    // then the start of the file name; kept is empty, so its end is not checked.
    QTest::newRow("long file name") << "/home/" + QString(80, 'n') + ".rtf" << QString(QChar(0x2026)) + "/nnn"
                                    << "";
  }
  void longPathsAreElided() {
    QFETCH(QString, name);
    QFETCH(QString, start);
    QFETCH(QString, kept);
    const QFontMetrics fm(QFont("DejaVu Sans", 9));
    const QString shown = ElidePath(name, fm, 157);
    // The elided text must fit the width passed to ElidePath, while the hint still holds the full
    // path.
    QVERIFY(fm.horizontalAdvance(shown) <= 157);
    QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
    QVERIFY2(shown.startsWith(start), qPrintable(shown));
    if (!kept.isEmpty())
      QVERIFY2(shown.endsWith(kept), qPrintable(shown));
    QCOMPARE(RecentItemHint(name), "Open this document: " + name);
  }
};

QTEST_MAIN(TestRecentFileList)
#include "tst_recentfilelist.moc"
