/*
 * Tests WriteRtf by building QTextDocuments through cursors, writing them, and matching the bytes
 * with substrings and regular expressions, mostly on the body after the header tables as cut out
 * by Body. Word and Count count control words exactly, so \b is not found inside \b0, and
 * BracesBalanced checks group nesting while skipping escaped characters. Many tests use data rows
 * that pair a format with the control words expected for it. The round-trip tests need ReadRtf and
 * compare RtfDocumentDump of the built, the re-read and a twice-saved document; they skip while
 * the reader cannot read formatting.
 */
#include "editor/rtf/RtfDocumentDump.h"
#include "editor/rtf/RtfFormatProperties.h"
#include "editor/rtf/RtfReader.h"
#include "editor/rtf/RtfStyleSheet.h"
#include "editor/rtf/RtfWriter.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QtTest>

#include <functional>

using DocumentBuilder = std::function<void(QTextCursor &)>;
// Registered so a builder lambda can be a QTest data column, as in the round-trip and styled-text
// rows.
Q_DECLARE_METATYPE(DocumentBuilder)

namespace {

QTextCharFormat Bold() {
  QTextCharFormat f;
  f.setFontWeight(QFont::Bold);
  return f;
}

// Starts at the list override table when the document has one, otherwise at the colour table, and
// returns what follows the first "}\r\n" found from there, so it relies on the writer ending that
// header group with a brace and CRLF.
QString Body(const QByteArray &rtf) {
  // The text after the header tables, as written.
  qsizetype last = rtf.indexOf("{\\*\\listoverridetable");
  if (last < 0)
    last = rtf.indexOf("{\\colortbl");
  const qsizetype start = rtf.indexOf("}\r\n", last);
  return QString::fromLatin1(rtf.mid(start + 3));
}

// Counts non-overlapping matches over the bytes read as Latin-1, which keeps one character per
// byte so \'xx escapes and offsets stay as written.
int Count(const QByteArray &haystack, const QRegularExpression &re) {
  int n = 0;
  for (auto it = re.globalMatch(QString::fromLatin1(haystack)); it.hasNext(); it.next())
    ++n;
  return n;
}

// Control word `word` (with backslash) written exactly, not as a prefix of a longer word.
QRegularExpression Word(const QString &word) {
  // The lookahead rejects a following letter, digit or hyphen: Word("\\cell") does not match
  // \cellx4680, Word("\\par") not \pard and Word("\\fi") not \fi-360, while a space, backslash or
  // brace after the word is accepted.
  return QRegularExpression(QRegularExpression::escape(word) + QStringLiteral("(?![a-z0-9-])"));
}

// Walks the bytes keeping group depth; it fails as soon as a closing brace has no opening one, and
// at the end unless every opened group was closed.
bool BracesBalanced(const QByteArray &rtf) {
  int depth = 0;
  for (qsizetype i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == '\\') {
      ++i;
      continue;
    }
    if (rtf[i] == '{')
      ++depth;
    else if (rtf[i] == '}' && --depth < 0)
      return false;
  }
  return depth == 0;
}

// A 7 by 5 opaque image in which every pixel has its own colour (red steps by 30 across, green by
// 50 down, at most 180 and 200), so a lost, moved or rescaled pixel changes the comparison in
// pictureKeepsItsPixels.
QImage TestImage() {
  QImage img(7, 5, QImage::Format_ARGB32);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      img.setPixel(x, y, qRgba(x * 30, y * 50, 90, 255));
  return img;
}

// The reader, once it exists, must read back what the writer wrote.
bool ReaderAvailable() {
  // True only when the read succeeds and \b is taken as a control word rather than left in the
  // text, which is the least the round-trip test needs.
  QTextDocument doc;
  QTextCursor c(&doc);
  return ReadRtf("{\\rtf1 \\b x}", c) && doc.toPlainText() == QLatin1String("x");
}

} // namespace

class TestRtfWriter : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void textEncoding_data();
  void textEncoding();
  void characterRunsWriteOnlyChanges_data();
  void characterRunsWriteOnlyChanges();
  void equalRunsWriteNoControlWords();
  void paragraphProperties_data();
  void paragraphProperties();
  void equalParagraphsShareOnePard();
  void pageAndLineBreaks();
  void listsInBothModels();
  void tablesAndNestedTables();
  void mergedCells();
  void hyperlinkAndFieldGroups();
  void pictureKeepsItsPixels();
  void opaqueGroupsAndNoObjects();
  void plainRtfLeavesOutNewerKeywords();
  void selectionOnly_data();
  void selectionOnly();
  void selectionInsideATableWritesParagraphs();
  void longParagraphIsWrapped();
  void progressReachesTheEnd();
  void roundTrip_data();
  void roundTrip();
  void styleSheetWrittenBack();
  void styledTextKeepsItsOwnFormatting_data();
  void styledTextKeepsItsOwnFormatting();
};

void TestRtfWriter::textEncoding_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("codePage");
  QTest::addColumn<QString>("expected");
  QTest::addColumn<int>("ansicpg");
  QTest::addColumn<int>("charset");
  QTest::newRow("escapes") << "a\\b{c}"
                           << "windows-1252"
                           << "a\\\\b\\{c\\}" << 1252 << 0;
  QTest::newRow("latin in 1252") << QStringLiteral("café €") << "windows-1252"
                                 << "caf\\'e9 \\'80" << 1252 << 0;
  QTest::newRow("cyrillic in 1251") << QStringLiteral("Да") << "windows-1251"
                                    << "\\'c4\\'e0" << 1251 << 204;
  QTest::newRow("cyrillic outside 1252") << QStringLiteral("Да") << "windows-1252"
                                         << "\\u1044?\\u1072?" << 1252 << 0;
  // U+FF21 is 65313, above 32767, so it is written as 65313 - 65536 = -223.
  QTest::newRow("above 0x7fff is negative") << QStringLiteral("\uFF21") << "windows-1252"
                                            << "\\u-223?" << 1252 << 0;
  QTest::newRow("astral as surrogates") << QString::fromUcs4(U"\U0001F600") << "windows-1252"
                                        << "\\u-10179?\\u-8704?" << 1252 << 0;
  QTest::newRow("double byte") << QStringLiteral("日本") << "Shift_JIS"
                               << "\\'93\\'fa\\'96\\'7b" << 932 << 128;
  // Tab, no-break space and soft hyphen become their own control symbols rather than escaped
  // bytes.
  QTest::newRow("specials") << QStringLiteral("a\tb\u00A0c\u00ADd") << "windows-1252"
                            << "a\\tab b\\~c\\-d" << 1252 << 0;
  // A code page name the writer cannot use gives the same output as windows-1252, header numbers
  // included.
  QTest::newRow("unknown code page falls back") << QStringLiteral("é") << "no-such-page"
                                                << "\\'e9" << 1252 << 0;
}

