/*
 * Turns RTF, or in plain mode text, into an HTML 4 page. ConvertToHtml writes the head and the
 * frame of the body. For RTF, a TConverter reads RtfTokenizer tokens and keeps a stack of groups,
 * each with its destination and the format to restore. It fills the font, colour and style tables
 * from their destinations. Body text goes through THtmlLines as inline tags inside block tags for
 * indentation, lists and alignment. Headings and contents entries found by style name get matching
 * anchors and links, HYPERLINK fields become links, and text bytes are gathered and decoded one
 * run per code page.
 */
#include "export/html/RtfToHtml.h"

#include "editor/rtf/RtfCodePage.h"
#include "editor/rtf/RtfTokenizer.h"
#include "export/html/HtmlLines.h"

#include <QBuffer>
#include <QHash>
#include <QIODevice>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

// At most 200 fonts are kept; style numbers run 0 to kMaxStyle, and a \s without a number is taken
// as kMaxStyle.
constexpr int kMaxFonts = 200;
constexpr int kMaxStyle = 300;
constexpr int kIndentStep = 285; // twips of one indentation level
// The most BLOCKQUOTE levels one paragraph's indent can open.
constexpr int kMaxLevels = 21;
constexpr int kLevels = 9; // outline levels of headings and contents entries

// Character and paragraph state.
struct TFormat {
  bool hidden = false;
  bool caps = false;
  bool bold = false, italic = false, underline = false, superscript = false, subscript = false,
       strike = false;
  // -1: no font set. The size is in points, -1 for none.
  int font = -1;
  // "none" writes no FONT COLOR tag; any other value is a "#RRGGBB" string from the colour table.
  QString colour = QStringLiteral("none");
  int size = -1;
  bool right = false, centred = false, justified = false;

  // \plain resets character formatting but keeps the paragraph's alignment.
  void ResetText() {
    const bool r = right, c = centred, j = justified;
    *this = TFormat();
    right = r;
    centred = c;
    justified = j;
  }
  void ResetParagraph() { right = centred = justified = false; }
  // What the inline tags show.
  bool SameTags(const TFormat &o) const {
    return bold == o.bold && italic == o.italic && underline == o.underline && superscript == o.superscript &&
           subscript == o.subscript && strike == o.strike && font == o.font && colour == o.colour &&
           size == o.size;
  }
};

enum class TDest {
  Body,
  FontTable,
  ColourTable,
  StyleSheet,
  StyleEntry,
  Numbering,
  NumberText,
  FieldInstruction
};

struct TGroup {
  TFormat format;
  TDest dest = TDest::Body;
  int uc = 1;
  bool ownsFieldLink = false;
  bool numberTextAfter = false;
};

struct TStyle {
  bool defined = false;
  // Only control words, each with its number, kept as RTF text so applyStyle can read them again
  // as tokens.
  QByteArray words; // control words as RTF text, cleaned
  int basedOn = -1;
  QString name;
};

enum class TBlock { Quote, List, Item, Centre, Right, Justify };

QString BlockOpen(TBlock b) {
  switch (b) {
  case TBlock::Quote: return QStringLiteral("<BLOCKQUOTE>");
  case TBlock::List: return QStringLiteral("<UL>");
  case TBlock::Item: return QStringLiteral("<LI type=disc>");
  case TBlock::Centre: return QStringLiteral("<CENTER>");
  case TBlock::Right: return QStringLiteral("<DIV ALIGN=right>");
  case TBlock::Justify: return QStringLiteral("<DIV ALIGN=justify>");
  }
  return QString();
}

QString BlockClose(TBlock b) {
  switch (b) {
  case TBlock::Quote: return QStringLiteral("</BLOCKQUOTE>");
  case TBlock::List: return QStringLiteral("</UL>");
  case TBlock::Item: return QStringLiteral("</LI>");
  case TBlock::Centre: return QStringLiteral("</CENTER>");
  case TBlock::Right:
  case TBlock::Justify: return QStringLiteral("</DIV>");
  }
  return QString();
}

// Maps points to relative HTML sizes: exactly 12 is +0, 10 gives -1, 14 gives +1 and 30 gives +4.
QString SizeTag(int points) {
  if (points == 12)
    return QStringLiteral("<FONT SIZE=+0>");
  const char *s = points <= 8    ? "-2"
                  : points <= 11 ? "-1"
                  : points <= 15 ? "+1"
                  : points <= 20 ? "+2"
                  : points <= 28 ? "+3"
                                 : "+4";
  return QStringLiteral("<FONT SIZE=") + QLatin1String(s) + QLatin1Char('>');
}

// Each component is clamped to 0..255 and the result is upper case: (300, 0, 16) gives "#FF0010".
QString HexColour(int r, int g, int b) {
  const auto clamp = [](int v) { return qBound(0, v, 255); };
  return QStringLiteral("#%1%2%3")
      .arg(clamp(r), 2, 16, QLatin1Char('0'))
      .arg(clamp(g), 2, 16, QLatin1Char('0'))
      .arg(clamp(b), 2, 16, QLatin1Char('0'))
      .toUpper();
}

QString HexColour(TColor code, const QColor &fallback) {
  QColor c = ColourFromCode(code);
  // A code ColourFromCode cannot turn into a valid colour falls back to the page default.
  if (!c.isValid())
    c = fallback;
  return HexColour(c.red(), c.green(), c.blue());
}

// Words a style keeps no trace of: paragraph spacing, widow control, tabs...
const char *const kDroppedStyleWords[] = {
    "widctlpar", "adjustright", "nowidctlpar", "keepn",     "cgrid",    "widctl",      "sbasedon",
    "snext",     "sa",          "sb",          "lang",      "slmult",   "sl",          "outlinelevel",
    "kerning",   "expndtw",     "expnd",       "tx",        "s",        "ds",          "ts",
    "additive",  "sautoupd",    "shidden",     "spriority", "sqformat", "ssemihidden", "sunhideused",
    "slink",     "slocked",     "langfe",      "langnp",    "langfenp", "tqr",         "tqc",
    "tqdec",     "tldot",       "tlhyph",      "tlul",      "tlth",     "tleq"};

bool DroppedStyleWord(std::string_view w) {
  for (const char *d : kDroppedStyleWords)
    if (w == d)
      return true;
  return false;
}

