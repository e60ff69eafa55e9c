/*
 * Checks that a paragraph with a fixed left tab at 720 twips and one further tab stop reads into
 * two QTextOption tabs with the expected kind and leader, and that writing and reading back keeps
 * them. Leaders are not part of QTextOption::Tab and are kept in a separate int list property,
 * parallel to the tab list.
 */
#include "editor/rtf/RtfFormatProperties.h"
#include "editor/rtf/RtfReader.h"
#include "editor/rtf/RtfWriter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

// Tab stops keep their kind (\tqr, \tqc, \tqdec) and leader (\tldot, ...)
// through reading and writing.
class TestRtfTabStops : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void kindsAndLeadersRoundTrip_data() {
    QTest::addColumn<QByteArray>("stop");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("leader");
    QTest::newRow("left") << QByteArray("\\tx1440") << int(QTextOption::LeftTab) << int(RtfTabLeader::None);
    QTest::newRow("right, dots") << QByteArray("\\tldot\\tqr\\tx1440") << int(QTextOption::RightTab)
                                 << int(RtfTabLeader::Dots);
    QTest::newRow("centre, hyphens") << QByteArray("\\tlhyph\\tqc\\tx1440") << int(QTextOption::CenterTab)
                                     << int(RtfTabLeader::Hyphens);
    QTest::newRow("decimal, underline") << QByteArray("\\tlul\\tqdec\\tx1440")
                                        << int(QTextOption::DelimiterTab) << int(RtfTabLeader::Underline);
    QTest::newRow("thick line") << QByteArray("\\tlth\\tx1440") << int(QTextOption::LeftTab)
                                << int(RtfTabLeader::Thick);
    QTest::newRow("equals") << QByteArray("\\tleq\\tqr\\tx1440") << int(QTextOption::RightTab)
                            << int(RtfTabLeader::Equals);
    QTest::newRow("middle dots") << QByteArray("\\tlmdot\\tqr\\tx1440") << int(QTextOption::RightTab)
                                 << int(RtfTabLeader::MiddleDots);
    // Kind and leader may come in either order before the position.
    QTest::newRow("kind first") << QByteArray("\\tqr\\tldot\\tx1440") << int(QTextOption::RightTab)
                                << int(RtfTabLeader::Dots);
  }
  void kindsAndLeadersRoundTrip() {
    QFETCH(QByteArray, stop);
    QFETCH(int, type);
    QFETCH(int, leader);
    QTextDocument doc;
    QTextCursor c(&doc);
    // The fixed \tx720 always gives the left tab at index 0, so the row's own stop is always at
    // index 1.
    QVERIFY(ReadRtf("{\\rtf1\\pard\\tx720" + stop + " a\\tab b\\tab c\\par}", c));
    // Pass 0 checks what was read from the source; pass 1 checks the document read back from the
    // writer's output, so both reading and writing are covered.
    for (int pass = 0; pass < 2; ++pass) {
      const QTextBlockFormat f = doc.begin().blockFormat();
      const QList<QTextOption::Tab> tabs = f.tabPositions();
      QCOMPARE(tabs.size(), 2);
      QCOMPARE(tabs[0].type, QTextOption::LeftTab);
      // 1440 twips read as 96 pixels, a factor of 15 twips per pixel.
      QCOMPARE(tabs[1].position, 96.0);
      QCOMPARE(int(tabs[1].type), type);
      QCOMPARE(f.property(RtfProp::TabLeaders).value<QList<int>>().value(1), leader);
      const QByteArray written = WriteRtf(doc);
      // Emptied before reading back so the next pass sees only the re-read block, not the old
      // block followed by a new one.
      doc.clear();
      QTextCursor again(&doc);
      QVERIFY(ReadRtf(written, again));
    }
  }
};

QTEST_MAIN(TestRtfTabStops)
#include "tst_rtftabstops.moc"
