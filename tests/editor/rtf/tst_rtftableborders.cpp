/*
 * Tests that table borders read by ReadRtf are drawn, and written back by WriteRtf, as the
 * document set them. RowBorderWords reduces written RTF to the border and \cellx words of each row
 * definition, so edge numbers and other row words drop out of the compare. DrawnSides lists, per
 * cell, the sides whose border width in the Qt cell format is above zero. Rtf wraps the rows in a
 * header whose colour table has red as entry 1. Round-trip tests write, read and write again, and
 * expect the same words both times.
 */
#include "editor/rtf/RtfReader.h"
#include "editor/rtf/RtfWriter.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QtTest>

// Table borders are the cells' and rows' own, read and written as they stand:
// no rule is added where the document has none.
namespace {

QTextTable *FirstTable(QTextDocument &doc) {
  for (QTextFrame *f : doc.rootFrame()->childFrames())
    if (auto *t = qobject_cast<QTextTable *>(f))
      return t;
  return nullptr;
}

// The border words of every row definition, one string per row: what follows
// \trowd up to the last \cellx, less what is not about borders.
QStringList RowBorderWords(const QByteArray &rtf) {
  QStringList rows;
  static const QRegularExpression word(
      QStringLiteral("\\\\(cl|tr)brdr[tlbrhv]|\\\\brdr[a-z]+-?\\d*|\\\\cellx"));
  const QString text = QString::fromLatin1(rtf).remove(QStringLiteral("\r\n"));
  for (const QString &definition : text.split(QStringLiteral("\\trowd"), Qt::SkipEmptyParts).mid(1)) {
    const QString upToRow = definition.left(definition.lastIndexOf(QStringLiteral("\\cellx")) + 6);
    QStringList words;
    auto it = word.globalMatch(upToRow);
    while (it.hasNext())
      words << it.next().captured();
    rows << words.join(QString());
  }
  return rows;
}

// Sides Qt draws a border on, per cell: "t", "l", "b", "r" in that order.
QString DrawnSides(const QTextTableCell &cell) {
  // A side counts as drawn when its width is above zero. Style and colour are not looked at.
  const QTextTableCellFormat f = cell.format().toTableCellFormat();
  QString sides;
  if (f.topBorder() > 0)
    sides += u't';
  if (f.leftBorder() > 0)
    sides += u'l';
  if (f.bottomBorder() > 0)
    sides += u'b';
  if (f.rightBorder() > 0)
    sides += u'r';
  return sides;
}

QStringList DrawnSides(QTextTable *t) {
  QStringList cells;
  for (int r = 0; r < t->rows(); ++r)
    for (int c = 0; c < t->columns(); ++c)
      cells << DrawnSides(t->cellAt(r, c));
  return cells;
}

// Colour-table entry 1 is red, so \brdrcf1 in the rows refers to it.
QByteArray Rtf(const QByteArray &rows) {
  return "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;}" + rows + "}";
}

} // namespace

class TestRtfTableBorders : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void writtenAsRead_data();
  void writtenAsRead();
  void drawnWhereTheDocumentHasThem_data();
  void drawnWhereTheDocumentHasThem();
  void styleWordsRoundTrip_data();
  void styleWordsRoundTrip();
  void tableMadeInTheProgramKeepsItsGrid();
  void documentFromAnotherProgramKeepsItsOneRule();
};