const char *const kSkippedDestinations[] = {"bkmkstart",
                                            "bkmkend",
                                            "filetbl",
                                            "footer",
                                            "footerf",
                                            "footerl",
                                            "footerr",
                                            "footnote",
                                            "header",
                                            "headerf",
                                            "headerl",
                                            "headerr",
                                            "info",
                                            "levelnumbers",
                                            "leveltext",
                                            "list",
                                            "listlevel",
                                            "listname",
                                            "listoverridetable",
                                            "listtable",
                                            "pict",
                                            "pntext",
                                            "revtbl",
                                            "sp",
                                            "template",
                                            "object",
                                            "themedata",
                                            "colorschememapping",
                                            "latentstyles",
                                            "datastore",
                                            "xmlnstbl",
                                            "rsidtbl",
                                            "generator",
                                            "listtext",
                                            "nonshppict",
                                            "shpinst",
                                            "fldtype"};

bool SkippedDestination(std::string_view w) {
  for (const char *d : kSkippedDestinations)
    if (w == d)
      return true;
  return false;
}

bool StartsWith(std::string_view w, std::string_view p) { return w.substr(0, p.size()) == p; }

// The outline level of a contents or heading style: the last digit 1-9 in the
// name from the given character on; 0 when there is none.
int LevelInName(const QString &name, qsizetype from) {
  int level = 0;
  for (qsizetype i = from; i < name.size(); ++i)
    if (name[i] >= u'1' && name[i] <= u'9')
      level = name[i].unicode() - u'0';
  return level;
}

// Converts one RTF input in a single pass of Run; an instance holds the state of that one run.
class TConverter {
public:
  TConverter(QByteArray &out, bool linkSchemes) : m_lines(out, TLinkRules{true, linkSchemes}) {}

  void Run(const QByteArray &rtf);

private:
  // Reading.
  void groupStart();
  void groupEnd();
  void controlWord(std::string_view word, int param, bool hasParam, bool fromStyle);
  void bodyWord(std::string_view word, int param, bool hasParam, bool fromStyle);
  void destinationText(QStringView text);
  void bytes(std::string_view b);
  void flushBytes();
  void unicodeChar(int param);
  void loneSurrogate();
  void character(QString text);
  void applyStyle(int number);
  void finishStyleSheet();
  void commitFont();
  void commitColour();
  void commitStyle();
  void numberingEnd(const TGroup &g);
  void fieldInstructionEnd();

  // Writing.
  void text(const QString &t);
  void startParagraph();
  void closeInline();
  void openInline();
  void closeLink();
  void closeContentsLink();
  void paragraphEnd();
  void blockMark(const QString &first, const QString &second = QString(), const QString &third = QString());
  void endBody();
  void setFormat(const TFormat &f);
  int codePage() const;

  THtmlLines m_lines;
  std::vector<TGroup> m_groups;
  TFormat m_format;
  bool m_skipNextDestination = false; // after "\*"
  int m_skipFallback = 0;             // characters of a \u fallback still to drop
  int m_highSurrogate = 0;
  QByteArray m_bytes; // text bytes waiting to be decoded in one go
  // All bytes in m_bytes share this one code page.
  int m_bytesCodePage = 1252;
  RtfCodePageDecoder m_decoder;
  int m_ansiCodePage = 1252;

  // Tables.
  QHash<int, std::pair<QString, int>> m_fonts; // number: face, code page
  // The font table entry being read: its number, \fcharset and name text.
  int m_tableFont = -1;
  int m_tableCharset = 0;
  QString m_tableText;
  // Indexed by \cf number.
  std::vector<QString> m_colours;
  int m_red = 0, m_green = 0, m_blue = 0;
  bool m_colourSeen = false;
  std::array<TStyle, kMaxStyle + 1> m_styles;
  int m_entryStyle = 0;
  bool m_entrySkipped = false;
  QByteArray m_entryWords;
  // Indexed by outline level 1..9, with 0 unused; the style arrays hold -1 for no style. The
  // counts number the anchors and contents links per level, so the nth contents entry of a level
  // points at the nth heading of that level.
  std::array<int, kLevels + 1> m_headingStyle, m_contentsStyle, m_headingCount{}, m_contentsCount{};

  // Writing state.
  std::vector<QString> m_inline; // closing tags of the open inline tags
  std::vector<TBlock> m_blocks;
  // True when the inline tags written no longer match m_format; the next text closes them and
  // opens the current ones.
  bool m_reformat = true;
  bool m_paragraphOpen = false; // the paragraph's blocks are written
  bool m_paragraphMark = false; // a bookmark wants a "<P>" before the next text
  bool m_bookmarkMarked = false;
  bool m_inBullet = false;
  bool m_numbered = false;
  bool m_numberStyleSeen = false;
  QString m_numberBefore, m_numberAfter;
  int m_number = -1;
  QString m_nextNumberText;
  int m_indent = 0;
  bool m_indentApplied = false;
  int m_levels = 0; // indentation levels wanted for the paragraph
  // Pending: the next text opens a contents link. Armed: the level to make pending again at each
  // paragraph end, until \pard or another \s.
  int m_contentsPending = 0, m_contentsArmed = 0;
  bool m_contentsOpen = false;
  // A heading level whose anchor waits for the next text.
  int m_anchorPending = 0;
  bool m_fieldLinkOpen = false;
  QString m_fieldInstruction;
  QString m_fieldTarget;
};