void TestRtfWriter::textEncoding() {
  QFETCH(QString, text);
  QFETCH(QString, codePage);
  QFETCH(QString, expected);
  QFETCH(int, ansicpg);
  QFETCH(int, charset);
  QTextDocument doc;
  QTextCursor(&doc).insertText(text);
  RtfWriteOptions options;
  options.ansiCodePage = codePage;
  const QByteArray rtf = WriteRtf(doc, options);
  // The whole written document is the failure message, so a mismatch shows what was produced.
  QVERIFY2(rtf.contains(expected.toLatin1()), rtf.constData());
  // The trailing backslash here and the trailing space on \fcharset pin the end of the number, so
  // the expected value cannot match as the prefix of a longer one.
  QVERIFY(rtf.contains("\\ansicpg" + QByteArray::number(ansicpg) + "\\"));
  QVERIFY(rtf.contains("\\fcharset" + QByteArray::number(charset) + " "));
  QVERIFY(rtf.startsWith("{\\rtf1\\ansi"));
  QVERIFY(BracesBalanced(rtf));
}

// Each row builds one QTextCharFormat and names the control word that turns it on and the one that
// turns it off again. Sizes are in RTF units: 15.5 points is \fs31 in half points and the test's
// 12-point default is \fs24, while \expndtw and \kerning take the property values unchanged.
void TestRtfWriter::characterRunsWriteOnlyChanges_data() {
  QTest::addColumn<QTextCharFormat>("format");
  QTest::addColumn<QString>("on");
  QTest::addColumn<QString>("off");
  auto add = [](const char *name, const std::function<void(QTextCharFormat &)> &set, const char *on,
                const char *off) {
    QTextCharFormat f;
    set(f);
    QTest::newRow(name) << f << on << off;
  };
  add(
      "bold", [](auto &f) { f.setFontWeight(QFont::Bold); }, "\\b", "\\b0");
  add(
      "italic", [](auto &f) { f.setFontItalic(true); }, "\\i", "\\i0");
  add(
      "underline", [](auto &f) { f.setFontUnderline(true); }, "\\ul", "\\ulnone");
  add(
      "wave underline", [](auto &f) { f.setUnderlineStyle(QTextCharFormat::WaveUnderline); }, "\\ulwave",
      "\\ulnone");
  add(
      "double underline kind",
      [](auto &f) {
        f.setFontUnderline(true);
        f.setProperty(RtfProp::UnderlineKind, int(RtfUnderline::Double));
      },
      "\\uldb", "\\ulnone");
  add(
      "strike", [](auto &f) { f.setFontStrikeOut(true); }, "\\strike", "\\strike0");
  add(
      "superscript", [](auto &f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); }, "\\super",
      "\\nosupersub");
  add(
      "subscript", [](auto &f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); }, "\\sub",
      "\\nosupersub");
  add(
      "raised", [](auto &f) { f.setProperty(RtfProp::VerticalOffsetHalfPoints, 6); }, "\\up6", "\\up0");
  add(
      "lowered", [](auto &f) { f.setProperty(RtfProp::VerticalOffsetHalfPoints, -4); }, "\\dn4", "\\up0");
  add(
      "hidden", [](auto &f) { f.setProperty(RtfProp::Hidden, true); }, "\\v", "\\v0");
  add(
      "protected", [](auto &f) { f.setProperty(RtfProp::Protected, true); }, "\\protect", "\\protect0");
  add(
      "caps", [](auto &f) { f.setFontCapitalization(QFont::AllUppercase); }, "\\caps", "\\caps0");
  add(
      "small caps", [](auto &f) { f.setFontCapitalization(QFont::SmallCaps); }, "\\scaps", "\\scaps0");
  add(
      "shadow", [](auto &f) { f.setProperty(RtfProp::Shadow, true); }, "\\shad", "\\shad0");
  add(
      "outline", [](auto &f) { f.setProperty(RtfProp::Outline, true); }, "\\outl", "\\outl0");
  add(
      "expanded", [](auto &f) { f.setProperty(RtfProp::ExpandTwips, 40); }, "\\expndtw40", "\\expndtw0");
  add(
      "kerning", [](auto &f) { f.setProperty(RtfProp::KerningHalfPoints, 28); }, "\\kerning28", "\\kerning0");
  add(
      "size", [](auto &f) { f.setFontPointSize(15.5); }, "\\fs31", "\\fs24");
  // Liberation Sans is the document default set in the test, so it is font 0 and this second
  // family becomes \f1.
  add(
      "font", [](auto &f) { f.setFontFamilies({QStringLiteral("Liberation Serif")}); }, "\\f1", "\\f0");
  // \cf1 and \highlight1 index the only colour these rows add to the colour table, and index 0
  // switches back to the default.
  add(
      "colour", [](auto &f) { f.setForeground(QColor(255, 0, 0)); }, "\\cf1", "\\cf0");
  add(
      "background", [](auto &f) { f.setBackground(QColor(255, 255, 0)); }, "\\highlight1", "\\highlight0");
}

// "a" plain, "b" formatted, "c" plain: the format's words appear once switched
// on before "b" and once switched off before "c".
void TestRtfWriter::characterRunsWriteOnlyChanges() {
  QFETCH(QTextCharFormat, format);
  QFETCH(QString, on);
  QFETCH(QString, off);
  QTextDocument doc;
  // A fixed default family and size make \f0 and \fs24 the baseline, so only the row's property
  // differs between the runs.
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPointSize(12);
  doc.setDefaultFont(font);
  QTextCursor c(&doc);
  c.insertText(QStringLiteral("a"));
  c.insertText(QStringLiteral("b"), format);
  // An empty char format drops b's properties, so c is plain again and the off word must be
  // written before it.
  c.insertText(QStringLiteral("c"), QTextCharFormat());
  const QByteArray rtf = WriteRtf(doc);
  const QString body = Body(rtf);
  // [^a-z]* allows only spaces, digits and symbols up to the next letter, so no other control word
  // may stand between the on word and b or between the off word and c, and c} places c at the very
  // end of the document.
  const QRegularExpression sequence(QRegularExpression::escape(on) + QStringLiteral("(?![a-z0-9])[^a-z]*b") +
                                    QRegularExpression::escape(off) +
                                    QStringLiteral("(?![a-z0-9])[^a-z]*c}"));
  QVERIFY2(sequence.match(body).hasMatch(), qPrintable(body));
  // The on word appears once: b switches it on and nothing repeats it.
  QCOMPARE(Count(body.toLatin1(), Word(on)), 1);
}

