/*
 * Reads RTF bytes and inserts their text and formatting into a QTextDocument at a cursor. run()
 * pulls tokens and dispatches them to pushGroup/popGroup, controlWord, controlSymbol and the byte
 * handlers. A stack of Group entries holds the character, paragraph and destination state, each
 * child starting as a copy of its parent so that closing a group restores the outer state. Bytes
 * are routed by destination into the body, the font, colour and style tables, list definitions,
 * field instructions or pictures. Body text collects in a run buffer that becomes one insertText
 * call when the formatting changes; paragraphs open lazily, and their block format is applied when
 * they end. finish() closes what the input left open and stores document-wide values only when the
 * document was empty.
 */
#include "editor/rtf/RtfReadEngine.h"

#include <QTextBlock>
#include <QTextDocument>

namespace {

// Groups nested deeper than this share the formatting state of the deepest
// kept group; real documents never come close.
constexpr size_t kMaxGroupDepth = 10000;
// The progress callback fires at most once per 64 KiB of input consumed.
constexpr qsizetype kProgressStep = 64 * 1024;

// Returns the UTF-16 unit a symbol keyword stands for, or 0 for any other keyword; controlWord's
// default branch relies on that 0 to ignore the rest.
char16_t SymbolChar(RtfKw kw) {
  switch (kw) {
  case RtfKw::K_emdash: return 0x2014;
  case RtfKw::K_endash: return 0x2013;
  case RtfKw::K_bullet: return 0x2022;
  case RtfKw::K_lquote: return 0x2018;
  case RtfKw::K_rquote: return 0x2019;
  case RtfKw::K_ldblquote: return 0x201C;
  case RtfKw::K_rdblquote: return 0x201D;
  case RtfKw::K_emspace: return 0x2003;
  case RtfKw::K_enspace: return 0x2002;
  case RtfKw::K_qmspace: return 0x2005;
  case RtfKw::K_zwj: return 0x200D;
  case RtfKw::K_zwnj: return 0x200C;
  case RtfKw::K_ltrmark: return 0x200E;
  case RtfKw::K_rtlmark: return 0x200F;
  default: return 0;
  }
}

// Any keyword outside the underline family gives None; controlWord calls this only when the
// keyword is switched on.
RtfUnderline UnderlineOf(RtfKw kw) {
  switch (kw) {
  case RtfKw::K_ul: return RtfUnderline::Single;
  case RtfKw::K_ulw: return RtfUnderline::Words;
  case RtfKw::K_uldb: return RtfUnderline::Double;
  case RtfKw::K_uld: return RtfUnderline::Dotted;
  case RtfKw::K_uldash: return RtfUnderline::Dash;
  case RtfKw::K_uldashd: return RtfUnderline::DashDot;
  case RtfKw::K_uldashdd: return RtfUnderline::DashDotDot;
  case RtfKw::K_ulth: return RtfUnderline::Thick;
  case RtfKw::K_ulwave: return RtfUnderline::Wave;
  case RtfKw::K_ulhwave: return RtfUnderline::HairWave;
  case RtfKw::K_ulldash: return RtfUnderline::LongDash;
  case RtfKw::K_ulthd: return RtfUnderline::ThickDotted;
  case RtfKw::K_ulthdash: return RtfUnderline::ThickDash;
  case RtfKw::K_ulthdashd: return RtfUnderline::ThickDashDot;
  case RtfKw::K_ulthdashdd: return RtfUnderline::ThickDashDotDot;
  case RtfKw::K_ulthldash: return RtfUnderline::ThickLongDash;
  case RtfKw::K_ululdbwave: return RtfUnderline::DoubleWave;
  default: return RtfUnderline::None;
  }
}

// Characters that would change the document's structure if inserted as text
// (block and frame separators) become line breaks or replacement characters.
void SanitizeRun(QString &text) {
  // Compacts in place: out trails i, and dropped characters are simply not copied. Example:
  // "a\x01b\rc" keeps a, drops 0x01, keeps b, turns \r into U+2028, keeps c, so out ends at 4.
  qsizetype out = 0;
  QChar *d = text.data();
  for (qsizetype i = 0, n = text.size(); i < n; ++i) {
    char16_t c = d[i].unicode();
    // Control characters: newline, carriage return and vertical tab become a line separator, tab
    // stays, and every other one is dropped.
    if (c < 0x20 || c == 0x7F) {
      if (c == '\n' || c == '\r' || c == 0x0B)
        c = 0x2028;
      else if (c != '\t')
        continue;
    } else if (c == 0x2029) {
      // A paragraph separator would split the block QTextCursor::insertText writes into.
      c = 0x2028;
    } else if (c == 0xFDD0 || c == 0xFDD1) {
      // U+FDD0 and U+FDD1 are the characters QTextDocument uses to mark where frames begin and
      // end.
      c = 0xFFFD;
    }
    d[out++] = QChar(c);
  }
  // Drops the tail left after the kept characters were moved forward.
  text.truncate(out);
}

// Table edges far beyond any page (about 700 inches) are held there, so that
// the column arithmetic cannot overflow.
int ClampTwips(int twips) { return qBound(-(1 << 20), twips, 1 << 20); }

} // namespace

// The tokenizer walks the same bytes; the target document is the one the cursor edits.
RtfReadEngine::RtfReadEngine(const QByteArray &rtf, QTextCursor &cursor, const RtfReadOptions &options)
    : m_rtf(rtf), m_cursor(cursor), m_options(options), m_tok(rtf), m_doc(cursor.document()) {}

void RtfReadEngine::run() {
  // One edit block turns the whole insertion into a single undo step.
  m_cursor.beginEditBlock();
  if (m_cursor.hasSelection())
    m_cursor.removeSelectedText();
  // Only an empty document receives the document-wide properties and style sheet in finish().
  m_fresh = m_doc->isEmpty();
  // With the cursor inside a block, the first paragraph read joins that block, and
  // applyBlockFormat leaves its format alone.
  m_mergeFirst = !m_fresh && !m_cursor.atBlockStart();
  // With text after the cursor, the last paragraph read joins that text; finish() uses the saved
  // formats below for it.
  m_mergeLast = !m_fresh && !m_cursor.atBlockEnd();
  m_targetBlockFormat = m_cursor.blockFormat();
  m_targetCharFormat = m_cursor.charFormat();
  m_groups.reserve(64);

  const qsizetype total = m_rtf.size();
  m_nextProgress = kProgressStep;
  // Reading stops at the tokenizer's end or when popGroup sees the root group close, so bytes
  // after the final brace are ignored.
  while (!m_done) {
    const RtfTokenizer::Token t = m_tok.next();
    if (t.type == RtfTokenizer::Type::End)
      break;
    switch (t.type) {
    // GroupStart passes the offset of its brace; GroupEnd passes the position after its brace,
    // which pictures and objects use as their end offset.
    case RtfTokenizer::Type::GroupStart: pushGroup(t.offset); break;
    case RtfTokenizer::Type::GroupEnd: popGroup(m_tok.position()); break;
    case RtfTokenizer::Type::ControlWord: controlWord(t); break;
    case RtfTokenizer::Type::ControlSymbol: controlSymbol(t.symbol); break;
    case RtfTokenizer::Type::HexByte: hexByte(t.byte); break;
    case RtfTokenizer::Type::Text: textBytes(t.word); break;
    case RtfTokenizer::Type::Binary: binary(t.word); break;
    case RtfTokenizer::Type::End: break;
    }
    // Remembered so that \* counts only right after "{" and an unknown keyword can tell that \*
    // came just before it.
    m_lastType = t.type;
    // Example: the first report comes once the position reaches 65536; the next threshold is that
    // position plus 65536.
    if (m_options.onProgress && m_tok.position() >= m_nextProgress) {
      m_options.onProgress(m_tok.position(), total);
      m_nextProgress = m_tok.position() + kProgressStep;
    }
  }
  // finish() runs inside the edit block so its insertions belong to the same undo step.
  finish();
  m_cursor.endEditBlock();
  // A final total/total report is always given, even for input shorter than one step.
  if (m_options.onProgress)
    m_options.onProgress(total, total);
}