void TConverter::Run(const QByteArray &rtf) {
  // -1: no style found for that level yet.
  m_headingStyle.fill(-1);
  m_contentsStyle.fill(-1);
  // The root group is the body; groupEnd never pops it.
  m_groups.push_back(TGroup());
  RtfTokenizer tokens(rtf);
  for (;;) {
    const RtfTokenizer::Token t = tokens.next();
    if (m_highSurrogate && !(t.type == RtfTokenizer::Type::ControlWord && t.word == "u") &&
        !(m_skipFallback > 0 &&
          (t.type == RtfTokenizer::Type::Text || t.type == RtfTokenizer::Type::HexByte)))
      loneSurrogate();
    // Any other token ends the byte run, which is decoded before a font or destination change can
    // alter its code page.
    if (t.type != RtfTokenizer::Type::Text && t.type != RtfTokenizer::Type::HexByte)
      flushBytes();
    switch (t.type) {
    case RtfTokenizer::Type::End: endBody(); return;
    case RtfTokenizer::Type::GroupStart:
      // A group boundary ends any fallback still being dropped.
      m_skipFallback = 0;
      groupStart();
      break;
    case RtfTokenizer::Type::GroupEnd:
      m_skipFallback = 0;
      groupEnd();
      break;
    case RtfTokenizer::Type::Binary: break;
    case RtfTokenizer::Type::HexByte:
      if (m_skipFallback > 0) {
        --m_skipFallback;
        break;
      }
      if (m_highSurrogate)
        loneSurrogate();
      bytes(std::string_view(reinterpret_cast<const char *>(&t.byte), 1));
      break;
    case RtfTokenizer::Type::Text: {
      std::string_view w = t.word;
      const size_t drop = std::min<size_t>(size_t(m_skipFallback), w.size());
      m_skipFallback -= int(drop);
      w.remove_prefix(drop);
      if (!w.empty() && m_highSurrogate)
        loneSurrogate();
      if (!w.empty())
        bytes(w);
      break;
    }
    case RtfTokenizer::Type::ControlSymbol: {
      m_skipFallback = 0;
      const char c = t.symbol;
      // "\*" marks the next control word as a destination to skip unless it is known.
      if (c == '*') {
        m_skipNextDestination = true;
        break;
      }
      // Inside tables and field text, only escaped braces and backslashes are text; other symbols
      // are ignored.
      if (m_groups.back().dest != TDest::Body) {
        if (c == '\\' || c == '{' || c == '}')
          destinationText(QString(QLatin1Char(c)));
        break;
      }
      if (c == '\\' || c == '{' || c == '}')
        character(QString(QLatin1Char(c)));
      else if (c == '~')
        character(QString(QChar(0xA0)));
      else if (c == '_')
        character(QStringLiteral("-"));
      else if (c == '\n')
        bodyWord("par", 0, false, false);
      break;
    }
    case RtfTokenizer::Type::ControlWord: {
      if (t.word != "u")
        m_skipFallback = 0;
      if (m_skipNextDestination) {
        m_skipNextDestination = false;
        const std::string_view w = t.word;
        TGroup &g = m_groups.back();
        // \*\pn and \*\fldinst are read, not skipped: the group's destination switches and the
        // loop moves on.
        if (w == "pn" && g.dest == TDest::Body) {
          g.dest = TDest::Numbering;
          m_numberBefore.clear();
          m_numberAfter.clear();
          continue;
        }
        if (w == "fldinst" && g.dest == TDest::Body) {
          g.dest = TDest::FieldInstruction;
          m_fieldInstruction.clear();
          continue;
        }
        // The first bookmark of a paragraph asks for a "<P>" before the next text. The bookmark
        // group itself is still skipped below.
        if (StartsWith(w, "bkmk") && g.dest == TDest::Body && !m_bookmarkMarked) {
          m_paragraphMark = true;
          m_bookmarkMarked = true;
        }
        // A "\*" destination that opens a style entry, before any word or name, marks the entry
        // skipped, so it is never defined.
        if (g.dest == TDest::StyleEntry && m_groups.size() > 1 &&
            m_groups[m_groups.size() - 2].dest == TDest::StyleSheet && m_entryWords.isEmpty() &&
            m_tableText.isEmpty())
          m_entrySkipped = true;
        tokens.skipGroup();
        // groupEnd pops the group that the destination's opening brace pushed.
        groupEnd();
        continue;
      }
      const TDest dest = m_groups.back().dest;
      // These destinations are dropped whole even without "\*"; a picture leaves a placeholder
      // paragraph.
      if (dest == TDest::Body && SkippedDestination(t.word)) {
        if (t.word == "pict")
          blockMark(QStringLiteral("<P>"), QStringLiteral("[*** picture ***]"), QStringLiteral("</P>"));
        tokens.skipGroup();
        groupEnd();
        continue;
      }
      controlWord(t.word, t.param, t.hasParam, false);
      break;
    }
    }
  }
}

int TConverter::codePage() const {
  // The current font's code page from the font table, or the document's ANSI code page.
  if (m_format.font >= 0) {
    const auto it = m_fonts.constFind(m_format.font);
    if (it != m_fonts.constEnd())
      return it->second;
  }
  return m_ansiCodePage;
}

void TConverter::bytes(std::string_view b) {
  // Table and field text always uses the ANSI code page, body text the current font's. A change of
  // code page flushes first, so one decode call covers bytes that arrived as separate hex tokens.
  const int cp = m_groups.back().dest == TDest::Body ? codePage() : m_ansiCodePage;
  if (!m_bytes.isEmpty() && cp != m_bytesCodePage)
    flushBytes();
  m_bytesCodePage = cp;
  m_bytes.append(b.data(), qsizetype(b.size()));
}

void TConverter::flushBytes() {
  if (m_bytes.isEmpty())
    return;
  QString decoded = m_decoder.decode(m_bytesCodePage, m_bytes);
  m_bytes.clear();
  // The decoded text goes where the current group's destination sends it.
  if (m_groups.back().dest == TDest::Body)
    character(decoded);
  else
    destinationText(decoded);
}

void TConverter::unicodeChar(int param) {
  // Negative numbers are RTF's signed 16-bit form: -3 becomes 65533. Anything still outside
  // 0..0xFFFF becomes U+FFFD.
  int code = param < 0 ? param + 65536 : param;
  if (code < 0 || code > 0xFFFF)
    code = 0xFFFD;
  QString s;
  if (QChar::isHighSurrogate(char16_t(code))) {
    if (m_highSurrogate)
      s += QChar(0xFFFD);
    m_highSurrogate = code;
  } else if (QChar::isLowSurrogate(char16_t(code))) {
    if (m_highSurrogate) {
      s += QChar(char16_t(m_highSurrogate));
      s += QChar(char16_t(code));
    } else {
      s += QChar(0xFFFD);
    }
    m_highSurrogate = 0;
  } else {
    if (m_highSurrogate)
      s += QChar(0xFFFD);
    m_highSurrogate = 0;
    s += QChar(char16_t(code));
  }
  m_skipFallback = m_groups.back().uc;
  if (s.isEmpty())
    return;
  if (m_groups.back().dest == TDest::Body)
    character(s);
  else
    destinationText(s);
}

// A high surrogate not followed by its low half stands for nothing readable.
void TConverter::loneSurrogate() {
  m_highSurrogate = 0;
  const QString replacement(QChar(0xFFFD));
  if (m_groups.back().dest == TDest::Body)
    character(replacement);
  else
    destinationText(replacement);
}

