/*
 * Tests ReadRtf on RTF byte strings written inline: text decoding, character formats, style
 * sheets, document properties, keyword reporting, progress callbacks, fragment merging and
 * malformed input. Most checks are data-driven: each *_data slot adds named rows, and its partner
 * slot reads every row into a fresh QTextDocument through a cursor at its start and checks one
 * outcome. Plain reads the result back with toRawText, so paragraph ends appear as U+2029 and line
 * breaks as U+2028 instead of newlines. A false return from ReadRtf becomes the marker string <not
 * rtf>, so rejected input can be compared like any other row.
 */
#include "editor/rtf/RtfFormatProperties.h"
#include "editor/rtf/RtfReader.h"
#include "editor/rtf/RtfStyleSheet.h"
#include "tests/editor/rtf/RtfTestFormat.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {

QString Plain(const QByteArray &rtf, const RtfReadOptions &options = {}) {
  QTextDocument doc;
  QTextCursor cursor(&doc);
  // ReadRtf returns false for input that is not RTF (see the not rtf and empty input rows), and
  // the marker lets those rows expect an ordinary string.
  if (!ReadRtf(rtf, cursor, options))
    return QStringLiteral("<not rtf>");
  return doc.toRawText();
}

} // namespace

class TestRtfReader : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void plainText_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    // ps is U+2029, the paragraph separator that toRawText keeps between blocks.
    const QString ps = QString(QChar(0x2029));
    QTest::newRow("text") << QByteArray("{\\rtf1\\ansi Hello world}") << "Hello world";
    // CR LF in the source is skipped as layout, not read as text, so the word joins up again.
    QTest::newRow("line ends in source are no text") << QByteArray("{\\rtf1 Hel\r\nlo}") << "Hello";
    // The trailing \par leaves no empty last block: two \par marks give only one separator here.
    QTest::newRow("paragraphs, last mark is the document end")
        << QByteArray("{\\rtf1 a\\par b\\par}") << "a" + ps + "b";
    QTest::newRow("empty paragraphs kept") << QByteArray("{\\rtf1 a\\par\\par b}") << "a" + ps + ps + "b";
    // A backslash followed by a raw newline acts like \par.
    QTest::newRow("backslash newline is a paragraph") << QByteArray("{\\rtf1 a\\\nb}") << "a" + ps + "b";
    QTest::newRow("line break") << QByteArray("{\\rtf1 a\\line b}") << QString("a") + QChar(0x2028) + "b";
    QTest::newRow("tab") << QByteArray("{\\rtf1 a\\tab b}") << "a\tb";
    QTest::newRow("escapes") << QByteArray("{\\rtf1 \\{x\\}\\\\}") << "{x}\\";
    QTest::newRow("symbols") << QByteArray(
                                    "{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote"
                                    "\\~\\-\\_\\emspace\\enspace}")
                             << QString::fromUtf16(
                                    u"\u2014\u2013\u2022\u2018\u2019\u201C\u201D\u00A0\u00AD\u2011"
                                    u"\u2003\u2002");
    QTest::newRow("hex in windows-1252")
        << QByteArray("{\\rtf1\\ansi \\'e9\\'80}") << QString::fromUtf16(u"é€");
    QTest::newRow("ansicpg 1251") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}")
                                  << QString::fromUtf16(u"При");
    // The same byte \'e1 decodes as á under \f0 and as α under \f1, so the charset of the current
    // font chooses the code page, and only inside that font's group.
    QTest::newRow("font charset 161 (1253)")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset161 Arial Greek;}}"
                      "\\f0 \\'e1{\\f1 \\'e1\\'e2}}")
        << QString::fromUtf16(u"áαβ");
    QTest::newRow("font charset 204 (1251)")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f2\\fcharset204 Times;}}\\f2 \\'c4\\'e0}")
        << QString::fromUtf16(u"Да");
    // In a double-byte code page a lead byte and its trail byte, each written as a hex escape,
    // make one character.
    QTest::newRow("932 double-byte pairs")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 \\'82\\'a0\\'82\\'a2}")
        << QString::fromUtf16(u"あい");
    // The trail byte may be a literal character (e, X) after an escaped lead byte, and the two
    // still join into one character.
    QTest::newRow("932 lead byte escaped, trail byte literal")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 \\'83e\\'83X}")
        << QString::fromUtf16(u"テス");
    // An unknown \ansicpg number falls back to 1252 instead of failing the read.
    QTest::newRow("unknown code page reads as 1252")
        << QByteArray("{\\rtf1\\ansi\\ansicpg99999 \\'e9}") << QString::fromUtf16(u"é");
    QTest::newRow("unicode with one fallback")
        << QByteArray("{\\rtf1 \\u8364?x}") << QString::fromUtf16(u"€x");
    QTest::newRow("uc2 skips two hex bytes")
        << QByteArray("{\\rtf1 \\uc2\\u8364\\'80\\'80x}") << QString::fromUtf16(u"€x");
    // The space only ends the control word, so with nothing to skip x is kept.
    QTest::newRow("uc0 skips nothing") << QByteArray("{\\rtf1 \\uc0\\u8364 x}") << QString::fromUtf16(u"€x");
    // A control word such as \bullet counts as one fallback unit and is skipped.
    QTest::newRow("fallback may be a control word")
        << QByteArray("{\\rtf1 \\u8364\\bullet x}") << QString::fromUtf16(u"€x");
    QTest::newRow("uc is scoped to its group")
        << QByteArray("{\\rtf1 {\\uc2 a}\\u8364 xy}") << QString::fromUtf16(u"a€y");
    // Negative values wrap by 65536: -3913 + 65536 = 61623 = 0xF0B7.
    QTest::newRow("negative unicode") << QByteArray("{\\rtf1 \\u-3913 ?}") << QString(QChar(0xF0B7));
    // Values still outside 0..65535 after the wrap (-70000 + 65536 is still negative) become
    // U+FFFD.
    QTest::newRow("unicode out of range")
        << QByteArray("{\\rtf1 \\u70000?\\u-70000?}") << QString::fromUtf16(u"\uFFFD\uFFFD");
    QTest::newRow("surrogate pair") << QByteArray("{\\rtf1 \\u55357?\\u56832?}") << QString::fromUtf16(u"😀");
    // The \* marker drops an unknown destination together with its nested groups; an unknown word
    // outside such a group is just ignored (next row).
    QTest::newRow("unknown starred destination skipped")
        << QByteArray("{\\rtf1 {\\*\\foo bar{baz}}ok}") << "ok";
    QTest::newRow("unknown word ignored") << QByteArray("{\\rtf1 \\foo ok}") << "ok";
    // The two bytes after \bin2 are the braces }}; read as data they must not close groups, or the
    // skipped group would end early and leak text.
    QTest::newRow("bin inside skipped group") << QByteArray("{\\rtf1 {\\*\\foo \\bin2 }}}ok}") << "ok";
    // The three bytes after \bin3 and its delimiting space, xyz, are binary data and give no text.
    QTest::newRow("bin in text dropped") << QByteArray("{\\rtf1 a\\bin3 xyzb}") << "ab";
    QTest::newRow("generated list text skipped") << QByteArray("{\\rtf1 {\\pntext 1.\\tab}item}") << "item";
    QTest::newRow("info skipped") << QByteArray("{\\rtf1 {\\info{\\title T}}body}") << "body";
    QTest::newRow("upr reads the unicode twin")
        << QByteArray("{\\rtf1 {\\upr{ansi}{\\*\\ud{uni}}}}") << "uni";
    // The explicit length 11 keeps the embedded zero byte in the array; the reader drops it.
    QTest::newRow("NUL bytes") << QByteArray("{\\rtf1 a\0b}", 11) << "ab";
    QTest::newRow("control characters cannot split blocks")
        << QByteArray("{\\rtf1 a\\'0ab\\u13?c\\u8233?d}") << QString::fromUtf16(u"a\u2028b\u2028c\u2028d");
    // -560 wraps to 0xFDD0, a code QTextDocument uses for frame boundaries; the reader turns it
    // into U+FFFD.
    QTest::newRow("frame markers cannot be injected")
        << QByteArray("{\\rtf1 \\u-560?}") << QString(QChar(0xFFFD));
    // Missing closing braces still keep everything read so far.
    QTest::newRow("truncated file") << QByteArray("{\\rtf1 abc {\\b def") << "abc def";
    // Text after the brace that closes the outer group is ignored.
    QTest::newRow("extra closing braces") << QByteArray("{\\rtf1 abc}} def}") << "abc";
    QTest::newRow("empty document") << QByteArray("{\\rtf1}") << "";
    QTest::newRow("not rtf") << QByteArray("hello") << "<not rtf>";
    QTest::newRow("empty input") << QByteArray() << "<not rtf>";
    // An invalid hex escape drops only the \' itself; z and b are read as text.
    QTest::newRow("stray hex escape") << QByteArray("{\\rtf1 a\\'zb}") << "azb";
  }
  void plainText() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(Plain(rtf), expected);
  }

  void charFormat_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("property");
    QTest::addColumn<QVariant>("expected");
    // Shared header: font 0 is the default, and the colour table's first entry is empty (the
    // automatic colour), so \cf1 is red and \cf2 is blue.
    const QByteArray head =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1\\fmodern Courier New;}}"
        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
    // Each row appends its body and the final closing brace to head; the body must contain the
    // text X whose format charFormat inspects.
    auto row = [&](const char *name, const char *body, int property, const QVariant &expected) {
      QTest::newRow(name) << QByteArray(head + body + "}") << property << expected;
    };
    row("bold", "a {\\b X}", QTextFormat::FontWeight, int(QFont::Bold));
    // An invalid QVariant as expected means the property must be absent: \b0 removes the weight
    // instead of setting a normal one.
    row("bold off", "{\\b\\b0 X}", QTextFormat::FontWeight, QVariant());
    row("italic", "{\\i X}", QTextFormat::FontItalic, true);
    row("strike", "{\\strike X}", QTextFormat::FontStrikeOut, true);
    row("underline", "{\\ul X}", QTextFormat::TextUnderlineStyle, int(QTextCharFormat::SingleUnderline));
    // UnderlineKind records the RTF underline variant as its own property next to Qt's underline
    // style, so variants such as double or words are still told apart.
    row("underline kind single", "{\\ul X}", RtfProp::UnderlineKind, int(RtfUnderline::Single));
    row("underline double", "{\\uldb X}", RtfProp::UnderlineKind, int(RtfUnderline::Double));
    row("underline words", "{\\ulw X}", RtfProp::UnderlineKind, int(RtfUnderline::Words));
    row("underline dotted", "{\\uld X}", QTextFormat::TextUnderlineStyle, int(QTextCharFormat::DotLine));
    row("underline dash", "{\\uldash X}", QTextFormat::TextUnderlineStyle,
        int(QTextCharFormat::DashUnderline));
    row("underline dash dot", "{\\uldashd X}", QTextFormat::TextUnderlineStyle,
        int(QTextCharFormat::DashDotLine));
    row("underline wave", "{\\ulwave X}", QTextFormat::TextUnderlineStyle,
        int(QTextCharFormat::WaveUnderline));
    row("underline thick long dash", "{\\ulthldash X}", RtfProp::UnderlineKind,
        int(RtfUnderline::ThickLongDash));
    row("underline double wave", "{\\ululdbwave X}", RtfProp::UnderlineKind, int(RtfUnderline::DoubleWave));
    row("underline none", "{\\ul\\ulnone X}", QTextFormat::TextUnderlineStyle, QVariant());
    row("subscript", "{\\sub X}", QTextFormat::TextVerticalAlignment, int(QTextCharFormat::AlignSubScript));
    row("superscript", "{\\super X}", QTextFormat::TextVerticalAlignment,
        int(QTextCharFormat::AlignSuperScript));
    row("nosupersub", "{\\super\\nosupersub X}", QTextFormat::TextVerticalAlignment, QVariant());
    row("raised", "{\\up6 X}", RtfProp::VerticalOffsetHalfPoints, 6);
    row("lowered", "{\\dn4 X}", RtfProp::VerticalOffsetHalfPoints, -4);
    row("hidden", "{\\v X}", RtfProp::Hidden, true);
    row("protected", "{\\protect X}", RtfProp::Protected, true);
    // \fs is in half points: 36 / 2 = 18.0.
    row("size", "{\\fs36 X}", QTextFormat::FontPointSize, 18.0);
    // With no \fs at all the reader still sets 12 points.
    row("default size", "X", QTextFormat::FontPointSize, 12.0);
    row("font", "{\\f1 X}", QTextFormat::FontFamilies, QStringList{"Courier New"});
    row("default font", "X", QTextFormat::FontFamilies, QStringList{"Times New Roman"});
    row("colour", "{\\cf1 X}", QTextFormat::ForegroundBrush, QBrush(QColor(255, 0, 0)));
    // Index 0 is the automatic colour and index 9 lies past the three-entry table; neither sets a
    // brush.
    row("automatic colour", "{\\cf0 X}", QTextFormat::ForegroundBrush, QVariant());
    row("colour index out of table", "{\\cf9 X}", QTextFormat::ForegroundBrush, QVariant());
    row("highlight", "{\\highlight2 X}", QTextFormat::BackgroundBrush, QBrush(QColor(0, 0, 255)));
    row("background", "{\\cb1 X}", QTextFormat::BackgroundBrush, QBrush(QColor(255, 0, 0)));
    // \highlight, \cb and \chcbpat all end up in BackgroundBrush.
    row("shading pattern colour", "{\\chcbpat2 X}", QTextFormat::BackgroundBrush, QBrush(QColor(0, 0, 255)));
    row("caps", "{\\caps X}", QTextFormat::FontCapitalization, int(QFont::AllUppercase));
    row("small caps", "{\\scaps X}", QTextFormat::FontCapitalization, int(QFont::SmallCaps));
    row("shadow", "{\\shad X}", RtfProp::Shadow, true);
    row("outline", "{\\outl X}", RtfProp::Outline, true);
    row("expanded twips", "{\\expndtw40 X}", RtfProp::ExpandTwips, 40);
    // \expnd is in quarter points but stored in twips: 4 quarter points = 1 point = 20 twips.
    row("expanded quarter points", "{\\expnd4 X}", RtfProp::ExpandTwips, 20);
    row("kerning", "{\\kerning24 X}", RtfProp::KerningHalfPoints, 24);
    row("plain resets", "{\\b\\i\\fs40 a\\plain X}", QTextFormat::FontWeight, QVariant());
    // \plain restores the 12-point default instead of dropping the size.
    row("plain resets size", "{\\fs40 a\\plain X}", QTextFormat::FontPointSize, 12.0);
    row("group restores", "{\\b a}X", QTextFormat::FontWeight, QVariant());
    // Skipping the \'80 fallback must not disturb the bold state carried on to X.
    row("skipped unicode fallback keeps format", "{\\b \\u8364\\'80X}", QTextFormat::FontWeight,
        int(QFont::Bold));
  }
  void charFormat() {
    QFETCH(QByteArray, rtf);
    QFETCH(int, property);
    QFETCH(QVariant, expected);
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QVERIFY(ReadRtf(rtf, cursor));
    const QTextCharFormat f = FormatAt(doc, QStringLiteral("X"));
    QCOMPARE(f.property(property), expected);
  }

  // Reads a sheet with paragraph style 1 and additive character style 10, then checks that using a
  // style sets both its index and its formatting, and that the sheet is stored with the document.
  void styles() {
    const QByteArray rtf = "{\\rtf1\\ansi{\\stylesheet{\\s0 Normal;}{\\s1\\qc\\sb240\\b\\fs32 heading "
                           "1;}{\\*\\cs10\\additive\\i Emph;}}"
                           "\\pard\\s1 Head\\par\\pard\\plain\\s0 a {\\cs10 em} b\\par}";
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QVERIFY(ReadRtf(rtf, cursor));
    const QTextBlock head = doc.begin();
    QCOMPARE(head.text(), QStringLiteral("Head"));
    QCOMPARE(head.blockFormat().intProperty(RtfProp::ParaStyleIndex), 1);
    QCOMPARE(head.blockFormat().alignment(), Qt::AlignHCenter);
    // \sb240 is in twips and becomes 240 / 15 = 16.0.
    QCOMPARE(head.blockFormat().topMargin(), 16.0);
    QCOMPARE(FormatAt(doc, "Head").fontWeight(), int(QFont::Bold));
    // \fs32 from the style gives 32 / 2 = 16 points.
    QCOMPARE(FormatAt(doc, "Head").fontPointSize(), 16.0);
    const QTextCharFormat em = FormatAt(doc, "em");
    QCOMPARE(em.intProperty(RtfProp::CharStyleIndex), 10);
    QVERIFY(em.fontItalic());
    // The character style ends with its group, so the text after it is not italic.
    QVERIFY(!FormatAt(doc, " b").fontItalic());
    QCOMPARE(head.next().blockFormat().intProperty(RtfProp::ParaStyleIndex), 0);
    const RtfStyleSheet sheet = RtfStyleSheetOf(doc);
    // Three entries: Normal, heading 1 and Emph.
    QCOMPARE(sheet.size(), 3);
    const RtfStyle *heading = FindRtfStyle(sheet, 1);
    QVERIFY(heading && !heading->character);
    QCOMPARE(heading->blockFormat.alignment(), Qt::AlignHCenter);
    // The stored style's block format does not carry its own index property.
    QVERIFY(!heading->blockFormat.hasProperty(RtfProp::ParaStyleIndex));
    const RtfStyle *emphasis = FindRtfStyle(sheet, 10);
    QVERIFY(emphasis && emphasis->character && emphasis->additive);
    QCOMPARE(emphasis->name, QStringLiteral("Emph"));
    QVERIFY(emphasis->charFormat.fontItalic());
  }

  // \deff1 picks font 1, so the default font is Times New Roman; \deftab360 is in twips and
  // becomes a tab stop distance of 360 / 15 = 24.
  void documentProperties() {
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251\\deff1\\deflang1049\\deftab360"
                           "{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Times New Roman;}}x}";
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QVERIFY(ReadRtf(rtf, cursor));
    QCOMPARE(doc.property(RtfDocProp::AnsiCodePage).toInt(), 1251);
    QCOMPARE(doc.property(RtfDocProp::DefaultLanguage).toInt(), 1049);
    QCOMPARE(doc.property(RtfDocProp::DefaultTabTwips).toInt(), 360);
    QCOMPARE(doc.property(RtfDocProp::DefaultFont).toString(), QStringLiteral("Times New Roman"));
    QCOMPARE(doc.defaultFont().families().value(0), QStringLiteral("Times New Roman"));
    QCOMPARE(doc.defaultTextOption().tabStopDistance(), 24.0);
  }

  // Each unsupported keyword is reported once, in first-seen order: footnote appears twice, and
  // shpinst inside shp is not reported separately. None of their content reaches the text.
  void unsupportedKeywordsReportedOnce() {
    QStringList seen;
    RtfReadOptions options;
    options.onUnsupportedKeyword = [&](const QString &k) { seen.append(k); };
    const QByteArray rtf = "{\\rtf1 a{\\footnote note}b{\\footnote n2}{\\*\\annotation x}{\\header h}"
                           "{\\shp{\\*\\shpinst s}}c}";
    QCOMPARE(Plain(rtf, options), QStringLiteral("abc"));
    QCOMPARE(seen, (QStringList{"footnote", "annotation", "header", "shp"}));
  }

  // Each repeated line is 20 bytes, so the input is 400008 bytes; 400008 / 65536 rounds down to 6,
  // allowing at most 8 progress calls, about one per 64 KiB plus the first and the last.
  void progressIsBounded() {
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; i < 20000; ++i)
      rtf += "word {\\b bold} \\par\n";
    rtf += "}";
    QList<QPair<qint64, qint64>> calls;
    RtfReadOptions options;
    options.onProgress = [&](qint64 done, qint64 total) { calls.append({done, total}); };
    Plain(rtf, options);
    QVERIFY(calls.size() >= 2);
    QVERIFY(calls.size() <= rtf.size() / (64 * 1024) + 2);
    // The final call reports the whole input as done.
    QCOMPARE(calls.last(), (QPair<qint64, qint64>(rtf.size(), rtf.size())));
    // The done value never decreases from one call to the next.
    for (qsizetype i = 1; i < calls.size(); ++i)
      QVERIFY(calls[i].first >= calls[i - 1].first);
  }

  void runsAreInsertedWhole() {
    // One fragment per format change: consecutive equally formatted text,
    // even across groups and escapes, must not be split into pieces.
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QVERIFY(ReadRtf("{\\rtf1 ab{c}\\'e9{\\b d}{\\b e}f}", cursor));
    QStringList fragments;
    for (auto it = doc.begin().begin(); !it.atEnd(); ++it)
      fragments.append(it.fragment().text());
    // Plain text, the {c} group and the hex escape share one format and merge into abcé; the two
    // bold groups merge into de.
    QCOMPARE(fragments, (QStringList{QString::fromUtf16(u"abcé"), "de", "f"}));
  }

  // Rows with an empty expected string only check that ReadRtf succeeds; the others must still
  // yield their letters however deep or broken the input is.
  void hostileInput_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    QTest::newRow("100000 nested groups")
        << QByteArray("{\\rtf1 ") + QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "y}"
        << "xy";
    QTest::newRow("100000 unclosed groups") << QByteArray("{\\rtf1 ") + QByteArray(100000, '{') + "x"
                                            << "x";
    QTest::newRow("formatting deep inside")
        << QByteArray("{\\rtf1 ") + QByteArray(20000, '{') + "\\b x" + QByteArray(20000, '}') + "y}"
        << "xy";
    // A \bin count far larger than the input reads no further than its end, and the text before it
    // stays.
    QTest::newRow("bin claiming gigabytes") << QByteArray("{\\rtf1 a\\bin2000000000 xyz") << "a";
    QTest::newRow("pict bin claiming gigabytes")
        << QByteArray("{\\rtf1 a{\\pict\\pngblip\\bin4000000000 abc}b}") << "a";
    QTest::newRow("huge parameter") << QByteArray("{\\rtf1 \\fs99999999999999999999 a\\li-99999999999 b}")
                                    << "ab";
    QTest::newRow("uc huge") << QByteArray("{\\rtf1 {\\uc999999999\\u65 abc}d}") << "Ad";
    QTest::newRow("deep table nesting") << QByteArray("{\\rtf1 \\intbl\\itap999999 x\\nestcell}") << "x";
    QTest::newRow("cells without rows") << QByteArray("{\\rtf1 \\cell\\cell\\row\\row\\nestrow x}") << "x";
    QTest::newRow("nothing but braces") << QByteArray("{\\rtf1 }}}}{{{{") << "";
    QTest::newRow("backslash at end") << QByteArray("{\\rtf1 a\\") << "a";
    QTest::newRow("many columns") << QByteArray("{\\rtf1 \\intbl ") + QByteArray("x\\cell ").repeated(1000) +
                                         "\\row}"
                                  << "";
  }
  void hostileInput() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QVERIFY(ReadRtf(rtf, cursor));
    // Passes if the text contains expected, or equals it once the newlines between blocks are
    // removed, for inputs whose letters land in different blocks; a failure prints the first 200
    // characters.
    if (!expected.isEmpty())
      QVERIFY2(doc.toPlainText().contains(expected) || doc.toPlainText().remove('\n') == expected,
               qPrintable(doc.toPlainText().left(200)));
  }
};

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