// ---------------------------------------------------------------- groups

void RtfReadEngine::pushGroup(qsizetype offset) {
  m_skipChars = 0;
  m_star = false;
  // The first group becomes the root with default state; it is never popped.
  if (m_groups.empty()) {
    Group root;
    root.start = offset;
    m_groups.push_back(root);
    return;
  }
  Group &parent = m_groups.back();
  if (parent.textTarget == RtfKw::K_upr) {
    // \upr holds an ANSI text and then its Unicode twin in \ud: read the twin only.
    parent.textTarget = RtfKw::K_ud;
    m_tok.skipGroup();
    return;
  }
  // Beyond the depth cap only a counter grows; popGroup decrements it first, so braces stay
  // balanced while text keeps the formatting of the deepest kept group.
  if (m_groups.size() >= kMaxGroupDepth) {
    ++m_overflowDepth;
    return;
  }
  // The child inherits everything by copy; ownsDest is cleared so that only the group that named a
  // destination finalises it.
  Group g = parent;
  g.start = offset;
  g.ownsDest = false;
  g.textTarget = RtfKw::Unknown;
  // Each direct child of the style sheet is one style entry: its name buffer, based-on, next and
  // additive values are reset, and its properties start from defaults with the default font.
  if (parent.dest == Dest::StyleSheet && parent.styleDepth == 0) {
    g.styleDepth = 1;
    m_collect.clear();
    m_styleBasedOn = m_styleNext = -1;
    m_styleAdditive = false;
    g.chars = RtfCharProps();
    g.chars.font = m_defaultFont;
    g.para = RtfParaProps();
  } else if (parent.styleDepth > 0) {
    // Groups deeper inside a style entry neither collect its name nor end it.
    g.styleDepth = 2;
  }
  m_groups.push_back(std::move(g));
}

void RtfReadEngine::popGroup(qsizetype endOffset) {
  m_skipChars = 0;
  m_star = false;
  // Groups past the depth cap were never pushed, so their closing brace pops nothing.
  if (m_overflowDepth > 0) {
    --m_overflowDepth;
    return;
  }
  if (m_groups.empty())
    return; // a "}" without its "{"
  // Closing the root ends reading; the root stays on the stack for finish().
  if (m_groups.size() == 1) {
    m_done = true; // the document's own group is closed
    return;
  }
  // Dropping the child restores the parent's state, since the child only ever held a copy.
  Group popped = std::move(m_groups.back());
  m_groups.pop_back();
  Group &parent = m_groups.back();
  // Records where the outermost \shppict group closes.
  if (popped.shapePicture && !parent.shapePicture)
    m_shapePictureEnd = endOffset;

  // Children inherit dest, so most cases act only when the popped group owned the destination; the
  // font table case also ends a last entry written without its ";".
  switch (popped.dest) {
  case Dest::FontTable:
    if (m_fontEntry >= 0 && !m_fontNameBytes.isEmpty())
      endFontEntry();
    // Cached character formats were built from the old font and colour tables, so they are
    // discarded.
    if (popped.ownsDest)
      m_formatCache.clear();
    break;
  case Dest::ColorTable:
    if (popped.ownsDest)
      m_formatCache.clear();
    break;
  case Dest::StyleSheet:
    // A style entry ends with its own level-one group, whatever destination it held.
    if (popped.styleDepth == 1)
      endStyle(popped);
    break;
  case Dest::LevelText:
    // Collected level text belongs to the last level of the last list definition.
    if (popped.ownsDest && !m_listDefs.empty() && !m_listDefs.back().levels.isEmpty())
      parseLevelText(m_collect, m_listDefs.back().levels.last());
    break;
  case Dest::LegacyList:
    // The numbering read inside \pn is copied up, or it would be lost with the popped group.
    if (popped.ownsDest)
      parent.para.legacy = popped.para.legacy;
    break;
  case Dest::LegacyListText:
    if (popped.ownsDest) {
      // textTarget, set by \pntxta or \pntxtb, picks which side of the number the collected text
      // goes.
      if (popped.textTarget == RtfKw::K_pntxta)
        parent.para.legacy.textAfter = m_collect;
      else
        parent.para.legacy.textBefore = m_collect;
    }
    break;
  case Dest::Pict:
    // Pictures and objects are finished with the offset just past their closing brace.
    if (popped.ownsDest)
      endPicture(popped, endOffset);
    break;
  case Dest::Object:
    if (popped.ownsDest)
      endObject(popped, endOffset);
    break;
  default: break;
  }
}

// Drops the group whose keyword was just read: the tokenizer skips its content, then the Group or
// overflow count pushed for it is removed; if only the root remains, reading ends.
void RtfReadEngine::skipCurrentGroup() {
  m_tok.skipGroup();
  m_skipChars = 0;
  if (m_overflowDepth > 0)
    --m_overflowDepth;
  else if (m_groups.size() > 1)
    m_groups.pop_back();
  else
    m_done = true;
}

// Marks the current group as owner, so popGroup finalises the destination when this group closes;
// m_collect is a shared buffer reused by each destination.
void RtfReadEngine::beginDestination(Dest d) {
  Group &g = m_groups.back();
  g.dest = d;
  g.ownsDest = true;
  m_collect.clear();
}

bool RtfReadEngine::bodyLike() const { return !m_groups.empty() && m_groups.back().dest == Dest::Body; }

bool RtfReadEngine::consumeSkip() {
  if (m_skipChars <= 0)
    return false;
  --m_skipChars;
  return true;
}

// Each keyword name is reported once per reader, however often it appears.
void RtfReadEngine::reportUnsupported(std::string_view word) {
  const QString name = QString::fromLatin1(word.data(), qsizetype(word.size()));
  if (m_reported.contains(name))
    return;
  m_reported.insert(name);
  if (m_options.onUnsupportedKeyword)
    m_options.onUnsupportedKeyword(name);
}

// ---------------------------------------------------------------- tokens

