/*
 * A table-driven tokenizer. Each character's code-page byte selects a class, and TRule1
 * transitions on state, class and an optional key either move the state or end a token. TRule2
 * rules then name the token from its final state, key and keyword list, and highlights give each
 * named kind its colour and style. The rule lists are the source of truth: each mutator here calls
 * Invalidate, and Index rebuilds the lookup tables on next use. Tokenize drives the scan and Token
 * names and reports each token. A byte table per code page, cached under a mutex, maps UTF-16
 * units back to bytes.
 */
#include "extensions/highlight/LexicalParser.h"

#include "core/CodePage.h"

#include <QMutex>

// Lookups are indexed once per definition: names interned, transitions listed
// per state and class, keywords hashed. Every list keeps definition order, so
// the first match is the one a search of the rules in order would find.
struct TLexicalParser::TIndex {
  // Id 0 means no class for bytes and the empty name for kinds; real ids start at 1.
  static constexpr int kNone = 0;
  QHash<QString, int> ids;            // kind names; 0 is the empty name
  std::array<int, 256> classOfByte{}; // byte -> class id
  // state -> class id -> the transitions to try, in order (that class or Any);
  // class id 0 is "no class".
  QHash<int, std::vector<std::vector<int>>> transitions;
  QHash<int, std::vector<int>> kinds;  // state -> kind rules
  std::vector<QSet<QString>> keywords; // per kind rule; folded with IgnoreCase
  // Kept apart so a rule with no for list matches without building the folded word.
  std::vector<bool> hasKeywords;
  std::vector<int> kindIdOfRule2;
  std::vector<int> highlightOfKind; // kind id -> first highlight, -1 none
};

namespace {

// Unicode code unit -> byte + 1 (0: not in the code page), made once per code page.
std::shared_ptr<const std::vector<quint16>> ByteTable(const QString &codePage) {
  // Each code page's table is built once and shared; the mutex guards only the cache, and the
  // tables handed out are const.
  static QMutex lock;
  static QHash<QString, std::shared_ptr<const std::vector<quint16>>> tables;
  const QMutexLocker locked(&lock);
  if (const auto found = tables.constFind(codePage); found != tables.constEnd())
    return found.value();
  // 65536 entries cover every UTF-16 code unit, so indexing by any unit stays in range.
  auto table = std::make_shared<std::vector<quint16>>(0x10000, quint16(0));
  for (int b = 0; b < 256; ++b) {
    const char byte = char(b);
    const QString decoded = DecodeCodePage(QByteArrayView(&byte, 1), codePage);
    // Bytes the code page leaves undefined decode to the replacement
    // character; they have no Unicode character to stand for.
    if (decoded.size() != 1 || decoded.at(0) == QChar::ReplacementCharacter)
      continue;
    quint16 &slot = (*table)[decoded.at(0).unicode()];
    // When two bytes decode to the same character, the lower byte keeps it.
    if (slot == 0)
      slot = quint16(b + 1);
  }
  tables.insert(codePage, table);
  return table;
}

} // namespace

// Builds the byte table for the code page m_codePage starts with, so m_byteOf is set before any
// lookup.
TLexicalParser::TLexicalParser() { SetCodePage(m_codePage); }

TLexicalParser::~TLexicalParser() = default;

void TLexicalParser::SetCodePage(const QString &codePage) {
  m_codePage = codePage;
  m_byteOf = ByteTable(codePage);
  Invalidate();
}

void TLexicalParser::Reset() {
  for (QString &c : m_classes)
    c.clear();
  m_rules1.clear();
  m_rules2.clear();
  m_highlights.clear();
  m_properties.clear();
  m_ignoreCase = true;
  m_path.clear();
  Invalidate();
}

void TLexicalParser::Invalidate() { m_index.reset(); }

// Characters outside the code page have 0 in the table and give -1, which ClassOfByte turns into
// an empty class.
int TLexicalParser::ByteOf(QChar c) const { return int((*m_byteOf)[c.unicode()]) - 1; }