void TestRtfWriter::equalRunsWriteNoControlWords() {
  QTextDocument doc;
  QTextCursor c(&doc);
  QTextCharFormat tip; // a property RTF does not keep splits the fragment, not the run
  tip.setToolTip(QStringLiteral("tip"));
  c.insertText(QStringLiteral("one "));
  c.insertText(QStringLiteral("two "), tip);
  c.insertText(QStringLiteral("three"), QTextCharFormat());
  const QString body = Body(WriteRtf(doc));
  // The three fragments are a single run in RTF, so no control word or group may break the text.
  QVERIFY2(body.contains(QLatin1String("one two three")), qPrintable(body));
}

// Lengths go from pixels to twips at 15 twips per pixel: a left margin of 48 is \li720, a text
// indent of -24 is \fi-360, a top margin of 8 is \sb120. Line spacing counts a single line as 240:
// 150% proportional is 360 with \slmult1, fixed 20 px is -300 and minimum 20 px is +300, both with
// \slmult0.
void TestRtfWriter::paragraphProperties_data() {
  QTest::addColumn<QTextBlockFormat>("format");
  QTest::addColumn<QStringList>("expected");
  auto add = [](const char *name, const std::function<void(QTextBlockFormat &)> &set, QStringList words) {
    QTextBlockFormat f;
    set(f);
    QTest::newRow(name) << f << words;
  };
  add("centre", [](auto &f) { f.setAlignment(Qt::AlignHCenter); }, {"\\qc"});
  add("right", [](auto &f) { f.setAlignment(Qt::AlignRight); }, {"\\qr"});
  add("justify", [](auto &f) { f.setAlignment(Qt::AlignJustify); }, {"\\qj"});
  add("indents",
      [](auto &f) {
        f.setLeftMargin(48);
        f.setRightMargin(24);
        f.setTextIndent(-24);
      },
      {"\\li720", "\\ri360", "\\fi-360"});
  add("spacing",
      [](auto &f) {
        f.setTopMargin(8);
        f.setBottomMargin(4);
      },
      {"\\sb120", "\\sa60"});
  add("one and a half lines", [](auto &f) { f.setLineHeight(150, QTextBlockFormat::ProportionalHeight); },
      {"\\sl360\\slmult1"});
  add("exactly", [](auto &f) { f.setLineHeight(20, QTextBlockFormat::FixedHeight); }, {"\\sl-300\\slmult0"});
  add("at least", [](auto &f) { f.setLineHeight(20, QTextBlockFormat::MinimumHeight); },
      {"\\sl300\\slmult0"});
  // Spacing values stored by the reader are written back as they are, not recomputed from a Qt
  // line height.
  add("line spacing as read",
      [](auto &f) {
        f.setProperty(RtfProp::LineSpacingTwips, -250);
        f.setProperty(RtfProp::LineSpacingMultiple, false);
      },
      {"\\sl-250\\slmult0"});
  // TabLeaders runs parallel to the tab list, with leader 0 for the left tab; positions step by 96
  // px, which is 1440 twips, and the delimiter tab on '.' is written as a decimal tab.
  add("tabs with kinds and leaders",
      [](auto &f) {
        f.setTabPositions({QTextOption::Tab(96, QTextOption::LeftTab),
                           QTextOption::Tab(192, QTextOption::RightTab),
                           QTextOption::Tab(288, QTextOption::CenterTab),
                           QTextOption::Tab(384, QTextOption::DelimiterTab, QLatin1Char('.'))});
        f.setProperty(RtfProp::TabLeaders,
                      QVariant::fromValue(QList<int>{0, int(RtfTabLeader::Dots), int(RtfTabLeader::Hyphens),
                                                     int(RtfTabLeader::Underline)}));
      },
      {"\\tx1440", "\\tldot\\tqr\\tx2880", "\\tlhyph\\tqc\\tx4320", "\\tlul\\tqdec\\tx5760"});
  add("right to left", [](auto &f) { f.setLayoutDirection(Qt::RightToLeft); }, {"\\rtlpar"});
  add("style", [](auto &f) { f.setProperty(RtfProp::ParaStyleIndex, 3); }, {"\\s3"});
}

void TestRtfWriter::paragraphProperties() {
  QFETCH(QTextBlockFormat, format);
  QFETCH(QStringList, expected);
  QTextDocument doc;
  QTextCursor c(&doc);
  c.insertText(QStringLiteral("first"));
  // Only the second paragraph gets the row's format; the first keeps the defaults.
  c.insertBlock(format);
  c.insertText(QStringLiteral("second"));
  const QString body = Body(WriteRtf(doc));
  // The first \par that is not \pard ends the first paragraph; everything after it belongs to the
  // second.
  const qsizetype second = body.indexOf(QRegularExpression(QStringLiteral("\\\\par(?!d)")));
  QVERIFY(second > 0);
  // Each word must appear after that point and its first occurrence must also lie after it, so the
  // first paragraph carries none of them.
  for (const QString &word : expected) {
    QVERIFY2(body.indexOf(word, second) > 0, qPrintable(body));
    QVERIFY2(body.indexOf(word) > second, "the first paragraph keeps the defaults");
  }
}

// Paragraphs a and b have equal formats and share one \pard\qc; c has another format and opens the
// second \pard. Three paragraphs give only two \par, as the last paragraph is not ended with one.
void TestRtfWriter::equalParagraphsShareOnePard() {
  QTextDocument doc;
  QTextCursor c(&doc);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  c.setBlockFormat(centred);
  c.insertText(QStringLiteral("a"));
  c.insertBlock(centred);
  c.insertText(QStringLiteral("b"));
  c.insertBlock(QTextBlockFormat());
  c.insertText(QStringLiteral("c"));
  const QByteArray rtf = WriteRtf(doc);
  QCOMPARE(Count(rtf, Word(QStringLiteral("\\pard"))), 2);
  QCOMPARE(Count(rtf, Word(QStringLiteral("\\qc"))), 1);
  QCOMPARE(Count(rtf, Word(QStringLiteral("\\par"))), 2);
}