void RtfReadEngine::controlSymbol(char c) {
  if (consumeSkip())
    return;
  if (m_groups.empty())
    return;
  switch (c) {
  // \* counts only right after "{"; returning here keeps the flag for the next token instead of
  // clearing it below.
  case '*': m_star = m_lastType == RtfTokenizer::Type::GroupStart; return;
  case '\\':
  case '{':
  // Escaped braces and backslashes are literal bytes, decoded together with the surrounding run.
  case '}': appendBytes(std::string_view(&c, 1)); break;
  // \~, \- and \_ become no-break space, soft hyphen and non-breaking hyphen.
  case '~': appendChar(0x00A0); break;
  case '-': appendChar(0x00AD); break;
  case '_': appendChar(0x2011); break;
  case '\t': appendChar('\t'); break;
  // A backslash before a newline ends the paragraph like \par, but only in the body.
  case '\n':
    if (bodyLike())
      endParagraph();
    break;
  default: break; // \: \| and stray \' carry nothing we keep
  }
  m_star = false;
}

void RtfReadEngine::textBytes(std::string_view bytes) {
  m_star = false;
  // One text token can hold many bytes; only the first m_skipChars of them are fallback. Example:
  // 2 pending and "abcd" leaves "cd".
  if (m_skipChars > 0) {
    const size_t n = qMin(size_t(m_skipChars), bytes.size());
    m_skipChars -= int(n);
    bytes.remove_prefix(n);
  }
  if (!bytes.empty() && !m_groups.empty())
    appendBytes(bytes);
}

// \'hh yields one raw byte, decoded later with the run's code page.
void RtfReadEngine::hexByte(unsigned char b) {
  m_star = false;
  if (consumeSkip() || m_groups.empty())
    return;
  const char c = char(b);
  appendBytes(std::string_view(&c, 1));
}

// \bin data is kept only inside a picture; elsewhere it is dropped.
void RtfReadEngine::binary(std::string_view bytes) {
  m_star = false;
  if (consumeSkip() || m_groups.empty())
    return;
  if (m_groups.back().dest == Dest::Pict)
    m_pict.data.append(bytes.data(), qsizetype(bytes.size()));
}

