// Loading a ".syn" file: the file is tokenized with the built-in definition
// of the definition language, then read statement by statement.
#include "extensions/highlight/HighlightColours.h"
#include "extensions/highlight/LexicalParser.h"

#include "core/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Thrown by the statement reader; the message is the one shown.
struct TDefinitionError {
  QString message;
};

// Builds the shared message form: Expected("Identifier") gives "Error: Identifier expected.".
QString Expected(const char *what) { return QStringLiteral("Error: %1 expected.").arg(QLatin1String(what)); }

} // namespace

// Reads the statements of a token list into the parser.
class TDefinitionReader {
public:
  // Keeps references to the tokens and the text, so both must outlive the reader; m_pos indexes
  // the token list.
  TDefinitionReader(TLexicalParser &parser, const QList<TToken> &tokens, const QString &text)
      : m_parser(parser), m_tokens(tokens), m_text(text) {}

  // Each statement starts with an identifier, and stray string tokens between statements are
  // skipped. Property, A1, A2 and Highlight, in any letter case, choose their statement; any other
  // identifier starts a class definition such as Letter: 'a'..'z';. The first error throws out of
  // Run, leaving the parser with the statements read so far.
  void Run() {
    while (m_pos < m_tokens.size()) {
      if (Is("String")) {
        ++m_pos;
        continue;
      }
      if (!Is("Identifier"))
        throw TDefinitionError{Expected("Identifier")};
      const QString word = Text();
      ++m_pos;
      if (Keyword(word, "Property"))
        Property();
      else if (Keyword(word, "A1"))
        A1();
      else if (Keyword(word, "A2"))
        A2();
      else if (Keyword(word, "Highlight"))
        Highlight();
      else
        ClassDefinition(word);
    }
  }

private:
  static bool Keyword(const QString &word, const char *keyword) {
    return word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
  }
  bool AtEnd() const { return m_pos >= m_tokens.size(); }
  bool Is(const char *kind) const { return !AtEnd() && m_tokens[m_pos].kind == QLatin1String(kind); }
  // Token positions are 1-based and inclusive, so a token from 3 to 5 is m_text.mid(2, 3).
  QString Text() const {
    if (AtEnd())
      return QString();
    const TToken &t = m_tokens[m_pos];
    return m_text.mid(t.start - 1, t.end - t.start + 1);
  }
  // The current token is the punctuation given (kind and text).
  bool IsSign(const char *kind, const char *text) const { return Is(kind) && Text() == QLatin1String(text); }
  void Expect(const char *kind, const char *text, const QString &message) {
    if (!IsSign(kind, text))
      throw TDefinitionError{message};
    ++m_pos;
  }
  void Open() { Expect("Bracket", "(", Expected("\"(\"")); }
  void Comma() { Expect("Comma", ",", Expected("\",\"")); }
  void Close() { Expect("Bracket", ")", Expected("\")\"")); }
  void Semicolon() { Expect("Semicolon", ";", Expected("\";\"")); }

  QString Identifier() {
    if (!Is("Identifier"))
      throw TDefinitionError{Expected("Identifier")};
    const QString name = Text();
    ++m_pos;
    return name;
  }
  // A number of at most 32 bits; "Any" (when allowed) gives none.
  std::optional<int> Number(bool anyAllowed) {
    // "Any" is matched case-sensitively, unlike the statement keywords.
    if (anyAllowed && Is("Identifier") && Text() == QLatin1String("Any")) {
      ++m_pos;
      return std::nullopt;
    }
    if (!Is("Number"))
      throw TDefinitionError{QStringLiteral("Error: Integer Value expected.")};
    bool ok = false;
    // toInt also fails for values outside int range, which gives the same error as a missing
    // number.
    const int value = Text().toInt(&ok);
    if (!ok)
      throw TDefinitionError{QStringLiteral("Error: Integer Value expected.")};
    ++m_pos;
    return value;
  }
  int Integer() { return *Number(false); }
  // Drops the first and last characters (the quotes), so "abc" in quotes gives abc. It does not
  // check the token kind; callers do that first.
  QString String() {
    const QString quoted = Text();
    ++m_pos;
    return quoted.mid(1, quoted.size() - 2);
  }

