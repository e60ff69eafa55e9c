// The tip file and its lines: bold stretches, the file's bad forms, and the
// position that wraps round the list.
#include "app/help/TipFile.h"
#include "app/help/TipOfTheDay.h"
#include "tests/support/TestFiles.h"

#include <QTemporaryDir>
#include <QtTest>

using Stretches = QList<TTipStretch>;
// Registering the list type lets it serve as a QTest data column and be compared in QCOMPARE.
Q_DECLARE_METATYPE(Stretches)

class TestTipFile : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

private Q_SLOTS:
  // Quotes are removed, and each quoted stretch becomes a start and end pair in the resulting
  // text. "Press \"F11\" now." gives "Press F11 now." with F11 at 6 to 9. An unclosed quote bolds
  // to the end, and an empty pair or a lone final quote gives no stretch.
  void parse_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Stretches>("bold");
    QTest::newRow("no quotes") << "Plain tip."
                               << "Plain tip." << Stretches{};
    QTest::newRow("one word") << "Press \"F11\" now."
                              << "Press F11 now." << Stretches{{6, 9}};
    QTest::newRow("two stretches") << "\"A\" and \"BC\""
                                   << "A and BC" << Stretches{{0, 1}, {6, 8}};
    QTest::newRow("open to the end") << "Then \"the rest"
                                     << "Then the rest" << Stretches{{5, 13}};
    QTest::newRow("empty pair") << "a\"\"b"
                                << "ab" << Stretches{};
    QTest::newRow("lone quote at the end") << "end\""
                                           << "end" << Stretches{};
    QTest::newRow("three quotes") << "\"x\"y\"z"
                                  << "xyz" << Stretches{{0, 1}, {2, 3}};
  }
  void parse() {
    QFETCH(QString, line);
    QFETCH(QString, text);
    QFETCH(Stretches, bold);
    const TTip tip = ParseTip(line);
    QCOMPARE(tip.text, text);
    QCOMPARE(tip.bold, bold);
  }

  // Lines split on CRLF or LF, blank and whitespace-only lines are dropped, and bytes above 0x7F
  // decode through the named code page, as the code-page row's expected text shows. Data taken as
  // binary yields no lines at all.
  void lines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("tips");
    QTest::newRow("crlf and blank lines")
        << QByteArray("one\r\n\r\n  \r\ntwo\r\n") << QStringList{"one", "two"};
    QTest::newRow("no final line end") << QByteArray("one\ntwo") << QStringList{"one", "two"};
    QTest::newRow("code page") << QByteArray("5 \x80 for Zo\xEB") << QStringList{"5 € for Zoë"};
    QTest::newRow("empty") << QByteArray() << QStringList();
    QTest::newRow("only line ends") << QByteArray("\r\n\n\r\n") << QStringList();
    QTest::newRow("binary") << QByteArray("\x7f"
                                          "ELF\x02\x01\x01\0\0\0\0",
                                          12)
                            << QStringList();
  }
  void lines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, tips);
    QCOMPARE(TipLines(bytes, "windows-1252"), tips);
  }

  void aLongLineIsCut() {
    // A one-mebibyte line must be cut to kMaxTipLength while the line after it is still read
    // whole.
    const QByteArray line(1024 * 1024, 'x');
    const QStringList tips = TipLines(line + "\nnext", "windows-1252");
    QCOMPARE(tips.size(), 2);
    QCOMPARE(tips[0].size(), kMaxTipLength);
    QCOMPARE(tips[1], QStringLiteral("next"));
  }

  // Each row is written as a file that should be refused: no data, binary data, or one byte over
  // kMaxTipFileSize.
  void unusableFilesGiveTheNotFoundLine_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("binary") << QByteArray("PK\x03\x04\0\0", 6);
    QTest::newRow("too large") << QByteArray(kMaxTipFileSize + 1, 'a');
  }
  void unusableFilesGiveTheNotFoundLine() {
    QFETCH(QByteArray, bytes);
    const QString path = WriteTestFile(dir, "bad.tip", bytes);
    QCOMPARE(LoadTips(path, "windows-1252"), QStringList{"Unable to show tips. \"Scribora.tip\" not found!"});
    // A missing file must give the same single line, here taken from TipsNotFoundLine rather than
    // the literal.
    QCOMPARE(LoadTips(dir.filePath("missing.tip"), "windows-1252"), QStringList{TipsNotFoundLine()});
  }

  // The stored value is wrapped to a non-negative remainder of the count: 3 of 3 gives 0, -1 of 3
  // gives 2, 17 of 5 gives 2. INT_MIN of 7 gives -2 + 7 = 5, computed the same way in the row.
  void positionWrapsRound_data() {
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::newRow("inside") << qint64(2) << 3 << 2;
    QTest::newRow("next after the last") << qint64(3) << 3 << 0;
    QTest::newRow("previous before the first") << qint64(-1) << 3 << 2;
    QTest::newRow("past a shortened file") << qint64(17) << 5 << 2;
    QTest::newRow("most negative") << qint64(INT_MIN) << 7 << int((qint64(INT_MIN) % 7 + 7) % 7);
    QTest::newRow("largest") << qint64(INT_MAX) << 1 << 0;
  }
  void positionWrapsRound() {
    QFETCH(qint64, stored);
    QFETCH(int, count);
    QFETCH(int, index);
    QCOMPARE(TipIndex(stored, count), index);
  }

  // The shipped file reads as tips, every one of them plain text.
  void shippedFileHoldsTips() {
    const QStringList tips = LoadTips(ShippedTipFile(), "windows-1252");
    QVERIFY(tips.size() >= 10);
    QVERIFY(!tips.contains(TipsNotFoundLine()));
    for (const QString &tip : tips) {
      QVERIFY2(!tip.contains(QChar::ReplacementCharacter), qPrintable(tip));
      // An even number of quotes means every bold stretch in the shipped tip is closed.
      QCOMPARE(tip.count('"') % 2, 0);
    }
  }
};

QTEST_MAIN(TestTipFile)
#include "tst_tipfile.moc"