// Each row gives the table rows to read and the border words expected for each written row
// definition.
void TestRtfTableBorders::writtenAsRead_data() {
  QTest::addColumn<QByteArray>("rows");
  QTest::addColumn<QStringList>("words");
  // Only the first row's cells have a bottom rule. The second row is written with \cellx alone,
  // since nothing is added where the document has no border.
  QTest::newRow("only the first row's bottom rule")
      << QByteArray("\\trowd\\clbrdrb\\brdrs\\brdrw10\\cellx2000\\clbrdrb\\brdrs\\brdrw10\\cellx4000"
                    "\\pard\\intbl Name\\cell Value\\cell\\row"
                    "\\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row")
      << QStringList{"\\clbrdrb\\brdrs\\brdrw10\\cellx\\clbrdrb\\brdrs\\brdrw10\\cellx", "\\cellx\\cellx"};
  QTest::newRow("borderless") << QByteArray("\\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row")
                              << QStringList{"\\cellx\\cellx"};
  QTest::newRow("colour, width and style per side")
      << QByteArray("\\trowd\\clbrdrt\\brdrdb\\brdrw15\\brdrcf1\\clbrdrl\\brdrdot\\brdrw5\\cellx2000"
                    "\\clbrdrr\\brdrdash\\brdrw30\\cellx4000\\pard\\intbl a\\cell b\\cell\\row")
      << QStringList{"\\clbrdrt\\brdrdb\\brdrw15\\brdrcf1\\clbrdrl\\brdrdot\\brdrw5\\cellx"
                     "\\clbrdrr\\brdrdash\\brdrw30\\cellx"};
  QTest::newRow("row borders") << QByteArray("\\trowd\\trbrdrt\\brdrs\\brdrw10\\trbrdrh\\brdrs\\brdrw10"
                                             "\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row")
                               << QStringList{
                                      "\\trbrdrt\\brdrs\\brdrw10\\trbrdrh\\brdrs\\brdrw10\\cellx\\cellx"};
  // The program's Insert Table writes a width and a colour without a style
  // word; rich edit controls draw that as a single line.
  QTest::newRow("width without a style word")
      << QByteArray("\\trowd\\clbrdrl\\brdrw20\\brdrcf1\\clbrdrt\\brdrw20\\brdrcf1\\cellx2000\\pard\\intbl "
                    "a\\cell\\row")
      << QStringList{"\\clbrdrt\\brdrs\\brdrw20\\brdrcf1\\clbrdrl\\brdrs\\brdrw20\\brdrcf1\\cellx"};
  // Both cells are written with the bottom rule. \clmgf and \clmrg are not border words, so the
  // pattern drops them.
  QTest::newRow("merged cells keep the first one's borders")
      << QByteArray(
             "\\trowd\\clmgf\\clbrdrb\\brdrs\\brdrw10\\cellx2000\\clmrg\\clbrdrb\\brdrs\\brdrw10\\cellx4000"
             "\\pard\\intbl ab\\cell\\cell\\row")
      << QStringList{"\\clbrdrb\\brdrs\\brdrw10\\cellx\\clbrdrb\\brdrs\\brdrw10\\cellx"};
}

// Sides come out in the writer's order of top, left, bottom and right, whatever order they were
// read in. The width-without-style row shows this, and there \brdrs is also added.
void TestRtfTableBorders::writtenAsRead() {
  QFETCH(QByteArray, rows);
  QFETCH(QStringList, words);
  QTextDocument doc;
  QTextCursor c(&doc);
  QVERIFY(ReadRtf(Rtf(rows), c));
  const QByteArray written = WriteRtf(doc);
  QCOMPARE(RowBorderWords(written), words);
  // And once more: what was written reads back the same.
  QTextDocument again;
  QTextCursor c2(&again);
  QVERIFY(ReadRtf(written, c2));
  // Writing the re-read document must give the same words, so reading the writer's own output
  // changes nothing.
  QCOMPARE(RowBorderWords(WriteRtf(again)), words);
}

