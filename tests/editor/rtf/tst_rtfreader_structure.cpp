/*
 * Tests that ReadRtf turns RTF into the matching QTextDocument structure. It covers paragraph
 * formats, tab stops, page and section breaks, lists in both list-table and older
 * paragraph-numbering form, tables with spans, padding, borders and nesting, and reading into an
 * existing document at a cursor. Each test loads a small RTF string through Load, finds blocks by
 * text with BlockWithText and tables with TablesIn, then compares Qt format properties or RtfProp
 * extras. Lengths in twips are checked as the value divided by 15, so 720 becomes 48.
 * cellsOfDifferentWidths also writes the result with WriteRtf and reads it back to check that the
 * spans survive.
 */
#include "editor/rtf/RtfDocumentDump.h"
#include "editor/rtf/RtfFormatProperties.h"
#include "editor/rtf/RtfReader.h"
#include "editor/rtf/RtfWriter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>
#include <QtTest>

namespace {

// Reads rtf into doc through a cursor at its start. A failed QVERIFY here records the failure but
// only returns from this helper, so the caller's later checks still run.
void Load(QTextDocument &doc, const QByteArray &rtf) {
  QTextCursor cursor(&doc);
  QVERIFY(ReadRtf(rtf, cursor));
}

// Returns the first block whose whole text equals text, or an invalid block if none does. A test
// with duplicate texts would only ever reach the first of them.
QTextBlock BlockWithText(const QTextDocument &doc, const QString &text) {
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    if (b.text() == text)
      return b;
  return QTextBlock();
}

// Only direct child frames are looked at. Tables nested in cells are found by calling this again
// with the outer table as the frame, as nestedTables does.
QList<QTextTable *> TablesIn(QTextFrame *frame) {
  QList<QTextTable *> tables;
  for (QTextFrame *child : frame->childFrames())
    if (auto *t = qobject_cast<QTextTable *>(child))
      tables.append(t);
  return tables;
}

// Selects from the cell's first to its last cursor position and returns the plain text. Several
// paragraphs in one cell therefore come back joined by a newline, as B1 and B2 do in simpleTable.
QString CellText(QTextTable *t, int row, int column) {
  QTextTableCell cell = t->cellAt(row, column);
  QTextCursor c = cell.firstCursorPosition();
  c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
  return c.selection().toPlainText();
}

// Each cell where it starts: "row,column:rows x columns=text", row by row.
QString CellLayout(QTextTable *t) {
  QStringList cells;
  for (int r = 0; r < t->rows(); ++r)
    for (int c = 0; c < t->columns(); ++c) {
      const QTextTableCell cell = t->cellAt(r, c);
      // cellAt returns a spanned cell from every grid position it covers. Keeping only the
      // position equal to the cell's own row and column lists it once, so a 2x2 cell at 1,0
      // appears only as 1,0:2x2.
      if (cell.row() == r && cell.column() == c)
        cells << QStringLiteral("%1,%2:%3x%4=%5")
                     .arg(r)
                     .arg(c)
                     .arg(cell.rowSpan())
                     .arg(cell.columnSpan())
                     .arg(CellText(t, r, c));
    }
  return cells.join(u' ');
}

} // namespace