void TestRtfWriter::pageAndLineBreaks() {
  QTextDocument doc;
  QTextCursor c(&doc);
  // U+2028 inside a block is a line break within the paragraph and is written as \line.
  c.insertText(QStringLiteral("one") + QChar(0x2028) + QStringLiteral("two"));
  QTextBlockFormat breakBefore;
  breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  c.insertBlock(breakBefore);
  c.insertText(QStringLiteral("three"));
  const QString body = Body(WriteRtf(doc));
  // A block that breaks the page before it is separated from the previous paragraph by \page in
  // place of \par, so the document holds no \par at all.
  QVERIFY2(body.contains(QRegularExpression(QStringLiteral("one\\\\line two\\\\page\\s+three"))),
           qPrintable(body));
  QVERIFY(!body.contains(QRegularExpression(QStringLiteral("\\\\par(?!d)"))));
}

// Each list is written in the list table, which paragraphs reference through \ls and \ilvl, and
// also as {\*\pn} and {\pntext} groups that carry each item's number as text.
void TestRtfWriter::listsInBothModels() {
  QTextDocument doc;
  QTextCursor c(&doc);
  c.insertText(QStringLiteral("intro"));
  QTextListFormat numbered;
  numbered.setStyle(QTextListFormat::ListDecimal);
  numbered.setNumberSuffix(QStringLiteral(")"));
  c.insertList(numbered);
  c.insertText(QStringLiteral("first"));
  c.insertBlock();
  c.insertText(QStringLiteral("second"));
  QTextListFormat bullets;
  bullets.setStyle(QTextListFormat::ListDisc);
  // Indent 2 is level index 1, which shows as \ilvl1.
  bullets.setIndent(2);
  c.insertList(bullets);
  c.insertText(QStringLiteral("dot"));
  const QByteArray rtf = WriteRtf(doc);
  QVERIFY2(rtf.contains("{\\*\\listtable"), rtf.constData());
  QVERIFY(rtf.contains("{\\*\\listoverridetable"));
  // The suffix set with setNumberSuffix ends up inside \leveltext, after the level placeholder.
  QVERIFY(rtf.contains("{\\leveltext\\'02\\'00);}"));
  QVERIFY(rtf.contains("\\levelnfc23"));
  // Two lists give two overrides; Word keeps \listoverridetable out of the count.
  QCOMPARE(Count(rtf, Word(QStringLiteral("\\listoverride"))), 2);
  const QString body = Body(rtf);
  // The first list's paragraphs carry \ls1 followed, before any other group opens, by a {\*\pn}
  // group with \pndec.
  QVERIFY2(
      body.contains(QRegularExpression(QStringLiteral("\\\\ls1(?!\\d)[^{]*\\{\\\\\\*\\\\pn[^}]*\\\\pndec"))),
      qPrintable(body));
  QVERIFY(body.contains(QLatin1String("{\\pntext 1)\\tab}first")));
  QVERIFY(body.contains(QLatin1String("{\\pntext 2)\\tab}second")));
  QVERIFY(body.contains(QRegularExpression(QStringLiteral("\\\\ls2\\\\ilvl1(?!\\d)"))));
  QVERIFY2(body.contains(QLatin1String("{\\pntext\\'95\\tab}dot")), qPrintable(body));
  // The intro paragraph, written before the lists, carries no \ls.
  QVERIFY(!body.contains(QRegularExpression(QStringLiteral("\\\\pard[^{]*\\\\ls\\d[^\\n]*intro"))));
}

// An outer 2 by 2 table holds, in cell (0,1) after B, a 1 by 2 table. Outer rows and cells end
// with \row and \cell, the inner ones with \nestrow and \nestcell, and \trowd counts two outer
// rows plus the one nested row.
void TestRtfWriter::tablesAndNestedTables() {
  QTextDocument doc;
  QTextCursor c(&doc);
  QTextTable *outer = c.insertTable(2, 2);
  outer->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("A"));
  QTextCursor inCell = outer->cellAt(0, 1).firstCursorPosition();
  inCell.insertText(QStringLiteral("B"));
  QTextTable *inner = inCell.insertTable(1, 2);
  inner->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("x"));
  inner->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("y"));
  outer->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("C"));
  const QByteArray rtf = WriteRtf(doc);
  QVERIFY(BracesBalanced(rtf));
  QCOMPARE(Count(rtf, Word(QStringLiteral("\\row"))), 2);
  QCOMPARE(Count(rtf, Word(QStringLiteral("\\cell"))), 4);
  QCOMPARE(Count(rtf, Word(QStringLiteral("\\nestcell"))), 2);
  QCOMPARE(Count(rtf, Word(QStringLiteral("\\nestrow"))), 1);
  QCOMPARE(Count(rtf, Word(QStringLiteral("\\trowd"))), 3);
  // The nested row's properties go in an ignorable {\*\nesttableprops} group, and a
  // {\nonesttables\par} group is written as well.
  QVERIFY(rtf.contains("{\\*\\nesttableprops\\trowd"));
  QVERIFY(rtf.contains("{\\nonesttables\\par}"));
  const QString body = Body(rtf);
  // The nested cells' text is at table depth 2 (\itap2) and each inner cell ends with \nestcell.
  QVERIFY2(body.contains(QRegularExpression(QStringLiteral("\\\\itap2[^}]*x\\\\nestcell"))),
           qPrintable(body));
  QVERIFY2(body.contains(QRegularExpression(QStringLiteral("\\\\intbl A\\\\cell"))), qPrintable(body));
  // Two equal columns over the text width.
  QVERIFY(body.contains(QLatin1String("\\cellx4680")));
  // The right edges are half and all of 9360 twips, so each column is 4680 twips wide.
  QVERIFY(body.contains(QLatin1String("\\cellx9360")));
}

// In a 2 by 3 table, row 0's first two cells become one (\clmgf then one \clmrg) and column 2's
// two rows become one (\clvmgf then one \clvmrg). All six grid cells still end with \cell, the
// merged-away ones included.
void TestRtfWriter::mergedCells() {
  QTextDocument doc;
  QTextCursor c(&doc);
  QTextTable *t = c.insertTable(2, 3);
  t->mergeCells(0, 0, 1, 2);
  t->mergeCells(0, 2, 2, 1);
  const QByteArray rtf = WriteRtf(doc);
  QVERIFY2(rtf.contains("\\clmgf"), rtf.constData());
  QCOMPARE(Count(rtf, Word(QStringLiteral("\\clmrg"))), 1);
  QCOMPARE(Count(rtf, Word(QStringLiteral("\\clvmgf"))), 1);
  QCOMPARE(Count(rtf, Word(QStringLiteral("\\clvmrg"))), 1);
  QCOMPARE(Count(rtf, Word(QStringLiteral("\\cell"))), 6);
}