void TConverter::destinationText(QStringView text) {
  TGroup &g = m_groups.back();
  switch (g.dest) {
  // In the font table, ';' ends an entry and other text builds its name.
  case TDest::FontTable:
    for (QChar c : text) {
      if (c == u';')
        commitFont();
      else
        m_tableText += c;
    }
    break;
  case TDest::ColourTable:
    // In the colour table only ';' matters; the values come from \red, \green and \blue.
    for (QChar c : text)
      if (c == u';')
        commitColour();
    break;
  case TDest::StyleEntry:
  case TDest::StyleSheet:
    for (QChar c : text) {
      if (c == u';')
        commitStyle();
      else
        m_tableText += c;
    }
    break;
  case TDest::NumberText:
    if (g.numberTextAfter)
      m_numberAfter += text;
    else
      m_numberBefore += text;
    break;
  case TDest::FieldInstruction: m_fieldInstruction += text; break;
  case TDest::Numbering:
  case TDest::Body: break;
  }
}

void TConverter::commitFont() {
  // A repeated font number keeps its first definition; the charset becomes a code page, with the
  // document's ANSI one as the fallback.
  if (m_tableFont >= 0 && !m_fonts.contains(m_tableFont) && m_fonts.size() < kMaxFonts)
    m_fonts.insert(m_tableFont,
                   {m_tableText.trimmed(), RtfCharsetToCodePage(m_tableCharset, m_ansiCodePage)});
  m_tableFont = -1;
  m_tableCharset = 0;
  m_tableText.clear();
}

void TConverter::commitColour() {
  // An entry without values is "none" when it comes first (the default colour) and black later:
  // "{\colortbl;\red255\green0\blue0;}" gives ["none", "#FF0000"].
  m_colours.push_back(m_colourSeen ? HexColour(m_red, m_green, m_blue)
                                   : (m_colours.empty() ? QStringLiteral("none") : HexColour(0, 0, 0)));
  m_red = m_green = m_blue = 0;
  m_colourSeen = false;
}

void TConverter::commitStyle() {
  // The first definition of a style number wins; only \s entries reach this point, since \ds, \ts
  // and \cs mark theirs skipped.
  if (!m_entrySkipped && m_entryStyle >= 0 && m_entryStyle <= kMaxStyle &&
      !m_styles[size_t(m_entryStyle)].defined) {
    TStyle &s = m_styles[size_t(m_entryStyle)];
    s.defined = true;
    s.words = m_entryWords;
    s.name = m_tableText.trimmed();
    const QString lower = s.name.toLower();
    // A name with "toc" is read for its level from index 3 on, one with "heading" from index 7 on:
    // "toc 2" is contents level 2, "heading 3" heading level 3.
    if (lower.contains(QLatin1String("toc"))) {
      if (const int level = LevelInName(lower, 3))
        m_contentsStyle[size_t(level)] = m_entryStyle;
    } else if (lower.contains(QLatin1String("heading"))) {
      if (const int level = LevelInName(lower, 7))
        m_headingStyle[size_t(level)] = m_entryStyle;
    }
  }
  m_entryStyle = 0;
  // Marking the entry done keeps a second ';' or the entry's closing brace from committing it
  // again.
  m_entrySkipped = true; // one name per entry
  m_entryWords.clear();
  m_tableText.clear();
}

// The base's words before the style's own, once every entry is known: a
// base already contained in the own words adds nothing, and indents the
// style sets itself replace the base's.
void TConverter::finishStyleSheet() {
  // Only bases with a lower number are merged, in ascending order, so in a chain 3 on 2 on 1,
  // style 2 already holds 1's words when 3 is done.
  for (int n = 0; n <= kMaxStyle; ++n) {
    TStyle &s = m_styles[size_t(n)];
    if (!s.defined || s.basedOn < 0 || s.basedOn >= n || !m_styles[size_t(s.basedOn)].defined)
      continue;
    QByteArray base = m_styles[size_t(s.basedOn)].words;
    if (base.isEmpty() || s.words.contains(base))
      continue;
    const auto hasIndent = [](const QByteArray &w) { return w.contains("\\fi") || w.contains("\\li"); };
    // When both sides set an indent, the base's \fi and \li go: base "\li720\b" with own "\li360"
    // gives "\b\li360".
    if (hasIndent(base) && hasIndent(s.words)) {
      QByteArray kept;
      RtfTokenizer t(base);
      for (auto tok = t.next(); tok.type != RtfTokenizer::Type::End; tok = t.next())
        if (tok.type == RtfTokenizer::Type::ControlWord && tok.word != "fi" && tok.word != "li")
          kept += '\\' + QByteArray(tok.word.data(), qsizetype(tok.word.size())) +
                  (tok.hasParam ? QByteArray::number(tok.param) : QByteArray());
      base = kept;
    }
    s.words = base + s.words;
  }
}

void TConverter::groupStart() {
  m_skipNextDestination = false;
  // Any group boundary ends an open contents link.
  closeContentsLink();
  TGroup g = m_groups.back();
  g.format = m_format;
  g.ownsFieldLink = false;
  // Each group inside the style sheet is one entry; each group inside the font table starts a new
  // font.
  if (g.dest == TDest::StyleSheet) {
    g.dest = TDest::StyleEntry;
    m_entryStyle = 0;
    m_entrySkipped = false;
    m_entryWords.clear();
    m_tableText.clear();
  } else if (g.dest == TDest::FontTable) {
    m_tableFont = -1;
    m_tableCharset = 0;
    m_tableText.clear();
  }
  m_groups.push_back(std::move(g));
}

void TConverter::groupEnd() {
  m_skipNextDestination = false;
  // A closing brace with no group open is ignored.
  if (m_groups.size() <= 1)
    return;
  closeContentsLink();
  TGroup g = std::move(m_groups.back());
  m_groups.pop_back();
  switch (g.dest) {
  case TDest::FontTable:
    // Nested groups share the parent's destination, so the work that ends a table or field runs
    // only when the outermost group of that destination closes.
    if (m_groups.back().dest != TDest::FontTable)
      commitFont();
    break;
  case TDest::StyleEntry:
    // An entry with no ';' is committed at its closing brace.
    if (!m_entrySkipped)
      commitStyle();
    break;
  case TDest::StyleSheet:
    if (m_groups.back().dest != TDest::StyleSheet)
      finishStyleSheet();
    break;
  case TDest::Numbering:
    if (m_groups.back().dest != TDest::Numbering)
      numberingEnd(g);
    break;
  case TDest::FieldInstruction:
    if (m_groups.back().dest != TDest::FieldInstruction)
      fieldInstructionEnd();
    break;
  default: break;
  }
  if (g.ownsFieldLink)
    closeLink();
  if (m_groups.back().dest == TDest::Body) {
    TFormat restored = g.format;
    // When the restored format shows different inline tags, the open tags close and the next text
    // reopens them.
    if (!restored.SameTags(m_format)) {
      closeInline();
      m_reformat = true;
    }
    m_format = restored;
  } else {
    m_format = g.format;
  }
}