void RtfReadEngine::controlWord(const RtfTokenizer::Token &t) {
  // The \* flag is read before being cleared, since it applies only to this keyword.
  const bool star = m_star;
  m_star = false;
  if (consumeSkip() || m_groups.empty())
    return;
  const RtfKw kw = RtfKeyword(t.word);
  // An unknown keyword right after \* marks the whole group as ignorable, so it is skipped; any
  // other unknown keyword is ignored.
  if (kw == RtfKw::Unknown) {
    if (star && m_lastType == RtfTokenizer::Type::ControlSymbol && m_groups.size() > 1)
      skipCurrentGroup();
    return;
  }
  // Unsupported destinations are reported and skipped whole, except in the root group.
  if (RtfIsUnsupportedDestination(kw)) {
    reportUnsupported(t.word);
    if (m_groups.size() > 1)
      skipCurrentGroup();
    return;
  }

  // These references edit the current group, so changes last until it closes.
  Group &g = m_groups.back();
  RtfCharProps &ch = g.chars;
  RtfParaProps &pa = g.para;
  const int p = t.param;
  // A toggle with no parameter or a nonzero one is on; \b0 turns bold off.
  const bool on = !t.hasParam || p != 0;
  const Dest dest = g.dest;

  switch (kw) {
  // document
  case RtfKw::K_ansi: m_ansiCodePage = 1252; break;
  case RtfKw::K_mac: m_ansiCodePage = 10000; break;
  case RtfKw::K_pc: m_ansiCodePage = 437; break;
  case RtfKw::K_pca: m_ansiCodePage = 850; break;
  // A missing or non-positive code page falls back to 1252.
  case RtfKw::K_ansicpg: m_ansiCodePage = p > 0 ? p : 1252; break;
  // Groups already open that have no font yet (-1) take the default font too.
  case RtfKw::K_deff:
    m_defaultFont = p;
    for (Group &each : m_groups)
      if (each.chars.font < 0)
        each.chars.font = p;
    break;
  case RtfKw::K_deflang: m_defaultLanguage = p; break;
  case RtfKw::K_deftab:
    // A zero or negative default tab is ignored, keeping 720.
    if (p > 0)
      m_defaultTab = p;
    break;
  case RtfKw::K_uc: g.unicodeSkip = qBound(0, p, 64); break;
  case RtfKw::K_u:
    appendUnicode(p);
    m_skipChars = g.unicodeSkip;
    break;
  // Marks the group so pushGroup skips its first nested group.
  case RtfKw::K_upr: g.textTarget = RtfKw::K_upr; break;
  case RtfKw::K_ud: break;

  // destinations
  case RtfKw::K_fonttbl: beginDestination(Dest::FontTable); break;
  // A colour table replaces earlier colours; -1 means a component was not given.
  case RtfKw::K_colortbl:
    beginDestination(Dest::ColorTable);
    m_colors.colors.clear();
    m_red = m_green = m_blue = -1;
    break;
  case RtfKw::K_stylesheet: beginDestination(Dest::StyleSheet); break;
  case RtfKw::K_listtable: beginDestination(Dest::ListTable); break;
  case RtfKw::K_listoverridetable: beginDestination(Dest::ListOverrideTable); break;
  // These destinations carry nothing this reader keeps, so their groups are skipped whole.
  case RtfKw::K_info:
  case RtfKw::K_pntext:
  case RtfKw::K_listtext:
  case RtfKw::K_nonesttables:
  case RtfKw::K_objdata:
  case RtfKw::K_levelnumbers:
  case RtfKw::K_listname:
  case RtfKw::K_xe:
  case RtfKw::K_tc:
  case RtfKw::K_tcn:
  case RtfKw::K_txe:
  case RtfKw::K_rxe:
  case RtfKw::K_revtbl:
  case RtfKw::K_filetbl:
  case RtfKw::K_pgptbl:
    if (m_groups.size() > 1)
      skipCurrentGroup();
    break;
  case RtfKw::K_pict:
    // Pictures are read only in the body or an object result; elsewhere their group is skipped.
    if (dest == Dest::Body || dest == Dest::ObjectResult) {
      beginDestination(Dest::Pict);
      m_pict = Picture();
    } else if (m_groups.size() > 1) {
      skipCurrentGroup();
    }
    break;
  case RtfKw::K_object:
    // Only one object is read at a time; objects elsewhere or nested are skipped.
    if (dest == Dest::Body && !m_inObject) {
      beginDestination(Dest::Object);
      m_inObject = true;
      m_objectHasPicture = false;
      m_objectImage = QImage();
    } else if (m_groups.size() > 1) {
      skipCurrentGroup();
    }
    break;
  case RtfKw::K_result:
    // The object result is where its picture and fields are read.
    if (dest == Dest::Object)
      beginDestination(Dest::ObjectResult);
    break;
  case RtfKw::K_field:
    // A new field records the field whose result it stands in (ch.field) as outer, so charFormat
    // can find an enclosing link; g.field indexes m_fields, which only grows.
    if (dest == Dest::Body || dest == Dest::ObjectResult) {
      Field f;
      f.outer = ch.field;
      m_fields.push_back(f);
      g.field = int(m_fields.size()) - 1;
    } else if (dest == Dest::FieldInst && g.field >= 0) {
      // A field inside an instruction (an argument computed by a field):
      // its result becomes part of that instruction.
      Field f;
      // A field inside an instruction computes an argument; its result text is appended to that
      // instruction.
      f.instructionOf = g.field;
      m_fields.push_back(f);
      g.field = int(m_fields.size()) - 1;
    }
    break;
  case RtfKw::K_fldinst:
    // Instructions are read in the body, an object result or a nested field; otherwise the group
    // is skipped.
    if (g.field >= 0 && (dest == Dest::Body || dest == Dest::ObjectResult ||
                         (dest == Dest::FieldInst && m_fields[size_t(g.field)].instructionOf >= 0)))
      beginDestination(Dest::FieldInst);
    else if (m_groups.size() > 1)
      skipCurrentGroup();
    break;
  case RtfKw::K_fldrslt:
    if (g.field >= 0 && (dest == Dest::Body || dest == Dest::ObjectResult)) {
      // The collected instruction is parsed, and result runs carry the field index so charFormat
      // turns them into links or field runs.
      parseField(m_fields[size_t(g.field)]);
      ch.field = g.field;
    } else if (g.field >= 0 && dest == Dest::FieldInst && m_fields[size_t(g.field)].instructionOf >= 0) {
      // For a nested field the result goes back to the outer field, whose instruction then
      // receives the result text.
      g.field = m_fields[size_t(g.field)].instructionOf;
    } else if (m_groups.size() > 1) {
      skipCurrentGroup();
    }
    break;
  case RtfKw::K_pn:
    // \pn starts a fresh legacy numbering in this group; popGroup copies it to the parent.
    beginDestination(Dest::LegacyList);
    pa.legacy = RtfLegacyList();
    pa.legacy.kind = 2;
    break;
  case RtfKw::K_pntxta:
  case RtfKw::K_pntxtb:
    // \pntxta and \pntxtb count only inside \pn.
    if (dest == Dest::LegacyList) {
      beginDestination(Dest::LegacyListText);
      g.textTarget = kw;
    } else if (m_groups.size() > 1) {
      skipCurrentGroup();
    }
    break;
  case RtfKw::K_shppict: // its picture is read as it stands
    // The picture inside \shppict is read like any other; the flag lets popGroup record its end.
    g.shapePicture = true;
    m_shapePictureAt = -1;
    break;
  case RtfKw::K_nonshppict:
    if (m_groups.size() > 1)
      keepPictureFallback();
    break;
  case RtfKw::K_nesttableprops: g.nestProps = true; break; // its row definitions are read as they stand
  case RtfKw::K_leveltext:
    if (dest == Dest::ListTable)
      beginDestination(Dest::LevelText);
    break;
  case RtfKw::K_list:
    // Each \list adds a definition that later list keywords fill.
    if (dest == Dest::ListTable)
      m_listDefs.push_back(ListDef());
    break;
  case RtfKw::K_listlevel:
    // At most 9 levels per list are kept.
    if (dest == Dest::ListTable && !m_listDefs.empty() && m_listDefs.back().levels.size() < 9)
      m_listDefs.back().levels.append(ListLevelDef());
    break;
  // A new override forgets the previous override's list id.
  case RtfKw::K_listoverride: m_overrideListId = 0; break;
  case RtfKw::K_listid:
    if (dest == Dest::ListTable && !m_listDefs.empty())
      m_listDefs.back().id = p;
    else if (dest == Dest::ListOverrideTable)
      m_overrideListId = p;
    break;
  case RtfKw::K_levelnfc:
  case RtfKw::K_levelnfcn:
  case RtfKw::K_levelstartat:
    if (dest == Dest::ListTable && !m_listDefs.empty() && !m_listDefs.back().levels.isEmpty()) {
      ListLevelDef &level = m_listDefs.back().levels.last();
      if (kw == RtfKw::K_levelstartat) {
        level.start = p;
      } else {
        // Level number formats: 1 and 2 upper and lower Roman, 3 and 4 upper and lower letters, 23
        // a bullet, 255 no number, and every other value, 0 included, decimal.
        switch (p) {
        case 1: level.style = QTextListFormat::ListUpperRoman; break;
        case 2: level.style = QTextListFormat::ListLowerRoman; break;
        case 3: level.style = QTextListFormat::ListUpperAlpha; break;
        case 4: level.style = QTextListFormat::ListLowerAlpha; break;
        case 23: level.style = QTextListFormat::ListDisc; break;
        case 255: level.style = QTextListFormat::ListStyleUndefined; break;
        default: level.style = QTextListFormat::ListDecimal; break;
        }
      }
    }
    break;

  // older list model
  case RtfKw::K_pnlvlblt:
    // Legacy kinds: 1 a bullet with disc style, 2 a numbered body level, 0 a continuation.
    pa.legacy.kind = 1;
    pa.legacy.style = QTextListFormat::ListDisc;
    break;
  case RtfKw::K_pnlvlbody: pa.legacy.kind = 2; break;
  case RtfKw::K_pnlvlcont: pa.legacy.kind = 0; break;
  case RtfKw::K_pnlvl:
    pa.legacy.kind = 2;
    // \pnlvl counts from 1; \pnlvl3 gives level 2, and 0 or 12 are held to 0 and 8.
    pa.legacy.level = qBound(0, p - 1, 8);
    break;
  case RtfKw::K_pndec: pa.legacy.style = QTextListFormat::ListDecimal; break;
  case RtfKw::K_pnucltr: pa.legacy.style = QTextListFormat::ListUpperAlpha; break;
  case RtfKw::K_pnlcltr: pa.legacy.style = QTextListFormat::ListLowerAlpha; break;
  case RtfKw::K_pnucrm: pa.legacy.style = QTextListFormat::ListUpperRoman; break;
  case RtfKw::K_pnlcrm: pa.legacy.style = QTextListFormat::ListLowerRoman; break;
  case RtfKw::K_pnstart: pa.legacy.start = p; break;

  // character formatting
  case RtfKw::K_plain: {
    // \plain keeps the field so text inside a link's result stays in the link; the font returns to
    // the default, not to none.
    const int field = ch.field;
    ch = RtfCharProps();
    ch.font = m_defaultFont;
    ch.field = field;
    break;
  }
  case RtfKw::K_b: ch.bold = on; break;
  case RtfKw::K_i: ch.italic = on; break;
  case RtfKw::K_ulnone: ch.underline = RtfUnderline::None; break;
  case RtfKw::K_ul:
  case RtfKw::K_ulw:
  case RtfKw::K_uldb:
  case RtfKw::K_uld:
  case RtfKw::K_uldash:
  case RtfKw::K_uldashd:
  case RtfKw::K_uldashdd:
  case RtfKw::K_ulth:
  case RtfKw::K_ulwave:
  case RtfKw::K_ulhwave:
  case RtfKw::K_ulldash:
  case RtfKw::K_ulthd:
  case RtfKw::K_ulthdash:
  case RtfKw::K_ulthdashd:
  case RtfKw::K_ulthdashdd:
  case RtfKw::K_ulthldash:
  case RtfKw::K_ululdbwave: ch.underline = on ? UnderlineOf(kw) : RtfUnderline::None; break;
  case RtfKw::K_strike:
  case RtfKw::K_striked: ch.strike = on; break;
  // Subscript and superscript share one value, so \sub0 also clears an earlier \super.
  case RtfKw::K_sub: ch.verticalAlign = on ? 1 : 0; break;
  case RtfKw::K_super: ch.verticalAlign = on ? 2 : 0; break;
  case RtfKw::K_nosupersub:
    ch.verticalAlign = 0;
    ch.offsetHalfPoints = 0;
    break;
  case RtfKw::K_up: ch.offsetHalfPoints = t.hasParam ? p : 6; break;
  case RtfKw::K_dn: ch.offsetHalfPoints = -(t.hasParam ? p : 6); break;
  case RtfKw::K_v: ch.hidden = on; break;
  case RtfKw::K_protect: ch.protect = on; break;
  case RtfKw::K_f:
    // In the font table \f starts an entry, closing the previous one if its name was written
    // without ";".
    if (dest == Dest::FontTable) {
      if (m_fontEntry >= 0 && !m_fontNameBytes.isEmpty())
        endFontEntry();
      m_fontEntry = p;
      m_fontEntryCharset = -1;
      m_fontEntryCodePage = 0;
      m_fontNameBytes.clear();
    } else {
      ch.font = p;
    }
    break;
  // A missing or non-positive size gives 24 half-points (12 pt); sizes are capped at 3276, so
  // \fs7000 becomes 3276.
  case RtfKw::K_fs: ch.halfPoints = t.hasParam && p > 0 ? qMin(p, 3276) : 24; break;
  case RtfKw::K_cf: ch.foreground = p; break;
  case RtfKw::K_cb: ch.background = p; break;
  case RtfKw::K_highlight: ch.highlight = p; break;
  case RtfKw::K_chcbpat: ch.shading = p; break;
  case RtfKw::K_caps: ch.caps = on; break;
  case RtfKw::K_scaps: ch.smallCaps = on; break;
  case RtfKw::K_shad: ch.shadow = on; break;
  case RtfKw::K_outl: ch.outline = on; break;
  // Multiplied by 5 into twips in 64 bits so large values cannot overflow before clamping; \expnd4
  // gives 20.
  case RtfKw::K_expnd: ch.expandTwips = int(qBound(-100000LL, qint64(p) * 5, 100000LL)); break;
  case RtfKw::K_expndtw: ch.expandTwips = qBound(-100000, p, 100000); break;
  case RtfKw::K_kerning: ch.kerningHalfPoints = p; break;
  case RtfKw::K_cs:
    // In the style sheet \cs marks the entry as a character style; in text the style's character
    // properties are laid over the current ones first.
    if (dest == Dest::StyleSheet) {
      ch.charStyle = p;
    } else {
      if (auto it = m_styles.constFind(p); it != m_styles.constEnd() && it->isChar)
        RtfOverlayCharProps(ch, it->chars);
      ch.charStyle = p;
    }
    break;

  // paragraph formatting
  case RtfKw::K_pard: {
    // Resetting paragraph properties keeps the legacy numbering only inside a \pn group.
    const RtfLegacyList keep = dest == Dest::LegacyList ? pa.legacy : RtfLegacyList();
    pa = RtfParaProps();
    pa.legacy = keep;
    break;
  }
  case RtfKw::K_par:
    if (dest == Dest::Body)
      endParagraph();
    break;
  case RtfKw::K_sect:
    // A section break ends the paragraph it stands in; unless the next
    // section says it runs on (\sbknone, \sbkcol), its text starts a new page.
    if (dest == Dest::Body) {
      // A section break ends only a paragraph that already holds something; the flag gives the
      // next paragraph a page break in beginParagraph.
      if (m_paraOpen && (m_paraHasContent || !m_runText.isEmpty() || !m_runBytes.isEmpty()))
        endParagraph();
      m_sectionBreak = true;
    }
    break;
  case RtfKw::K_sbknone:
  // \sbknone or \sbkcol after \sect cancel its page break.
  case RtfKw::K_sbkcol: m_sectionBreak = false; break;
  case RtfKw::K_page:
    if (dest == Dest::Body) {
      // A paragraph with content ends and the next one starts the page; an open empty one starts
      // the page itself; with none open, the next one does.
      if (m_paraOpen && (m_paraHasContent || !m_runText.isEmpty() || !m_runBytes.isEmpty())) {
        endParagraph();
        m_nextPageBreak = true;
      } else if (m_paraOpen) {
        m_blockPageBreak = true;
      } else {
        m_nextPageBreak = true;
      }
    }
    break;
  case RtfKw::K_line:
    if (dest == Dest::Body)
      appendChar(0x2028);
    break;
  // appendChar ignores \tab in destinations it does not handle.
  case RtfKw::K_tab: appendChar('\t'); break;
  // Alignment codes: 0 left, 1 right, 2 centre, 3 justified.
  case RtfKw::K_ql: pa.alignment = 0; break;
  case RtfKw::K_qr: pa.alignment = 1; break;
  case RtfKw::K_qc: pa.alignment = 2; break;
  case RtfKw::K_qj: pa.alignment = 3; break;
  case RtfKw::K_li:
    // Inside the list table \li and \fi belong to list levels and do not change the paragraph.
    if (dest != Dest::ListTable)
      pa.leftTwips = p;
    break;
  case RtfKw::K_ri: pa.rightTwips = p; break;
  case RtfKw::K_fi:
    if (dest != Dest::ListTable)
      pa.firstTwips = p;
    break;
  case RtfKw::K_sb: pa.beforeTwips = p; break;
  case RtfKw::K_sa: pa.afterTwips = p; break;
  case RtfKw::K_sl: pa.lineSpacing = p; break;
  case RtfKw::K_slmult: pa.lineMultiple = on; break;
  // Tab kind and leader accumulate in nextTab until \tx gives its position.
  case RtfKw::K_tqr: pa.nextTab.kind = QTextOption::RightTab; break;
  case RtfKw::K_tqc: pa.nextTab.kind = QTextOption::CenterTab; break;
  case RtfKw::K_tqdec: pa.nextTab.kind = QTextOption::DelimiterTab; break;
  case RtfKw::K_tldot: pa.nextTab.leader = RtfTabLeader::Dots; break;
  case RtfKw::K_tlhyph: pa.nextTab.leader = RtfTabLeader::Hyphens; break;
  case RtfKw::K_tlul: pa.nextTab.leader = RtfTabLeader::Underline; break;
  case RtfKw::K_tlth: pa.nextTab.leader = RtfTabLeader::Thick; break;
  case RtfKw::K_tleq: pa.nextTab.leader = RtfTabLeader::Equals; break;
  case RtfKw::K_tlmdot: pa.nextTab.leader = RtfTabLeader::MiddleDots; break;
  case RtfKw::K_tx:
    // The position completes the tab stop; at most 64 are kept, and the next stop starts from
    // defaults.
    pa.nextTab.twips = p;
    if (pa.tabs.size() < 64)
      pa.tabs.append(pa.nextTab);
    pa.nextTab = RtfTabStop();
    break;
  case RtfKw::K_s:
    // In the style sheet \s numbers the entry; in text the style's paragraph properties replace
    // the current ones while table and list membership stay.
    if (dest == Dest::StyleSheet) {
      pa.style = p;
    } else {
      if (auto it = m_styles.constFind(p); it != m_styles.constEnd() && !it->isChar) {
        RtfParaProps styled = it->para;
        styled.inTable = pa.inTable;
        styled.tableLevel = pa.tableLevel;
        styled.listOverride = pa.listOverride;
        styled.listLevel = pa.listLevel;
        styled.legacy = pa.legacy;
        pa = styled;
        RtfOverlayCharProps(ch, it->chars);
      }
      pa.style = p;
    }
    break;
  case RtfKw::K_sbasedon:
    // A parameter of 222 means no base style, so m_styleBasedOn keeps -1.
    if (dest == Dest::StyleSheet && p != 222) // 222: based on no style
      m_styleBasedOn = p;
    break;
  case RtfKw::K_snext:
    if (dest == Dest::StyleSheet)
      m_styleNext = p;
    break;
  case RtfKw::K_additive:
    if (dest == Dest::StyleSheet)
      m_styleAdditive = true;
    break;
  case RtfKw::K_intbl: pa.inTable = on; break;
  case RtfKw::K_itap:
    // \itap0 means outside any table; deeper nesting is held to 32.
    pa.tableLevel = qBound(0, p, 32);
    if (p == 0)
      pa.inTable = false;
    break;
  case RtfKw::K_ls:
    // In the override table \ls maps the override number to the list id read before it; in text it
    // selects the paragraph's override.
    if (dest == Dest::ListOverrideTable)
      m_overrides.insert(p, m_overrideListId);
    else
      pa.listOverride = p;
    break;
  // Levels are held to 0..8, matching the nine levels kept per list.
  case RtfKw::K_ilvl: pa.listLevel = qBound(0, p, 8); break;
  case RtfKw::K_pagebb: pa.pageBreakBefore = on; break;
  case RtfKw::K_rtlpar: pa.rightToLeft = true; break;
  case RtfKw::K_ltrpar: pa.rightToLeft = false; break;

  // tables
  case RtfKw::K_trowd:
    // A row definition starts fresh; a \nesttableprops group marks it as a nested row.
    m_row = RowDef();
    m_rowIsNested = g.nestProps;
    m_borderTarget = BorderTarget::None;
    break;
  case RtfKw::K_cellx:
    // \cellx closes the pending cell at its right edge; at most 256 cells are kept, and border
    // keywords stop applying to it.
    m_row.pending.right = ClampTwips(p);
    if (m_row.cells.size() < 256)
      m_row.cells.append(m_row.pending);
    m_row.pending = CellDef();
    m_borderTarget = BorderTarget::None;
    break;
  case RtfKw::K_cell:
    // Cell and row ends count only in the body.
    if (dest == Dest::Body)
      endCell(false);
    break;
  case RtfKw::K_nestcell:
    if (dest == Dest::Body)
      endCell(true);
    break;
  case RtfKw::K_row:
    if (dest == Dest::Body)
      endRow(false);
    break;
  case RtfKw::K_nestrow:
    if (dest == Dest::Body)
      endRow(true);
    break;
  // A negative gap is held at 0.
  case RtfKw::K_trgaph: m_row.gap = qMax(0, p); break;
  case RtfKw::K_trleft: m_row.left = ClampTwips(p); break;
  case RtfKw::K_trql: m_row.alignment = 0; break;
  case RtfKw::K_trqr: m_row.alignment = 1; break;
  case RtfKw::K_trqc: m_row.alignment = 2; break;
  case RtfKw::K_clcbpat: m_row.pending.shading = p; break;
  case RtfKw::K_clvmgf: m_row.pending.verticalMerge = 1; break;
  case RtfKw::K_clvmrg: m_row.pending.verticalMerge = 2; break;
  case RtfKw::K_clmgf: m_row.pending.horizontalMerge = 1; break;
  case RtfKw::K_clmrg: m_row.pending.horizontalMerge = 2; break;
  case RtfKw::K_clbrdrt:
  case RtfKw::K_clbrdrl:
  case RtfKw::K_clbrdrb:
  case RtfKw::K_clbrdrr:
    // The border index is the keyword's distance from \clbrdrt in RtfKw, picking which side the
    // following \brdr keywords set.
    m_borderTarget = BorderTarget::Cell;
    m_borderIndex = int(kw) - int(RtfKw::K_clbrdrt);
    break;
  case RtfKw::K_trbrdrt:
  case RtfKw::K_trbrdrl:
  case RtfKw::K_trbrdrb:
  case RtfKw::K_trbrdrr:
  case RtfKw::K_trbrdrh:
  case RtfKw::K_trbrdrv:
    m_borderTarget = BorderTarget::Row;
    m_borderIndex = int(kw) - int(RtfKw::K_trbrdrt);
    break;
  case RtfKw::K_brdrt:
  case RtfKw::K_brdrl:
  case RtfKw::K_brdrb:
  case RtfKw::K_brdrr:
  // Paragraph borders clear the target, so their \brdrw and \brdrcf change no cell or row border.
  case RtfKw::K_box: m_borderTarget = BorderTarget::None; break; // paragraph borders are not kept
  case RtfKw::K_brdrstyle:
    if (Border *b = borderTarget()) {
      // The kind comes from the keyword's word; a negative result is held at 0.
      b->kind = qMax(0, RtfBorderKindOf(t.word));
      b->styled = true;
    }
    break;
  case RtfKw::K_brdrw:
    if (Border *b = borderTarget())
      b->width = qBound(0, p, 1440);
    break;
  case RtfKw::K_brdrcf:
    if (Border *b = borderTarget())
      b->color = p;
    break;

  // pictures
  case RtfKw::K_pngblip: m_pict.kind = QStringLiteral("png"); break;
  case RtfKw::K_jpegblip: m_pict.kind = QStringLiteral("jpeg"); break;
  case RtfKw::K_wmetafile: m_pict.kind = QStringLiteral("wmf"); break;
  case RtfKw::K_emfblip: m_pict.kind = QStringLiteral("emf"); break;
  case RtfKw::K_macpict: m_pict.kind = QStringLiteral("pict"); break;
  case RtfKw::K_pmmetafile: m_pict.kind = QStringLiteral("pmf"); break;
  case RtfKw::K_dibitmap:
  case RtfKw::K_wbitmap: m_pict.kind = QStringLiteral("bitmap"); break;
  case RtfKw::K_picw: m_pict.picw = p; break;
  case RtfKw::K_pich: m_pict.pich = p; break;
  case RtfKw::K_picwgoal: m_pict.goalw = p; break;
  case RtfKw::K_pichgoal: m_pict.goalh = p; break;
  case RtfKw::K_picscalex: m_pict.scalex = p; break;
  case RtfKw::K_picscaley: m_pict.scaley = p; break;

  // colour and font tables
  case RtfKw::K_red: m_red = qBound(0, p, 255); break;
  case RtfKw::K_green: m_green = qBound(0, p, 255); break;
  case RtfKw::K_blue: m_blue = qBound(0, p, 255); break;
  // Charset and code page of the font entry being read; endFontEntry picks one.
  case RtfKw::K_fcharset: m_fontEntryCharset = p; break;
  case RtfKw::K_cpg: m_fontEntryCodePage = p; break;

  default:
    // Symbol keywords become characters; all other known keywords have no effect here.
    if (const char16_t c = SymbolChar(kw))
      appendChar(c);
    break;
  }
}

