/*
 * Tests TLexicalParser's loading of syntax definitions and its tokenizer. Definitions come from
 * temporary .syn files or from the shipped and golden folders and are loaded with LoadDefinition.
 * Tokenize then runs over sample text while the tests collect the highlight callback's runs and
 * the token list. Tokens carry 1-based inclusive positions shifted by the offset passed to
 * Tokenize, while the callback gets 0-based starts and exclusive ends. The state and key variables
 * are passed by reference and carry the scan from one Tokenize call to the next.
 */
#include "extensions/highlight/LexicalParser.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The definition language and the tokenizer. Golden cases live in
// tests/data/highlighting/<case>/: a definition (a .syn file there, or the
// shipped one named in "highlighter"), "sample.txt" and "expected.txt", the
// highlighted tokens one per line. SCRIBORA_REGENERATE=1 rewrites expectations.
namespace {

// Makes token text fit on one golden line. A backslash is doubled so escapes stay unambiguous, and
// each control character, including DEL, becomes \x with two hex digits, so the paragraph-end CR
// (13) is written as \x0d.
QString Escaped(QStringView text) {
  QString out;
  for (QChar c : text) {
    if (c == u'\\')
      out += QStringLiteral("\\\\");
    else if (c.unicode() < 32 || c.unicode() == 127)
      out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    else
      out += c;
  }
  return out;
}

// Names the set style bits in a fixed order (Bold, Italic, Underline, Strikeout) between brackets.
// For example, hsBold|hsItalic gives "[Bold,Italic]" and a style of 0 gives "[]".
QString StyleText(int style) {
  QStringList words;
  for (const auto &[bit, name] : {std::pair{hsBold, "Bold"}, std::pair{hsItalic, "Italic"},
                                  std::pair{hsUnderline, "Underline"}, std::pair{hsStrikeout, "Strikeout"}})
    if (style & bit)
      words << QLatin1String(name);
  return QLatin1Char('[') + words.join(QLatin1Char(',')) + QLatin1Char(']');
}

// The load's error (if any), then each highlighted token: start, end, kind,
// colour, style and its text.
QString Dump(TLexicalParser &parser, const QString &text) {
  QString out;
  if (!parser.LastError().isEmpty())
    out += QStringLiteral("error: %1\n").arg(parser.LastError());
  out += QStringLiteral("language: %1\n").arg(parser.Property(QStringLiteral("Language")));
  QList<TToken> tokens;
  QList<std::tuple<int, int, TColor, int>> runs;
  // State and key both start at 0, so each golden sample is scanned from the start state with no
  // carried key.
  int state = 0, key = 0;
  parser.Tokenize(
      text, state, 0,
      [&](int s, int e, TColor c, int st) {
        runs.append({s, e, c, st});
      },
      nullptr, &tokens, key);
  // Runs and tokens are walked together. A run is printed only beside a token whose 1-based start
  // is one past the run's 0-based start, so a token from 4 to 5 pairs with a run starting at 3.
  // Tokens that got no highlight are left out, each run is used at most once, and the colour is
  // printed as 8 zero-padded hex digits.
  qsizetype r = 0;
  for (const TToken &t : std::as_const(tokens)) {
    if (r < runs.size() && std::get<0>(runs[r]) == t.start - 1) {
      const auto &[s, e, colour, style] = runs[r++];
      out += QStringLiteral("%1 %2 %3 %4 %5 \"%6\"\n")
                 .arg(s)
                 .arg(e)
                 .arg(t.kind)
                 .arg(QStringLiteral("%1").arg(colour, 8, 16, QLatin1Char('0')))
                 .arg(StyleText(style), Escaped(QStringView(text).mid(s, e - s)));
    }
  }
  return out;
}

QString ShippedFolder() { return TestDataPath(QStringLiteral("../../data/highlighting")); }

// Returns the written file's path, or an empty string when the file can't be opened or not every
// byte is written. Callers pass the result straight to LoadDefinition.
QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
  const QString path = dir.filePath(name);
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
    return QString();
  return path;
}

