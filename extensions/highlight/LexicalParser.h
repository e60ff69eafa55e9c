#pragma once

#include "core/ColourCode.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Font styles of a highlight, as a set of bits.
enum THighlightStyle { hsBold = 1, hsItalic = 2, hsUnderline = 4, hsStrikeout = 8 };

// A transition of the state machine: in `state`, a character of class
// `className` ("Any": every character) moves to `nextState`; a back count ends
// the token that many characters back. No required key: any key.
struct TRule1 {
  int state = 0;
  QString className;
  int nextState = 0;
  int backCount = 0;
  std::optional<int> key;
};

// A kind rule: a token ending in `state` (with the key, when one is required,
// and one of the keywords, when any are listed) is of kind `kindName`; a new
// key, when given, becomes the key.
struct TRule2 {
  int state = 0;
  QString kindName;
  std::optional<int> key;
  std::optional<int> newKey;
  QStringList keywords;
};

// How tokens of one kind look. A colour not given is kNoColour.
struct TTokenHighlight {
  static constexpr TColor kNoColour = 0x1FFFFFFF;
  QString kindName;
  TColor color = kNoColour;
  TColor backColor = kNoColour;
  int style = 0;
};

// A token as collected: 1-based first and last character, kind name (empty
// when no kind rule matched).
struct TToken {
  int start = 0;
  int end = 0;
  QString kind;
};

// A lexer described as data: character classes, a state machine on them, the
// kinds tokens end in and how each kind looks. Loads its definition from a
// ".syn" file (read with its own built-in definition of that language) and
// tokenizes text with it. Needs no window: errors go to ReportError.
class TLexicalParser {
public:
  // Highlight routine: token start and end (end exclusive, offset added),
  // the highlight's colour and style.
  using THighlightProc = std::function<void(int start, int end, TColor color, int style)>;
  // Progress routine: 1-based position reached and the text's length.
  using TProgressProc = std::function<void(int position, int length)>;

  // Files larger than this are refused unread.
  static constexpr qint64 kMaxDefinitionSize = 1 << 20;

  TLexicalParser();
  ~TLexicalParser();

  // The 8-bit code page that gives characters their byte, hence their class;
  // definition files are read in it too.
  void SetCodePage(const QString &codePage);
  QString CodePage() const { return m_codePage; }

  // Resets the parser and loads the file. The first error stops the load,
  // is reported and leaves the part read before it in force. Returns whether
  // the file loaded without error.
  bool LoadDefinition(const QString &path);
  // Called with each error message; none: the message is only kept in LastError.
  std::function<void(const QString &message)> ReportError;
  QString LastError() const { return m_lastError; }

  // Empty definition: no classes, rules, highlights or properties, IgnoreCase on.
  void Reset();

  // Runs the state machine over the text. state and key carry over between
  // calls, so a text may be tokenized in pieces.
  void Tokenize(const QString &text, int &state, int offset, const THighlightProc &highlight,
                const TProgressProc &progress, QList<TToken> *tokens, int &key);
  // The same on part of a string: characters [from, to) of text, positions
  // reported relative to `from` plus the offset.
  void Tokenize(QStringView text, int &state, int offset, const THighlightProc &highlight,
                const TProgressProc &progress, QList<TToken> *tokens, int &key);

  // --- The definition
  QString ClassOfByte(int byte) const;
  void SetClassOfByte(int byte, const QString &name);
  // The class of a character; empty when it has none (no byte in the code page).
  QString ClassOf(QChar c) const;
  void AddRule1(const TRule1 &rule);
  void AddRule2(const TRule2 &rule);
  void AddHighlight(const TTokenHighlight &highlight);
  void AddProperty(const QString &name, const QString &value);
  const std::vector<TRule1> &Rules1() const { return m_rules1; }
  const std::vector<TRule2> &Rules2() const { return m_rules2; }
  const std::vector<TTokenHighlight> &Highlights() const { return m_highlights; }
  // "name=value" entries in definition order.
  const QStringList &Properties() const { return m_properties; }
  // The value of the first property of that name (letter case ignored).
  QString Property(const QString &name) const;
  bool IgnoreCase() const { return m_ignoreCase; }
  QString Path() const { return m_path; }
  // The byte of a character in the code page, or -1.
  int ByteOf(QChar c) const;

  // --- Lookups, each the first match in definition order (nullptr: none).
  const TRule1 *FindTransition(int state, const QString &className, int key);
  // Does not change the key: the caller applies the rule's new key.
  const TRule2 *FindKind(int state, QStringView text, int key);
  const TTokenHighlight *FindHighlight(const QString &kindName);

private:
  struct TIndex;
  void Invalidate();
  TIndex &Index();
  int Intern(const QString &name);
  int TransitionIndex(TIndex &index, int state, int classId, int key) const;
  int KindIndex(TIndex &index, int state, QStringView text, int key) const;
  void Token(QStringView text, int first, int end, int state, int offset, const THighlightProc &highlight,
             QList<TToken> *tokens, int &key);
  void InstallDefinitionLanguage();
  void ParseStatements(const QList<TToken> &tokens, const QString &text);
  void Fail(const QString &message);

  QString m_codePage = QStringLiteral("windows-1252");
  // Unicode code unit -> byte + 1 (0: not in the code page).
  std::shared_ptr<const std::vector<quint16>> m_byteOf;
  std::array<QString, 256> m_classes;
  std::vector<TRule1> m_rules1;
  std::vector<TRule2> m_rules2;
  std::vector<TTokenHighlight> m_highlights;
  QStringList m_properties;
  bool m_ignoreCase = true;
  QString m_path;
  QString m_lastError;
  std::unique_ptr<TIndex> m_index;
  friend class TDefinitionReader;
};