class TestRtfReaderStructure : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // Each row gives a paragraph body, the format property read from its X paragraph, and the
  // expected value. Lengths are twips divided by 15: \li720 gives 48, \ri300 gives 20 and \fi-360
  // gives -24.
  void blockFormat_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("property");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("left") << QByteArray("\\ql X") << int(QTextFormat::BlockAlignment)
                          << QVariant(int(Qt::AlignLeft));
    QTest::newRow("right") << QByteArray("\\qr X") << int(QTextFormat::BlockAlignment)
                           << QVariant(int(Qt::AlignRight));
    QTest::newRow("centre") << QByteArray("\\qc X") << int(QTextFormat::BlockAlignment)
                            << QVariant(int(Qt::AlignHCenter));
    QTest::newRow("justify") << QByteArray("\\qj X") << int(QTextFormat::BlockAlignment)
                             << QVariant(int(Qt::AlignJustify));
    QTest::newRow("left indent") << QByteArray("\\li720 X") << int(QTextFormat::BlockLeftMargin)
                                 << QVariant(48.0);
    QTest::newRow("right indent") << QByteArray("\\ri300 X") << int(QTextFormat::BlockRightMargin)
                                  << QVariant(20.0);
    QTest::newRow("first line") << QByteArray("\\fi-360 X") << int(QTextFormat::TextIndent)
                                << QVariant(-24.0);
    // \li7 must give 7/15, about 0.467, so the reader keeps fractions instead of rounding twips to
    // whole units.
    QTest::newRow("odd twips kept") << QByteArray("\\li7 X") << int(QTextFormat::BlockLeftMargin)
                                    << QVariant(7 / 15.0);
    QTest::newRow("space before") << QByteArray("\\sb240 X") << int(QTextFormat::BlockTopMargin)
                                  << QVariant(16.0);
    QTest::newRow("space after") << QByteArray("\\sa120 X") << int(QTextFormat::BlockBottomMargin)
                                 << QVariant(8.0);
    // \slmult1 makes \sl a multiple of a 240-twip single line: 360/240 is 1.5, stored as a
    // proportional height of 150.
    QTest::newRow("multiple spacing")
        << QByteArray("\\sl360\\slmult1 X") << int(QTextFormat::LineHeight) << QVariant(150.0);
    QTest::newRow("multiple spacing type")
        << QByteArray("\\sl360\\slmult1 X") << int(QTextFormat::LineHeightType)
        << QVariant(int(QTextBlockFormat::ProportionalHeight));
    QTest::newRow("exact spacing") << QByteArray("\\sl-240 X") << int(QTextFormat::LineHeightType)
                                   << QVariant(int(QTextBlockFormat::FixedHeight));
    // Beside the Qt fixed height, the signed twips value is also stored unchanged under
    // RtfProp::LineSpacingTwips.
    QTest::newRow("exact spacing kept as written")
        << QByteArray("\\sl-240 X") << int(RtfProp::LineSpacingTwips) << QVariant(-240);
    // \slmult0 with a positive \sl is read as a height in twips, and 300/15 gives 20.
    QTest::newRow("at least spacing")
        << QByteArray("\\sl300\\slmult0 X") << int(QTextFormat::LineHeight) << QVariant(20.0);
    // \pard drops the \qc and \li720 set before it. BlockLeftMargin is then absent, and property()
    // returns an invalid QVariant.
    QTest::newRow("pard resets") << QByteArray("\\qc\\li720\\pard X") << int(QTextFormat::BlockLeftMargin)
                                 << QVariant();
    QTest::newRow("page break before") << QByteArray("\\pagebb X") << int(QTextFormat::PageBreakPolicy)
                                       << QVariant(int(QTextFormat::PageBreak_AlwaysBefore));
    QTest::newRow("right to left") << QByteArray("\\rtlpar X") << int(QTextFormat::LayoutDirection)
                                   << QVariant(int(Qt::RightToLeft));
    // Format words that come after the text but before \par still apply to that paragraph.
    QTest::newRow("format at the paragraph mark counts")
        << QByteArray("X\\qr\\par") << int(QTextFormat::BlockAlignment) << QVariant(int(Qt::AlignRight));
  }
  // Puts the body after a first paragraph and a \pard, then reads the property from the block
  // whose text is X. If that block is missing, the test fails before the compare.
  void blockFormat() {
    QFETCH(QByteArray, body);
    QFETCH(int, property);
    QFETCH(QVariant, expected);
    QTextDocument doc;
    Load(doc, "{\\rtf1\\ansi a\\par\\pard " + body + "\\par}");
    const QTextBlock b = BlockWithText(doc, "X");
    QVERIFY(b.isValid());
    QCOMPARE(b.blockFormat().property(property), expected);
  }

  // Tab type and leader words come before the \tx they apply to. The 720 stop has neither, so it
  // is a left tab with no leader. \tqr\tldot makes the 2880 stop a right tab with dots, and \tqdec
  // becomes a DelimiterTab on '.'. Positions are divided by 15: 720 gives 48 and 2880 gives 192.
  void tabStops() {
    QTextDocument doc;
    Load(doc, "{\\rtf1 \\tx720\\tqr\\tldot\\tx2880\\tqc\\tlhyph\\tx4320\\tqdec\\tleq\\tx5760\\tlul\\tx6000"
              "\\tlth\\tx6500 X\\par}");
    const QTextBlockFormat f = doc.begin().blockFormat();
    const QList<QTextOption::Tab> tabs = f.tabPositions();
    QCOMPARE(tabs.size(), 6);
    QCOMPARE(tabs[0].position, 48.0);
    QCOMPARE(tabs[0].type, QTextOption::LeftTab);
    QCOMPARE(tabs[1].position, 192.0);
    QCOMPARE(tabs[1].type, QTextOption::RightTab);
    QCOMPARE(tabs[2].type, QTextOption::CenterTab);
    QCOMPARE(tabs[3].type, QTextOption::DelimiterTab);
    QCOMPARE(tabs[3].delimiter, QChar('.'));
    // QTextOption::Tab has no leader field, so leaders are kept as a list in RtfProp::TabLeaders,
    // one entry per stop in stop order.
    const QList<int> leaders = f.property(RtfProp::TabLeaders).value<QList<int>>();
    QCOMPARE(leaders,
             (QList<int>{int(RtfTabLeader::None), int(RtfTabLeader::Dots), int(RtfTabLeader::Hyphens),
                         int(RtfTabLeader::Equals), int(RtfTabLeader::Underline), int(RtfTabLeader::Thick)}));
  }

  // blocks lists every block's text in order. breakBlock is the index of the first block with a
  // page break before it, or -1 when no block has one.
  void pageBreaks_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("blocks");
    QTest::addColumn<int>("breakBlock");
    QTest::newRow("inside a paragraph")
        << QByteArray("{\\rtf1 a\\page b\\par}") << QStringList{"a", "b"} << 1;
    QTest::newRow("after a paragraph mark")
        << QByteArray("{\\rtf1 a\\par\\page b\\par}") << QStringList{"a", "b"} << 1;
    // Word's form puts \page in an empty paragraph of its own. That paragraph stays as an empty
    // block, and the break lands on it at index 1, not on b.
    QTest::newRow("Word style") << QByteArray("{\\rtf1 a\\par\\pard{\\page}\\par\\pard b\\par}")
                                << QStringList{"a", "", "b"} << 1;
    QTest::newRow("section break") << QByteArray("{\\rtf1 a\\par\\sect\\sectd b\\par}")
                                   << QStringList{"a", "b"} << 1;
    QTest::newRow("section break without paragraph mark")
        << QByteArray("{\\rtf1 a\\sect b\\par}") << QStringList{"a", "b"} << 1;
    // \sbknone makes the section continuous, so no block gets a break.
    QTest::newRow("continuous section")
        << QByteArray("{\\rtf1 a\\par\\sect\\sectd\\sbknone b\\par}") << QStringList{"a", "b"} << -1;
  }
  void pageBreaks() {
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, blocks);
    QFETCH(int, breakBlock);
    QTextDocument doc;
    Load(doc, rtf);
    QStringList texts;
    int index = 0, found = -1;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next(), ++index) {
      texts.append(b.text());
      // PageBreakPolicy is a set of flags, so the bit is tested with &. found keeps only the first
      // index that has it.
      if (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        found = found < 0 ? index : found;
    }
    QCOMPARE(texts, blocks);
    QCOMPARE(found, breakBlock);
  }

  // The list table defines three levels of one list, the override table maps \ls1 to it, and each
  // paragraph picks its level with \ilvl. The \listtext groups hold numbers as already written and
  // must not become text, which the plain-text compare at the end checks.
  void listTableModel() {
    QTextDocument doc;
    Load(doc, "{\\rtf1\\ansi{\\*\\listtable{\\list\\listtemplateid1"
              "{\\listlevel\\levelnfc0\\levelstartat3{\\leveltext\\'03(\\'00);}{\\levelnumbers\\'02;}\\fi-"
              "360\\li720}"
              "{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}{\\levelnumbers;}}"
              "{\\listlevel\\levelnfc4{\\leveltext\\'02\\'02.;}{\\levelnumbers\\'01;}}\\listid77}}"
              "{\\*\\listoverridetable{\\listoverride\\listid77\\listoverridecount0\\ls1}}"
              "\\pard\\ls1\\ilvl0{\\listtext (3)\\tab}one\\par"
              "\\pard\\ls1\\ilvl1{\\listtext\\'b7\\tab}sub\\par"
              "\\pard\\ls1\\ilvl0 two\\par"
              "\\pard\\ls1\\ilvl2 lower\\par"
              "\\pard plain\\par"
              "\\pard\\ls1\\ilvl0 three\\par}");
    const QTextBlock one = BlockWithText(doc, "one");
    const QTextBlock sub = BlockWithText(doc, "sub");
    QVERIFY(one.textList());
    QVERIFY(sub.textList());
    // The level text around the number gives the prefix ( and the suffix ). \levelstartat3 is kept
    // as RtfProp::ListStart.
    const QTextListFormat top = one.textList()->format();
    QCOMPARE(top.style(), QTextListFormat::ListDecimal);
    QCOMPARE(top.numberPrefix(), QStringLiteral("("));
    QCOMPARE(top.numberSuffix(), QStringLiteral(")"));
    // Indent is the level plus one: level 0 gives 1 and level 1 gives 2.
    QCOMPARE(top.indent(), 1);
    QCOMPARE(top.intProperty(RtfProp::ListStart), 3);
    // ListId is 1 here, not the \listid value 77.
    QCOMPARE(top.intProperty(RtfProp::ListId), 1);
    QCOMPARE(top.intProperty(RtfProp::ListLevel), 0);
    // \levelnfc23 is read as a disc bullet, and \levelnfc4 as lower-case letters.
    QCOMPARE(sub.textList()->format().style(), QTextListFormat::ListDisc);
    QCOMPARE(sub.textList()->format().indent(), 2);
    QCOMPARE(BlockWithText(doc, "lower").textList()->format().style(), QTextListFormat::ListLowerAlpha);
    // Numbering continues across the other levels and the unlisted paragraph.
    QCOMPARE(BlockWithText(doc, "two").textList(), one.textList());
    QCOMPARE(BlockWithText(doc, "three").textList(), one.textList());
    // The count of 3 is one, two and three. sub and lower live in other lists, and plain is in
    // none.
    QCOMPARE(one.textList()->count(), 3);
    QVERIFY(!BlockWithText(doc, "plain").textList());
    QCOMPARE(doc.toPlainText(), QStringLiteral("one\nsub\ntwo\nlower\nplain\nthree"));
  }

  // Level 0 and level 1 of one list are used through \ls2. The level-0 item b between the two
  // level-1 runs makes b1 start a new QTextList, so a1 and b1 differ while a and b share one.
  void lowerLevelRestartsAfterHigherItem() {
    QTextDocument doc;
    Load(doc, "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}"
              "{\\listlevel\\levelnfc0{\\leveltext\\'02\\'01.;}}\\listid5}}"
              "{\\*\\listoverridetable{\\listoverride\\listid5\\ls2}}"
              "\\pard\\ls2 a\\par\\pard\\ls2\\ilvl1 a1\\par\\pard\\ls2 b\\par\\pard\\ls2\\ilvl1 b1\\par}");
    QVERIFY(BlockWithText(doc, "a1").textList());
    QVERIFY(BlockWithText(doc, "b1").textList());
    QVERIFY(BlockWithText(doc, "a1").textList() != BlockWithText(doc, "b1").textList());
    QCOMPARE(BlockWithText(doc, "a").textList(), BlockWithText(doc, "b").textList());
  }

  void legacyLists() {
    QTextDocument doc;
    // The older model as word processors of that time write it: numbering set
    // after \pard and carried on to the next paragraphs until the next \pard.
    Load(doc, "{\\rtf1\\ansi{\\fonttbl{\\f1\\fcharset2 Symbol;}}"
              "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-"
              "720\\li720 b1\\par"
              "{\\pntext\\f1\\'b7\\tab}b2\\par"
              "\\pard gap\\par"
              "\\pard{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pnucltr\\pnstart4{\\pntxta )}}n1\\par"
              "{\\pntext 2.\\tab}n2\\par}");
    // The \pntext groups carry the bullets and numbers as written and leave no text behind.
    QCOMPARE(doc.toPlainText(), QStringLiteral("b1\nb2\ngap\nn1\nn2"));
    QTextList *bullets = BlockWithText(doc, "b1").textList();
    QVERIFY(bullets);
    QCOMPARE(BlockWithText(doc, "b2").textList(), bullets);
    // \pnlvlblt makes a bullet list shown as a disc. This older-style list carries RtfProp::ListId
    // 0.
    QCOMPARE(bullets->format().style(), QTextListFormat::ListDisc);
    QCOMPARE(bullets->format().intProperty(RtfProp::ListId), 0);
    // The \pard before gap ends the carried-on bullet numbering, so gap is in no list and n1
    // starts a separate one.
    QVERIFY(!BlockWithText(doc, "gap").textList());
    QTextList *numbers = BlockWithText(doc, "n1").textList();
    QVERIFY(numbers && numbers != bullets);
    QCOMPARE(BlockWithText(doc, "n2").textList(), numbers);
    // \pnucltr gives upper-case letters, and \pnstart4 gives the start value. The ')' from \pntxta
    // is stored both as the Qt suffix and as RtfProp::ListTextAfter.
    QCOMPARE(numbers->format().style(), QTextListFormat::ListUpperAlpha);
    QCOMPARE(numbers->format().numberSuffix(), QStringLiteral(")"));
    QCOMPARE(numbers->format().stringProperty(RtfProp::ListTextAfter), QStringLiteral(")"));
    QCOMPARE(numbers->format().intProperty(RtfProp::ListStart), 4);
  }

  // Row one's \cellx edges at 1500 and 4500 give widths of 1500/15 = 100 and 3000/15 = 200, and
  // \trgaph108 gives a padding of 7.2. Cell words before a \cellx apply only to that cell.
  // \clcbpat1 picks colour entry 1, the grey, as background. \brdrw30 gives a top border of 2,
  // \brdrcf2 picks the red entry, and \brdrdb makes the bottom border double.
  void simpleTable() {
    QTextDocument doc;
    Load(doc,
         "{\\rtf1\\ansi{\\colortbl;\\red200\\green200\\blue200;\\red255\\green0\\blue0;}"
         "\\pard before\\par"
         "\\trowd\\trgaph108\\trleft0\\clcbpat1\\clbrdrt\\brdrs\\brdrw30\\brdrcf2\\clbrdrb\\brdrdb\\brdrw15"
         "\\cellx1500\\cellx4500"
         "\\pard\\intbl A\\cell B1\\par B2\\cell\\row"
         "\\trowd\\cellx1500\\cellx4500\\pard\\intbl C\\cell D\\cell\\row"
         "\\pard after\\par}");
    const QList<QTextTable *> tables = TablesIn(doc.rootFrame());
    QCOMPARE(tables.size(), 1);
    QTextTable *t = tables.first();
    QCOMPARE(t->rows(), 2);
    QCOMPARE(t->columns(), 2);
    QCOMPARE(CellText(t, 0, 0), QStringLiteral("A"));
    // A \par inside a cell keeps both paragraphs in that cell, and they read back joined by a
    // newline.
    QCOMPARE(CellText(t, 0, 1), QStringLiteral("B1\nB2"));
    QCOMPARE(CellText(t, 1, 0), QStringLiteral("C"));
    QCOMPARE(CellText(t, 1, 1), QStringLiteral("D"));
    const QList<QTextLength> widths = t->format().columnWidthConstraints();
    QCOMPARE(widths.size(), 2);
    QCOMPARE(widths[0], QTextLength(QTextLength::FixedLength, 100));
    QCOMPARE(widths[1], QTextLength(QTextLength::FixedLength, 200));
    QCOMPARE(t->format().cellPadding(), 108 / 15.0);
    const QTextTableCellFormat a = t->cellAt(0, 0).format().toTableCellFormat();
    QCOMPARE(a.background().color(), QColor(200, 200, 200));
    QCOMPARE(a.topBorder(), 2.0);
    QCOMPARE(a.topBorderBrush().color(), QColor(255, 0, 0));
    QCOMPARE(a.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Double);
    // The second cell has no \clcbpat, so it gets no background property at all.
    QVERIFY(!t->cellAt(0, 1).format().hasProperty(QTextFormat::BackgroundBrush));
    // The paragraphs around the table stay outside it.
    QVERIFY(!QTextCursor(BlockWithText(doc, "before")).currentTable());
    QVERIFY(!QTextCursor(BlockWithText(doc, "after")).currentTable());
    // after starts past the table's last position, so the last \row closed the table before that
    // paragraph.
    QVERIFY(BlockWithText(doc, "after").position() > t->lastPosition());
  }

  // With no \trowd, the grid comes from the cells themselves. The first row's three \cell marks
  // give three columns, and the second row with one cell still fits that grid.
  void tableWithoutRowDefinition() {
    QTextDocument doc;
    Load(doc, "{\\rtf1 \\intbl a\\cell b\\cell c\\cell\\row\\intbl d\\cell\\row\\pard x}");
    QTextTable *t = TablesIn(doc.rootFrame()).value(0);
    QVERIFY(t);
    QCOMPARE(t->columns(), 3);
    QCOMPARE(t->rows(), 2);
    QCOMPARE(CellText(t, 0, 2), QStringLiteral("c"));
    QCOMPARE(CellText(t, 1, 0), QStringLiteral("d"));
  }

  // \clvmgf starts a vertical merge that \clvmrg in the next row joins. \clmgf starts a horizontal
  // merge that \clmrg joins. The merged-away cells still have their own \cell marks, and D lands
  // at row 1, column 1.
  void mergedCells() {
    QTextDocument doc;
    Load(doc, "{\\rtf1 \\trowd\\clvmgf\\cellx1000\\clmgf\\cellx2000\\clmrg\\cellx3000"
              "\\pard\\intbl A\\cell B\\cell\\cell\\row"
              "\\trowd\\clvmrg\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl\\cell D\\cell E\\cell\\row}");
    QTextTable *t = TablesIn(doc.rootFrame()).value(0);
    QVERIFY(t);
    QCOMPARE(t->cellAt(0, 1).columnSpan(), 2);
    QCOMPARE(t->cellAt(0, 0).rowSpan(), 2);
    QCOMPARE(CellText(t, 1, 1), QStringLiteral("D"));
  }

  // Rows whose cells have different edges (how LibreOffice writes merged
  // cells) share one grid of columns; a wider cell spans the columns it covers.
  void cellsOfDifferentWidths_data() {
    // Each row gives the RTF rows, the expected CellLayout string, and the grid column widths in
    // twips separated by spaces.
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("widths");
    QTest::newRow("wider cell below narrower ones")
        << QByteArray("\\trowd\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl a\\cell b\\cell c\\cell\\row"
                      "\\trowd\\cellx4000\\cellx6000\\pard\\intbl d\\cell e\\cell\\row")
        << "0,0:1x1=a 0,1:1x1=b 0,2:1x1=c 1,0:1x2=d 1,2:1x1=e"
        << "2000 2000 2000";
    QTest::newRow("narrower cells below a wider one")
        << QByteArray("\\trowd\\cellx3000\\cellx6000\\pard\\intbl a\\cell b\\cell\\row"
                      "\\trowd\\cellx1500\\cellx3000\\cellx6000\\pard\\intbl c\\cell d\\cell e\\cell\\row")
        << "0,0:1x2=a 0,2:1x1=b 1,0:1x1=c 1,1:1x1=d 1,2:1x1=e"
        << "1500 1500 3000";
    // 2005 and 3998 lie within a few twips of 2000 and 4000 and are taken as the same edges, so no
    // sliver columns appear.
    QTest::newRow("edges a few twips apart are one")
        << QByteArray("\\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row"
                      "\\trowd\\cellx2005\\cellx3998\\pard\\intbl c\\cell d\\cell\\row")
        << "0,0:1x1=a 0,1:1x1=b 1,0:1x1=c 1,1:1x1=d"
        << "2000 2000";
    QTest::newRow("merge flags across a grid")
        << QByteArray("\\trowd\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl a\\cell b\\cell c\\cell\\row"
                      "\\trowd\\clmgf\\cellx2000\\clmrg\\cellx4000\\cellx6000\\pard\\intbl d\\cell\\cell "
                      "e\\cell\\row")
        << "0,0:1x1=a 0,1:1x1=b 0,2:1x1=c 1,0:1x2=d 1,2:1x1=e"
        << "2000 2000 2000";
    QTest::newRow("wide cell merged down")
        << QByteArray("\\trowd\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl a\\cell b\\cell c\\cell\\row"
                      "\\trowd\\clvmgf\\cellx4000\\cellx6000\\pard\\intbl d\\cell e\\cell\\row"
                      "\\trowd\\clvmrg\\cellx4000\\cellx6000\\pard\\intbl\\cell f\\cell\\row")
        << "0,0:1x1=a 0,1:1x1=b 0,2:1x1=c 1,0:2x2=d 1,2:1x1=e 2,2:1x1=f"
        << "2000 2000 2000";
    // The cell merged down and across spans two rows and two columns. When the last row adds a
    // third column, every earlier row gets an empty cell in it, shown as 0,2, 1,2 and 2,2 with no
    // text.
    QTest::newRow("column added beside a cell merged down and across")
        << QByteArray("\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row"
                      "\\trowd\\clvmgf\\clmgf\\cellx1000\\clmrg\\cellx2000\\pard\\intbl c\\cell\\cell\\row"
                      "\\trowd\\clvmrg\\clmgf\\cellx1000\\clmrg\\cellx2000\\pard\\intbl\\cell\\cell\\row"
                      "\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl d\\cell e\\cell f\\cell\\row")
        << "0,0:1x1=a 0,1:1x1=b 0,2:1x1= 1,0:2x2=c 1,2:1x1= 2,2:1x1= 3,0:1x1=d 3,1:1x1=e 3,2:1x1=f"
        << "1000 1000 1000";
    // The third row splits the first 2000-twip column at 1000. The merged cell above then covers
    // two grid columns, so a becomes 2x2.
    QTest::newRow("column split through a cell merged down")
        << QByteArray("\\trowd\\clvmgf\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row"
                      "\\trowd\\clvmrg\\cellx2000\\cellx4000\\pard\\intbl\\cell c\\cell\\row"
                      "\\trowd\\cellx1000\\cellx2000\\cellx4000\\pard\\intbl d\\cell e\\cell f\\cell\\row")
        << "0,0:2x2=a 0,2:1x1=b 1,2:1x1=c 2,0:1x1=d 2,1:1x1=e 2,2:1x1=f"
        << "1000 1000 2000";
    // The \trowd comes after the row's cell text but before \row, and it still defines that row.
    // Its single \cellx4000 makes c span both 2000-twip columns.
    QTest::newRow("definition only at the row's end")
        << QByteArray("\\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row"
                      "\\pard\\intbl c\\cell\\trowd\\cellx4000\\row")
        << "0,0:1x1=a 0,1:1x1=b 1,0:1x2=c"
        << "2000 2000";
  }
  void cellsOfDifferentWidths() {
    QFETCH(QByteArray, rows);
    QFETCH(QString, layout);
    QFETCH(QString, widths);
    QTextDocument doc;
    Load(doc, "{\\rtf1\\ansi " + rows + "\\pard after\\par}");
    QTextTable *t = TablesIn(doc.rootFrame()).value(0);
    QVERIFY(t);
    QCOMPARE(CellLayout(t), layout);
    QStringList twips;
    for (const QTextLength &l : t->format().columnWidthConstraints())
      twips << QString::number(qRound(l.rawValue() * 15));
    QCOMPARE(twips.join(u' '), widths);
    QVERIFY(!QTextCursor(BlockWithText(doc, "after")).currentTable());

    // Written and read back, the spans stay.
    QTextDocument again;
    // The written RTF is read into a fresh document. An equal layout and equal RtfDocumentDump
    // output show that spans and the rest of the content survive the round trip.
    Load(again, WriteRtf(doc));
    QTextTable *t2 = TablesIn(again.rootFrame()).value(0);
    QVERIFY(t2);
    QCOMPARE(CellLayout(t2), layout);
    QCOMPARE(RtfDocumentDump(again), RtfDocumentDump(doc));
  }

  // The inner table's cells end with \nestcell, and its rows with \nestrow inside a
  // \*\nesttableprops group that holds the row definition. The \nonesttables groups hold
  // paragraphs for readers without nested tables. \itap gives each paragraph's nesting depth. The
  // outer row definition comes only in the group just before \row.
  void nestedTables() {
    QTextDocument doc;
    Load(doc, "{\\rtf1\\ansi\\trowd\\cellx3000\\cellx6000"
              "\\pard\\intbl\\itap1 outer1\\par"
              "\\pard\\intbl\\itap2 n1\\nestcell n2\\nestcell"
              "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}{\\nonesttables\\par}"
              "\\pard\\intbl\\itap2 n3\\nestcell n4\\nestcell"
              "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}{\\nonesttables\\par}"
              "\\pard\\intbl\\itap1 tail\\cell outer2\\cell"
              "{\\trowd\\cellx3000\\cellx6000\\row}"
              "\\pard end\\par}");
    const QList<QTextTable *> outer = TablesIn(doc.rootFrame());
    QCOMPARE(outer.size(), 1);
    QTextTable *t = outer.first();
    QCOMPARE(t->rows(), 1);
    QCOMPARE(t->columns(), 2);
    QCOMPARE(CellText(t, 0, 1), QStringLiteral("outer2"));
    const QList<QTextTable *> inner = TablesIn(t);
    QCOMPARE(inner.size(), 1);
    QTextTable *n = inner.first();
    QCOMPARE(n->rows(), 2);
    QCOMPARE(n->columns(), 2);
    QCOMPARE(CellText(n, 0, 0), QStringLiteral("n1"));
    QCOMPARE(CellText(n, 1, 1), QStringLiteral("n4"));
    // The inner edges at 1000 and 2000 make the second column 1000 twips wide, which is 1000/15.
    QCOMPARE(n->format().columnWidthConstraints().value(1),
             QTextLength(QTextLength::FixedLength, 1000 / 15.0));
    // The nested table sits in the first outer cell, after "outer1" and before "tail".
    QVERIFY(t->cellAt(0, 0).firstPosition() < n->firstPosition());
    QVERIFY(n->lastPosition() < t->cellAt(0, 0).lastPosition());
    const QTextBlock tail = BlockWithText(doc, "tail");
    QVERIFY(tail.position() > n->lastPosition());
    QCOMPARE(QTextCursor(tail).currentTable(), t);
    QVERIFY(!QTextCursor(BlockWithText(doc, "end")).currentTable());
    // Checks that no two consecutive empty blocks appear anywhere in the document.
    QVERIFY(!doc.toPlainText().contains(QStringLiteral("\n\n\n")));
  }

  // Before each paste the document is abcd then second. Positions run a to d at 0 to 3, the block
  // separator at 4, then second from 5. Selecting 1 to 6 covers bcd, the separator and the s,
  // which is why the last row ends as the single block aXecond.
  void pasteMergesFirstParagraph_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("blocks");
    // The pasted first paragraph X joins the text before the cursor, and its last paragraph Y
    // joins the text after it.
    QTest::newRow("into the middle") << QByteArray("{\\rtf1 X\\par Y}") << 2 << 2
                                     << QStringList{"abX", "Ycd", "second"};
    // A trailing \par splits the block, leaving cd as a paragraph of its own.
    QTest::newRow("ending with a paragraph mark")
        << QByteArray("{\\rtf1 X\\par}") << 2 << 2 << QStringList{"abX", "cd", "second"};
    QTest::newRow("over a selection")
        << QByteArray("{\\rtf1 {\\b X}}") << 1 << 3 << QStringList{"aXd", "second"};
    QTest::newRow("selection across paragraphs")
        << QByteArray("{\\rtf1 X}") << 1 << 6 << QStringList{"aXecond"};
  }
  void pasteMergesFirstParagraph() {
    QFETCH(QByteArray, rtf);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, blocks);
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // Both blocks are centred, so a paste that replaced the existing block formats would be caught
    // by the alignment loop below.
    c.setBlockFormat(centred);
    c.insertText("abcd");
    c.insertBlock();
    c.insertText("second");
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    // ReadRtf reads at the cursor and replaces its selection when from and to differ.
    QVERIFY(ReadRtf(rtf, c));
    QStringList texts;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
      texts.append(b.text());
    QCOMPARE(texts, blocks);
    // The paragraphs the content merged into keep their own format.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
      QCOMPARE(b.blockFormat().alignment(), Qt::AlignHCenter);
    // A paste changes no document-wide facts.
    QVERIFY(!doc.property(RtfDocProp::AnsiCodePage).isValid());
  }

  // Everything ReadRtf inserts, including paragraphs, bold text and a table, must form one edit
  // block. A single undo then returns the document to the x typed before.
  void oneEditBlock() {
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText("x");
    QVERIFY(ReadRtf("{\\rtf1 a\\par b\\par{\\b c}\\par \\trowd\\cellx100\\intbl d\\cell\\row}", c));
    doc.undo();
    QCOMPARE(doc.toPlainText(), QStringLiteral("x"));
  }
};

QTEST_MAIN(TestRtfReaderStructure)
#include "tst_rtfreader_structure.moc"