QString TLexicalParser::ClassOfByte(int byte) const {
  return byte >= 0 && byte < 256 ? m_classes[size_t(byte)] : QString();
}

void TLexicalParser::SetClassOfByte(int byte, const QString &name) {
  if (byte < 0 || byte > 255)
    return;
  m_classes[size_t(byte)] = name;
  Invalidate();
}

QString TLexicalParser::ClassOf(QChar c) const { return ClassOfByte(ByteOf(c)); }

void TLexicalParser::AddRule1(const TRule1 &rule) {
  m_rules1.push_back(rule);
  Invalidate();
}

void TLexicalParser::AddRule2(const TRule2 &rule) {
  m_rules2.push_back(rule);
  Invalidate();
}

void TLexicalParser::AddHighlight(const TTokenHighlight &highlight) {
  m_highlights.push_back(highlight);
  Invalidate();
}

// Stored as name=value. IgnoreCase turns off only for No (in any case) or 0, so False leaves it
// on. It changes keyword folding, so the index is rebuilt.
void TLexicalParser::AddProperty(const QString &name, const QString &value) {
  m_properties.append(name + QLatin1Char('=') + value);
  if (name.compare(QLatin1String("IgnoreCase"), Qt::CaseInsensitive) == 0)
    m_ignoreCase =
        !(value.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0 || value == QLatin1String("0"));
  Invalidate();
}

// The first entry whose name matches, ignoring case, wins; an unknown name gives an empty string.
QString TLexicalParser::Property(const QString &name) const {
  for (const QString &entry : m_properties) {
    const qsizetype eq = entry.indexOf(QLatin1Char('='));
    if (entry.left(eq).compare(name, Qt::CaseInsensitive) == 0)
      return entry.mid(eq + 1);
  }
  return QString();
}

// Usable only while Index is building m_index; new names get consecutive ids 1, 2, and so on.
int TLexicalParser::Intern(const QString &name) {
  TIndex &x = *m_index;
  if (name.isEmpty())
    return TIndex::kNone;
  const auto it = x.ids.constFind(name);
  if (it != x.ids.constEnd())
    return it.value();
  const int id = int(x.ids.size()) + 1;
  x.ids.insert(name, id);
  return id;
}

// Builds the whole index at once from the rule lists. A reference returned here is freed by the
// next Invalidate, so the parser must not change while it is held.
TLexicalParser::TIndex &TLexicalParser::Index() {
  if (m_index)
    return *m_index;
  m_index = std::make_unique<TIndex>();
  TIndex &x = *m_index;
  // Classes get the ids 1..n in the order the table first names them (at
  // most 256); a transition on a class no character has can never apply
  // while tokenizing, so only these classes and "Any" are indexed.
  QHash<QString, int> classIds;
  for (int b = 0; b < 256; ++b) {
    const QString &name = m_classes[size_t(b)];
    if (name.isEmpty())
      continue;
    const auto found = classIds.constFind(name);
    // Class ids follow the first byte that names each class: with Digit on '0'..'9' and Letter on
    // 'A'..'Z', Digit (byte 48) gets id 1 and Letter id 2.
    x.classOfByte[size_t(b)] = found != classIds.constEnd() ? found.value() : int(classIds.size()) + 1;
    if (found == classIds.constEnd())
      classIds.insert(name, int(classIds.size()) + 1);
  }
  const size_t classCount = size_t(classIds.size()) + 1;
  for (size_t i = 0; i < m_rules1.size(); ++i) {
    const QString &name = m_rules1[i].className;
    const bool any = name == QLatin1String("Any");
    // A rule on a class that no byte has is skipped.
    const int id = classIds.value(name, -1);
    if (!any && id < 0)
      continue;
    std::vector<std::vector<int>> &byClass = x.transitions[m_rules1[i].state];
    // Each indexed state gets one list per class id, slot 0 included for characters in no class.
    byClass.resize(classCount);
    if (any) {
      // An Any rule joins every list, slot 0 included, in definition order, so a specific rule
      // written before it is still tried first.
      for (std::vector<int> &list : byClass)
        list.push_back(int(i));
    } else {
      byClass[size_t(id)].push_back(int(i));
    }
  }

  x.kindIdOfRule2.reserve(m_rules2.size());
  for (const TRule2 &r : m_rules2)
    x.kindIdOfRule2.push_back(Intern(r.kindName));
  for (const TTokenHighlight &h : m_highlights)
    Intern(h.kindName);
  x.keywords.resize(m_rules2.size());
  x.hasKeywords.resize(m_rules2.size());
  for (size_t i = 0; i < m_rules2.size(); ++i) {
    x.kinds[m_rules2[i].state].push_back(int(i));
    x.hasKeywords[i] = !m_rules2[i].keywords.isEmpty();
    for (const QString &word : m_rules2[i].keywords)
      x.keywords[i].insert(m_ignoreCase ? word.toCaseFolded() : word);
  }

  x.highlightOfKind.assign(size_t(x.ids.size()) + 1, -1);
  // Walking backwards leaves the first highlight for each kind in the table.
  for (size_t i = m_highlights.size(); i-- > 0;)
    x.highlightOfKind[size_t(Intern(m_highlights[i].kindName))] = int(i);
  return x;
}