void TConverter::numberingEnd(const TGroup &) {
  // Only a numbered paragraph (\pnlvlbody) writes its number here, as before-text, start and
  // after-text: \pnstart3 with after-text "." writes "3.".
  if (!m_numbered)
    return;
  const QString start = m_number >= 0 ? QString::number(m_number) : QString();
  const QString t = m_numberBefore + start + m_numberAfter;
  // This paragraph's number is written here, so none is left waiting for startParagraph.
  m_nextNumberText.clear();
  if (!t.isEmpty())
    text(t);
}

void TConverter::fieldInstructionEnd() {
  QString ins = m_fieldInstruction.trimmed();
  m_fieldTarget.clear();
  if (!ins.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive))
    return;
  // Skips the nine letters of "HYPERLINK".
  ins = ins.mid(9).trimmed();
  // Arguments: a quoted or bare address, and switches; \l names a place in
  // the document.
  QString address;
  bool local = false;
  while (!ins.isEmpty()) {
    QString arg;
    if (ins.startsWith(u'"')) {
      const qsizetype end = ins.indexOf(u'"', 1);
      arg = ins.mid(1, end < 0 ? -1 : end - 1);
      ins = end < 0 ? QString() : ins.mid(end + 1).trimmed();
    } else {
      qsizetype end = 0;
      while (end < ins.size() && !ins[end].isSpace())
        ++end;
      arg = ins.left(end);
      ins = ins.mid(end).trimmed();
    }
    if (arg == QLatin1String("\\l")) {
      local = true;
    } else if (arg.startsWith(u'\\')) {
      // A two-letter switch followed by a quoted value: the value is skipped so it is not taken
      // for the address.
      if (arg.size() == 2 && arg[1] != u'l' && ins.startsWith(u'"')) { // a switch with a value: skip it
        const qsizetype end = ins.indexOf(u'"', 1);
        ins = end < 0 ? QString() : ins.mid(end + 1).trimmed();
      }
    } else if (local) {
      // After \l, the next argument names a place: HYPERLINK \l "top" links to "#top".
      m_fieldTarget = SafeLinkTarget(QStringLiteral("#") + arg);
      return;
    } else if (address.isEmpty()) {
      address = arg;
    }
  }
  if (!address.isEmpty())
    m_fieldTarget = SafeLinkTarget(address);
}

void TConverter::applyStyle(int number) {
  if (number < 0 || number > kMaxStyle)
    return;
  // Every \s starts the contents state afresh.
  m_contentsPending = m_contentsArmed = 0;
  for (int l = 1; l <= kLevels; ++l) {
    // A contents style links only when a heading style exists for its level. The loop stops at the
    // first contents match.
    if (m_contentsStyle[size_t(l)] == number && m_headingStyle[size_t(l)] >= 0) {
      m_contentsPending = l;
      break;
    }
    if (m_headingStyle[size_t(l)] == number)
      m_anchorPending = l;
  }
  const TStyle &s = m_styles[size_t(number)];
  if (!s.defined)
    return;
  // The style's own words never expand another style.
  RtfTokenizer t(s.words);
  for (auto tok = t.next(); tok.type != RtfTokenizer::Type::End; tok = t.next())
    if (tok.type == RtfTokenizer::Type::ControlWord)
      bodyWord(tok.word, tok.param, tok.hasParam, true);
}

void TConverter::controlWord(std::string_view w, int param, bool hasParam, bool fromStyle) {
  TGroup &g = m_groups.back();
  if (w == "u" && hasParam) {
    flushBytes();
    unicodeChar(param);
    return;
  }
  if (w == "uc" && hasParam) {
    g.uc = qBound(0, param, 10);
    return;
  }
  switch (g.dest) {
  case TDest::FontTable:
    if (w == "f" && hasParam) {
      // A new \f commits the entry read so far, if it has a number or a name.
      if (m_tableFont >= 0 || !m_tableText.trimmed().isEmpty())
        commitFont();
      m_tableFont = param;
    } else if (w == "fcharset" && hasParam) {
      m_tableCharset = param;
    }
    return;
  case TDest::ColourTable:
    if (w == "red") {
      m_red = param;
      m_colourSeen = true;
    } else if (w == "green") {
      m_green = param;
      m_colourSeen = true;
    } else if (w == "blue") {
      m_blue = param;
      m_colourSeen = true;
    }
    return;
  case TDest::StyleSheet:
  case TDest::StyleEntry:
    if (w == "s" || w == "ds" || w == "ts" || w == "cs") {
      if (w != "s")
        m_entrySkipped = true;
      // A \s without a number is taken as kMaxStyle.
      m_entryStyle = hasParam ? param : kMaxStyle;
    } else if (w == "sbasedon") {
      if (m_entryStyle >= 0 && m_entryStyle <= kMaxStyle && hasParam)
        m_styles[size_t(m_entryStyle)].basedOn = param;
    }
    // The entry's other words are kept verbatim for applyStyle to replay.
    if (!DroppedStyleWord(w))
      m_entryWords += '\\' + QByteArray(w.data(), qsizetype(w.size())) +
                      (hasParam ? QByteArray::number(param) : QByteArray());
    return;
  case TDest::Numbering:
    // \pnlvlblt and levels 5 to 9 make a bullet; \pnlvlbody makes a numbered paragraph, and
    // \pnlvlcont and levels 1 to 4 neither.
    if (w == "pnlvlblt" || (w == "pnlvl" && param >= 5 && param <= 9)) {
      m_numbered = false;
      m_inBullet = true;
    } else if (w == "pnlvlcont" || w == "pnlvlbody" || (w == "pnlvl" && param >= 1 && param <= 4)) {
      m_inBullet = false;
      m_numbered = w == "pnlvlbody";
    } else if (w == "pndec" || w == "pncard" || w == "pnucltr" || w == "pnucrm" || w == "pnlcltr" ||
               w == "pnlcrm" || w == "pnord" || w == "pnordt") {
      m_numberStyleSeen = true;
    } else if (w == "pnstart") {
      // The start counts only for a numbered paragraph with a number style; a missing or negative
      // value starts at 1.
      if (m_numbered && m_numberStyleSeen)
        m_number = hasParam && param >= 0 ? param : 1;
    } else if (w == "pntxta" || w == "pntxtb") {
      // The number text group is collected by destinationText, before or after the number.
      g.dest = TDest::NumberText;
      g.numberTextAfter = w == "pntxta";
    }
    return;
  case TDest::NumberText:
  case TDest::FieldInstruction: return;
  case TDest::Body: bodyWord(w, param, hasParam, fromStyle); return;
  }
}