// Checks the tokenizer's promises: tokens in order, inside the text, never overlapping.
bool TokensSound(const QList<TToken> &tokens, int length) {
  // end holds the previous token's end, so each start must lie past it. For a 6-character text,
  // tokens (1,3),(4,6) pass, (1,3),(3,4) fail as overlapping, and a start of 0 fails as outside
  // the 1-based range.
  int end = 0;
  for (const TToken &t : tokens) {
    if (t.start < 1 || t.start <= end || t.end < t.start || t.end > length)
      return false;
    end = t.end;
  }
  return true;
}

// Every definition built here begins with the class Letter covering 'a' to 'z', so rules can name
// Letter. It also lets statements() check ClassOf(u'q') even after a load that stops at an error.
QString Definition(const QString &body) { return QStringLiteral("Letter: 'a'..'z';\r\n") + body; }

} // namespace

// Each private slot is one test; goldenCases and statements take their rows from the matching
// _data slots.
class TestLexicalParser : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void goldenCases_data();
  void goldenCases();
  void statements_data();
  void statements();
  void shippedDefinitionsLoadCleanly();
  void backCountNeverStallsTheScan();
  void backCountInsideTokenEndsItEarlier();
  void keysCarryAcrossTokensAndCalls();
  void badFilesAreRefusedWithTheirName();
  void hostileTextKeepsTokensInside();
  void charactersOutsideTheCodePageHaveNoClass();
  void thousandsOfRulesAndKeywords();
};

// One row per subfolder of the golden data folder, named after it and in name order. A folder with
// no cases fails here instead of passing with no rows.
void TestLexicalParser::goldenCases_data() {
  QTest::addColumn<QString>("folder");
  const QDir dir(TestDataPath(QStringLiteral("highlighting")));
  const QStringList cases = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  QVERIFY2(!cases.isEmpty(), qPrintable(dir.path()));
  for (const QString &c : cases)
    QTest::newRow(qPrintable(c)) << dir.filePath(c);
}

void TestLexicalParser::goldenCases() {
  QFETCH(QString, folder);
  const QDir dir(folder);
  QString definition;
  // A case's own .syn file wins; only when there is none does the file "highlighter" name a
  // shipped definition, read as UTF-8 and trimmed.
  const QStringList own = dir.entryList({QStringLiteral("*.syn")}, QDir::Files);
  if (!own.isEmpty()) {
    definition = dir.filePath(own.first());
  } else {
    QFile named(dir.filePath(QStringLiteral("highlighter")));
    QVERIFY(named.open(QIODevice::ReadOnly));
    definition = QDir(ShippedFolder()).filePath(QString::fromUtf8(named.readAll()).trimmed());
  }
  QFile sample(dir.filePath(QStringLiteral("sample.txt")));
  QVERIFY(sample.open(QIODevice::ReadOnly));
  // Documents hold CR for paragraph ends, as the editor's text has them.
  QString text = QString::fromUtf8(sample.readAll());
  // CRLF must be replaced before lone LF: doing LF first would turn each CRLF into two paragraph
  // ends.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(u'\n', u'\r');
  TLexicalParser parser;
  // The load result isn't checked here, because Dump writes any load error at the top of its
  // output, so a failing definition shows up as a golden difference.
  parser.LoadDefinition(definition);
  const QString actual = Dump(parser, text);
  const QString goldenPath = dir.filePath(QStringLiteral("expected.txt"));
  CompareWithGolden(actual, goldenPath);
}