void TestRtfTableBorders::drawnWhereTheDocumentHasThem_data() {
  QTest::addColumn<QByteArray>("rows");
  QTest::addColumn<QStringList>("sides"); // per cell, row by row
  // Only the first row's two cells draw a side, their bottom, and a and b draw none.
  QTest::newRow("only the first row's bottom rule")
      << QByteArray("\\trowd\\clbrdrb\\brdrs\\brdrw10\\cellx2000\\clbrdrb\\brdrs\\brdrw10\\cellx4000"
                    "\\pard\\intbl Name\\cell Value\\cell\\row"
                    "\\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row")
      << QStringList{"b", "b", "", ""};
  QTest::newRow("borderless") << QByteArray("\\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row")
                              << QStringList{"", ""};
  // A row's outer borders go on the table's edges, its inside ones between cells.
  QTest::newRow("row borders")
      << QByteArray("\\trowd\\trbrdrt\\brdrs\\trbrdrl\\brdrs\\trbrdrb\\brdrs\\trbrdrr\\brdrs"
                    "\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row"
                    "\\trowd\\trbrdrt\\brdrs\\trbrdrl\\brdrs\\trbrdrb\\brdrs\\trbrdrr\\brdrs"
                    "\\cellx2000\\cellx4000\\pard\\intbl c\\cell d\\cell\\row")
      << QStringList{"tl", "tr", "lb", "br"};
  // \trbrdrh and \trbrdrv draw only between cells. The top-left cell gets bottom and right, and
  // the bottom-right cell gets top and left.
  QTest::newRow("inside row borders")
      << QByteArray(
             "\\trowd\\trbrdrh\\brdrs\\trbrdrv\\brdrs\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row"
             "\\trowd\\trbrdrh\\brdrs\\trbrdrv\\brdrs\\cellx2000\\cellx4000\\pard\\intbl c\\cell "
             "d\\cell\\row")
      << QStringList{"br", "lb", "tr", "tl"};
  // \brdrnone on the right side overrides its width, so only the left side is drawn.
  QTest::newRow("width without a style word")
      << QByteArray(
             "\\trowd\\clbrdrl\\brdrw20\\clbrdrr\\brdrnone\\brdrw20\\cellx2000\\pard\\intbl a\\cell\\row")
      << QStringList{"l"};
  // Cell a has its own dotted top and also the row's bottom. b has only the row's bottom.
  QTest::newRow("a cell's own border wins over its row's")
      << QByteArray("\\trowd\\trbrdrb\\brdrs\\clbrdrt\\brdrdot\\cellx2000\\cellx4000\\pard\\intbl a\\cell "
                    "b\\cell\\row")
      << QStringList{"tb", "b"};
}

void TestRtfTableBorders::drawnWhereTheDocumentHasThem() {
  QFETCH(QByteArray, rows);
  QFETCH(QStringList, sides);
  QTextDocument doc;
  QTextCursor c(&doc);
  QVERIFY(ReadRtf(Rtf(rows), c));
  QTextTable *t = FirstTable(doc);
  QVERIFY(t);
  // The table's own border is zero, so any line drawn comes from the cell formats checked next.
  QCOMPARE(t->format().border(), 0.0);
  QCOMPARE(DrawnSides(t), sides);
}

// Pairs each RTF style word with the Qt style it is shown as. Several words have no exact Qt match
// and show as Solid or Double, for example \brdrwavy as Solid and \brdrtriple as Double.
void TestRtfTableBorders::styleWordsRoundTrip_data() {
  QTest::addColumn<QByteArray>("word");
  QTest::addColumn<int>("qtStyle");
  using F = QTextFrameFormat;
  const struct {
    const char *word;
    F::BorderStyle shown;
  } styles[] = {{"brdrs", F::BorderStyle_Solid},           {"brdrth", F::BorderStyle_Solid},
                {"brdrdb", F::BorderStyle_Double},         {"brdrdot", F::BorderStyle_Dotted},
                {"brdrdash", F::BorderStyle_Dashed},       {"brdrhair", F::BorderStyle_Solid},
                {"brdrdashsm", F::BorderStyle_Dashed},     {"brdrdashd", F::BorderStyle_DotDash},
                {"brdrdashdd", F::BorderStyle_DotDotDash}, {"brdrtriple", F::BorderStyle_Double},
                {"brdrwavy", F::BorderStyle_Solid},        {"brdrinset", F::BorderStyle_Inset},
                {"brdroutset", F::BorderStyle_Outset},     {"brdremboss", F::BorderStyle_Ridge},
                {"brdrengrave", F::BorderStyle_Groove},    {"brdrtnthsg", F::BorderStyle_Double}};
  for (const auto &style : styles)
    QTest::newRow(style.word) << QByteArray(style.word) << int(style.shown);
}