  // Syntax: Property(Name, "value");.
  void Property() {
    Open();
    const QString name = Identifier();
    Comma();
    if (!Is("String"))
      throw TDefinitionError{Expected("Identifier")};
    const QString value = String();
    Close();
    Semicolon();
    m_parser.AddProperty(name, value);
  }

  // Syntax: A1(state, class, next[, back[, key]]), where key may be Any. Any leaves the key empty,
  // which TransitionIndex treats as matching every key.
  void A1() {
    TRule1 r;
    Open();
    r.state = Integer();
    Comma();
    r.className = Identifier();
    Comma();
    r.nextState = Integer();
    if (IsSign("Comma", ",")) {
      ++m_pos;
      r.backCount = Integer();
      if (IsSign("Comma", ",")) {
        ++m_pos;
        r.key = Number(true);
      }
    }
    Close();
    Semicolon();
    m_parser.AddRule1(r);
  }

  // Syntax: A2(state, kind[, key[, newKey]]) with an optional for "w1", "w2", ... list. The list
  // limits the rule to those words, and newKey replaces the running key once the rule names a
  // token.
  void A2() {
    TRule2 r;
    Open();
    r.state = Integer();
    Comma();
    r.kindName = Identifier();
    if (IsSign("Comma", ",")) {
      ++m_pos;
      r.key = Number(true);
      if (IsSign("Comma", ",")) {
        ++m_pos;
        r.newKey = Number(true);
      }
    }
    Close();
    // "for" is matched in any letter case; each word must be a string token.
    if (Is("Identifier") && Keyword(Text(), "for")) {
      ++m_pos;
      for (;;) {
        if (!Is("String"))
          throw TDefinitionError{QStringLiteral("Error: String expected.")};
        r.keywords.append(String());
        if (IsSign("Comma", ",")) {
          ++m_pos;
          continue;
        }
        break;
      }
    }
    if (!IsSign("Semicolon", ";"))
      throw TDefinitionError{Expected("\";\" or \",\"")};
    ++m_pos;
    m_parser.AddRule2(r);
  }

  // Names are looked up without the cl prefix, and the error message puts the prefix back for
  // display.
  TColor Colour() {
    const QString name = Identifier();
    const std::optional<TColor> code = HighlightColourCode(name);
    if (!code)
      throw TDefinitionError{QStringLiteral("'cl%1' is not a valid integer value").arg(name)};
    return *code;
  }

  // Syntax: Highlight(TokenKind: k, Color: c, BackColor: c, Style: [...]); with items in any
  // order. An item given twice keeps its last value.
  void Highlight() {
    TTokenHighlight h;
    Open();
    for (;;) {
      const QString item = Identifier();
      Expect("Colon", ":", Expected("\":\""));
      if (Keyword(item, "TokenKind")) {
        h.kindName = Identifier();
      } else if (Keyword(item, "Color")) {
        h.color = Colour();
      } else if (Keyword(item, "BackColor")) {
        h.backColor = Colour();
      } else if (Keyword(item, "Style")) {
        Expect("Bracket", "[", Expected("\"[\""));
        // Style starts from 0, so Style: [] clears it, and [Bold, Italic] gives hsBold | hsItalic.
        h.style = 0;
        if (IsSign("Bracket", "]")) {
          ++m_pos;
        } else {
          for (;;) {
            // A token that is not an identifier gives an empty word, which matches no style and so
            // reaches the same error.
            const QString word = Is("Identifier") ? Text() : QString();
            const int bit = Keyword(word, "Bold")        ? hsBold
                            : Keyword(word, "Italic")    ? hsItalic
                            : Keyword(word, "Underline") ? hsUnderline
                            : Keyword(word, "Strikeout") ? hsStrikeout
                                                         : 0;
            if (!bit)
              throw TDefinitionError{Expected("Identifier")};
            ++m_pos;
            h.style |= bit;
            if (IsSign("Comma", ",")) {
              ++m_pos;
              continue;
            }
            if (IsSign("Bracket", "]")) {
              ++m_pos;
              break;
            }
            throw TDefinitionError{Expected("\"]\" or \",\"")};
          }
        }
      }
      if (IsSign("Comma", ",")) {
        ++m_pos;
        continue;
      }
      if (IsSign("Bracket", ")")) {
        ++m_pos;
        break;
      }
      throw TDefinitionError{Expected("\")\" or \",\"")};
    }
    Semicolon();
    m_parser.AddHighlight(h);
  }