void TestLexicalParser::statements_data() {
  QTest::addColumn<QString>("definition");
  QTest::addColumn<QString>("message");
  // What is defined afterwards: rules, kind rules, highlights, properties.
  QTest::addColumn<QString>("defined");
  const auto row = [](const char *name, const char *def, const char *msg, const char *defined) {
    QTest::newRow(name) << QString::fromUtf8(def) << QString::fromUtf8(msg) << QString::fromUtf8(defined);
  };
  // "defined" reads: the Rules1 count, the Rules2 count, the highlight count, the properties
  // joined by ';' as name=value, then " case" when IgnoreCase is off. So "0 0 0 ignorecase=no
  // case" is one property that made matching case-sensitive.
  row("property", "Property(Language, \"Pascal\");", "", "0 0 0 Language=Pascal");
  row("ignore case off", "Property(ignorecase, \"no\");", "", "0 0 0 ignorecase=no case");
  row("ignore case zero", "Property(IgnoreCase, \"0\");", "", "0 0 0 IgnoreCase=0 case");
  row("a1 full", "A1(0, Letter, 1, 2, Any); A1(1, Letter, 2, 0, 7);", "", "2 0 0 ");
  row("a2 keywords", "a2(1, Kw, 3, Any) FOR \"x\", \"y\";", "", "0 1 0 ");
  // The message shows colour names are looked up with "cl" prefixed, and the highlight holding the
  // bad BackColor is not added.
  row("highlight", "Highlight(Style: [], TokenKind: K, Color: Red, BackColor: clWindow, Color: None);",
      "'clclWindow' is not a valid integer value", "0 0 0 ");
  // Two TokenKind items still give one highlight, and style names match whatever their case.
  row("highlight later wins", "Highlight(TokenKind: A, TokenKind: B, style:[bold, ITALIC]);", "", "0 0 1 ");
  row("string passed over", "\"free text\" A1(0, Letter, 1);", "", "1 0 0 ");
  // A tab after a statement ends the load with "Identifier expected", yet the rule before it stays
  // defined.
  row("tab between statements", "A1(0, Letter, 1);\tA1(1, Letter, 1);", "Error: Identifier expected.",
      "1 0 0 ");
  row("number first", "12;", "Error: Identifier expected.", "0 0 0 ");
  row("missing open", "Property Language;", "Error: \"(\" expected.", "0 0 0 ");
  row("property value not string", "Property(Language, Pascal);", "Error: Identifier expected.", "0 0 0 ");
  row("property missing comma", "Property(Language \"x\");", "Error: \",\" expected.", "0 0 0 ");
  row("property missing close", "Property(Language, \"x\";", "Error: \")\" expected.", "0 0 0 ");
  row("property missing semicolon", "Property(Language, \"x\") A1", "Error: \";\" expected.", "0 0 0 ");
  row("a1 state not number", "A1(x, Letter, 1);", "Error: Integer Value expected.", "0 0 0 ");
  // 4294967296 is 2^32 and is refused. The next row shows that 2147483647, the signed 32-bit
  // maximum, is accepted in every numeric place of A1.
  row("a1 number past 32 bits", "A1(4294967296, Letter, 1);", "Error: Integer Value expected.", "0 0 0 ");
  row("a1 state at limit", "A1(2147483647, Letter, 2147483647, 2147483647, 2147483647);", "", "1 0 0 ");
  row("a1 class not identifier", "A1(0, 5, 1);", "Error: Identifier expected.", "0 0 0 ");
  row("a1 missing comma", "A1(0 Letter, 1);", "Error: \",\" expected.", "0 0 0 ");
  row("a1 any as back count", "A1(0, Letter, 1, Any);", "Error: Integer Value expected.", "0 0 0 ");
  row("a1 missing semicolon", "A1(0, Letter, 1) A1(0, Letter, 1);", "Error: \";\" expected.", "0 0 0 ");
  row("a2 missing comma", "A2(0 Kind);", "Error: \",\" expected.", "0 0 0 ");
  row("a2 missing close", "A2(0, Kind;", "Error: \")\" expected.", "0 0 0 ");
  row("a2 keyword not string", "A2(0, Kind) for x;", "Error: String expected.", "0 0 0 ");
  row("a2 after bracket", "A2(0, Kind) x;", "Error: \";\" or \",\" expected.", "0 0 0 ");
  row("a2 after keyword", "A2(0, Kind) for \"a\" \"b\";", "Error: \";\" or \",\" expected.", "0 0 0 ");
  row("class missing colon", "Digit '0'..'9';", "Error: \":\" expected.", "0 0 0 ");
  row("class item not char", "Digit: 0;", "Error: char expected.", "0 0 0 ");
  // Class codes must fit a byte: #300 and a number past 32 bits both give "char expected".
  row("class code past 255", "Digit: #300;", "Error: char expected.", "0 0 0 ");
  row("class code huge", "Digit: #999999999999;", "Error: char expected.", "0 0 0 ");
  row("class missing separator", "Digit: '0' '1';", "Error: \";\" or \",\" expected.", "0 0 0 ");
  row("highlight item not identifier", "Highlight(5: x);", "Error: Identifier expected.", "0 0 0 ");
  row("highlight missing colon", "Highlight(Color Red);", "Error: \":\" expected.", "0 0 0 ");
  row("highlight missing bracket", "Highlight(Style: Bold);", "Error: \"[\" expected.", "0 0 0 ");
  row("highlight unknown style", "Highlight(Style: [Heavy]);", "Error: Identifier expected.", "0 0 0 ");
  row("highlight style list", "Highlight(Style: [Bold Italic]);", "Error: \"]\" or \",\" expected.",
      "0 0 0 ");
  row("highlight after item", "Highlight(Color: Red; ", "Error: \")\" or \",\" expected.", "0 0 0 ");
  row("highlight unknown item", "Highlight(Shade: Red);", "Error: \")\" or \",\" expected.", "0 0 0 ");
  row("highlight missing semicolon", "Highlight(Color: Red)", "Error: \";\" expected.", "0 0 0 ");
  row("unknown colour", "Highlight(Color: Mauve);", "'clMauve' is not a valid integer value", "0 0 0 ");
  row("unclosed string", "A1(0, Letter, 1); \"never closed", "Error: Identifier expected.", "1 0 0 ");
  row("last-line comment", "A1(0, Letter, 1); // the end", "", "1 0 0 ");
  // Statements before the failing one stay defined (one rule of each kind and one highlight), so
  // an error leaves a partial definition.
  row("partial kept", "A1(0, Letter, 1); A2(1, W); Highlight(TokenKind: W); A1(0 Letter);",
      "Error: \",\" expected.", "1 1 1 ");
}