// ---------------------------------------------------------------- text

void RtfReadEngine::appendBytes(std::string_view bytes) {
  // Routes raw bytes by the current group's destination; encodings are applied per destination.
  Group &g = m_groups.back();
  switch (g.dest) {
  case Dest::Body:
    // Body bytes open a paragraph if needed and start a new run when the group's character
    // properties differ from the run's; they stay undecoded so multibyte characters split across
    // tokens decode together.
    if (!m_paraOpen)
      beginParagraph();
    if (!(g.chars == m_runProps)) {
      flushRun();
      m_runProps = g.chars;
    }
    m_runBytes.append(bytes.data(), qsizetype(bytes.size()));
    break;
  case Dest::FontTable:
    // A ";" ends a font entry; names are capped at 256 bytes.
    for (char c : bytes) {
      if (c == ';') {
        endFontEntry();
      } else if (m_fontNameBytes.size() < 256) {
        m_fontNameBytes.append(c);
      }
    }
    break;
  case Dest::ColorTable:
    // Only ";" matters here, since colour values come from \red, \green and \blue. An entry with
    // none gives an invalid QColor; "\red255;" gives (255, 0, 0).
    for (char c : bytes) {
      if (c != ';')
        continue;
      if (m_red < 0 && m_green < 0 && m_blue < 0)
        m_colors.colors.append(QColor());
      else
        m_colors.colors.append(QColor(qMax(m_red, 0), qMax(m_green, 0), qMax(m_blue, 0)));
      m_red = m_green = m_blue = -1;
    }
    break;
  case Dest::LevelText:
    // Level text is kept byte for byte as Latin-1, capped at 256.
    if (m_collect.size() < 256)
      m_collect += QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    break;
  case Dest::StyleSheet:
    // Style names are decoded with the entry font's code page, only at the entry's own level.
    if (g.styleDepth == 1 && m_collect.size() < 256)
      m_collect +=
          m_decoder.decode(codePageOf(g.chars.font), QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    break;
  case Dest::FieldInst:
    // Instructions are decoded with the group font's code page and stop growing at 65536
    // characters.
    if (g.field >= 0 && m_fields[size_t(g.field)].instruction.size() < 65536)
      m_fields[size_t(g.field)].instruction +=
          m_decoder.decode(codePageOf(g.chars.font), QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    break;
  case Dest::LegacyListText:
    if (m_collect.size() < 256)
      m_collect +=
          m_decoder.decode(codePageOf(g.chars.font), QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    break;
  case Dest::Pict: pictBytes(bytes); break;
  default: break;
  }
}

void RtfReadEngine::appendChar(char16_t c) {
  Group &g = m_groups.back();
  switch (g.dest) {
  // Pending bytes are decoded before the character is added, so text keeps its order.
  case Dest::Body:
    if (!m_paraOpen)
      beginParagraph();
    if (!(g.chars == m_runProps)) {
      flushRun();
      m_runProps = g.chars;
    }
    flushBytes();
    m_runText.append(QChar(c));
    break;
  case Dest::LevelText:
  case Dest::LegacyListText:
    if (m_collect.size() < 256)
      m_collect.append(QChar(c));
    break;
  case Dest::StyleSheet:
    if (g.styleDepth == 1 && m_collect.size() < 256)
      m_collect.append(QChar(c));
    break;
  case Dest::FieldInst:
    if (g.field >= 0)
      m_fields[size_t(g.field)].instruction.append(QChar(c));
    break;
  case Dest::FontTable:
    // A Unicode name: keep it as UTF-8 among the name's bytes.
    if (m_fontNameBytes.size() < 256)
      m_fontNameBytes.append(QString(QChar(c)).toUtf8());
    break;
  default: break;
  }
}

void RtfReadEngine::appendUnicode(int value) {
  if (value < 0)
    value += 65536;
  if (value < 0 || value > 0xFFFF)
    value = 0xFFFD;
  appendChar(char16_t(value));
}

void RtfReadEngine::flushBytes() {
  if (m_runBytes.isEmpty())
    return;
  // Bytes are decoded with the code page of the run's font and appended to the run's text.
  m_decoder.appendDecoded(codePageOf(m_runProps.font), m_runBytes, m_runText);
  m_runBytes.clear();
}

void RtfReadEngine::flushRun() {
  flushBytes();
  if (m_runText.isEmpty())
    return;
  // If sanitising leaves nothing, nothing is inserted and the paragraph still counts as empty.
  SanitizeRun(m_runText);
  if (!m_runText.isEmpty()) {
    m_cursor.insertText(m_runText, charFormat(m_runProps));
    m_paraHasContent = true;
  }
  m_runText.clear();
}

int RtfReadEngine::codePageOf(int font) const {
  // Font -1 means the default font; a font missing from the table uses the document's code page.
  auto it = m_fonts.constFind(font < 0 ? m_defaultFont : font);
  return it == m_fonts.constEnd() ? m_ansiCodePage : it->codePage;
}

QTextCharFormat RtfReadEngine::charFormat(const RtfCharProps &p) {
  // Formats are cached by character properties; the cache is cleared when the font or colour
  // tables change and when it passes 4096 entries.
  auto it = m_formatCache.constFind(p);
  if (it != m_formatCache.constEnd())
    return *it;
  QTextCharFormat f = RtfCharFormat(p, m_colors, [this](int font) -> const RtfFont * {
    auto found = m_fonts.constFind(font < 0 ? m_defaultFont : font);
    return found == m_fonts.constEnd() ? nullptr : &*found;
  });
  if (p.field >= 0 && size_t(p.field) < m_fields.size()) {
    // A field in a link's result (a page number, a quoted text) stays in the
    // link: a run can carry one field only, and the link is what users see.
    const Field *link = &m_fields[size_t(p.field)];
    // Walks outward through enclosing fields, at most 64 steps, to the first one with a link
    // target.
    for (int depth = 0; link->href.isEmpty() && link->outer >= 0 && depth < 64; ++depth)
      link = &m_fields[size_t(link->outer)];
    const Field &field = m_fields[size_t(p.field)];
    if (!link->href.isEmpty()) {
      f.setAnchor(true);
      f.setAnchorHref(link->href);
      if (!link->toolTip.isEmpty())
        f.setToolTip(link->toolTip);
    } else if (!field.instruction.trimmed().isEmpty()) {
      f.setProperty(RtfProp::FieldInstruction, field.instruction.trimmed());
    }
  }
  if (m_formatCache.size() > 4096)
    m_formatCache.clear();
  m_formatCache.insert(p, f);
  return f;
}

// ---------------------------------------------------------------- paragraphs

void RtfReadEngine::beginParagraph(int minTableDepth) {
  // Calling this again while a paragraph is open does nothing, so every text path can call it.
  if (m_paraOpen)
    return;
  const RtfParaProps &pa = m_groups.back().para;
  // Being in a table with no level counts as level 1; callers can demand a minimum depth.
  int depth = pa.inTable ? qMax(1, pa.tableLevel) : 0;
  syncTables(qMax(depth, minTableDepth));
  // The block separator of the previous paragraph is inserted only now, so a final \par adds no
  // empty block; its real format is set when this paragraph ends.
  if (m_pendingBreak) {
    m_cursor.insertBlock(QTextBlockFormat(), charFormat(m_groups.back().chars));
    m_pendingBreak = false;
  }
  m_paraOpen = true;
  m_paraHasContent = false;
  // A pending page or section break moves onto this paragraph.
  m_blockPageBreak = m_nextPageBreak || m_sectionBreak;
  m_nextPageBreak = m_sectionBreak = false;
}

void RtfReadEngine::endParagraph() {
  // Opening first means an empty \par still yields an empty paragraph.
  beginParagraph();
  flushRun();
  applyBlockFormat();
  m_paraOpen = false;
  m_pendingBreak = true;
}

void RtfReadEngine::applyBlockFormat() {
  // Only the very first paragraph can merge into the block the cursor stood in; that block keeps
  // its own format.
  const bool merged = m_firstParagraph && m_mergeFirst;
  m_firstParagraph = false;
  if (merged || m_groups.empty())
    return;
  const RtfParaProps &pa = m_groups.back().para;
  QTextBlockFormat f = RtfBlockFormat(pa);
  if (m_blockPageBreak)
    f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  m_cursor.setBlockFormat(f);
  attachToList(pa);
}

void RtfReadEngine::finish() {
  if (m_paraOpen) {
    // The input ended without \par: the open paragraph's text is flushed.
    flushRun();
    if (!m_mergeLast && !m_groups.empty())
      applyBlockFormat();
    else if (m_mergeLast && !m_firstParagraph)
      m_cursor.setBlockFormat(m_targetBlockFormat); // the text after the cursor keeps its paragraph's format
    m_firstParagraph = false;
  } else if (m_pendingBreak && !m_fresh) {
    m_cursor.insertBlock(m_targetBlockFormat, m_targetCharFormat);
  }
  // Tables the input never closed are complete now.
  for (auto level = m_tables.rbegin(); level != m_tables.rend(); ++level)
    completeTable(*level);
  if (m_fresh)
    applyDocumentInfo();
}

void RtfReadEngine::applyDocumentInfo() {
  m_doc->setProperty(RtfDocProp::AnsiCodePage, m_ansiCodePage);
  m_doc->setProperty(RtfDocProp::DefaultLanguage, m_defaultLanguage);
  m_doc->setProperty(RtfDocProp::DefaultTabTwips, m_defaultTab);
  applyStyleSheet();
  QTextOption option = m_doc->defaultTextOption();
  // Twips to pixels at 96 DPI: the default 720 becomes 48.0.
  option.setTabStopDistance(m_defaultTab / 15.0);
  m_doc->setDefaultTextOption(option);
  // The default font is set only for a named \deff font, always at 12 pt.
  if (auto it = m_fonts.constFind(m_defaultFont); it != m_fonts.constEnd() && !it->name.isEmpty()) {
    QFont font = m_doc->defaultFont();
    font.setFamilies(QStringList{it->name});
    font.setPointSizeF(12);
    m_doc->setDefaultFont(font);
    m_doc->setProperty(RtfDocProp::DefaultFont, it->name);
  }
}

// ---------------------------------------------------------------- tables of fonts and styles

void RtfReadEngine::endFontEntry() {
  // An entry with no number is discarded; a repeated number replaces the earlier entry.
  if (m_fontEntry >= 0) {
    RtfFont font;
    // \cpg wins over \fcharset; without either, the charset mapping decides from the document code
    // page.
    font.codePage = m_fontEntryCodePage > 0 ? m_fontEntryCodePage
                                            : RtfCharsetToCodePage(m_fontEntryCharset, m_ansiCodePage);
    font.name = m_decoder.decode(font.codePage, m_fontNameBytes).trimmed();
    m_fonts.insert(m_fontEntry, font);
  }
  m_fontEntry = -1;
  m_fontNameBytes.clear();
}

void RtfReadEngine::endStyle(const Group &popped) {
  Style s;
  s.chars = popped.chars;
  s.para = popped.para;
  // A style with \cs is a character style numbered by it; otherwise it is numbered by \s, 0 when
  // missing.
  s.isChar = popped.chars.charStyle >= 0;
  const int index = s.isChar ? popped.chars.charStyle : qMax(0, popped.para.style);
  s.para.style = s.isChar ? -1 : index;
  s.additive = m_styleAdditive;
  s.basedOn = m_styleBasedOn;
  s.next = m_styleNext;
  QString name = m_collect;
  // The name ends at its first ";".
  if (const qsizetype semicolon = name.indexOf(u';'); semicolon >= 0)
    name.truncate(semicolon);
  s.name = name.trimmed();
  // A repeated number keeps its first position in the order and takes the later content.
  if (!m_styles.contains(index))
    m_styleOrder.append(index);
  m_styles.insert(index, s);
  m_collect.clear();
}

void RtfReadEngine::applyStyleSheet() {
  RtfStyleSheet sheet;
  const auto fontAt = [this](int font) -> const RtfFont * {
    auto found = m_fonts.constFind(font < 0 ? m_defaultFont : font);
    return found == m_fonts.constEnd() ? nullptr : &*found;
  };
  // Styles are written in the order their numbers first appeared.
  for (int number : std::as_const(m_styleOrder)) {
    const Style &s = m_styles[number];
    RtfStyle style;
    style.number = number;
    style.character = s.isChar;
    style.additive = s.additive;
    style.name = s.name;
    style.basedOn = s.basedOn;
    style.next = s.next;
    RtfCharProps chars = s.chars;
    // Style formats carry no character style index and no field, so no style becomes a link.
    chars.charStyle = -1;
    chars.field = -1;
    style.charFormat = RtfCharFormat(chars, m_colors, fontAt);
    // Only paragraph styles get a block format, built without a style index.
    if (!s.isChar) {
      RtfParaProps para = s.para;
      para.style = -1;
      style.blockFormat = RtfBlockFormat(para);
    }
    sheet.append(style);
  }
  SetRtfStyleSheet(*m_doc, sheet);
}