// Returns the first listed rule whose key is unset or equal to the current key, or -1 when none
// matches; classId is always below the class count the lists were sized with.
int TLexicalParser::TransitionIndex(TIndex &x, int state, int classId, int key) const {
  const auto it = x.transitions.constFind(state);
  if (it == x.transitions.constEnd())
    return -1;
  for (int i : it.value()[size_t(classId)]) {
    const TRule1 &r = m_rules1[size_t(i)];
    if (!r.key || *r.key == key)
      return i;
  }
  return -1;
}

// Rules are tried in order. A key mismatch skips a rule, a rule without keywords matches any text,
// and a keyword rule matches only if the text is in its set: with IgnoreCase on, BEGIN matches a
// rule listing begin. The folded word is made at most once per call.
int TLexicalParser::KindIndex(TIndex &x, int state, QStringView text, int key) const {
  const auto it = x.kinds.constFind(state);
  if (it == x.kinds.constEnd())
    return -1;
  QString word;
  bool wordMade = false;
  for (int i : it.value()) {
    const TRule2 &r = m_rules2[size_t(i)];
    if (r.key && *r.key != key)
      continue;
    if (!x.hasKeywords[size_t(i)])
      return i;
    if (!wordMade) {
      word = m_ignoreCase ? text.toString().toCaseFolded() : text.toString();
      wordMade = true;
    }
    if (x.keywords[size_t(i)].contains(word))
      return i;
  }
  return -1;
}

// Searches the rule list directly rather than the index, so it also finds rules on classes no byte
// has.
const TRule1 *TLexicalParser::FindTransition(int state, const QString &className, int key) {
  for (const TRule1 &r : m_rules1)
    if (r.state == state && (r.className == className || r.className == QLatin1String("Any")) &&
        (!r.key || *r.key == key))
      return &r;
  return nullptr;
}

const TRule2 *TLexicalParser::FindKind(int state, QStringView text, int key) {
  const int i = KindIndex(Index(), state, text, key);
  return i < 0 ? nullptr : &m_rules2[size_t(i)];
}

const TTokenHighlight *TLexicalParser::FindHighlight(const QString &kindName) {
  TIndex &x = Index();
  const auto id = x.ids.constFind(kindName);
  if (kindName.isEmpty() || id == x.ids.constEnd())
    return nullptr;
  const int i = x.highlightOfKind[size_t(id.value())];
  return i < 0 ? nullptr : &m_highlights[size_t(i)];
}