void TestLexicalParser::statements() {
  QFETCH(QString, definition);
  QFETCH(QString, message);
  QFETCH(QString, defined);
  QTemporaryDir dir;
  const QString path = WriteFile(dir, QStringLiteral("one.syn"), Definition(definition).toUtf8());
  TLexicalParser parser;
  QStringList reported;
  parser.ReportError = [&](const QString &m) { reported << m; };
  // LoadDefinition must return true exactly when no message is expected. ReportError must be
  // called once with that message on failure, and never on success.
  QCOMPARE(parser.LoadDefinition(path), message.isEmpty());
  QCOMPARE(reported, message.isEmpty() ? QStringList() : QStringList{message});
  const QString state = QStringLiteral("%1 %2 %3 %4%5")
                            .arg(parser.Rules1().size())
                            .arg(parser.Rules2().size())
                            .arg(parser.Highlights().size())
                            .arg(parser.Properties().join(QLatin1Char(';')),
                                 parser.IgnoreCase() ? QString() : QStringLiteral(" case"));
  QCOMPARE(state, defined);
  // Letter is defined before any failing statement, so it exists in every row; Path() gives the
  // absolute file path even after a failed load.
  QCOMPARE(parser.ClassOf(u'q'), QStringLiteral("Letter"));
  QCOMPARE(parser.Path(), QFileInfo(path).absoluteFilePath());
}

void TestLexicalParser::shippedDefinitionsLoadCleanly() {
  const QDir dir(ShippedFolder());
  for (const char *name : {"cpp.syn", "python.syn", "html.syn", "ini.syn", "syn.syn"}) {
    TLexicalParser parser;
    QVERIFY2(parser.LoadDefinition(dir.filePath(QLatin1String(name))), qPrintable(parser.LastError()));
    // Each shipped definition must set the Language property.
    QVERIFY2(!parser.Property(QStringLiteral("Language")).isEmpty(), name);
    // Every kind a rule gives has a highlight: an edited word never keeps a stale colour.
    for (const TRule2 &r : parser.Rules2())
      QVERIFY2(parser.FindHighlight(r.kindName), qPrintable(r.kindName));
  }
}

