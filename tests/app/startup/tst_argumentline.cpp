/*
 * Tests how one command line string is split into items and how a list of items is joined into a
 * line that splits back to the same list. It also tests how a relative or untidy path is expanded
 * against the current folder. The split cases and the round-trip cases are data-driven, with
 * QFETCH reading each row's columns. expandLongPath switches the process's current folder to a
 * temporary one before it compares paths.
 */
#include "app/startup/ArgumentLine.h"
#include "app/startup/LongPath.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestArgumentLine : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void split_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("blanks only") << "   " << QStringList();
    QTest::newRow("quoted with blanks then bare")
        << "\"/tmp/b c.rtf\" d.rtf" << QStringList{"/tmp/b c.rtf", "d.rtf"};
    // A quote in the middle of a bare item is kept as an ordinary character and does not start
    // quoting, so the blank after it still ends the item.
    QTest::newRow("quote inside bare item stays") << "ab\"c d" << QStringList{"ab\"c", "d"};
    // A quote that is never closed runs to the end of the line, and its text is kept as the last
    // item.
    QTest::newRow("unterminated quote keeps what it has") << "a \"b c" << QStringList{"a", "b c"};
    QTest::newRow("empty quoted item") << "\"\" x" << QStringList{"", "x"};
    // No blank is needed between quoted items: the closing quote ends "a", and the next quote
    // starts "b".
    QTest::newRow("adjacent quoted items") << "\"a\"\"b\"" << QStringList{"a", "b"};
    QTest::newRow("many blanks between") << "a    b" << QStringList{"a", "b"};
  }
  void split() {
    QFETCH(QString, line);
    QFETCH(QStringList, items);
    QCOMPARE(SplitArgumentLine(line), items);
  }

  void buildSplitsBackToArguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("none") << QStringList();
    QTest::newRow("one") << QStringList{"a.rtf"};
    QTest::newRow("blanks") << QStringList{"a b.rtf", "/x/y z/c.txt"};
    QTest::newRow("ampersand and unicode") << QStringList{"R&D.rtf", "Ünïcødé ✓.etf"};
  }
  void buildSplitsBackToArguments() {
    QFETCH(QStringList, args);
    const QString line = BuildArgumentLine(args);
    QCOMPARE(SplitArgumentLine(line), args);
    // Only a non-empty list must give a line that starts and ends with a quote; an empty list must
    // give a line that splits to no items.
    if (!args.isEmpty())
      QVERIFY(line.startsWith(QLatin1Char('"')) && line.endsWith(QLatin1Char('"')));
  }

  void expandLongPath() {
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    // The expected values are built from dir.path(), so the relative names must be expanded while
    // the temporary folder is current.
    QDir::setCurrent(dir.path());
    QCOMPARE(ExpandLongPath("a.rtf"), QDir(dir.path()).absoluteFilePath("a.rtf"));
    QCOMPARE(ExpandLongPath("sub/../b.rtf"), QDir(dir.path()).absoluteFilePath("b.rtf"));
    // An absolute path is only tidied: "." and doubled slashes drop out, giving "/x/y/z.txt".
    QCOMPARE(ExpandLongPath("/x/./y//z.txt"), QStringLiteral("/x/y/z.txt"));
    QVERIFY(SameFileName("a.rtf", dir.path() + "/a.rtf"));
    // Names that differ only in letter case count as different files.
    QVERIFY(!SameFileName("a.rtf", dir.path() + "/A.rtf"));
    QDir::setCurrent(old);
  }
};

QTEST_MAIN(TestArgumentLine)
#include "tst_argumentline.moc"
