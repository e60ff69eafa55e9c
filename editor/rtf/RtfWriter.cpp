/*
 * Serialises a QTextDocument, or a range of its positions, to RTF bytes. DocumentWriter walks the
 * frame tree and writes blocks, tables and fragments into m_out. Along the way it tracks the
 * current character state, the open field and any pending paragraph end, so control words are
 * written only for changes. The header is built only after the body, because the font, color and
 * list tables fill up while the body converts formats; the body bytes are then appended to it.
 * Conversions of character and block formats are cached by format index.
 */
#include "editor/rtf/RtfWriter.h"

#include "editor/rtf/RtfFormatProperties.h"
#include "editor/rtf/RtfWriteBuffer.h"
#include "editor/rtf/RtfWriteCharFormat.h"
#include "editor/rtf/RtfWriteCodePage.h"
#include "editor/rtf/RtfWriteColorTable.h"
#include "editor/rtf/RtfWriteFontTable.h"
#include "editor/rtf/RtfWriteLists.h"
#include "editor/rtf/RtfWriteParaFormat.h"
#include "editor/rtf/RtfWritePicture.h"
#include "editor/rtf/RtfWriteStyleSheet.h"
#include "editor/rtf/RtfWriteTableRow.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>

#include <cmath>
#include <optional>
#include <vector>

namespace {

// U+FFFC, the character Qt puts in the text where an inline image or object sits.
constexpr char16_t kObjectChar = 0xFFFC;

// What a run of one character format writes besides its text.
struct RunFormat {
  RtfCharState state;
  QString field; // field instruction the run is the result of, empty: none
  QStringList bookmarks;
  std::optional<QTextImageFormat> image;
  QByteArray opaque;         // a kept RTF group standing for each object character
  bool opaqueObject = false; // the kept group is an embedded object, not a picture
  QByteArray fallback;       // the picture's \nonshppict twin, as read
};

// Whether a kept group is an embedded object ("{\object ...}") rather than a
// picture Qt cannot draw ("{\pict ...}").
bool IsObjectGroup(const QByteArray &group) {
  // Skips an opening brace and any spaces or line breaks before looking for the \object keyword.
  qsizetype i = group.startsWith('{') ? 1 : 0;
  while (i < group.size() && (group[i] == ' ' || group[i] == '\r' || group[i] == '\n'))
    ++i;
  return QByteArrayView(group).sliced(i).startsWith("\\object");
}

// A quoted field argument: backslashes doubled, and quotes, which would end the
// argument, percent-encoded as in a URL.
QString FieldArgument(const QString &s) {
  QString r;
  r.reserve(s.size());
  // For example, a"b\c becomes a%22b\\c.
  for (const QChar c : s) {
    if (c == u'"')
      r += QStringLiteral("%22");
    else if (c == u'\\')
      r += QStringLiteral("\\\\");
    else
      r += c;
  }
  return r;
}

int DefaultHalfPoints(const QTextDocument &doc) {
  const QFont font = doc.defaultFont();
  // A pixel size is converted at 0.75 points per pixel, so 16 px gives 12 pt and 24 half-points.
  // With no usable size the default is 24 half-points.
  const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
  return points > 0 ? int(std::lround(points * 2)) : 24;
}

class DocumentWriter {
public:
  DocumentWriter(const QTextDocument &doc, const RtfWriteOptions &options);
  QByteArray write();

private:
  void frame(const QTextFrame &f, int depth);
  void frameItems(QTextFrame::iterator it, int depth);
  void table(const QTextTable &t, int depth);
  void tableAsParagraphs(const QTextTable &t, int depth);
  void block(const QTextBlock &b, int depth);
  void paragraph(const RtfParaState &state, const QTextList *list);
  void fragment(const QTextFragment &f);
  void endCell(int depth);
  void endParagraph(bool pageBreak);
  void changeChars(const RtfCharState &to);
  void openGroup();
  void closeGroup();
  void openField(const QString &instruction);
  void closeField();
  void objectText(const RunFormat &run, QStringView text);
  const RunFormat &runFormat(const QTextFragment &f);
  const RtfParaState &paraStateOf(const QTextBlock &b);
  bool inRange(const QTextBlock &b) const;
  void reportProgress(int position);