// A link split over two fragments, the second also bold, must stay one HYPERLINK field with the
// bold switch inside \fldrslt. In the URL the quotes become %22, and its single backslash is
// doubled for the field instruction and each of those escaped again for RTF, so four appear; the
// PAGE instruction's \* is only RTF-escaped, giving two.
void TestRtfWriter::hyperlinkAndFieldGroups() {
  QTextDocument doc;
  QTextCursor c(&doc);
  QTextCharFormat link;
  link.setAnchor(true);
  link.setAnchorHref(QStringLiteral("https://example.org/a?b=\"c\"&d=\\e"));
  c.insertText(QStringLiteral("see "));
  c.insertText(QStringLiteral("exam"), link);
  QTextCharFormat boldLink = link;
  boldLink.setFontWeight(QFont::Bold);
  c.insertText(QStringLiteral("ple"), boldLink);
  c.insertText(QStringLiteral(" and "), QTextCharFormat());
  QTextCharFormat field;
  field.setProperty(RtfProp::FieldInstruction, QStringLiteral("PAGE \\* MERGEFORMAT"));
  c.insertText(QStringLiteral("7"), field);
  // CRLF inserted by line wrapping is removed so each field group can be matched as one string.
  const QString body = Body(WriteRtf(doc)).remove(QStringLiteral("\r\n"));
  QVERIFY2(body.contains(QLatin1String(
               "{\\field{\\*\\fldinst HYPERLINK \"https://example.org/a?b=%22c%22&d=\\\\\\\\e\"}"
               "{\\fldrslt exam\\b ple}} and ")),
           qPrintable(body));
  QVERIFY2(body.contains(QLatin1String("{\\field{\\*\\fldinst PAGE \\\\* MERGEFORMAT}{\\fldrslt 7}}")),
           qPrintable(body));
}

void TestRtfWriter::pictureKeepsItsPixels() {
  QTextDocument doc;
  const QImage img = TestImage();
  doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic")), img);
  QTextCursor c(&doc);
  QTextImageFormat f;
  f.setName(QStringLiteral("pic"));
  // Only the width is given, 14 px for a 7-pixel-wide image, and the height follows at the same
  // scale, 10 px; at 15 twips per pixel that is \picwgoal210 and \pichgoal150, while \picw and
  // \pich keep the 7 by 5 source size.
  f.setWidth(14);
  c.insertImage(f);
  const QByteArray rtf = WriteRtf(doc);
  const QRegularExpression pict(
      QStringLiteral("\\{\\\\pict\\\\pngblip\\\\picw7\\\\pich5\\\\picwgoal210\\\\pichgoal150"
                     "\\s+([0-9a-f\\s]+)\\}"));
  const auto m = pict.match(QString::fromLatin1(rtf));
  QVERIFY2(m.hasMatch(), rtf.constData());
  // The captured hex, whitespace removed, decodes to PNG data that must give back every pixel of
  // the test image.
  const QByteArray png =
      QByteArray::fromHex(m.captured(1).remove(QRegularExpression(QStringLiteral("\\s"))).toLatin1());
  QCOMPARE(QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32), img);

  // Original bytes are written back as they were, JPEG as JPEG.
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  QVERIFY(img.save(&buffer, "JPEG"));
  QTextDocument kept;
  QTextImageFormat original;
  // No resource is registered under this name; the bytes come from PictureData and are written as
  // \jpegblip. The goal size is 10 by 20 px, 150 by 300 twips, and picw and pich are the JPEG's
  // own 7 by 5.
  original.setName(QStringLiteral("missing"));
  original.setProperty(RtfProp::PictureData, jpeg);
  original.setProperty(RtfProp::PictureKind, QStringLiteral("jpeg"));
  original.setWidth(10);
  original.setHeight(20);
  QTextCursor(&kept).insertImage(original);
  const QByteArray rtf2 = WriteRtf(kept);
  QVERIFY2(rtf2.contains("\\jpegblip\\picw7\\pich5\\picwgoal150\\pichgoal300"), rtf2.constData());
  // Skipping the 11 characters of pichgoal300 and dropping everything but lowercase hex digits
  // leaves the picture's hex to compare with the JPEG bytes.
  QString hex = QString::fromLatin1(rtf2.mid(rtf2.indexOf("pichgoal300") + 11));
  hex.remove(QRegularExpression(QStringLiteral("[^0-9a-f]")));
  QCOMPARE(hex.toLatin1(), jpeg.toHex());
}

void TestRtfWriter::opaqueGroupsAndNoObjects() {
  QTextDocument doc;
  doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("res")), TestImage());
  QTextImageFormat object;
  object.setName(QStringLiteral("res"));
  const QByteArray group = "{\\object\\objemb{\\*\\objdata 0102}{\\result{\\pict\\wmetafile8 00}}}";
  // A group stored in OpaqueGroup is written back byte for byte, here exactly between a and b.
  object.setProperty(RtfProp::OpaqueGroup, group);
  QTextCursor c(&doc);
  c.insertText(QStringLiteral("a"));
  c.insertImage(object);
  c.insertText(QStringLiteral("b"), QTextCharFormat());
  QVERIFY(WriteRtf(doc).contains("a" + group + "b"));
  RtfWriteOptions noObjects;
  noObjects.noObjects = true;
  // With noObjects set the object group is dropped, but the image resource named res is still
  // written, as a PNG picture.
  const QByteArray without = WriteRtf(doc, noObjects);
  QVERIFY(!without.contains("\\object"));
  QVERIFY2(without.contains("{\\pict\\pngblip"), "the object's picture stays");

  // A picture kept as read (a metafile) is no object: it stays.
  QTextDocument metafile;
  QTextCharFormat kept;
  const QByteArray pict = "{\\pict\\wmetafile8\\picw10\\pich10 0100}";
  kept.setProperty(RtfProp::OpaqueGroup, pict);
  kept.setProperty(RtfProp::PictureKind, QStringLiteral("wmf"));
  // The picture is a single object replacement character whose char format carries the kept \pict
  // group with kind wmf.
  QTextCursor(&metafile).insertText(QString(QChar::ObjectReplacementCharacter), kept);
  QVERIFY(WriteRtf(metafile, noObjects).contains(pict));
  RtfWriteOptions plain;
  plain.plainRtf = true;
  // Plain RTF also writes the kept group unchanged.
  QVERIFY(WriteRtf(metafile, plain).contains(pict));
}