// Relies on the index Tokenize has just built. Names the token [first, end) from its state and
// applies the matching rule's newKey. The highlight callback gets 0-based positions and the token
// list 1-based inclusive ones: first 0, end 3 and offset 10 give highlight(10, 13) and a token
// from 11 to 13.
void TLexicalParser::Token(QStringView text, int first, int end, int state, int offset,
                           const THighlightProc &highlight, QList<TToken> *tokens, int &key) {
  if (end <= first)
    return;
  TIndex &x = *m_index;
  const int rule = KindIndex(x, state, text.mid(first, end - first), key);
  int highlightIndex = -1;
  if (rule >= 0) {
    const TRule2 &r = m_rules2[size_t(rule)];
    if (r.newKey)
      key = *r.newKey;
    highlightIndex = x.highlightOfKind[size_t(x.kindIdOfRule2[size_t(rule)])];
  }
  if (highlight && highlightIndex >= 0) {
    const TTokenHighlight &h = m_highlights[size_t(highlightIndex)];
    highlight(first + offset, end + offset, h.color, h.style);
  }
  if (tokens)
    tokens->append(
        {first + offset + 1, end + offset, rule >= 0 ? m_rules2[size_t(rule)].kindName : QString()});
}

void TLexicalParser::Tokenize(const QString &text, int &state, int offset, const THighlightProc &highlight,
                              const TProgressProc &progress, QList<TToken> *tokens, int &key) {
  Tokenize(QStringView(text), state, offset, highlight, progress, tokens, key);
}

void TLexicalParser::Tokenize(QStringView text, int &state, int offset, const THighlightProc &highlight,
                              const TProgressProc &progress, QList<TToken> *tokens, int &key) {
  TIndex &x = Index();
  // Clamped so that p, end and p + 1 all stay within int.
  const int n = int(qMin<qsizetype>(text.size(), std::numeric_limits<int>::max() - 1));
  const quint16 *units = reinterpret_cast<const quint16 *>(text.utf16());
  const quint16 *byteOf = m_byteOf->data();
  int first = 0;
  int p = 0;
  // Progress is reported every few thousand characters: the routine repaints.
  constexpr int kProgressStep = 1 << 14;
  while (p < n) {
    // Reported with a 1-based position when p is a multiple of 16384, and once more at the end.
    if (progress && p % kProgressStep == 0)
      progress(p + 1, n);
    // The table holds byte + 1, so 0 means the character is not in the code page and it takes
    // class slot 0.
    const int byte = byteOf[units[p]];
    const int rule = TransitionIndex(x, state, byte ? x.classOfByte[size_t(byte - 1)] : TIndex::kNone, key);
    if (rule >= 0) {
      const TRule1 &r = m_rules1[size_t(rule)];
      if (r.backCount > 0) {
        // The token ends back count characters back, but never before its
        // first character: the scan always moves on.
        qint64 end = qint64(p) - r.backCount + 1;
        // With back 1 at p = 7, end is 7 and the current character starts the next token.
        if (end <= first)
          end = first + 1;
        Token(text, first, int(end), r.nextState, offset, highlight, tokens, key);
        state = 0;
        first = p = int(end);
      } else {
        state = r.nextState;
        ++p;
      }
    } else if (state != 0) {
      // No rule matches mid-token: the token ends before this character, which is scanned again
      // from state 0.
      Token(text, first, p, state, offset, highlight, tokens, key);
      state = 0;
      first = p;
    } else {
      // In state 0 with no rule, the character becomes a one-character token of its own.
      Token(text, p, p + 1, 0, offset, highlight, tokens, key);
      first = ++p;
    }
  }
  // An open token is closed in the current state, and state is left as the scan ended it and
  // handed back through the reference.
  if (first < n)
    Token(text, first, n, state, offset, highlight, tokens, key);
  if (progress && n > 0)
    progress(n, n);
}