void TestRtfTableBorders::styleWordsRoundTrip() {
  QFETCH(QByteArray, word);
  QFETCH(int, qtStyle);
  QTextDocument doc;
  QTextCursor c(&doc);
  QVERIFY(ReadRtf(Rtf("\\trowd\\clbrdrl\\" + word + "\\brdrw20\\cellx2000\\pard\\intbl a\\cell\\row"), c));
  const QTextTableCellFormat f = FirstTable(doc)->cellAt(0, 0).format().toTableCellFormat();
  QCOMPARE(int(f.leftBorderStyle()), qtStyle);
  // \brdrw20 is 20 twips, so the width must be at least 20/15.
  QVERIFY(f.leftBorder() >= 20 / 15.0);
  // The written word must be the one read, not one derived from the Qt style. \brdrth and \brdrs
  // both show as Solid, yet each one writes back as itself.
  QCOMPARE(RowBorderWords(WriteRtf(doc)), QStringList{"\\clbrdrl\\" + word + "\\brdrw20\\cellx"});
}

// A table made in the program (or pasted from a web page) has a border of its
// own that Qt draws around every cell; each cell is written with it.
void TestRtfTableBorders::tableMadeInTheProgramKeepsItsGrid() {
  QTextDocument doc;
  QTextTableFormat format;
  format.setBorder(2);
  format.setBorderStyle(QTextFrameFormat::BorderStyle_Dashed);
  format.setBorderBrush(QColor(255, 0, 0));
  QTextCursor(&doc).insertTable(1, 2, format);
  // A Qt border of 2 is written as \brdrw30, which is 2 times 15 twips. The dashed style becomes
  // \brdrdash, and the red brush becomes colour entry 1.
  const QString side = QStringLiteral("\\brdrdash\\brdrw30\\brdrcf1");
  const QString cell =
      "\\clbrdrt" + side + "\\clbrdrl" + side + "\\clbrdrb" + side + "\\clbrdrr" + side + "\\cellx";
  // The table is one row of two cells. Each cell carries all four sides in the order top, left,
  // bottom, right.
  QCOMPARE(RowBorderWords(WriteRtf(doc)), QStringList{cell + cell});
}

// pandoc writes a table whose only rule is under its first row.
void TestRtfTableBorders::documentFromAnotherProgramKeepsItsOneRule() {
  QFile file(TestDataPath(QStringLiteral("rtf/fidelity/pandoc-md.rtf")));
  QVERIFY(file.open(QIODevice::ReadOnly));
  QTextDocument doc;
  QTextCursor c(&doc);
  QVERIFY(ReadRtf(file.readAll(), c));
  // The table has three columns and three rows. Only the first row's cells draw a side, their
  // bottom.
  QCOMPARE(DrawnSides(FirstTable(doc)), (QStringList{"b", "b", "b", "", "", "", "", "", ""}));
  const QString rule = QStringLiteral("\\clbrdrb\\brdrs\\cellx");
  // The rule is written as \clbrdrb\brdrs with no width word, and the other two rows carry only
  // their edges.
  QCOMPARE(RowBorderWords(WriteRtf(doc)),
           (QStringList{rule + rule + rule, "\\cellx\\cellx\\cellx", "\\cellx\\cellx\\cellx"}));
}

QTEST_MAIN(TestRtfTableBorders)
#include "tst_rtftableborders.moc"