void TConverter::setFormat(const TFormat &f) {
  if (!f.SameTags(m_format))
    m_reformat = true;
  m_format = f;
}

void TConverter::bodyWord(std::string_view w, int param, bool hasParam, bool fromStyle) {
  TGroup &g = m_groups.back();
  if (w == "fonttbl") {
    g.dest = TDest::FontTable;
    m_tableFont = -1;
    m_tableText.clear();
    return;
  }
  if (w == "colortbl") {
    g.dest = TDest::ColourTable;
    m_colourSeen = false;
    return;
  }
  if (w == "stylesheet") {
    g.dest = TDest::StyleSheet;
    return;
  }
  if (w == "ansicpg" && hasParam) {
    if (param > 0)
      m_ansiCodePage = param;
    return;
  }
  if (w == "fldrslt") {
    // A link opens only when the instruction gave a target and no field link is open. The target
    // is cleared either way, so a later field cannot reuse it.
    if (!m_fieldTarget.isEmpty() && !m_fieldLinkOpen) {
      closeContentsLink();
      startParagraph(); // may write the paragraph's number first
      closeInline();
      m_lines.Markup(QStringLiteral("<A HREF=\"") + EscapeHtml(m_fieldTarget) + QStringLiteral("\">"));
      m_fieldLinkOpen = true;
      g.ownsFieldLink = true;
      m_reformat = true;
    }
    m_fieldTarget.clear();
    return;
  }
  if (w == "s") {
    if (!fromStyle)
      applyStyle(hasParam ? param : kMaxStyle);
    return;
  }
  // Any other body word ends an open contents link.
  closeContentsLink();
  TFormat f = m_format;
  if (w == "plain") {
    f.ResetText();
    closeInline();
    m_format = f;
    m_reformat = true;
    return;
  }
  // \pard resets alignment, numbering and indentation, so the next paragraph works out its blocks
  // afresh.
  if (w == "pard" || w == "sectd") {
    f.ResetParagraph();
    m_format = f;
    m_inBullet = m_numbered = m_numberStyleSeen = false;
    m_number = -1;
    m_nextNumberText.clear();
    m_indent = 0;
    m_indentApplied = false;
    m_levels = 0;
    m_contentsPending = m_contentsArmed = 0;
    return;
  }
  if (w == "par" || w == "sect") {
    paragraphEnd();
    return;
  }
  if (w == "line") {
    startParagraph();
    m_lines.Markup(QStringLiteral("<BR>"));
    return;
  }
  if (w == "page") {
    blockMark(QStringLiteral("<BR>"), QStringLiteral("<HR>"), QStringLiteral("<BR>"));
    return;
  }
  if (w == "tab") {
    // A tab becomes eight no-break spaces.
    character(QString(8, QChar(0xA0)));
    return;
  }
  if (w == "emdash") {
    character(QStringLiteral("--"));
    return;
  }
  if (w == "endash") {
    character(QStringLiteral("-"));
    return;
  }
  if (w == "emspace") {
    character(QString(2, QChar(0xA0)));
    return;
  }
  if (w == "enspace") {
    character(QString(QChar(0xA0)));
    return;
  }
  if (w == "lquote" || w == "rquote") {
    character(QStringLiteral("'"));
    return;
  }
  if (w == "ldblquote" || w == "rdblquote") {
    character(QStringLiteral("\""));
    return;
  }
  // A word without a number, or with a nonzero one, turns its setting on: "\b0" turns bold off.
  const bool on = !hasParam || param != 0;
  if (w == "v")
    f.hidden = on;
  else if (w == "caps")
    f.caps = on;
  else if (w == "qc") {
    f.ResetParagraph();
    f.centred = true;
  } else if (w == "qr") {
    f.ResetParagraph();
    f.right = true;
  } else if (w == "qj") {
    f.ResetParagraph();
    f.justified = true;
  } else if (w == "ql")
    f.ResetParagraph();
  else if (w == "b")
    f.bold = on;
  else if (w == "i")
    f.italic = on;
  else if (w == "ul" || w == "uld" || w == "uldash" || w == "uldashd" || w == "uldashdd" || w == "uldb" ||
           w == "ulth" || w == "ulwave" || w == "ulw" || w == "ulhwave" || w == "ulldash" || w == "ulthd" ||
           w == "ulthdash")
    f.underline = on;
  else if (w == "ulnone")
    f.underline = false;
  else if (w == "super") {
    f.superscript = true;
    f.subscript = false;
  } else if (w == "up") {
    f.superscript = on;
    if (on)
      f.subscript = false;
  } else if (w == "sub") {
    f.subscript = true;
    f.superscript = false;
  } else if (w == "dn") {
    f.subscript = on;
    if (on)
      f.superscript = false;
  } else if (w == "nosupersub")
    f.superscript = f.subscript = false;
  else if (w == "strike" || w == "strikedl")
    f.strike = on;
  else if (w == "li") {
    // Only the first \li of a paragraph counts, added to any \fi before it. Levels is the least n
    // with n * 285 >= indent: \li720 gives 3, and "\fi-360\li720" gives 360 and 2 levels. A \fi
    // after \li is ignored.
    if (!m_indentApplied) {
      // The clamp keeps a long run of large values from overflowing int.
      m_indent = int(std::clamp<qint64>(qint64(m_indent) + param, -100000000, 100000000));
      m_indentApplied = true;
      m_levels = 0;
      while (m_levels < kMaxLevels && qint64(m_levels) * kIndentStep < qint64(m_indent))
        ++m_levels;
    }
    return;
  } else if (w == "fi") {
    if (!m_indentApplied)
      m_indent = int(std::clamp<qint64>(qint64(m_indent) + param, -100000000, 100000000));
    return;
  } else if (w == "f" && hasParam) {
    if (param >= 0)
      f.font = param;
  } else if (w == "fs" && hasParam) {
    // \fs is in half points: \fs24 gives 12.
    f.size = param > 0 ? param / 2 : -1;
  } else if (w == "cf" && hasParam) {
    if (!m_colours.empty() && param >= 0)
      f.colour = size_t(param) < m_colours.size() ? m_colours[size_t(param)] : m_colours.back();
  } else
    return;
  setFormat(f);
}