// With plainRtf the list is written only through \pn and \pntext, numbered 1. by default, and a
// table inside a table is flattened: its content becomes paragraphs in the outer cell, so only the
// outer \row remains.
void TestRtfWriter::plainRtfLeavesOutNewerKeywords() {
  QTextDocument doc;
  QTextCursor c(&doc);
  c.insertList(QTextListFormat::ListDecimal);
  c.insertText(QStringLiteral("item"));
  c.insertBlock(QTextBlockFormat());
  QTextTable *t = c.insertTable(1, 1);
  QTextCursor cell = t->cellAt(0, 0).firstCursorPosition();
  cell.insertTable(1, 1)->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("deep"));
  RtfWriteOptions plain;
  plain.plainRtf = true;
  const QByteArray rtf = WriteRtf(doc, plain);
  // These are substring checks, so no control word that merely starts with one of these may appear
  // either.
  for (const char *word : {"\\listtable", "\\ls", "\\itap", "\\nestcell", "\\nestrow", "\\*\\nesttableprops"})
    QVERIFY2(!rtf.contains(word), word);
  QVERIFY(rtf.contains("{\\*\\pn"));
  QVERIFY2(rtf.contains("{\\pntext 1.\\tab}item"), rtf.constData());
  // The inner cell's text ends with \par and the outer cell's \cell follows it.
  QVERIFY(QString::fromLatin1(rtf).contains(QRegularExpression(QStringLiteral("deep\\\\par\\s+\\\\cell"))));
  QCOMPARE(Count(rtf, Word(QStringLiteral("\\row"))), 1);
}

void TestRtfWriter::selectionOnly_data() {
  // from and to are document positions with to exclusive, and each paragraph end takes one
  // position (5 and 10). In the first row positions 1 to 3 are l, p and h, so the bold ph closes
  // with the document's group and no \par is written.
  QTest::addColumn<int>("from");
  QTest::addColumn<int>("to");
  QTest::addColumn<QString>("expected");
  QTest::addColumn<QString>("absent");
  // Document: "alpha" (bold "ph") / "beta" / "gamma"; positions 0-5, 6-10, 11-16.
  QTest::newRow("inside a run") << 1 << 4 << "l\\b ph}"
                                << "\\par ";
  // Positions 6 to 10 are beta and its paragraph end, so the selection ends with \par and gamma is
  // left out.
  QTest::newRow("paragraph end included") << 6 << 11 << "beta\\par"
                                          << "gamma";
  // Positions 8 to 12 take the end of beta and the start of gamma, joined by \par and a line
  // break, and no whole word.
  QTest::newRow("across paragraphs") << 8 << 13 << "ta\\par\r\nga"
                                     << "beta";
  // An empty range writes no text; the empty expected string is found in any output.
  QTest::newRow("empty") << 3 << 3 << ""
                         << "ph";
}

void TestRtfWriter::selectionOnly() {
  QFETCH(int, from);
  QFETCH(int, to);
  QFETCH(QString, expected);
  QFETCH(QString, absent);
  QTextDocument doc;
  QTextCursor c(&doc);
  c.insertText(QStringLiteral("al"));
  c.insertText(QStringLiteral("ph"), Bold());
  c.insertText(QStringLiteral("a"), QTextCharFormat());
  c.insertBlock();
  c.insertText(QStringLiteral("beta"));
  c.insertBlock();
  c.insertText(QStringLiteral("gamma"));
  RtfWriteOptions options;
  options.from = from;
  options.to = to;
  const QByteArray rtf = WriteRtf(doc, options);
  QVERIFY2(rtf.contains(expected.toLatin1()), rtf.constData());
  QVERIFY2(!rtf.contains(absent.toLatin1()), rtf.constData());
  // A cut through a formatted run still writes balanced groups.
  QVERIFY(BracesBalanced(rtf));
}

void TestRtfWriter::selectionInsideATableWritesParagraphs() {
  QTextDocument doc;
  QTextCursor c(&doc);
  c.insertText(QStringLiteral("before"));
  QTextTable *t = c.insertTable(1, 2);
  t->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("left"));
  t->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("right"));
  RtfWriteOptions part;
  // One past the first cell's start to two past the second's takes eft from the left cell and ri
  // from the right; a selection lying only inside cells writes their text as plain paragraphs,
  // without table words or the text before the table.
  part.from = t->cellAt(0, 0).firstPosition() + 1;
  part.to = t->cellAt(0, 1).firstPosition() + 2;
  const QByteArray cells = WriteRtf(doc, part);
  QVERIFY2(cells.contains("eft\\par\r\nri}"), cells.constData());
  for (const char *word : {"\\intbl", "\\cell", "\\row", "before"})
    QVERIFY2(!cells.contains(word), word);

  RtfWriteOptions whole;
  // From position 2 to the position of the document's final paragraph end covers fore and the
  // whole table, so the table is written as a table with its two cells and one row.
  whole.from = 2;
  whole.to = doc.characterCount() - 1;
  const QByteArray table = WriteRtf(doc, whole);
  QVERIFY2(table.contains("fore\\par"), table.constData());
  QCOMPARE(Count(table, Word(QStringLiteral("\\cell"))), 2);
  QCOMPARE(Count(table, Word(QStringLiteral("\\row"))), 1);
}

// 400 words of 6, 7 or 8 characters make 60 + 630 + 2400 = 3090 characters, followed by a
// 600-character bold run. The output must be split into more than 20 lines of at most 260 bytes,
// and removing the CRLFs must give the words back unchanged.
void TestRtfWriter::longParagraphIsWrapped() {
  QTextDocument doc;
  QTextCursor c(&doc);
  QString text;
  for (int i = 0; i < 400; ++i)
    text += QStringLiteral("word%1 ").arg(i);
  c.insertText(text);
  c.insertText(QString(600, QChar(u'x')), Bold());
  const QByteArray rtf = WriteRtf(doc);
  const QList<QByteArray> lines = rtf.split('\n');
  QVERIFY(lines.size() > 20);
  for (const QByteArray &line : lines)
    QVERIFY2(line.size() <= 260, line.constData());
  QString joined = QString::fromLatin1(rtf);
  joined.remove(QStringLiteral("\r\n"));
  QVERIFY(joined.contains(text));
}