void TestLexicalParser::backCountNeverStallsTheScan() {
  QTemporaryDir dir;
  // One parser and one file path serve all three definitions: each is written over back.syn and
  // loaded again.
  TLexicalParser parser;
  // Back counts of 1, 2147483647 and 1000 step back from a matched character. Whatever the count,
  // the scan must end with sound tokens starting at the first character instead of looping or
  // reaching before the text.
  for (const char *def : {"A1(0, Letter, 5, 1); A2(5, W);", "A1(0, Letter, 5, 2147483647); A2(5, W);",
                          "A1(0, Letter, 1); A1(1, Letter, 1); A1(1, Any, 5, 1000); A2(5, W);"}) {
    const QString path = WriteFile(dir, QStringLiteral("back.syn"), Definition(QLatin1String(def)).toUtf8());
    QVERIFY2(parser.LoadDefinition(path), qPrintable(parser.LastError()));
    QList<TToken> tokens;
    int state = 0, key = 0;
    const QString text = QStringLiteral("abc de");
    parser.Tokenize(text, state, 0, nullptr, nullptr, &tokens, key);
    QVERIFY(TokensSound(tokens, int(text.size())));
    QCOMPARE(tokens.first().start, 1);
  }
}

void TestLexicalParser::backCountInsideTokenEndsItEarlier() {
  QTemporaryDir dir;
  // "ab" then a digit: the word ends two characters back, before "b".
  const QString path = WriteFile(
      dir, QStringLiteral("b.syn"),
      Definition(QStringLiteral("Digit: '0'..'9'; A1(0, Letter, 1); A1(1, Letter, 1); A1(1, Digit, 2, 2);"
                                "A2(2, W); A2(0, X);"))
          .toUtf8());
  TLexicalParser parser;
  QVERIFY(parser.LoadDefinition(path));
  QList<TToken> tokens;
  int state = 0, key = 0;
  // Offset 10 is added to every position, so 'a', 'b' and '1' at 1, 2 and 3 come back as 11, 12
  // and 13. 'a' moves state 0 to 1, 'b' keeps state 1, and the digit leads to state 2 with back
  // count 2, so W covers only 'a'. 'b' then becomes a one-character token whose kind is left open,
  // and the digit alone ends as X.
  parser.Tokenize(QStringLiteral("ab1"), state, 10, nullptr, nullptr, &tokens, key);
  QCOMPARE(tokens.size(), 3);
  QCOMPARE(std::tuple(tokens[0].start, tokens[0].end, tokens[0].kind),
           std::tuple(11, 11, QStringLiteral("W")));
  QCOMPARE(std::tuple(tokens[1].start, tokens[1].end), std::tuple(12, 12));
  QCOMPARE(std::tuple(tokens[2].start, tokens[2].end, tokens[2].kind),
           std::tuple(13, 13, QStringLiteral("X")));
}

void TestLexicalParser::keysCarryAcrossTokensAndCalls() {
  QTemporaryDir dir;
  // '<' gives Open and sets key 1, and '>' gives Close and sets key 0. From state 0, a letter goes
  // to state 3 (Name) when the key is 1 and to state 4 (Word or Text) when it is 0, by the last
  // number of each A1 rule. Name is red, and IgnoreCase "No" makes "BEGIN" match only in capitals.
  const QString path =
      WriteFile(dir, QStringLiteral("k.syn"),
                Definition(QStringLiteral("Lt: '<'; Gt: '>';"
                                          "A1(0, Lt, 1); A2(1, Open, Any, 1);"
                                          "A1(0, Gt, 2); A2(2, Close, Any, 0);"
                                          "A1(0, Letter, 3, 0, 1); A1(0, Letter, 4, 0, 0);"
                                          "A1(3, Letter, 3); A1(4, Letter, 4);"
                                          "A2(3, Name); A2(4, Word) for \"BEGIN\"; A2(4, Text);"
                                          "Highlight(TokenKind: Name, Color: Red);"
                                          "Property(IgnoreCase, \"No\");"))
                    .toUtf8());
  TLexicalParser parser;
  QVERIFY(parser.LoadDefinition(path));
  int state = 0, key = 0;
  QList<TToken> tokens;
  QList<int> red;
  // Records the 0-based start of each run that gets the colour value the test takes for Red.
  const auto highlight = [&](int s, int, TColor c, int) {
    if (c == 0x0000FF)
      red << s;
  };
  // In the first piece, "ab" is Text under key 0 and '<' is Open and sets key 1. "cd" then starts
  // a Name that runs to the piece's end, leaving state 3 and key 1 for the next call.
  parser.Tokenize(QStringLiteral("ab<cd"), state, 0, highlight, nullptr, &tokens, key);
  QCOMPARE(key, 1);
  // The rest of "cd" continues in the next piece in state 3.
  parser.Tokenize(QStringLiteral("e>begin"), state, 5, highlight, nullptr, &tokens, key);
  // Offset 5 places "e" right after "cd", so 'e' gives a second Name token. '>' is Close and
  // clears the key, and lower-case "begin" misses the keyword "BEGIN" and is Text.
  QCOMPARE(key, 0);
  QStringList kinds;
  for (const TToken &t : std::as_const(tokens))
    kinds << t.kind;
  QCOMPARE(kinds, (QStringList{"Text", "Open", "Name", "Name", "Close", "Text"}));
  // The callback's starts include the offset: "cd" starts at 3, and "e", at index 0 of the second
  // piece, reports 5.
  QCOMPARE(red, (QList<int>{3, 5}));
}