// Writing.

void TConverter::closeInline() {
  while (!m_inline.empty()) {
    m_lines.Markup(m_inline.back());
    m_inline.pop_back();
  }
}

void TConverter::openInline() {
  const auto open = [this](const QString &tag, const char *close) {
    m_lines.Markup(tag);
    m_inline.push_back(QString::fromLatin1(close));
  };
  // Tags open in this order and closeInline closes them in reverse, so they always nest.
  if (m_format.bold)
    open(QStringLiteral("<B>"), "</B>");
  if (m_format.italic)
    open(QStringLiteral("<I>"), "</I>");
  if (m_format.underline)
    open(QStringLiteral("<U>"), "</U>");
  if (m_format.subscript)
    open(QStringLiteral("<SUB>"), "</SUB>");
  if (m_format.superscript)
    open(QStringLiteral("<SUP>"), "</SUP>");
  if (m_format.strike)
    open(QStringLiteral("<S>"), "</S>");
  if (m_format.colour != QLatin1String("none"))
    open(QStringLiteral("<FONT COLOR=\"") + m_format.colour + QStringLiteral("\">"), "</FONT>");
  if (m_format.font >= 0) {
    // A font number without a name in the table writes no FACE tag.
    const QString face = m_fonts.value(m_format.font).first;
    if (!face.isEmpty())
      open(QStringLiteral("<FONT FACE=\"") + EscapeHtml(face) + QStringLiteral("\">"), "</FONT>");
  }
  if (m_format.size >= 0)
    open(SizeTag(m_format.size), "</FONT>");
}

void TConverter::closeContentsLink() {
  if (!m_contentsOpen)
    return;
  m_lines.Markup(QStringLiteral("</A>"));
  m_contentsOpen = false;
}

void TConverter::closeLink() {
  closeContentsLink();
  if (!m_fieldLinkOpen)
    return;
  // Inline tags opened inside the link close before its "</A>".
  closeInline();
  m_lines.Markup(QStringLiteral("</A>"));
  m_fieldLinkOpen = false;
  m_reformat = true;
}

// Brings the open blocks to what this paragraph needs: the shared part of
// the indentation and list stays open, the rest is closed in order.
void TConverter::startParagraph() {
  // The blocks are settled once per paragraph.
  if (m_paragraphOpen)
    return;
  closeInline();
  std::vector<TBlock> wanted(size_t(m_levels), TBlock::Quote);
  if (m_inBullet) {
    wanted.push_back(TBlock::List);
    wanted.push_back(TBlock::Item);
  }
  if (m_format.centred)
    wanted.push_back(TBlock::Centre);
  else if (m_format.right)
    wanted.push_back(TBlock::Right);
  else if (m_format.justified)
    wanted.push_back(TBlock::Justify);
  // Only leading Quote and List blocks can be shared. Items and alignment always reopen, so
  // [Quote, List, Item] followed by the same wants a new "<LI>".
  size_t common = 0;
  while (common < m_blocks.size() && common < wanted.size() && m_blocks[common] == wanted[common] &&
         (wanted[common] == TBlock::Quote || wanted[common] == TBlock::List))
    ++common;
  while (m_blocks.size() > common) {
    m_lines.Markup(BlockClose(m_blocks.back()));
    m_blocks.pop_back();
  }
  for (size_t i = common; i < wanted.size(); ++i) {
    m_lines.Markup(BlockOpen(wanted[i]));
    m_blocks.push_back(wanted[i]);
  }
  m_paragraphOpen = true;
  m_reformat = true;
  // A numbered paragraph's number is written as its first text.
  if (m_numbered && !m_nextNumberText.isEmpty()) {
    const QString number = m_nextNumberText;
    m_nextNumberText.clear();
    text(number);
  }
}

void TConverter::character(QString t) {
  if (m_format.hidden || t.isEmpty())
    return;
  if (m_format.caps)
    t = t.toUpper();
  text(t);
}

void TConverter::text(const QString &t) {
  if (m_format.hidden)
    return;
  startParagraph();
  if (m_paragraphMark && m_fieldLinkOpen) {
    m_paragraphMark = false; // a paragraph cannot start inside a link
  } else if (m_paragraphMark) {
    closeContentsLink();
    closeInline();
    m_lines.Markup(QStringLiteral("<P>"));
    m_paragraphMark = false;
    m_reformat = true;
  }
  // Not while a contents link or anchor waits, so those wrap real text.
  if (m_reformat && !m_contentsPending && !m_anchorPending &&
      std::all_of(t.begin(), t.end(), [](QChar c) { return c == u' '; })) {
    // Blanks between two runs need no tags of their own (an element of
    // blanks alone is an empty one); the next run opens them.
    closeInline();
    m_lines.Text(t);
    return;
  }
  if (m_reformat) {
    closeInline();
    openInline();
    m_reformat = false;
  }
  const bool inLink = m_fieldLinkOpen || m_contentsOpen;
  // The link's "#level-count" target matches the anchor of the heading with the same level and
  // count. The link stays open until closeContentsLink, at the next group boundary, body control
  // word or paragraph end.
  if (m_contentsPending && !inLink) {
    const int l = m_contentsPending;
    m_contentsPending = 0;
    m_contentsArmed = l;
    const int c = ++m_contentsCount[size_t(l)];
    m_lines.Markup(QStringLiteral("<A HREF=\"#%1-%2\">").arg(l).arg(c));
    m_contentsOpen = true;
    m_lines.Text(t);
    return;
  }
  if (m_anchorPending && !inLink) {
    const int l = m_anchorPending;
    m_anchorPending = 0;
    const int c = ++m_headingCount[size_t(l)];
    m_lines.Markup(QStringLiteral("<A NAME=\"%1-%2\">").arg(l).arg(c));
    // The anchor wraps only the first character, both halves of a surrogate pair, so it is never
    // empty; the rest follows outside it.
    const qsizetype first = t.size() > 1 && t[0].isHighSurrogate() ? 2 : 1;
    m_lines.Text(t.left(first));
    m_lines.Markup(QStringLiteral("</A>"));
    m_lines.Text(t.mid(first));
    return;
  }
  m_lines.Text(t);
}