  // A character item: 'c' or #code; its byte.
  int Character() {
    int byte = -1;
    if (Is("Sign")) {
      const QString t = Text();
      // A Sign token has the form 'c', three characters long; its middle character maps to its
      // code-page byte, and a character outside the code page gives -1 and the error.
      if (t.size() == 3)
        byte = m_parser.ByteOf(t.at(1));
    } else if (Is("Code")) {
      // #65 gives 65; digits that fail to parse or fall outside 0..255 lead to the error.
      const QString digits = Text().mid(1);
      bool ok = false;
      const int code = digits.toInt(&ok);
      if (ok && code >= 0 && code <= 255)
        byte = code;
    }
    if (byte < 0)
      throw TDefinitionError{Expected("char")};
    ++m_pos;
    return byte;
  }

  // Syntax: Name: item[..item], ...; with every byte of a range, both ends included, getting the
  // class. A reversed range such as 'z'..'a' assigns nothing, and a byte named twice keeps the
  // later class.
  void ClassDefinition(const QString &name) {
    Expect("Colon", ":", Expected("\":\""));
    for (;;) {
      const int from = Character();
      int to = from;
      if (Is("TwoDots")) {
        ++m_pos;
        to = Character();
      }
      for (int b = from; b <= to; ++b)
        m_parser.SetClassOfByte(b, name);
      if (IsSign("Comma", ",")) {
        ++m_pos;
        continue;
      }
      if (IsSign("Semicolon", ";")) {
        ++m_pos;
        break;
      }
      throw TDefinitionError{Expected("\";\" or \",\"")};
    }
  }

  TLexicalParser &m_parser;
  const QList<TToken> &m_tokens;
  const QString &m_text;
  qsizetype m_pos = 0;
};

// Adds the lexer of the definition language itself to the parser's classes and rules;
// LoadDefinition uses it on a freshly reset parser. Characters with no class here, such as tab or
// LF, fall into no class.
void TLexicalParser::InstallDefinitionLanguage() {
  const auto set = [this](char from, char to, const char *name) {
    for (int c = uchar(from); c <= uchar(to); ++c)
      m_classes[size_t(c)] = QString::fromLatin1(name);
  };
  set('A', 'Z', "Letter");
  set('a', 'z', "Letter");
  set('_', '_', "Letter");
  set('0', '9', "Digit");
  set('\'', '\'', "Apostrophe");
  set('#', '#', "Sharp");
  set(',', ',', "Comma");
  for (char c : {'(', ')', '[', ']'})
    set(c, c, "Bracket");
  set(' ', ' ', "Space");
  set(':', ':', "Colon");
  set('.', '.', "Dot");
  set(';', ';', "Semicolon");
  set('/', '/', "Slash");
  set('"', '"', "Quote");
  set('\r', '\r', "Enter");
  struct TRow {
    int state;
    const char *cls;
    int next;
    int back;
  };
  // Each row is state, class, next state and back count. Back 1 ends the token before the current
  // character: for ab( the scan goes 0→10→10, then ( meets {10, Any, 15, 1}, giving the token ab
  // in state 15. A state with no rows ends its token at the next character, so 'x' reaches 42 at
  // its closing apostrophe and becomes a Sign. A // comment runs until the CR (Enter).
  static const TRow rules[] = {
      {0, "Letter", 10, 0}, {10, "Letter", 10, 0}, {10, "Digit", 10, 0},     {10, "Any", 15, 1},
      {0, "Digit", 20, 0},  {20, "Digit", 20, 0},  {20, "Any", 20, 1},       {0, "Sharp", 30, 0},
      {30, "Digit", 30, 0}, {30, "Any", 30, 1},    {0, "Apostrophe", 40, 0}, {41, "Apostrophe", 42, 0},
      {40, "Any", 41, 0},   {0, "Comma", 50, 0},   {0, "Bracket", 51, 0},    {0, "Colon", 52, 0},
      {0, "Dot", 60, 0},    {60, "Dot", 65, 0},    {0, "Semicolon", 70, 0},  {0, "Slash", 80, 0},
      {80, "Slash", 81, 0}, {81, "Enter", 82, 0},  {81, "Any", 81, 0},       {0, "Quote", 90, 0},
      {90, "Quote", 91, 0}, {90, "Any", 90, 0},
  };
  for (const TRow &r : rules)
    m_rules1.push_back({r.state, QString::fromLatin1(r.cls), r.next, r.back, std::nullopt});
  // Maps final states to token kinds; tokens ending in a state not listed, such as 10 or 40, come
  // out unnamed.
  static const std::pair<int, const char *> kinds[] = {
      {15, "Identifier"}, {20, "Number"},  {30, "Code"},   {42, "Sign"},
      {50, "Comma"},      {51, "Bracket"}, {52, "Colon"},  {65, "TwoDots"},
      {70, "Semicolon"},  {82, "Comment"}, {91, "String"},
  };
  for (const auto &[state, kind] : kinds)
    m_rules2.push_back({state, QString::fromLatin1(kind), std::nullopt, std::nullopt, {}});
  Invalidate();
}