// 1000 short paragraphs; the callback gets the amount done and the total, must be called more than
// twice, and its done values must never go down and must end equal to the total reported last.
void TestRtfWriter::progressReachesTheEnd() {
  QTextDocument doc;
  QTextCursor c(&doc);
  for (int i = 0; i < 1000; ++i) {
    c.insertText(QStringLiteral("line %1").arg(i));
    c.insertBlock();
  }
  QList<qint64> reported;
  qint64 total = -1;
  RtfWriteOptions options;
  options.onProgress = [&](qint64 done, qint64 all) {
    reported.append(done);
    total = all;
  };
  WriteRtf(doc, options);
  QVERIFY(reported.size() > 2);
  QCOMPARE(reported.last(), total);
  QVERIFY(std::is_sorted(reported.begin(), reported.end()));
}

// Each row is a builder that fills an empty document through a cursor; roundTrip writes it, reads
// it back and compares dumps.
void TestRtfWriter::roundTrip_data() {
  QTest::addColumn<DocumentBuilder>("build");
  QTest::newRow("character formatting") << DocumentBuilder([](QTextCursor &c) {
    c.insertText(QStringLiteral("plain "));
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Liberation Serif")});
    f.setFontPointSize(17);
    f.setFontWeight(QFont::Bold);
    f.setFontItalic(true);
    f.setForeground(QColor(10, 20, 30));
    f.setBackground(QColor(200, 220, 240));
    c.insertText(QStringLiteral("formatted "), f);
    QTextCharFormat g;
    g.setFontUnderline(true);
    g.setProperty(RtfProp::UnderlineKind, int(RtfUnderline::DashDot));
    g.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    g.setFontStrikeOut(true);
    c.insertText(QStringLiteral("more"), g);
    // Text in several scripts and one character beyond U+FFFF, which is written as a surrogate
    // pair.
    c.insertText(QStringLiteral(" Grüße, Привет, 日本語 \U0001F600"), QTextCharFormat());
  });
  QTest::newRow("paragraphs") << DocumentBuilder([](QTextCursor &c) {
    QTextBlockFormat f;
    f.setAlignment(Qt::AlignJustify);
    f.setLeftMargin(40);
    f.setTextIndent(-20);
    f.setTopMargin(6);
    f.setTabPositions({QTextOption::Tab(100, QTextOption::RightTab)});
    c.setBlockFormat(f);
    c.insertText(QStringLiteral("first\tparagraph"));
    QTextBlockFormat g;
    g.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    c.insertBlock(g);
    // Covers \page from the break policy and \line from U+2028; the closing block leaves an empty
    // last paragraph.
    c.insertText(QStringLiteral("after a break") + QChar(0x2028) + QStringLiteral("next line"));
    c.insertBlock(QTextBlockFormat());
  });
  QTest::newRow("lists") << DocumentBuilder([](QTextCursor &c) {
    c.insertList(QTextListFormat::ListUpperRoman);
    c.insertText(QStringLiteral("one"));
    c.insertBlock();
    c.insertText(QStringLiteral("two"));
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("between"));
    c.insertList(QTextListFormat::ListDisc);
    c.insertText(QStringLiteral("bullet"));
    // Six more lists, each at indent 2 with a ( prefix, one per remaining style and each started
    // right after the previous one.
    for (const auto style :
         {QTextListFormat::ListCircle, QTextListFormat::ListSquare, QTextListFormat::ListLowerAlpha,
          QTextListFormat::ListUpperAlpha, QTextListFormat::ListLowerRoman, QTextListFormat::ListDecimal}) {
      QTextListFormat f;
      f.setStyle(style);
      f.setIndent(2);
      f.setNumberPrefix(QStringLiteral("("));
      c.insertList(f);
      c.insertText(QStringLiteral("styled"));
    }
  });
  QTest::newRow("tables") << DocumentBuilder([](QTextCursor &c) {
    c.insertText(QStringLiteral("before"));
    // Widths are given: the written \\cellx are always fixed.
    QTextTableFormat tf;
    tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 100),
                                  QTextLength(QTextLength::FixedLength, 150),
                                  QTextLength(QTextLength::FixedLength, 200)});
    QTextTable *t = c.insertTable(2, 3, tf);
    t->mergeCells(0, 0, 1, 2);
    t->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("wide"));
    QTextCursor cell = t->cellAt(1, 2).firstCursorPosition();
    cell.insertText(QStringLiteral("outer"));
    QTextTableFormat innerFormat;
    innerFormat.setColumnWidthConstraints(
        {QTextLength(QTextLength::FixedLength, 80), QTextLength(QTextLength::FixedLength, 90)});
    QTextTable *inner = cell.insertTable(1, 2, innerFormat);
    inner->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("inner"));
    // The block after the table is reached from the table's last cursor position, so after follows
    // the table.
    QTextCursor after(t->lastCursorPosition());
    after.movePosition(QTextCursor::NextBlock);
    after.insertText(QStringLiteral("after"));
  });
  QTest::newRow("links and pictures") << DocumentBuilder([](QTextCursor &c) {
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("https://example.org/"));
    c.insertText(QStringLiteral("a link"), link);
    QTextCharFormat local;
    local.setAnchor(true);
    // A file URL with backslashes, which must survive both the field and the RTF escaping.
    local.setAnchorHref(QStringLiteral("file:///C:\\Docs\\notes.rtf"));
    c.insertText(QStringLiteral(" and a file"), local);
    c.insertText(QStringLiteral(" then "), QTextCharFormat());
    c.document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("p")), TestImage());
    QTextImageFormat img;
    img.setName(QStringLiteral("p"));
    img.setWidth(14);
    img.setHeight(10);
    c.insertImage(img);
  });
}

// Written and read back, a document has the text and formatting it was built
// with, and a second save and load changes nothing.
void TestRtfWriter::roundTrip() {
  // Without a reader that reads formatting there is nothing to compare, so each row is skipped.
  if (!ReaderAvailable())
    QSKIP("the RTF reader cannot read formatting yet");
  QFETCH(DocumentBuilder, build);
  QTextDocument original;
  QTextCursor c(&original);
  build(c);
  const QByteArray rtf = WriteRtf(original);
  QTextDocument first;
  QTextCursor c1(&first);
  QVERIFY(ReadRtf(rtf, c1));
  // Plain text is compared first, so a lost character fails with a short message before the full
  // dump comparison.
  QCOMPARE(first.toPlainText(), original.toPlainText());
  const QString dump = RtfDocumentDump(first);
  QCOMPARE(dump, RtfDocumentDump(original));
  QTextDocument second;
  QTextCursor c2(&second);
  // The second cycle starts from the re-read document, so a dump that changes on each save shows
  // up here.
  QVERIFY(ReadRtf(WriteRtf(first), c2));
  QCOMPARE(RtfDocumentDump(second), dump);
}