void TestLexicalParser::badFilesAreRefusedWithTheirName() {
  QTemporaryDir dir;
  TLexicalParser parser;
  QString reported;
  parser.ReportError = [&](const QString &m) { reported = m; };
  const QString missing = dir.filePath(QStringLiteral("missing.syn"));
  // A missing file is refused, and the report carries both its name and the system's "No such
  // file" text.
  QVERIFY(!parser.LoadDefinition(missing));
  QVERIFY2(reported.contains(QStringLiteral("missing.syn")) &&
               reported.contains(QStringLiteral("No such file")),
           qPrintable(reported));

  QByteArray big = Definition(QStringLiteral("A1(0, Letter, 1);\r\n")).toUtf8();
  // Appending kMaxDefinitionSize spaces makes the file longer than the limit even though its first
  // statement is valid. It is refused by name and none of its rules is kept.
  big += QByteArray(TLexicalParser::kMaxDefinitionSize, ' ');
  QVERIFY(!parser.LoadDefinition(WriteFile(dir, QStringLiteral("big.syn"), big)));
  QVERIFY(reported.contains(QStringLiteral("big.syn")));
  QVERIFY(parser.Rules1().empty());

  // An empty file is a valid definition: no statements and no error.
  QVERIFY(parser.LoadDefinition(WriteFile(dir, QStringLiteral("empty.syn"), QByteArray())));
  QByteArray binary;
  // Multiplying the index by an odd number sweeps every byte value in each run of 256, giving text
  // that must be refused.
  for (int i = 0; i < 4096; ++i)
    binary += char((i * 7919) & 0xFF);
  QVERIFY(!parser.LoadDefinition(WriteFile(dir, QStringLiteral("bin.syn"), binary)));
  QByteArray longColour = "Highlight(Color: " + QByteArray(10000, 'q') + ");";
  // A 10000-letter colour name is refused, and the report begins with the name as looked up, "cl"
  // followed by it.
  QVERIFY(!parser.LoadDefinition(WriteFile(dir, QStringLiteral("c.syn"), longColour)));
  QVERIFY(reported.startsWith(QStringLiteral("'clqqq")));
}