  const QTextDocument &m_doc;
  const RtfWriteOptions &m_options;
  RtfWriteCodePage m_codePage;
  RtfWriteBuffer m_out;
  RtfWriteFontTable m_fonts;
  RtfWriteColorTable m_colors;
  RtfWriteLists m_lists;
  // Declared before m_styles, together with m_fonts and m_colors, because m_styles' initializer
  // uses all three and members are initialised in declaration order.
  int m_defaultHalfPoints = 24;
  RtfWriteStyleSheet m_styles;
  int m_from = 0;
  int m_to = 0;
  bool m_whole = true;

  RtfCharState m_chars;
  // The character states at each open group, restored on close so m_chars matches what a reader
  // has after '}'.
  QList<RtfCharState> m_charStack;
  std::optional<RtfParaState> m_para; // empty: the next paragraph starts with \pard
  QString m_field;
  bool m_pendingEnd = false; // a written paragraph still needs its end mark
  bool m_pendingPageAfter = false;
  bool m_anyParagraph = false;
  int m_lastBlockEnd = -1;
  bool m_lastBlockEmpty = false;
  int m_blocksSinceProgress = 0;

  // Caches indexed by character and block format index; both are filled on demand.
  std::vector<std::optional<RunFormat>> m_runFormats;
  std::vector<std::optional<RtfParaState>> m_paraStates;
};

DocumentWriter::DocumentWriter(const QTextDocument &doc, const RtfWriteOptions &options)
    : m_doc(doc), m_options(options), m_codePage(options.ansiCodePage), m_out(m_codePage),
      m_fonts(doc.defaultFont().family()), m_lists(doc), m_defaultHalfPoints(DefaultHalfPoints(doc)),
      m_styles(doc, m_defaultHalfPoints, m_fonts, m_colors) {
  // characterCount includes the final paragraph separator, so end is the position just before it.
  const int end = doc.characterCount() - 1;
  m_from = std::clamp(options.from, 0, end);
  // A negative 'to' means the end; otherwise it is clamped into [m_from, end].
  m_to = options.to < 0 ? end : std::clamp(options.to, m_from, end);
  m_whole = m_from == 0 && m_to == end;
  // Text grows by a quarter or so for control words and line breaks.
  m_out.reserve(qsizetype(m_to - m_from) * 5 / 4 + 4096);
  const auto formats = qsizetype(doc.allFormats().size());
  // Sized to the document's format count; the lookups still grow the caches for any larger index.
  m_runFormats.resize(formats);
  m_paraStates.resize(formats);
}

QByteArray DocumentWriter::write() {
  // The body goes first, because it fills the font, color and list tables that the header writes.
  frame(*m_doc.rootFrame(), 0);
  // Closes a field still open after the last fragment.
  closeField();
  // Readers drop a final \par, so a paragraph end at the very end stands for
  // an empty last paragraph, or for the selection's last paragraph mark.
  if (m_pendingEnd && (m_whole ? m_lastBlockEmpty && m_doc.blockCount() > 1 : m_lastBlockEnd < m_to))
    endParagraph(false);
  // A final report marks all characters as written.
  if (m_options.onProgress)
    m_options.onProgress(m_to - m_from, m_to - m_from);

  RtfWriteBuffer header(m_codePage);
  header.open();
  header.control("\\rtf", 1);
  header.control("\\ansi");
  header.control("\\ansicpg", m_codePage.number());
  header.control("\\deff", 0);
  header.control("\\uc", 1);
  const int language = m_doc.property(RtfDocProp::DefaultLanguage).toInt();
  if (language > 0)
    header.control("\\deflang", language);
  const QVariant tab = m_doc.property(RtfDocProp::DefaultTabTwips);
  // A deftab value kept from reading wins; otherwise Qt's tab distance in pixels is converted at
  // 15 twips per pixel.
  header.control("\\deftab", tab.isValid()
                                 ? tab.toInt()
                                 : int(std::lround(m_doc.defaultTextOption().tabStopDistance() * 15)));
  header.newline();
  m_fonts.write(header, m_codePage.charset());
  m_colors.write(header);
  m_styles.write(header, m_options.plainRtf);
  // Plain output leaves out the list tables; its paragraphs rely on the legacy numbering written
  // by paragraph().
  if (!m_options.plainRtf)
    m_lists.writeTables(header);
  QByteArray &result = header.bytes();
  result.reserve(result.size() + m_out.size() + 3);
  result.append(m_out.bytes());
  // Closes the group opened by header.open() above.
  result.append("}\r\n");
  return std::move(result);
}

bool DocumentWriter::inRange(const QTextBlock &b) const {
  if (m_whole)
    return true;
  // True when the block's span [position, position + length) overlaps [m_from, m_to).
  return b.position() + b.length() > m_from && b.position() < m_to;
}

void DocumentWriter::frame(const QTextFrame &f, int depth) { frameItems(f.begin(), depth); }

void DocumentWriter::frameItems(QTextFrame::iterator it, int depth) {
  for (; !it.atEnd(); ++it) {
    if (const QTextFrame *child = it.currentFrame()) {
      if (const auto *t = qobject_cast<const QTextTable *>(child))
        table(*t, depth + 1);
      else
        frame(*child, depth);
    } else {
      block(it.currentBlock(), depth);
    }
  }
}

void DocumentWriter::table(const QTextTable &t, int depth) {
  // A table is written as a table only in whole-document output, or when the range starts before
  // it and ends after it.
  const bool whole = m_whole || (m_from < t.firstPosition() && m_to > t.lastPosition());
  if (!whole || (depth > 1 && m_options.plainRtf)) {
    // The depth drops by one because the flattened cells' blocks belong to the enclosing level.
    tableAsParagraphs(t, depth - 1);
    return;
  }
  closeField();
  if (m_pendingEnd)
    endParagraph(false);
  const QList<int> edges = RtfColumnEdges(t);
  for (int r = 0; r < t.rows(); ++r) {
    // A top-level row puts its definition before its cells; a nested row puts it after them,
    // inside \nesttableprops.
    if (depth == 1) {
      WriteRtfRowDefinition(m_out, t, r, edges, m_colors);
      m_out.newline();
    }
    for (int c = 0; c < t.columns(); ++c) {
      const QTextTableCell cell = t.cellAt(r, c);
      // A spanning cell is written once, at its top-left. Each position it covers gets an empty
      // paragraph ended by its own cell mark, so the number of cell marks matches the \cellx
      // count.
      if (cell.row() == r && cell.column() == c) {
        frameItems(cell.begin(), depth);
        closeField();
      } else {
        RtfParaState empty;
        empty.tableDepth = depth;
        // The empty paragraph's \pard is written only when the current state differs.
        if (!m_para || *m_para != empty)
          paragraph(empty, nullptr);
      }
      endCell(depth);
    }
    if (depth == 1) {
      m_out.control("\\row");
    } else {
      m_out.openIgnorable("\\nesttableprops");
      WriteRtfRowDefinition(m_out, t, r, edges, m_colors);
      m_out.control("\\nestrow");
      m_out.close();
      // The {\nonesttables\par} group gives readers without nested tables a paragraph break for
      // each nested row.
      m_out.open();
      m_out.control("\\nonesttables");
      m_out.control("\\par");
      m_out.close();
    }
    m_out.newline();
    // After a row, the next paragraph starts again with \pard.
    m_para.reset();
  }
}

void DocumentWriter::tableAsParagraphs(const QTextTable &t, int depth) {
  for (int r = 0; r < t.rows(); ++r)
    for (int c = 0; c < t.columns(); ++c) {
      const QTextTableCell cell = t.cellAt(r, c);
      if (cell.row() == r && cell.column() == c)
        frameItems(cell.begin(), depth);
    }
}

void DocumentWriter::endCell(int depth) {
  m_out.control(depth > 1 ? "\\nestcell" : "\\cell");
  // The cell mark also ends the paragraph, so no \par stays pending.
  m_pendingEnd = false;
  m_pendingPageAfter = false;
  m_para.reset();
}

void DocumentWriter::endParagraph(bool pageBreak) {
  // A page-break-after set by the previous block also turns its end into \page.
  m_out.control(pageBreak || m_pendingPageAfter ? "\\page" : "\\par");
  m_out.newline();
  m_pendingEnd = false;
  m_pendingPageAfter = false;
}

const RtfParaState &DocumentWriter::paraStateOf(const QTextBlock &b) {
  // The block format index keys the cache; the vector grows for indexes past its size.
  const auto index = size_t(b.blockFormatIndex());
  if (index >= m_paraStates.size())
    m_paraStates.resize(index + 1);
  auto &slot = m_paraStates[index];
  if (!slot)
    slot = RtfParaStateOf(b.blockFormat());
  return *slot;
}

void DocumentWriter::paragraph(const RtfParaState &state, const QTextList *list) {
  // The paragraph style's own state is the base that WriteRtfParagraph writes this paragraph
  // against.
  const RtfParaState *styled = state.style >= 0 ? m_styles.paragraph(state.style) : nullptr;
  WriteRtfParagraph(m_out, state, m_options.plainRtf, styled ? *styled : RtfParaState());
  // A reader gives the paragraph the style's character formatting on \s.
  if (const RtfCharState *chars = styled ? m_styles.paragraphChars(state.style) : nullptr)
    m_chars = RtfOverlayCharState(m_chars, *chars);
  if (list)
    m_lists.writeLegacyNumbering(m_out, list);
  // Remembered so that following blocks with the same state are written without a new \pard.
  m_para = state;
}

void DocumentWriter::block(const QTextBlock &b, int depth) {
  if (!inRange(b))
    return;
  const bool breakBefore = b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
  // A page break usually ends the paragraph before; after an empty paragraph
  // it would be read as that paragraph's own break, so it goes on this one.
  const bool breakOwnParagraph = !m_anyParagraph || (m_pendingEnd && m_lastBlockEmpty);
  if (m_pendingEnd) {
    closeField();
    // The previous paragraph's end becomes \page only for a top-level block whose break does not
    // belong on itself.
    endParagraph(breakBefore && depth == 0 && !breakOwnParagraph);
  }
  RtfParaState state = paraStateOf(b);
  state.tableDepth = depth;
  // Otherwise the break is kept as this paragraph's own property.
  state.pageBreakBefore = breakBefore && depth == 0 && breakOwnParagraph;
  const QTextList *list = b.textList();
  if (list) {
    const RtfWriteLists::Place place = m_lists.placeOf(list);
    state.listOverride = place.override;
    state.listLevel = place.level;
  }
  if (!m_para || *m_para != state) {
    closeField();
    paragraph(state, list);
  }
  // In a range, list item text is written only for blocks that start inside the range.
  if (list && (m_whole || b.position() >= m_from))
    m_lists.writeItemText(m_out, list, b);
  // A block of length 1 holds only its separator; applying its character format lets the paragraph
  // mark carry that formatting.
  if (b.length() == 1) {
    changeChars(RtfCharStateOf(b.charFormat(), m_defaultHalfPoints, m_fonts, m_colors));
  } else {
    for (auto it = b.begin(); !it.atEnd(); ++it)
      fragment(it.fragment());
  }
  // The end mark is left pending: the next block, a table or write() decides whether it becomes
  // \par, \page or a cell mark, or is dropped.
  m_pendingEnd = true;
  m_pendingPageAfter = depth == 0 && (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter);
  m_anyParagraph = true;
  m_lastBlockEnd = b.position() + b.length() - 1;
  m_lastBlockEmpty = b.length() == 1;
  // Progress is reported every 256 blocks.
  if (++m_blocksSinceProgress == 256) {
    m_blocksSinceProgress = 0;
    reportProgress(b.position());
  }
}

void DocumentWriter::reportProgress(int position) {
  if (m_options.onProgress)
    m_options.onProgress(std::max(position - m_from, 0), m_to - m_from);
}

const RunFormat &DocumentWriter::runFormat(const QTextFragment &f) {
  const auto index = size_t(f.charFormatIndex());
  if (index >= m_runFormats.size())
    m_runFormats.resize(index + 1);
  auto &slot = m_runFormats[index];
  if (slot)
    return *slot;
  const QTextCharFormat cf = f.charFormat();
  RunFormat run;
  run.state = RtfCharStateOf(cf, m_defaultHalfPoints, m_fonts, m_colors);
  if (cf.isAnchor() && !cf.anchorHref().isEmpty()) {
    const QString href = cf.anchorHref();
    // A link starting with '#' points inside the document: "#top" becomes HYPERLINK \l "top".
    run.field = href.startsWith(u'#') ? QStringLiteral("HYPERLINK \\l \"%1\"").arg(FieldArgument(href.mid(1)))
                                      : QStringLiteral("HYPERLINK \"%1\"").arg(FieldArgument(href));
  } else if (cf.hasProperty(RtfProp::FieldInstruction)) {
    run.field = cf.stringProperty(RtfProp::FieldInstruction);
  }
  if (cf.isAnchor())
    run.bookmarks = cf.anchorNames();
  if (cf.isImageFormat())
    run.image = cf.toImageFormat();
  run.opaque = cf.property(RtfProp::OpaqueGroup).toByteArray();
  run.opaqueObject = !run.opaque.isEmpty() && IsObjectGroup(run.opaque);
  // Only pictures keep a fallback; an embedded object's group is written without one.
  if (!run.opaqueObject)
    run.fallback = cf.property(RtfProp::PictureFallback).toByteArray();
  slot = std::move(run);
  return *slot;
}

void DocumentWriter::fragment(const QTextFragment &f) {
  if (!f.isValid())
    return;
  // Clips the fragment to the range; in whole-document output it stays as it is.
  const int start = std::max(f.position(), m_from);
  const int end = std::min(f.position() + f.length(), m_to);
  if (!m_whole && start >= end)
    return;
  const RunFormat &run = runFormat(f);
  QString text = f.text();
  if (!m_whole)
    text = text.mid(start - f.position(), end - start);
  // Adjacent runs with the same instruction stay in one field; a change closes the old field
  // before opening a new one.
  if (run.field != m_field) {
    closeField();
    if (!run.field.isEmpty())
      openField(run.field);
  }
  // Each bookmark is written as a start and its end together, at the start of the run; plain
  // output has no bookmarks.
  if (!run.bookmarks.isEmpty() && !m_options.plainRtf)
    for (const QString &name : run.bookmarks) {
      m_out.openIgnorable("\\bkmkstart");
      m_out.text(name);
      m_out.close();
      m_out.openIgnorable("\\bkmkend");
      m_out.text(name);
      m_out.close();
    }
  changeChars(run.state);
  if (run.image || !run.opaque.isEmpty())
    objectText(run, text);
  else
    m_out.text(text);
}

// Each object character stands for one picture or kept group.
void DocumentWriter::objectText(const RunFormat &run, QStringView text) {
  qsizetype plain = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != kObjectChar)
      continue;
    m_out.text(text.mid(plain, i - plain));
    plain = i + 1;
    // A kept picture group is always written. A kept object group is written only when neither
    // noObjects nor plainRtf is set; otherwise the image, if there is one, is written instead.
    const bool keepGroup =
        !run.opaque.isEmpty() && (!run.opaqueObject || (!m_options.noObjects && !m_options.plainRtf));
    // A picture read with a twin for older readers is written with it again.
    const bool twin = !run.fallback.isEmpty() && (keepGroup || run.image);
    // With a twin, the picture goes inside {\*\shppict ...} and the kept \nonshppict group follows
    // it.
    if (twin)
      m_out.openIgnorable("\\shppict");
    if (keepGroup) {
      m_out.raw(run.opaque);
    } else if (run.image) {
      WriteRtfPicture(m_out, m_doc, *run.image);
    }
    if (twin) {
      m_out.close();
      m_out.raw(run.fallback);
    }
  }
  // Writes the plain text after the last object character, or all of it when there is none.
  m_out.text(text.mid(plain));
}