namespace {
// Four styles: paragraph styles 0 to 2, where 1 and 2 are based on 0 and 1 is followed by 2, and
// additive character style 10 with an escaped e acute in its name. Each paragraph repeats its
// style's properties after \s, and stressed gets \cs10 plus the style's own words.
const QByteArray kStyled =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}{\\f1 Liberation Sans;}}"
    "{\\colortbl;\\red200\\green0\\blue0;}"
    "{\\stylesheet{\\s0\\snext0 Normal;}"
    "{\\s1\\sbasedon0\\snext2\\qc\\sb240\\sa120\\tx720\\f1\\fs32\\b\\cf1 Heading 1;}"
    "{\\s2\\sbasedon0\\snext2\\sl276\\slmult1\\sa140 Text Body;}"
    "{\\*\\cs10\\additive\\i\\ul Emphasis \\'e9;}}"
    "\\pard\\s1\\qc\\sb240\\sa120\\tx720\\f1\\fs32\\b\\cf1 Title\\par"
    "\\pard\\plain\\s2\\sl276\\slmult1\\sa140 Some {\\cs10\\i\\ul stressed} words\\par}";

void LoadStyled(QTextDocument &doc) {
  QTextCursor c(&doc);
  QVERIFY(ReadRtf(kStyled, c));
}
} // namespace

void TestRtfWriter::styleSheetWrittenBack() {
  QTextDocument doc;
  LoadStyled(doc);
  const QByteArray rtf = WriteRtf(doc);
  QVERIFY2(rtf.contains("{\\stylesheet"), rtf.constData());
  QVERIFY(BracesBalanced(rtf));
  // The style sheet must come after the colour table in the header.
  QVERIFY2(rtf.indexOf("{\\stylesheet") > rtf.indexOf("{\\colortbl"), rtf.constData());
  QVERIFY2(rtf.contains("{\\*\\cs10\\additive"), rtf.constData());
  QVERIFY2(rtf.contains("\\s1\\sbasedon0\\snext2"), rtf.constData());
  QTextDocument again;
  QTextCursor c(&again);
  QVERIFY(ReadRtf(rtf, c));
  QStringList names;
  // Each style becomes s or cs, its number and its name, in sheet order, so one comparison checks
  // kinds, numbers, names and order.
  for (const RtfStyle &s : RtfStyleSheetOf(again))
    names << QStringLiteral("%1%2:%3").arg(s.character ? "cs" : "s").arg(s.number).arg(s.name);
  QCOMPARE(names, QStringList({QStringLiteral("s0:Normal"), QStringLiteral("s1:Heading 1"),
                               QStringLiteral("s2:Text Body"), QStringLiteral("cs10:Emphasis \u00e9")}));
  // The whole sheet and the document dump must also match the loaded document, so nothing was lost
  // in the write.
  QCOMPARE(RtfStyleSheetOf(again), RtfStyleSheetOf(doc));
  QCOMPARE(RtfDocumentDump(again), RtfDocumentDump(doc));
  // Plain RTF keeps the sheet too: \stylesheet is as old as RTF.
  RtfWriteOptions plain;
  plain.plainRtf = true;
  QVERIFY(WriteRtf(doc, plain).contains("{\\stylesheet"));
}

// A reader gives a paragraph or run its style's formatting on \s and \cs, so
// what the text sets apart from its style must be written against the style.
void TestRtfWriter::styledTextKeepsItsOwnFormatting_data() {
  QTest::addColumn<DocumentBuilder>("edit");
  QTest::newRow("as loaded") << DocumentBuilder([](QTextCursor &) {});
  // Alignment and spacing set to Qt's defaults now differ from Heading 1, so the written paragraph
  // must cancel the style's \qc, \sb240 and \sa120.
  QTest::newRow("heading paragraph set back to defaults") << DocumentBuilder([](QTextCursor &c) {
    c.movePosition(QTextCursor::Start);
    QTextBlockFormat f = c.blockFormat();
    f.setAlignment(Qt::AlignLeft);
    f.setTopMargin(0);
    f.setBottomMargin(0);
    c.setBlockFormat(f);
  });
  // The heading's text gets normal weight, 12 points, the other font and a no-brush foreground,
  // each set against Heading 1's \b, \fs32, \f1 and \cf1.
  QTest::newRow("heading text made plain") << DocumentBuilder([](QTextCursor &c) {
    c.movePosition(QTextCursor::Start);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setFontWeight(QFont::Normal);
    f.setFontPointSize(12);
    f.setFontFamilies({QStringLiteral("Liberation Serif")});
    f.setForeground(QBrush());
    c.mergeCharFormat(f);
  });
  QTest::newRow("styled run no longer italic") << DocumentBuilder([](QTextCursor &c) {
    c.movePosition(QTextCursor::End);
    c.movePosition(QTextCursor::StartOfBlock);
    // Five characters in, past Some and its space, the next eight select stressed.
    c.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, 5);
    c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 8);
    QTextCharFormat f;
    f.setFontItalic(false);
    c.mergeCharFormat(f);
  });
  QTest::newRow("body spacing removed") << DocumentBuilder([](QTextCursor &c) {
    c.movePosition(QTextCursor::End);
    QTextBlockFormat f = c.blockFormat();
    f.setBottomMargin(0);
    f.setLineHeight(100, QTextBlockFormat::SingleHeight);
    // The stored RTF spacing is cleared too, so only single line height is left to write.
    f.clearProperty(RtfProp::LineSpacingTwips);
    f.clearProperty(RtfProp::LineSpacingMultiple);
    c.setBlockFormat(f);
  });
}

void TestRtfWriter::styledTextKeepsItsOwnFormatting() {
  QFETCH(DocumentBuilder, edit);
  QTextDocument doc;
  LoadStyled(doc);
  QTextCursor c(&doc);
  edit(c);
  QTextDocument again;
  QTextCursor c2(&again);
  // Written and read back, the edited document must give the same dump, edits included.
  QVERIFY(ReadRtf(WriteRtf(doc), c2));
  const QString before = RtfDocumentDump(doc), after = RtfDocumentDump(again);
  QCOMPARE(after, before);
}

QTEST_MAIN(TestRtfWriter)
#include "tst_rtfwriter.moc"