void TConverter::blockMark(const QString &first, const QString &second, const QString &third) {
  closeLink();
  closeInline();
  startParagraph();
  closeInline();
  // A page break writes "<BR><HR><BR>". A picture writes its middle part as text, so it is escaped
  // and linked like any text.
  m_lines.Markup(first);
  if (!second.isEmpty()) {
    if (second.startsWith(u'<'))
      m_lines.Markup(second);
    else
      m_lines.Text(second);
  }
  if (!third.isEmpty())
    m_lines.Markup(third);
  m_reformat = true;
}

void TConverter::paragraphEnd() {
  closeLink();
  closeInline();
  m_paragraphMark = false;
  bool itemClosed = false;
  if (m_paragraphOpen) {
    // Alignment blocks and the item close; indentation and the list stay for the next paragraph to
    // share.
    while (!m_blocks.empty() && m_blocks.back() != TBlock::Quote && m_blocks.back() != TBlock::List) {
      itemClosed = itemClosed || m_blocks.back() == TBlock::Item;
      m_lines.Markup(BlockClose(m_blocks.back()));
      m_blocks.pop_back();
    }
  }
  m_paragraphOpen = false;
  m_reformat = true;
  if (m_contentsArmed)
    m_contentsPending = m_contentsArmed;
  if (!itemClosed && !m_inBullet) {
    // A line break inside a list belongs to an item: the empty bullet
    // paragraph writes nothing.
    if (!m_blocks.empty() && m_blocks.back() == TBlock::List) {
      while (!m_blocks.empty() && m_blocks.back() != TBlock::Quote) {
        m_lines.Markup(BlockClose(m_blocks.back()));
        m_blocks.pop_back();
      }
    }
    m_lines.Markup(QStringLiteral("<BR>"));
  }
  if (!m_inBullet) {
    m_bookmarkMarked = false;
    // The number advances only on paragraphs that are not bullets: with after-text "." and number
    // 3, the next paragraph starts with "4.".
    if (m_number >= 0) {
      ++m_number;
      m_nextNumberText = m_numberBefore + QString::number(m_number) + m_numberAfter;
    }
  }
}

void TConverter::endBody() {
  // Unbalanced groups are dropped, then every open link, tag and block is closed and the last line
  // written.
  m_groups.resize(1);
  closeLink();
  closeInline();
  while (!m_blocks.empty()) {
    m_lines.Markup(BlockClose(m_blocks.back()));
    m_blocks.pop_back();
  }
  m_lines.Finish();
}

QString DecodePlain(const QByteArray &in) {
  // A leading mark the code tests selects UTF-16 LE, UTF-16 BE or UTF-8. Without one, valid UTF-8
  // is taken as is, and anything else is read as code page 1252.
  if (in.startsWith("\xFF\xFE"))
    return QStringDecoder(QStringDecoder::Utf16LE).decode(in.mid(2));
  if (in.startsWith("\xFE\xFF"))
    return QStringDecoder(QStringDecoder::Utf16BE).decode(in.mid(2));
  if (in.startsWith("\xEF\xBB\xBF"))
    return QString::fromUtf8(in.mid(3));
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString s = utf8.decode(in);
  if (!utf8.hasError())
    return s;
  RtfCodePageDecoder cp;
  return cp.decode(1252, in);
}

} // namespace

QByteArray ConvertToHtml(const QByteArray &input, const THtmlPageOptions &o) {
  QByteArray out;
  out.reserve(input.size() + 1024);
  // The head and frame lines go through a THtmlLines with no link rules.
  THtmlLines head(out, TLinkRules{});
  head.Line(QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                           "\"http://www.w3.org/TR/html4/loose.dtd\">"));
  head.Line(QStringLiteral("<HTML>"));
  head.Line(QStringLiteral("<HEAD>"));
  head.Line(QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">"));
  head.Line(QStringLiteral("<TITLE>") + EscapeHtml(o.title) + QStringLiteral("</TITLE>"));
  head.Line(QStringLiteral("<META NAME=\"GENERATOR\" CONTENT=\"Scribora\">"));
  head.Line(QStringLiteral("<META NAME=\"FORMATTER\" CONTENT=\"Scribora\">"));
  head.Line(QStringLiteral("</HEAD>"));
  head.Line(QStringLiteral("<BODY TEXT=\"") + HexColour(o.textColour, Qt::black) +
            QStringLiteral("\" BGCOLOR=\"") + HexColour(o.background, Qt::white) + QStringLiteral("\">"));
  if (o.plain) {
    head.Line(QStringLiteral("<PRE>"));
    // In plain text each source line is flushed as one output line inside PRE, so links never span
    // lines.
    THtmlLines lines(out, TLinkRules{false, o.linkSchemes});
    const QString text = DecodePlain(input);
    qsizetype from = 0;
    while (from < text.size()) {
      qsizetype end = from;
      while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
        ++end;
      const QString line = text.mid(from, end - from);
      // Text ignores an empty string and Finish writes nothing when nothing is pending, so an
      // empty line is written here.
      if (line.isEmpty())
        head.Line(QString());
      lines.Text(line);
      lines.Finish();
      // CR LF counts as one break, and a lone CR or LF as one each: "a\r\n\r\nb" gives "a", "" and
      // "b".
      if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n')
        ++end;
      from = end + 1;
    }
    head.Line(QStringLiteral("</PRE>"));
  } else {
    TConverter converter(out, o.linkSchemes);
    converter.Run(input);
  }
  head.Line(QStringLiteral("</BODY>"));
  head.Line(QStringLiteral("</HTML>"));
  return out;
}

void Convert(QIODevice &input, QIODevice &output, bool plain, bool linkSchemes, TColor background,
             TColor textColour, const QString &title) {
  THtmlPageOptions o;
  o.plain = plain;
  o.linkSchemes = linkSchemes;
  o.background = background;
  o.textColour = textColour;
  o.title = title;
  // The whole input is read before converting, and the page is written in one call.
  output.write(ConvertToHtml(input.readAll(), o));
}