// Keeps the message for later queries and also passes it to ReportError when that is set.
void TLexicalParser::Fail(const QString &message) {
  m_lastError = message;
  if (ReportError)
    ReportError(message);
}

// Clears the parser first, so a file that cannot be read leaves it empty, while a syntax error
// leaves the statements read before the error. m_path is set whenever the file was read, even if
// parsing then failed.
bool TLexicalParser::LoadDefinition(const QString &path) {
  Reset();
  m_lastError.clear();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Fail(QStringLiteral("Cannot open file \"%1\". %2")
             .arg(QDir::toNativeSeparators(path), file.errorString()));
    return false;
  }
  if (file.size() > kMaxDefinitionSize) {
    Fail(QStringLiteral("\"%1\" is too large to be a highlighter definition.")
             .arg(QDir::toNativeSeparators(path)));
    return false;
  }
  // Reads one byte past the limit, so a file that grew after the size check is still caught.
  const QByteArray bytes = file.read(kMaxDefinitionSize + 1);
  if (file.error() != QFileDevice::NoError || bytes.size() > kMaxDefinitionSize) {
    Fail(QStringLiteral("Cannot read file \"%1\". %2")
             .arg(QDir::toNativeSeparators(path), file.errorString()));
    return false;
  }
  file.close();

  // Lines as a text file has them (CR LF, LF or CR), each ended by CR LF.
  QString text = DecodeCodePage(bytes, m_codePage);
  static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
  QStringList lines = text.split(lineEnd);
  // A final line end leaves an empty last piece, which is dropped so no blank line is added:
  // a\nb\n becomes a\r\nb\r\n. Every line then ends in CR, which closes any // comment.
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  text.clear();
  for (const QString &line : lines)
    text += line + QLatin1String("\r\n");

  InstallDefinitionLanguage();
  QList<TToken> tokens;
  int state = 0;
  int key = 0;
  // The scan starts in state 0 with key 0 and no highlight or progress callbacks; the tokens come
  // back with 1-based positions.
  Tokenize(text, state, 0, nullptr, nullptr, &tokens, key);
  QList<TToken> kept;
  for (const TToken &t : std::as_const(tokens)) {
    if (t.kind == QLatin1String("Comment"))
      continue;
    // start == end means one character long; unnamed single spaces and line-end characters are
    // dropped, while other unnamed tokens stay and make the reader fail.
    if (t.kind.isEmpty() && t.start == t.end) {
      const QChar c = text.at(t.start - 1);
      if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char(' '))
        continue;
    }
    kept.append(t);
  }
  // The tokens are already made, so the definition language is cleared before the file's own
  // statements fill the parser.
  Reset();
  bool ok = true;
  try {
    TDefinitionReader(*this, kept, text).Run();
  } catch (const TDefinitionError &error) {
    Fail(error.message);
    ok = false;
  }
  m_path = QFileInfo(path).absoluteFilePath();
  return ok;
}