void TestLexicalParser::hostileTextKeepsTokensInside() {
  TLexicalParser parser;
  QVERIFY(parser.LoadDefinition(QDir(ShippedFolder()).filePath(QStringLiteral("cpp.syn"))));
  // The texts are: empty; a lone NUL; unpaired surrogates around a letter; an unterminated string
  // and comment; 200000 letters in one run; and CJK characters outside Latin-1.
  const QString texts[] = {QString(),
                           QString(QChar(0)),
                           QString(QChar(0xD800)) + QStringLiteral("x") + QChar(0xDC00),
                           QStringLiteral("\"never closed /* nor this"),
                           QString(200000, u'a'),
                           QStringLiteral("\u4e2d\u6587 int x;")};
  for (const QString &text : texts) {
    QList<TToken> tokens;
    int state = 0, key = 0;
    int highlighted = 0;
    parser.Tokenize(
        text, state, 0,
        [&](int s, int e, TColor, int) {
          // Each callback run must be non-empty and lie inside the text in 0-based, end-exclusive
          // terms.
          QVERIFY(s >= 0 && s < e && e <= text.size());
          ++highlighted;
        },
        nullptr, &tokens, key);
    QVERIFY(TokensSound(tokens, int(text.size())));
    // Whenever tokens are produced, the last must end on the last character, so the scan reaches
    // the text's end.
    if (!tokens.isEmpty())
      QCOMPARE(tokens.last().end, int(text.size()));
  }
}

void TestLexicalParser::charactersOutsideTheCodePageHaveNoClass() {
  TLexicalParser parser;
  // Classes belong to bytes of the code page, and ClassOf maps the character to a byte first. With
  // no code page set, U+00E9 maps to byte 0xE9.
  parser.SetClassOfByte(0xE9, QStringLiteral("Accented"));
  QCOMPARE(parser.ClassOf(QChar(0xE9)), QStringLiteral("Accented"));
  QCOMPARE(parser.ClassOf(QChar(0x20AC)), QString()); // no byte of its own: 0x80 has no class
  parser.SetClassOfByte(0x80, QStringLiteral("Money"));
  QCOMPARE(parser.ClassOf(QChar(0x20AC)), QStringLiteral("Money"));
  QCOMPARE(parser.ClassOf(QChar(0x0416)), QString());
  // Under windows-1251, U+0416 maps to byte 0xC6 and takes that byte's class.
  parser.SetCodePage(QStringLiteral("windows-1251"));
  QCOMPARE(parser.ClassOf(QChar(0x0416)), parser.ClassOfByte(0xC6));
}

void TestLexicalParser::thousandsOfRulesAndKeywords() {
  QByteArray def = "Letter: 'a'..'z'; Digit: '0'..'9';\r\n";
  // Rules on classes no character has, and "Any" rules after the real ones.
  for (int i = 0; i < 3000; ++i)
    def += QStringLiteral("A1(%1, Class%2, 1); A1(%1, Any, 2, 1);\r\n").arg(i % 50).arg(i).toUtf8();
  // The 3000 loop iterations add two rules each over states 0 to 49, which with the two Letter
  // rules here gives the 6002 checked below. One A2 statement then lists the 5000 keywords "w0" to
  // "w4999".
  def += "A1(0, Letter, 7); A1(7, Letter, 7);\r\nA2(7, Keyword) for ";
  for (int i = 0; i < 5000; ++i)
    def += QStringLiteral("%1\"w%2\"").arg(i ? QStringLiteral(", ") : QString()).arg(i).toUtf8();
  def += ";\r\nA2(7, Word); Highlight(TokenKind: Keyword, Style: [Bold]);\r\n";
  QTemporaryDir dir;
  TLexicalParser parser;
  QVERIFY2(parser.LoadDefinition(WriteFile(dir, QStringLiteral("many.syn"), def)),
           qPrintable(parser.LastError()));
  QCOMPARE(parser.Rules1().size(), size_t(6002));
  // State 0 begins with a rule on a class nothing has, then Any: Any wins over Letter.
  QCOMPARE(parser.FindTransition(0, QStringLiteral("Letter"), 0)->nextState, 2);
  // The 20000 words run through "w0" to "w6999" and wrap around, so the text mixes keywords with
  // words past "w4999" that are not keywords.
  QString text;
  for (int i = 0; i < 20000; ++i)
    text += QStringLiteral("w%1 ").arg(i % 7000);
  QList<TToken> tokens;
  int state = 0, key = 0;
  parser.Tokenize(text, state, 0, nullptr, nullptr, &tokens, key);
  QVERIFY(TokensSound(tokens, int(text.size())));
  QCOMPARE(tokens.first().end, 1); // Any with back count 1: one character
}

QTEST_GUILESS_MAIN(TestLexicalParser)
#include "tst_lexicalparser.moc"