void DocumentWriter::changeChars(const RtfCharState &to) {
  // Nothing is written when the state has not changed.
  if (m_chars == to)
    return;
  WriteRtfCharChange(m_out, m_chars, to, m_options.plainRtf,
                     to.charStyle >= 0 ? m_styles.characterChars(to.charStyle) : nullptr);
  m_chars = to;
}

void DocumentWriter::openGroup() {
  m_out.open();
  m_charStack.append(m_chars);
}

void DocumentWriter::closeGroup() {
  m_out.close();
  // Restores the state from before the group, which is what a reader returns to at '}'.
  m_chars = m_charStack.takeLast();
}

void DocumentWriter::openField(const QString &instruction) {
  // A field is two nested groups: the outer \field group holds the ignorable \fldinst and a
  // \fldrslt group.
  openGroup();
  m_out.control("\\field");
  m_out.openIgnorable("\\fldinst");
  m_out.text(instruction);
  m_out.close();
  // The result group stays open, and the run text is written into it until closeField.
  openGroup();
  m_out.control("\\fldrslt");
  m_field = instruction;
}

void DocumentWriter::closeField() {
  if (m_field.isEmpty())
    return;
  // Two closes match the two openGroup calls in openField.
  closeGroup();
  closeGroup();
  m_field.clear();
}

} // namespace

QByteArray WriteRtf(const QTextDocument &doc, const RtfWriteOptions &options) {
  return DocumentWriter(doc, options).write();
}
