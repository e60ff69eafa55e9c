/*
 * Extends QTextEdit into a rich text editor that also keeps edit-control behaviour: display-line
 * numbering, protected ranges, undo steps labelled by kind, RTF clipboard and stream I/O, Alt
 * character codes, zoom and painted overlays. Edits from keys, paste, drop and the API first pass
 * ProtectionRefuses and ExceedsMaxLength. They then set m_pendingKind, so UndoCommandAdded can
 * label the undo step the edit produces. Zoom is applied outside the layout: the document is laid
 * out unzoomed, and painting, mouse positions, scroll ranges and caret scrolling are scaled by
 * m_zoom. Content changes invalidate the lazily built table of display-line starts from the
 * changed block on.
 */
#include "editor/control/RichEditPro.h"
#include "editor/PlainMatch.h"

#include "editor/DocumentTabStop.h"
#include "editor/TextModel.h"
#include "editor/control/CharEffectPainter.h"
#include "editor/control/CharacterCodeKeys.h"
#include "editor/control/NonPrintingPainter.h"
#include "editor/control/TabLeaderPainter.h"
#include "editor/control/TableGridlinePainter.h"
#include "editor/control/TextMargins.h"
#include "editor/control/UrlDetector.h"
#include "editor/control/WordBreak.h"
#include "editor/rtf/RtfCharEffects.h"
#include "editor/rtf/RtfFormatProperties.h"
#include "editor/rtf/RtfReader.h"
#include "editor/rtf/RtfStyleSheet.h"
#include "editor/rtf/RtfWriter.h"
#include "settings/Options.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

// The ceiling used when no maximum length is set; ExceedsMaxLength compares in 64 bits, so adding
// to it cannot overflow.
constexpr int kLargestMaxLength = 2147483645;
constexpr auto kRtfMime = "text/rtf";
constexpr auto kRtfMimeAlt = "application/rtf";

// A single switch shared by every editor in the process; SetSmartQuotes sets it.
bool g_smartQuotes = false;

// An opening quote follows the start of the text, a blank, or one of the listed opening brackets
// and quotes; anything else gets a closing quote.
bool IsOpeningContext(QChar before) {
  return before.isNull() || WordBreak::IsBlank(before) || QStringLiteral("([{<\u2018\u201C").contains(before);
}

} // namespace

TRichEditPro::TRichEditPro(QWidget *parent)
    : QTextEdit(parent), m_lines(this), m_defAttributes(this, atDefaultText),
      m_selAttributes(this, atSelected), m_wordAttributes(this, atWord), m_paragraph(this) {
  resize(185, 89);
  setFocusPolicy(Qt::StrongFocus);
  setTabChangesFocus(true);
  m_screenLogPixels = logicalDpiY();
  viewport()->setMouseTracking(true);
  QTextDocument *doc = document();
  doc->setUndoRedoEnabled(true);
  connect(doc, &QTextDocument::contentsChange, this, &TRichEditPro::DocumentContentsChange);
  // OnChange fires for each content change except while notifications are suspended or an update
  // is in progress.
  connect(doc, &QTextDocument::contentsChanged, this, [this] {
    if (m_suspended == 0 && m_updating == 0)
      Q_EMIT OnChange();
  });
  connect(doc, &QTextDocument::undoCommandAdded, this, &TRichEditPro::UndoCommandAdded);
  connect(this, &QTextEdit::cursorPositionChanged, this, &TRichEditPro::EmitSelectionChange);
  connect(this, &QTextEdit::selectionChanged, this, &TRichEditPro::EmitSelectionChange);
  // Two slots run on each layout size change, in the order they are connected: zoomed scroll
  // ranges first, then resize requests.
  connect(doc->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
          &TRichEditPro::AdjustZoomedScrollBars);
  connect(doc->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
          &TRichEditPro::ContentSizeChanged);
  // Every caret move scrolls the zoomed view and drops a hidden format at the caret.
  connect(this, &QTextEdit::cursorPositionChanged, this, &TRichEditPro::ScrollCaretIntoZoomedView);
  connect(this, &QTextEdit::cursorPositionChanged, this, &TRichEditPro::LeaveHiddenFormat);
  // The default tab stop and the inactive selection colours are set up before first use.
  SetDefaultTabStop(kStandardTabStop);
  UpdateSelectionPalette();
}

TRichEditPro::~TRichEditPro() {
  // The editor only asks whether to keep the clipboard when it still owns the current clipboard
  // data; if the handler answers no, the clipboard is cleared. Without a GUI application there is
  // no clipboard to check.
  if (!m_clipboardData || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
    return;
  QClipboard *clipboard = QGuiApplication::clipboard();
  if (clipboard->mimeData() == m_clipboardData && !SaveClipboard(m_clipboardObjects, m_clipboardChars))
    clipboard->clear();
}

// With no handler connected, or none that changes it, the answer stays true and the data is kept.
bool TRichEditPro::SaveClipboard(int objects, int characters) {
  bool save = true;
  Q_EMIT OnSaveClipboard(objects, characters, save);
  return save;
}

// --- Size requests

void TRichEditPro::SetResizeRequests(bool on) {
  // Resetting the last height makes the next size change be reported, whatever its value.
  m_resizeRequests = on;
  m_requestedHeight = -1;
}

void TRichEditPro::RequestResize() { RequestSize(NeededRect()); }

void TRichEditPro::RequestSize(const QRect &rect) { Q_EMIT OnResizeRequest(rect); }

// The height needed for the whole zoomed document: content height rounded up, plus the frame and
// the vertical viewport margins. The width stays the current width.
QRect TRichEditPro::NeededRect() const {
  const QSizeF content = document()->documentLayout()->documentSize() * m_zoom.Factor();
  const QMargins margins = viewportMargins();
  const int frame = 2 * frameWidth() + margins.top() + margins.bottom();
  return QRect(0, 0, width(), int(std::ceil(content.height())) + frame);
}

void TRichEditPro::ContentSizeChanged() {
  if (!m_resizeRequests)
    return;
  const QRect rect = NeededRect();
  // Repeated layout changes that keep the same height send no request.
  if (rect.height() == m_requestedHeight)
    return;
  m_requestedHeight = rect.height();
  RequestSize(rect);
}

// Text typed after hidden text would take its format and vanish as typed:
// a caret put there types shown text.
void TRichEditPro::LeaveHiddenFormat() {
  // Only a bare caret is handled; with a selection, the current format belongs to the selected
  // text.
  if (textCursor().hasSelection())
    return;
  QTextCharFormat f = currentCharFormat();
  if (!f.boolProperty(RtfProp::Hidden))
    return;
  RtfSetHidden(f, false);
  setCurrentCharFormat(f);
}

// --- Content

bool TRichEditPro::Modified() const { return document()->isModified(); }
void TRichEditPro::SetModified(bool modified) { document()->setModified(modified); }

void TRichEditPro::Clear() {
  // Freezing the display means the clear, the style sheet reset and the tab reset repaint only
  // once.
  FreezeDisplay();
  document()->clear();
  SetRtfStyleSheet(*document(), {}); // the named styles went with the text
  SetDefaultTabStop(kStandardTabStop);
  // Undo labels, undo depth and the line table all start over with the empty document.
  m_undoKinds.clear();
  m_undoDepth = 0;
  m_lineStarts.clear();
  document()->setModified(false);
  UnfreezeDisplay();
}

QByteArray TRichEditPro::GetRtfText() {
  // Saves through the stream object as RTF whatever its current format is, then restores that
  // format.
  const TRichStreamFormat format = m_lines.StreamFormat;
  m_lines.StreamFormat = sfRichText;
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  m_lines.SaveToStream(buffer);
  m_lines.StreamFormat = format;
  return buffer.data();
}

void TRichEditPro::SetRtfText(const QByteArray &rtf) {
  // Empty input clears the editor instead of loading.
  if (rtf.isEmpty()) {
    Clear();
    return;
  }
  const TRichStreamFormat format = m_lines.StreamFormat;
  const TRichStreamModes modes = m_lines.StreamMode;
  m_lines.StreamFormat = sfRichText;
  // With the selection mode cleared, the load replaces the whole document.
  m_lines.StreamMode &= ~smSelection; // the whole document is replaced
  QBuffer buffer;
  buffer.setData(rtf);
  buffer.open(QIODevice::ReadOnly);
  m_lines.LoadFromStream(buffer);
  m_lines.StreamFormat = format;
  m_lines.StreamMode = modes;
}

void TRichEditPro::InsertRtf(const QByteArray &rtf) {
  const int start = SelStart();
  const TRichStreamFormat format = m_lines.StreamFormat;
  const TRichStreamModes modes = m_lines.StreamMode;
  m_lines.StreamFormat = sfRichText;
  // With the selection mode set, the load replaces only the selection; afterwards the caret goes
  // back to where the insertion started.
  m_lines.StreamMode |= smSelection;
  QBuffer buffer;
  buffer.setData(rtf);
  buffer.open(QIODevice::ReadOnly);
  m_lines.LoadFromStream(buffer);
  m_lines.StreamFormat = format;
  m_lines.StreamMode = modes;
  SetSelection(start, start, true);
}

QString TRichEditPro::Text() const {
  // characterCount includes the final paragraph separator, which Text leaves out.
  return TextModel::Text(*document(), 0, document()->characterCount() - 1);
}

void TRichEditPro::SetText(const QString &text) {
  QTextCursor c(document());
  c.beginEditBlock();
  // Everything is replaced in one edit block, including a reset of the first paragraph's format,
  // so the change is a single undo step.
  c.select(QTextCursor::Document);
  c.removeSelectedText();
  c.setBlockFormat(QTextBlockFormat());
  TextModel::InsertText(c, text);
  c.endEditBlock();
  SetSelection(0, 0, true);
}

// This includes the document's final separator, so it is one more than the length of Text().
int TRichEditPro::TextLength() const { return document()->characterCount(); }

QString TRichEditPro::GetTextRange(int start, int end) const {
  return TextModel::Text(*document(), start, end);
}

// --- Positions and selection

int TRichEditPro::ClampPos(int pos) const { return qBound(0, pos, document()->characterCount() - 1); }

// Both ends are clamped to [0, characterCount - 1]; equal ends give a caret with no selection.
QTextCursor TRichEditPro::CursorFor(int start, int end) const {
  QTextCursor c(document());
  c.setPosition(ClampPos(start));
  if (end != start)
    c.setPosition(ClampPos(end), QTextCursor::KeepAnchor);
  return c;
}

int TRichEditPro::SelStart() const { return textCursor().selectionStart(); }
int TRichEditPro::SelLength() const { return textCursor().selectionEnd() - textCursor().selectionStart(); }
QString TRichEditPro::SelText() const {
  return GetTextRange(textCursor().selectionStart(), textCursor().selectionEnd());
}

TCharRange TRichEditPro::GetSelection() const {
  const QTextCursor c = textCursor();
  return {c.selectionStart(), c.selectionEnd()};
}

void TRichEditPro::SetSelection(int start, int end, bool scrollCaret) {
  // A negative end selects up to the end of the text.
  if (end < 0)
    end = document()->characterCount() - 1;
  // The scroll position is read before the cursor moves, so it can be restored when no scrolling
  // is wanted.
  const QPoint scroll = ScrollPos();
  setTextCursor(CursorFor(start, end));
  if (scrollCaret) {
    // A zoomed view uses its own caret scrolling, because the base editor's scrolling does not
    // take the zoom into account.
    if (Zoomed())
      ScrollCaretIntoZoomedView();
    else
      ensureCursorVisible();
  } else {
    SetScrollPos(scroll);
  }
}

void TRichEditPro::SetSelText(const QString &text) {
  QTextCursor c = textCursor();
  const int start = c.selectionStart();
  // If protection refuses or the result would be too long, the text is left unchanged.
  if (ProtectionRefuses(start, c.selectionEnd(), prReplaceSel))
    return;
  if (ExceedsMaxLength(int(text.size()), c.selectionEnd() - start))
    return;
  // A replacement made through the API carries no undo kind.
  m_pendingKind = ukUnknown;
  c.beginEditBlock();
  c.removeSelectedText();
  TextModel::InsertText(c, text);
  c.endEditBlock();
  // The inserted text as it stands in the document (CR LF is one paragraph end).
  SetSelection(start, c.position(), true);
}

void TRichEditPro::InsertTextAtCaret(const QString &text) {
  QTextCursor c = textCursor();
  if (ProtectionRefuses(c.selectionStart(), c.selectionEnd(), prReplaceSel))
    return;
  if (ExceedsMaxLength(int(text.size()), c.selectionEnd() - c.selectionStart()))
    return;
  // Works like SetSelText, but leaves the caret after the inserted text and repaints only once.
  FreezeDisplay();
  c.beginEditBlock();
  c.removeSelectedText();
  TextModel::InsertText(c, text);
  c.endEditBlock();
  setTextCursor(c);
  UnfreezeDisplay();
}

void TRichEditPro::InvalidateLines(int fromBlock) {
  // Truncates the table so that entries from fromBlock on are rebuilt on demand; a negative block
  // number empties it.
  if (fromBlock < m_lineStarts.size())
    m_lineStarts.resize(qMax(0, fromBlock));
}

// Extends the table of first display lines so that block `blockNumber` has an
// entry; entry blockCount() is the total. Laying out stops at that block.
int TRichEditPro::EnsureLineStarts(int blockNumber) {
  QTextDocument *doc = document();
  // blockNumber may equal blockCount; that entry holds the total number of display lines.
  blockNumber = qBound(0, blockNumber, doc->blockCount());
  if (m_lineStarts.isEmpty())
    m_lineStarts.append(0);
  if (m_lineStarts.size() > blockNumber)
    return m_lineStarts.at(blockNumber);
  QAbstractTextDocumentLayout *layout = doc->documentLayout();
  // The walk resumes at the block of the last known entry, and each new entry is the previous one
  // plus that block's line count.
  QTextBlock block = doc->findBlockByNumber(int(m_lineStarts.size()) - 1);
  while (m_lineStarts.size() <= blockNumber && block.isValid()) {
    int lines = 0;
    // Hidden blocks add no lines, and a visible block counts at least one. For example, blocks
    // with 3 lines, hidden, and 2 lines give the table 0, 3, 3, 5.
    if (block.isVisible()) {
      // Asking for the bounding rect makes the layout lay out this block, so lineCount is real.
      layout->blockBoundingRect(block); // lays out up to this block
      lines = qMax(1, block.layout() ? block.layout()->lineCount() : 1);
    }
    m_lineStarts.append(m_lineStarts.last() + lines);
    block = block.next();
  }
  // If the walk ran out of blocks before blockNumber, the last entry is returned.
  return m_lineStarts.at(qMin<qsizetype>(blockNumber, m_lineStarts.size() - 1));
}

int TRichEditPro::LineOfPosition(int pos) {
  const QTextBlock block = document()->findBlock(ClampPos(pos));
  const int first = EnsureLineStarts(block.blockNumber());
  const QTextLayout *layout = block.layout();
  // A block without lines counts as its first line only.
  if (!layout || layout->lineCount() == 0)
    return first;
  const QTextLine line = layout->lineForTextPosition(ClampPos(pos) - block.position());
  // A position past the last line, such as the separator, belongs to the block's last line.
  return first + (line.isValid() ? line.lineNumber() : layout->lineCount() - 1);
}

int TRichEditPro::LineFromChar(int pos) { return LineOfPosition(pos); }

int TRichEditPro::LineCount() { return EnsureLineStarts(document()->blockCount()); }

int TRichEditPro::LineIndex(int line) {
  // A negative line means the line of the selection end.
  if (line < 0)
    line = LineOfPosition(textCursor().selectionEnd());
  // Extend the table only as far as this line needs.
  QTextDocument *doc = document();
  EnsureLineStarts(0);
  // The table grows one block at a time until it passes line, so only the part that is needed gets
  // laid out.
  while (m_lineStarts.last() <= line && m_lineStarts.size() <= doc->blockCount())
    EnsureLineStarts(int(m_lineStarts.size()));
  if (m_lineStarts.last() <= line)
    return -1;
  const auto it = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), line);
  const int blockNumber = int(it - m_lineStarts.begin()) - 1;
  const QTextBlock block = doc->findBlockByNumber(blockNumber);
  const QTextLayout *layout = block.layout();
  const int inBlock = line - m_lineStarts.at(blockNumber);
  // A line index beyond the block's laid-out lines falls back to the start of the block.
  if (!layout || inBlock >= layout->lineCount())
    return block.position();
  return block.position() + layout->lineAt(inBlock).textStart();
}

int TRichEditPro::LineLength(int pos) {
  const QTextBlock block = document()->findBlock(ClampPos(pos));
  EnsureLineStarts(block.blockNumber());
  const QTextLayout *layout = block.layout();
  // A block that is not laid out reports its whole text length, separator excluded.
  if (!layout || layout->lineCount() == 0)
    return block.length() - 1;
  const QTextLine line = layout->lineForTextPosition(ClampPos(pos) - block.position());
  if (!line.isValid())
    return 0;
  int length = line.textLength();
  const QString text = block.text();
  const int end = line.textStart() + length;
  // A soft line break at the end of the line is not counted as text.
  if (length > 0 && end <= text.size() && text.at(end - 1) == QChar::LineSeparator)
    --length;
  return length;
}

QPoint TRichEditPro::CaretPos() {
  const int end = textCursor().selectionEnd();
  const int line = LineOfPosition(end);
  // The column is the caret's distance from the start of its display line; the row is that line's
  // number.
  return QPoint(end - LineIndex(line), line);
}

// Scales by the zoom, then subtracts the scroll; ViewportToDocument is the inverse. At zoom 3/2
// with a scroll of 30, y 100 maps to 120, and 120 maps back to 100.
QPointF TRichEditPro::DocumentToViewport(QPointF point) const {
  const double z = m_zoom.Factor();
  return QPointF(point.x() * z - horizontalScrollBar()->value(),
                 point.y() * z - verticalScrollBar()->value());
}

QPointF TRichEditPro::ViewportToDocument(QPointF point) const {
  const double z = m_zoom.Factor();
  return QPointF((point.x() + horizontalScrollBar()->value()) / z,
                 (point.y() + verticalScrollBar()->value()) / z);
}

// Returns the top of the character's line at the character's x, in viewport pixels; a block with
// no valid line gives its own corner.
QPoint TRichEditPro::GetCharPos(int pos) {
  pos = ClampPos(pos);
  const QTextBlock block = document()->findBlock(pos);
  const QRectF rect = document()->documentLayout()->blockBoundingRect(block);
  const QTextLayout *layout = block.layout();
  const QTextLine line = layout ? layout->lineForTextPosition(pos - block.position()) : QTextLine();
  if (!line.isValid())
    return DocumentToViewport(rect.topLeft()).toPoint();
  const QPointF doc(rect.x() + line.cursorToX(pos - block.position()), rect.y() + line.y());
  return DocumentToViewport(doc).toPoint();
}

int TRichEditPro::CharFromPos(QPoint clientPoint) {
  // FuzzyHit returns the nearest position; a negative result becomes 0.
  const int pos = document()->documentLayout()->hitTest(ViewportToDocument(clientPoint), Qt::FuzzyHit);
  return pos < 0 ? 0 : pos;
}

// ExactHit returns a cursor position; when the point is left of that position's x, the character
// under the point is the one before it. Empty space gives -1.
int TRichEditPro::CharUnder(QPoint viewportPoint) const {
  const QPointF doc = ViewportToDocument(viewportPoint);
  const int pos = document()->documentLayout()->hitTest(doc, Qt::ExactHit);
  if (pos < 0)
    return -1;
  const QTextBlock block = document()->findBlock(pos);
  const QRectF rect = document()->documentLayout()->blockBoundingRect(block);
  const QTextLayout *layout = block.layout();
  if (!layout)
    return pos;
  const QTextLine line = layout->lineForTextPosition(pos - block.position());
  if (line.isValid() && doc.x() < rect.x() + line.cursorToX(pos - block.position()))
    return pos - 1;
  return pos;
}

TCharRange TRichEditPro::GetWordRangeAtCaret() const {
  const QTextDocument &doc = *document();
  const int s = SelStart();
  // The document's final separator and every word delimiter end a word.
  auto delimiter = [&](int p) {
    return p >= TextLength() - 1 || WordBreak::IsDelimiter(TextModel::CharAt(doc, p));
  };
  int start = s;
  if (s > 0) {
    // When a word-right step from the previous character lands exactly on s, and s is not a
    // delimiter, s already starts a word; otherwise the start is found by stepping left from s.
    const int right = WordBreak::MoveWordRight(doc, s - 1);
    if (right != s || delimiter(s))
      start = WordBreak::MoveWordLeft(doc, s);
  }
  int end = start;
  // The end is the first delimiter at or after the start, so the range is empty when the start is
  // itself a delimiter.
  while (!delimiter(end))
    ++end;
  return {start, end};
}

QString TRichEditPro::GetWordAtCaret() const {
  const TCharRange range = GetWordRangeAtCaret();
  const QString word = GetTextRange(range.cpMin, range.cpMax);
  qsizetype a = 0;
  qsizetype b = word.size();
  // Characters with codes up to 32, and other whitespace, are trimmed from both ends.
  auto trimmed = [](QChar c) { return c.unicode() <= 32 || c.isSpace(); };
  while (a < b && trimmed(word.at(a)))
    ++a;
  while (b > a && trimmed(word.at(b - 1)))
    --b;
  return word.mid(a, b - a);
}

TSelectionType TRichEditPro::SelectionType() const {
  const QTextCursor c = textCursor();
  // Without a selection the type is empty (0).
  if (!c.hasSelection())
    return 0;
  const int start = c.selectionStart();
  const int end = c.selectionEnd();
  int objects = 0;
  int characters = 0;
  for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      const int a = qMax(start, f.position());
      const int z = qMin(end, f.position() + f.length());
      if (z <= a)
        continue;
      // Image characters count as objects and all other text as characters, each clipped to the
      // selection.
      if (f.charFormat().isImageFormat())
        objects += z - a;
      else
        characters += z - a;
    }
    const int separator = b.position() + b.length() - 1;
    // A paragraph separator inside the selection counts as one character.
    if (separator >= start && separator < end)
      ++characters;
    // Once both counts are above one no flag can change any more, so the scan stops.
    if (objects > 1 && characters > 1)
      break;
  }
  TSelectionType type = 0;
  if (characters > 0)
    type |= stText;
  if (objects > 0)
    type |= stObject;
  if (characters > 1)
    type |= stMultiChar;
  if (objects > 1)
    type |= stMultiObject;
  return type;
}

int TRichEditPro::FindText(const QString &text, int start, int length, TFindOptions options) {
  if (length <= 0 || text.isEmpty())
    return -1;
  const int total = TextLength();
  const bool backward = options & foBackward;
  // A forward search covers [start, start + length); a backward search covers the length
  // characters before start. Both ends are clamped to the text, and the 64-bit sum keeps a huge
  // length from overflowing.
  const int low = qBound(0, backward ? start - length : start, total);
  const int high = int(qBound(qint64(0), backward ? qint64(start) : qint64(start) + length, qint64(total)));
  if (high - low < text.size())
    return -1;
  // One character on each side lets whole words see their neighbours.
  const int from = qMax(0, low - 1);
  const QString model = GetTextRange(from, qMin(total, high + 1));
  // For a forward search with start 10 and length 5, low is 10 and high is 15; the model covers
  // 9..16, and the match is looked for between offsets 1 and 6 of it.
  const int at = PlainMatch::Find(model, text, low - from, high - from,
                                  {bool(options & foMatchCase), bool(options & foWholeWord)}, backward);
  if (at < 0)
    return -1;
  // The match is selected and scrolled to only on request; the return value is its document
  // position either way.
  if (options & foSelectFound)
    SetSelection(from + at, from + at + int(text.size()), true);
  return from + at;
}

// --- Formatting

QTextCharFormat TRichEditPro::DefaultFormat() const {
  // The document font plus the extra properties collected by MergeDefaultFormat.
  QTextCharFormat f;
  f.setFont(document()->defaultFont());
  f.merge(m_defaultExtras);
  return f;
}

void TRichEditPro::MergeDefaultFormat(const QTextCharFormat &change) {
  // Font properties go into the document's default font; the rest are kept in m_defaultExtras.
  QFont font = document()->defaultFont();
  if (change.hasProperty(QTextFormat::FontFamilies))
    font.setFamilies(change.fontFamilies().toStringList());
  if (change.hasProperty(QTextFormat::FontPointSize))
    font.setPointSizeF(change.fontPointSize());
  if (change.hasProperty(QTextFormat::FontWeight))
    font.setWeight(QFont::Weight(change.fontWeight()));
  if (change.hasProperty(QTextFormat::FontItalic))
    font.setItalic(change.fontItalic());
  if (change.hasProperty(QTextFormat::FontStrikeOut))
    font.setStrikeOut(change.fontStrikeOut());
  if (change.hasProperty(QTextFormat::TextUnderlineStyle))
    font.setUnderline(change.underlineStyle() != QTextCharFormat::NoUnderline);
  if (change.hasProperty(QTextFormat::FontFixedPitch))
    font.setFixedPitch(change.fontFixedPitch());
  document()->setDefaultFont(font);
  QTextCharFormat rest = change;
  // The underline style is not on this list, so it is both applied to the font and kept among the
  // extras.
  for (int p :
       {int(QTextFormat::FontFamilies), int(QTextFormat::FontPointSize), int(QTextFormat::FontWeight),
        int(QTextFormat::FontItalic), int(QTextFormat::FontStrikeOut), int(QTextFormat::FontFixedPitch)})
    rest.clearProperty(p);
  if (rest.hasProperty(QTextFormat::ForegroundBrush)) {
    // New text without a colour of its own follows the window text colour.
    QPalette p = palette();
    const QBrush brush = rest.foreground();
    // A NoBrush foreground resets the text colour to the application palette's.
    p.setColor(QPalette::Text, brush.style() == Qt::NoBrush ? QGuiApplication::palette().color(QPalette::Text)
                                                            : brush.color());
    setPalette(p);
  }
  m_defaultExtras.merge(rest);
}

// The width is kept in twips, as RTF states it, so that it is written back as
// it was given; the layout takes it in pixels of the screen.
double TRichEditPro::DefaultTabStop() const {
  // Twips divided by 20 give points, so 720 twips is 36 points; without a stored value, the
  // layout's pixel distance is converted at the screen DPI.
  const QVariant twips = document()->property(RtfDocProp::DefaultTabTwips);
  if (twips.isValid())
    return twips.toInt() / 20.0;
  return document()->defaultTextOption().tabStopDistance() * 72.0 / logicalDpiX();
}

void TRichEditPro::SetDefaultTabStop(double points) {
  SetDocumentTabStop(*document(), points, logicalDpiX());
}

// --- Undo

void TRichEditPro::UndoCommandAdded() {
  // The pending kind labels the newest step; resizing drops the labels of redo steps that the new
  // command discarded.
  const int steps = document()->availableUndoSteps();
  if (steps <= 0)
    return;
  m_undoKinds.resize(steps);
  m_undoKinds[steps - 1] = m_pendingKind;
  // The depth counts undoable steps up to the limit, and CanUndo refuses at depth 0 even if the
  // document still holds steps.
  m_undoDepth = qMin(m_undoDepth + 1, m_undoLimit);
}

bool TRichEditPro::CanUndo() const { return m_undoDepth > 0 && document()->isUndoAvailable(); }

bool TRichEditPro::CanRedo() const { return document()->isRedoAvailable(); }

int TRichEditPro::UndoKind() const {
  if (!CanUndo())
    return ukUnknown;
  // The label at availableUndoSteps - 1 belongs to the step undo would revert; the one at
  // availableUndoSteps belongs to the step redo would reapply.
  return m_undoKinds.value(document()->availableUndoSteps() - 1, ukUnknown);
}

int TRichEditPro::RedoKind() const {
  if (!CanRedo())
    return ukUnknown;
  return m_undoKinds.value(document()->availableUndoSteps(), ukUnknown);
}

void TRichEditPro::Undo() {
  if (!CanUndo())
    return;
  undo();
  // The depth goes down only after an undo that CanUndo allowed.
  --m_undoDepth;
}

void TRichEditPro::Redo() {
  if (!CanRedo())
    return;
  redo();
  m_undoDepth = qMin(m_undoDepth + 1, m_undoLimit);
}

void TRichEditPro::ClearUndo() {
  document()->clearUndoRedoStacks();
  m_undoKinds.clear();
  m_undoDepth = 0;
}

void TRichEditPro::BeginUndoGroup() {
  // Nested groups share one edit block, opened by the outermost begin and closed by the matching
  // outermost end; an end without a begin is ignored.
  if (m_undoGroups++ == 0) {
    m_groupCursor = QTextCursor(document());
    m_groupCursor.beginEditBlock();
  }
}

void TRichEditPro::EndUndoGroup() {
  if (m_undoGroups > 0 && --m_undoGroups == 0)
    m_groupCursor.endEditBlock();
}

// Runs change so that it becomes part of the last undo step, then restores the undo labels, the
// undo depth and the modified flag to what they were before.
void TRichEditPro::ChangeWithinLastUndoStep(const std::function<void()> &change) {
  const bool modified = Modified();
  const QList<int> kinds = m_undoKinds;
  const int depth = m_undoDepth;
  QTextDocument *doc = document();
  const int stepsBefore = doc->availableUndoSteps();
  // With a step to join, joinPreviousEditBlock merges the change into it.
  if (doc->isUndoRedoEnabled() && doc->availableUndoSteps() > 0) {
    QTextCursor join(doc);
    join.joinPreviousEditBlock();
    change();
    join.endEditBlock();
  } else {
    // Nothing to join (a document just loaded): not recorded at all.
    const bool enabled = doc->isUndoRedoEnabled();
    // With recording off, the change leaves no undo step.
    doc->setUndoRedoEnabled(false);
    change();
    doc->setUndoRedoEnabled(enabled);
  }
  // Qt counts the joined commands one by one: they all carry the kind of
  // the step they joined.
  const qsizetype before = qMin(kinds.size(), qsizetype(stepsBefore));
  m_undoKinds = kinds.mid(0, before);
  // Inside a key press or paste the step joined is that edit's own.
  const int joinedKind = m_pendingKind != ukUnknown ? m_pendingKind
                         : before > 0               ? kinds.at(before - 1)
                                                    : int(ukUnknown);
  // For example, with labels Typing, Paste, 2 steps before and 4 after, and no pending kind, the
  // list becomes Typing, Paste, Paste, Paste.
  while (m_undoKinds.size() < doc->availableUndoSteps())
    m_undoKinds.append(joinedKind);
  // The joined change does not count as a new step toward the limit.
  m_undoDepth = depth;
  if (!modified)
    SetModified(false);
}

void TRichEditPro::SetUndoLimit(int limit) {
  limit = qMax(0, limit);
  // Switching between a limit of 0 and a positive one turns recording on or off and drops the
  // labels; a change between positive limits only caps the depth.
  if ((limit > 0) != (m_undoLimit > 0)) {
    document()->setUndoRedoEnabled(limit > 0);
    m_undoKinds.clear();
    m_undoDepth = 0;
  }
  m_undoLimit = limit;
  m_undoDepth = qMin(m_undoDepth, limit);
}

// --- Clipboard

void TRichEditPro::Cut() {
  const QTextCursor c = textCursor();
  // A cut needs a selection, a writable editor, and permission when the range is protected.
  if (!c.hasSelection() || isReadOnly() || ProtectionRefuses(c.selectionStart(), c.selectionEnd(), prCut))
    return;
  // The kind is set only while cut() runs, so the undo step it adds is labelled Cut.
  m_pendingKind = ukCut;
  cut();
  m_pendingKind = ukUnknown;
}

void TRichEditPro::Copy() { copy(); }

void TRichEditPro::Paste() {
  m_pendingKind = ukPaste;
  paste();
  m_pendingKind = ukUnknown;
}

void TRichEditPro::PasteUnformatted() {
  // Only the clipboard's plain text is inserted, through insertFromMimeData, so the protection,
  // length and plain-mode handling there still apply.
  const QMimeData *source = QGuiApplication::clipboard()->mimeData();
  if (!source || !source->hasText())
    return;
  QMimeData plain;
  plain.setText(source->text());
  insertFromMimeData(&plain);
}

QMimeData *TRichEditPro::createMimeDataFromSelection() const {
  // RTF of the selection is added to the base editor's formats, except in plain text mode.
  QMimeData *data = QTextEdit::createMimeDataFromSelection();
  const QTextCursor c = textCursor();
  if (!m_plainText && c.hasSelection()) {
    RtfWriteOptions options;
    options.from = c.selectionStart();
    options.to = c.selectionEnd();
    data->setData(QString::fromLatin1(kRtfMime), WriteRtf(*document(), options));
  }
  // The data object and its counts are kept so the destructor can recognise its own clipboard
  // contents and report them; object replacement characters count as objects.
  m_clipboardData = data;
  const QString text = c.selectedText();
  m_clipboardObjects = int(text.count(QChar(0xFFFC)));
  m_clipboardChars = int(text.size()) - m_clipboardObjects;
  return data;
}

void TRichEditPro::insertFromMimeData(const QMimeData *source) {
  if (isReadOnly() || !source)
    return;
  QTextCursor c = textCursor();
  // The same path handles paste and drop; m_inDrop chooses the protection reason and the undo
  // label.
  const int reason = m_inDrop ? prDrop : prPaste;
  if (ProtectionRefuses(c.selectionStart(), c.selectionEnd(), reason))
    return;
  // The length check uses the size of the data's plain text, even when rich content is inserted.
  if (ExceedsMaxLength(int(source->text().size()), c.selectionEnd() - c.selectionStart()))
    return;
  const int kind = m_inDrop ? ukDragDrop : ukPaste;
  m_pendingKind = kind;
  const QString fragmentMime = QStringLiteral("application/vnd.qt.richtext.fragment");
  // Plain mode inserts only the text.
  if (m_plainText) {
    c.beginEditBlock();
    c.removeSelectedText();
    TextModel::InsertText(c, source->text());
    c.endEditBlock();
    setTextCursor(c);
  } else if (!source->hasFormat(fragmentMime) && (source->hasFormat(QString::fromLatin1(kRtfMime)) ||
                                                  source->hasFormat(QString::fromLatin1(kRtfMimeAlt)))) {
    // RTF is used unless a Qt rich text fragment is also present; text/rtf is preferred over
    // application/rtf.
    const QByteArray rtf = source->hasFormat(QString::fromLatin1(kRtfMime))
                               ? source->data(QString::fromLatin1(kRtfMime))
                               : source->data(QString::fromLatin1(kRtfMimeAlt));
    c.beginEditBlock();
    c.removeSelectedText();
    // If the RTF fails to read, the plain text is inserted instead, inside the same edit block.
    if (!ReadRtf(rtf, c))
      TextModel::InsertText(c, source->text());
    c.endEditBlock();
    setTextCursor(c);
  } else {
    QTextEdit::insertFromMimeData(source);
  }
  m_pendingKind = ukUnknown;
}

void TRichEditPro::dropEvent(QDropEvent *event) {
  // The flags are set around the base handler, so the insertion it triggers is treated and
  // labelled as a drop.
  m_inDrop = true;
  m_pendingKind = ukDragDrop;
  QTextEdit::dropEvent(event);
  m_pendingKind = ukUnknown;
  m_inDrop = false;
}

// --- Protected text

bool TRichEditPro::RangeProtected(int start, int end) const {
  const QTextDocument *doc = document();
  // A single character's protection is read through a cursor over it; positions outside the text,
  // final separator included, are unprotected.
  auto charProtected = [&](int p) {
    if (p < 0 || p >= doc->characterCount() - 1)
      return false;
    return CursorFor(p, p + 1).charFormat().boolProperty(RtfProp::Protected);
  };
  // An empty range counts as protected only when the characters on both sides are, so typing at
  // the edge of a protected run is allowed.
  if (start >= end)
    return charProtected(start - 1) && charProtected(start);
  // Otherwise any fragment that overlaps [start, end) and has the protected property makes the
  // whole range protected.
  for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (f.position() < end && f.position() + f.length() > start &&
          f.charFormat().boolProperty(RtfProp::Protected))
        return true;
    }
  return false;
}

bool TRichEditPro::ProtectionRefuses(int start, int end, int reason) {
  if (!RangeProtected(start, end))
    return false;
  bool allow = false;
  // The extended handler takes precedence and also gets the reason; with no handler at all, a
  // protected range is always refused.
  if (OnProtectChangeEx)
    allow = OnProtectChangeEx(this, reason, start, end);
  else if (OnProtectChange)
    allow = OnProtectChange(this, start, end);
  return !allow;
}

bool TRichEditPro::ExceedsMaxLength(int added, int removed) const {
  // A maximum of 0 or less means the largest limit. The length after the edit, separator excluded,
  // is compared in 64 bits: 100 characters with 10 selected and 5 added gives 95.
  const qint64 limit = m_maxLength > 0 ? m_maxLength : kLargestMaxLength;
  return qint64(document()->characterCount() - 1) - removed + added > limit;
}

// --- Keyboard

bool TRichEditPro::event(QEvent *event) {
  // The formatting rectangle's sides were set (editor/control/TextMargins.h).
  if (event->type() == QEvent::DynamicPropertyChange &&
      static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == kTextMarginsProperty) {
    // Margins, the zoomed wrap width and the scroll ranges all depend on the margins, so all three
    // are redone and the event is consumed.
    ApplyTextMargins(this);
    ApplyWrap();
    AdjustZoomedScrollBars();
    return true;
  }
  // Alt+X and Alt with keypad digits type characters here before any menu
  // mnemonic or shortcut can take them.
  if (event->type() == QEvent::ShortcutOverride && !isReadOnly()) {
    const auto *key = static_cast<QKeyEvent *>(event);
    // Accepting the override makes Qt deliver the key as a normal key press to keyPressEvent
    // instead of firing a shortcut.
    if (CharacterCodeKeys::IsHexToCharacterKey(*key) ||
        ((key->modifiers() & Qt::AltModifier) && !(key->modifiers() & Qt::ControlModifier) &&
         CharacterCodeKeys::KeypadDigit(*key) >= 0)) {
      event->accept();
      return true;
    }
  }
  return QTextEdit::event(event);
}

// Returns true when the key is consumed. Alt+X converts at once and drops pending digits. Alt with
// a keypad digit, and no Ctrl, adds the digit to m_altDigits. Any other key except Alt itself
// drops the digits, so they have to be typed without a break.
bool TRichEditPro::CharacterCodeKey(QKeyEvent *event) {
  if (isReadOnly())
    return false;
  if (CharacterCodeKeys::IsHexToCharacterKey(*event)) {
    m_altDigits.clear();
    HexCodeToCharacter();
    event->accept();
    return true;
  }
  const bool alt = (event->modifiers() & Qt::AltModifier) && !(event->modifiers() & Qt::ControlModifier);
  const int digit = alt ? CharacterCodeKeys::KeypadDigit(*event) : -1;
  if (digit >= 0) {
    // Alt with keypad 6 and then 5 leaves "65" to be converted when Alt is released.
    m_altDigits += QChar(u'0' + digit);
    event->accept();
    return true;
  }
  if (event->key() != Qt::Key_Alt)
    m_altDigits.clear();
  return false;
}

void TRichEditPro::HexCodeToCharacter() {
  QTextCursor c = textCursor();
  CharacterCodeKeys::THexCode code;
  // A selection has to be a code as a whole; without one, up to eight characters before the caret
  // in the same paragraph are examined, room for six digits and a U+.
  if (c.hasSelection()) {
    code = CharacterCodeKeys::HexCodeOf(TextModel::Text(*document(), c.selectionStart(), c.selectionEnd()));
  } else {
    const int blockStart = c.block().position();
    code = CharacterCodeKeys::HexCodeBefore(
        TextModel::Text(*document(), qMax(blockStart, c.position() - 8), c.position()));
    if (code.length > 0)
      c.setPosition(c.position() - code.length, QTextCursor::KeepAnchor);
  }
  if (code.length == 0)
    return;
  setTextCursor(c);
  // The replacement goes through InsertTextAtCaret, so protection and the maximum length apply.
  InsertTextAtCaret(code.character);
}

void TRichEditPro::keyReleaseEvent(QKeyEvent *event) {
  // Releasing Alt after keypad digits types the character; the release is consumed even when
  // nothing is typed.
  if (event->key() == Qt::Key_Alt && !m_altDigits.isEmpty()) {
    const QString character = CharacterCodeKeys::AltDigitsCharacter(m_altDigits, Options().AnsiCodePage);
    m_altDigits.clear();
    if (!character.isEmpty() && !isReadOnly())
      InsertTextAtCaret(character);
    event->accept();
    return;
  }
  QTextEdit::keyReleaseEvent(event);
}

void TRichEditPro::focusOutEvent(QFocusEvent *event) {
  // Losing focus abandons any Alt sequence in progress.
  m_altDigits.clear();
  QTextEdit::focusOutEvent(event);
}

void TRichEditPro::keyPressEvent(QKeyEvent *event) {
  if (CharacterCodeKey(event))
    return;
  // Insert without Shift, Ctrl or Alt toggles overwrite mode.
  if (event->key() == Qt::Key_Insert &&
      !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
    setOverwriteMode(!overwriteMode());
    event->accept();
    return;
  }
  // The standard undo, redo, cut and paste keys go through this class's labelled and checked
  // versions, not the base editor's.
  if (event->matches(QKeySequence::Undo)) {
    Undo();
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::Redo)) {
    Redo();
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::Cut)) {
    Cut();
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::Paste)) {
    Paste();
    event->accept();
    return;
  }
  // A read-only editor skips the protection and undo-kind handling.
  if (isReadOnly()) {
    QTextEdit::keyPressEvent(event);
    return;
  }
  const QTextCursor c = textCursor();
  int start = c.selectionStart();
  int end = c.selectionEnd();
  int kind = ukUnknown;
  const int key = event->key();
  const bool control = event->modifiers() & Qt::ControlModifier;
  if (key == Qt::Key_Backspace) {
    // Backspace covers the previous character, and Ctrl+Backspace everything back to the previous
    // word start; the span is used only for the checks below.
    kind = ukDelete;
    if (start == end)
      start = control ? WordBreak::MoveWordLeft(*document(), start) : qMax(0, start - 1);
  } else if (key == Qt::Key_Delete) {
    kind = ukDelete;
    // Delete never reaches past the final separator.
    if (start == end)
      end = control ? WordBreak::MoveWordRight(*document(), end) : qMin(end + 1, TextLength() - 1);
  } else if (event->matches(QKeySequence::Delete)) {
    // Another key the platform binds to Delete (Ctrl+D on X11).
    kind = ukDelete;
    if (start == end)
      end = qMin(end + 1, TextLength() - 1);
  } else if (event->matches(QKeySequence::DeleteEndOfLine) ||
             event->matches(QKeySequence::DeleteCompleteLine)) {
    // Keys the platform binds to deleting (Ctrl+K on X11): the span the base editor removes.
    kind = ukDelete;
    QTextCursor span = textCursor();
    // A whole-line delete covers the current display line from its start to its end.
    if (event->matches(QKeySequence::DeleteCompleteLine)) {
      span.movePosition(QTextCursor::StartOfLine);
      span.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    } else if (span.position() == span.block().position() + span.block().length() - 2) {
      span.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor);
    } else {
      span.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    }
    start = span.selectionStart();
    end = span.selectionEnd();
  } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !control) {
    // Enter, and printable text or a tab without Ctrl, count as typing; other keys keep the
    // unknown kind and pass without checks.
    kind = ukTyping;
  } else if (!event->text().isEmpty() &&
             (event->text().at(0).isPrint() || event->text().at(0) == QLatin1Char('\t')) && !control) {
    kind = ukTyping;
  }
  if (kind != ukUnknown) {
    // Typing is checked as a character and deletion as a key press; a refused or too long edit
    // swallows the key.
    if (ProtectionRefuses(start, end, kind == ukTyping ? prChar : prKeyDown)) {
      event->accept();
      return;
    }
    // Typing adds one character in place of the selection.
    if (kind == ukTyping && ExceedsMaxLength(1, end - start)) {
      event->accept();
      return;
    }
  }
  // The kind stays set while the base editor handles the key, so the undo step it adds gets the
  // label.
  m_pendingKind = kind;
  const QString text = event->text();
  // Smart quotes apply only to a typed straight single or double quote.
  if (kind == ukTyping && g_smartQuotes && (text == QLatin1String("'") || text == QLatin1String("\""))) {
    // A double quote typed after a space, or at the start of the text, becomes an opening curly
    // quote; after a letter it becomes a closing one.
    const QChar before = start > 0 ? TextModel::CharAt(*document(), start - 1) : QChar();
    const bool opening = IsOpeningContext(before);
    const QChar quote =
        text == QLatin1String("'") ? QChar(opening ? 0x2018 : 0x2019) : QChar(opening ? 0x201C : 0x201D);
    // The key is replayed with the curly quote as its text, and the original event takes the
    // replay's acceptance.
    QKeyEvent curly(event->type(), event->key(), event->modifiers(), QString(quote), event->isAutoRepeat(),
                    ushort(event->count()));
    QTextEdit::keyPressEvent(&curly);
    event->setAccepted(curly.isAccepted());
  } else {
    QTextEdit::keyPressEvent(event);
  }
  m_pendingKind = ukUnknown;
}

void TRichEditPro::inputMethodEvent(QInputMethodEvent *event) {
  const QTextCursor c = textCursor();
  // Only input that commits text is checked; composition updates pass through.
  if (!event->commitString().isEmpty() && ProtectionRefuses(c.selectionStart(), c.selectionEnd(), prChar)) {
    event->accept();
    return;
  }
  m_pendingKind = ukTyping;
  QTextEdit::inputMethodEvent(event);
  m_pendingKind = ukUnknown;
}

// The editor argument is ignored, since the switch is shared by all editors.
void TRichEditPro::SetSmartQuotes(TRichEditPro *, bool on) { g_smartQuotes = on; }

// --- Links

TCharRange TRichEditPro::LinkRangeAt(int pos) const {
  const QTextDocument *doc = document();
  // Positions outside the text, the final separator included, have no link.
  if (pos < 0 || pos >= doc->characterCount() - 1)
    return {-1, -1};
  const QTextBlock block = doc->findBlock(pos);
  // A stored link: the run of fragments carrying the same target.
  QList<QTextFragment> fragments;
  for (auto it = block.begin(); !it.atEnd(); ++it)
    fragments.append(it.fragment());
  for (qsizetype i = 0; i < fragments.size(); ++i) {
    const QTextFragment &f = fragments.at(i);
    if (pos < f.position() || pos >= f.position() + f.length())
      continue;
    // A fragment at pos without an anchor ends the search for a stored link; detection may still
    // find a URL in the text.
    if (!f.charFormat().isAnchor())
      break;
    const QString href = f.charFormat().anchorHref();
    qsizetype a = i;
    qsizetype b = i;
    // Neighbouring fragments with the same target widen the range, so a link split by formatting
    // counts as one link.
    while (a > 0 && fragments.at(a - 1).charFormat().isAnchor() &&
           fragments.at(a - 1).charFormat().anchorHref() == href)
      --a;
    while (b + 1 < fragments.size() && fragments.at(b + 1).charFormat().isAnchor() &&
           fragments.at(b + 1).charFormat().anchorHref() == href)
      ++b;
    return {fragments.at(a).position(), fragments.at(b).position() + fragments.at(b).length()};
  }
  // Detected URLs come from scanning the paragraph's plain text, and only while detection is on.
  if (!m_autoUrlDetect)
    return {-1, -1};
  const int offset = pos - block.position();
  for (const TUrlSpan &span : FindUrls(block.text()))
    if (offset >= span.start && offset < span.start + span.length)
      return {block.position() + span.start, block.position() + span.start + span.length};
  return {-1, -1};
}

void TRichEditPro::SetAutoURLDetect(bool on) {
  if (m_autoUrlDetect == on)
    return;
  m_autoUrlDetect = on;
  viewport()->update();
}

// Maps a zoomed viewport position to the one the base editor uses: document coordinates minus the
// scroll values.
QMouseEvent TRichEditPro::Unzoomed(const QMouseEvent *event) const {
  const QPointF doc = ViewportToDocument(event->position());
  const QPointF local(doc.x() - horizontalScrollBar()->value(), doc.y() - verticalScrollBar()->value());
  return QMouseEvent(event->type(), local, event->scenePosition(), event->globalPosition(), event->button(),
                     event->buttons(), event->modifiers());
}

void TRichEditPro::mousePressEvent(QMouseEvent *event) {
  const int pos = CharUnder(event->position().toPoint());
  const TCharRange link = pos >= 0 ? LinkRangeAt(pos) : TCharRange{-1, -1};
  // Only left and right presses on a link are remembered; any other press forgets a pending one.
  if (link.cpMin >= 0 && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)) {
    m_urlPress = link;
    m_urlButton = event->button();
  } else {
    m_urlPress = {-1, -1};
    m_urlButton = Qt::NoButton;
  }
  ForwardMouse(event, [this](QMouseEvent *e) { QTextEdit::mousePressEvent(e); });
}

void TRichEditPro::mouseReleaseEvent(QMouseEvent *event) {
  const int pos = CharUnder(event->position().toPoint());
  const TCharRange link = pos >= 0 ? LinkRangeAt(pos) : TCharRange{-1, -1};
  // A click needs the press and the release on the same link range, with the same button.
  const bool click = link.cpMin >= 0 && link == m_urlPress && event->button() == m_urlButton;
  m_urlPress = {-1, -1};
  const Qt::MouseButton button = m_urlButton;
  m_urlButton = Qt::NoButton;
  ForwardMouse(event, [this](QMouseEvent *e) { QTextEdit::mouseReleaseEvent(e); });
  // The link is reported after the base editor has handled the release.
  if (click) {
    // A stored link reports its target; a detected one its text.
    const QTextCharFormat format = CursorFor(link.cpMin, link.cpMin + 1).charFormat();
    const QString url = format.isAnchor() && !format.anchorHref().isEmpty()
                            ? format.anchorHref()
                            : GetTextRange(link.cpMin, link.cpMax);
    Q_EMIT OnURLClick(url, button, event->modifiers());
  }
}

// The text control lays out unzoomed: mouse positions go to it unzoomed.
void TRichEditPro::ForwardMouse(QMouseEvent *event, const std::function<void(QMouseEvent *)> &handler) {
  if (Zoomed()) {
    QMouseEvent e = Unzoomed(event);
    handler(&e);
  } else {
    handler(event);
  }
}

void TRichEditPro::mouseDoubleClickEvent(QMouseEvent *event) {
  const int pos = CharUnder(event->position().toPoint());
  const TCharRange link = pos >= 0 ? LinkRangeAt(pos) : TCharRange{-1, -1};
  // The base handler runs first, then a left double-click on a link is reported.
  ForwardMouse(event, [this](QMouseEvent *e) { QTextEdit::mouseDoubleClickEvent(e); });
  if (link.cpMin >= 0 && event->button() == Qt::LeftButton) {
    const QTextCharFormat format = CursorFor(link.cpMin, link.cpMin + 1).charFormat();
    const QString url = format.isAnchor() && !format.anchorHref().isEmpty()
                            ? format.anchorHref()
                            : GetTextRange(link.cpMin, link.cpMax);
    Q_EMIT OnURLDblClick(url, event->modifiers());
  }
}

void TRichEditPro::SetToolCursor(const QCursor &cursor) {
  // While a tool cursor is set, mouse moves keep it instead of switching to the link-hover cursor.
  m_toolCursor = cursor;
  viewport()->setCursor(cursor);
}

void TRichEditPro::ClearToolCursor() {
  m_toolCursor.reset();
  viewport()->setCursor(Qt::IBeamCursor);
}

void TRichEditPro::mouseMoveEvent(QMouseEvent *event) {
  if (m_toolCursor) {
    viewport()->setCursor(*m_toolCursor);
  } else if (event->buttons() == Qt::NoButton) {
    // With no button held, the cursor becomes a hand over a link and an I-beam elsewhere; during a
    // drag it is left alone.
    const int pos = CharUnder(event->position().toPoint());
    const bool overLink = pos >= 0 && LinkRangeAt(pos).cpMin >= 0;
    viewport()->setCursor(overLink ? Qt::PointingHandCursor : Qt::IBeamCursor);
  }
  ForwardMouse(event, [this](QMouseEvent *e) { QTextEdit::mouseMoveEvent(e); });
}

// --- Display

void TRichEditPro::FreezeDisplay() {
  // Freezes nest: only the outermost pair turns viewport updates off and on, with one repaint at
  // the end.
  if (m_freeze++ == 0)
    viewport()->setUpdatesEnabled(false);
}

void TRichEditPro::UnfreezeDisplay() {
  if (m_freeze > 0 && --m_freeze == 0) {
    viewport()->setUpdatesEnabled(true);
    viewport()->update();
  }
}

void TRichEditPro::SuspendNotifications() { ++m_suspended; }

void TRichEditPro::RestoreNotifications() {
  // When the outermost suspension ends, the current selection is taken as already reported, so
  // changes made while suspended do not fire OnSelectionChange later.
  if (m_suspended > 0 && --m_suspended == 0) {
    const QTextCursor c = textCursor();
    m_lastSelAnchor = c.anchor();
    m_lastSelPos = c.position();
  }
}

void TRichEditPro::EmitSelectionChange() {
  if (m_suspended > 0)
    return;
  const QTextCursor c = textCursor();
  // One caret move can raise both the cursor and the selection signal; comparing anchor and
  // position reports it only once.
  if (c.anchor() == m_lastSelAnchor && c.position() == m_lastSelPos)
    return;
  m_lastSelAnchor = c.anchor();
  m_lastSelPos = c.position();
  Q_EMIT OnSelectionChange();
}

void TRichEditPro::DocumentContentsChange(int from, int, int) {
  // Line starts from the changed block on are no longer valid, and the linked gutter repaints its
  // numbers.
  InvalidateLines(document()->findBlock(from).blockNumber());
  if (LinkedGutter)
    LinkedGutter->update();
}

void TRichEditPro::SetShowNonprintingSymbols(bool on) {
  if (m_showNonprinting != on) {
    m_showNonprinting = on;
    viewport()->update();
  }
}

void TRichEditPro::SetShowPageBorders(bool on) {
  if (m_showPageBorders != on) {
    m_showPageBorders = on;
    viewport()->update();
  }
}

void TRichEditPro::SetShowLineNumbers(bool on) {
  if (m_showLineNumbers != on) {
    m_showLineNumbers = on;
    viewport()->update();
    if (LinkedGutter)
      LinkedGutter->update();
  }
}

void TRichEditPro::SetShowTableGridlines(bool on) {
  if (m_showTableGridlines != on) {
    m_showTableGridlines = on;
    viewport()->update();
  }
}

void TRichEditPro::SetHideSelection(bool on) {
  m_hideSelection = on;
  UpdateSelectionPalette();
}

// The selection of an editor without the focus is drawn in the inactive
// colours: a hidden selection takes the colours of the text around it, a kept
// one the colours it has while the editor has the focus.
void TRichEditPro::UpdateSelectionPalette() {
  QPalette p = palette();
  // With a hidden selection, the inactive selection takes the base and text colours so it does not
  // show; a kept one takes the active highlight colours.
  const QColor back = p.color(QPalette::Active, m_hideSelection ? QPalette::Base : QPalette::Highlight);
  const QColor text = p.color(QPalette::Active, m_hideSelection ? QPalette::Text : QPalette::HighlightedText);
  // setPalette raises a PaletteChange that comes back here through changeEvent; returning when the
  // colours already match ends that loop.
  if (p.color(QPalette::Inactive, QPalette::Highlight) == back &&
      p.color(QPalette::Inactive, QPalette::HighlightedText) == text)
    return;
  p.setColor(QPalette::Inactive, QPalette::Highlight, back);
  p.setColor(QPalette::Inactive, QPalette::HighlightedText, text);
  setPalette(p);
}

void TRichEditPro::changeEvent(QEvent *event) {
  QTextEdit::changeEvent(event);
  // A new background, text colour or theme: the unfocused selection follows.
  if (event->type() == QEvent::PaletteChange)
    UpdateSelectionPalette();
}

QPoint TRichEditPro::ScrollPos() const {
  return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void TRichEditPro::SetScrollPos(QPoint pos) {
  horizontalScrollBar()->setValue(pos.x());
  verticalScrollBar()->setValue(pos.y());
}

void TRichEditPro::SetZoom(int numerator, int denominator) {
  // The ratio is reduced first, so 2/2 and 3/3 both equal 1/1 and cause no work when already at
  // 1/1.
  const TZoomRatio ratio = TZoomRatio::Reduced(numerator, denominator);
  if (ratio == m_zoom)
    return;
  m_zoom = ratio;
  // Margins, wrap width and scroll ranges depend on the zoom and are redone before the repaint.
  ApplyTextMargins(this);
  ApplyWrap();
  AdjustZoomedScrollBars();
  viewport()->update();
}

void TRichEditPro::SetWrapTarget(TWrapMode mode, int lineWidthTwips, QPaintDevice *device) {
  m_wrapMode = mode;
  m_wrapTwips = lineWidthTwips;
  Q_UNUSED(device); // the layout measures on the screen; the width alone fixes the lines
  ApplyWrap();
}

void TRichEditPro::ApplyWrap() {
  switch (m_wrapMode) {
  case wmNoWrap:
    setLineWrapMode(QTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    break;
  case wmWindow:
    // The layout is unzoomed, so a zoomed window wraps at the viewport width divided by the zoom:
    // 600 pixels at 3/2 gives 400.
    if (Zoomed()) {
      setLineWrapMode(QTextEdit::FixedPixelWidth);
      setLineWrapColumnOrWidth(qMax(1, int(viewport()->width() / m_zoom.Factor())));
    } else {
      setLineWrapMode(QTextEdit::WidgetWidth);
    }
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    break;
  case wmPageWidth:
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    // Twips to pixels at 1440 twips per inch and the screen DPI: 8640 twips at 96 DPI gives 576
    // pixels.
    setLineWrapColumnOrWidth(qMax(1, int(std::lround(m_wrapTwips / 1440.0 * logicalDpiX()))));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    break;
  }
  // Any wrap change alters the display lines, so the whole line table is rebuilt on demand.
  InvalidateLines(0);
}

void TRichEditPro::resizeEvent(QResizeEvent *event) {
  QTextEdit::resizeEvent(event);
  // Window wrapping depends on the width, so the lines become invalid and a zoomed wrap width is
  // recomputed.
  if (m_wrapMode == wmWindow) {
    InvalidateLines(0);
    if (Zoomed())
      ApplyWrap();
  }
  AdjustZoomedScrollBars();
}

void TRichEditPro::AdjustZoomedScrollBars() {
  if (!Zoomed())
    return;
  // When zoomed, the scroll bars cover the zoomed document: the range is its size minus the view,
  // and the page step is the view.
  const QSizeF size = document()->documentLayout()->documentSize() * m_zoom.Factor();
  const QSize view = viewport()->size();
  verticalScrollBar()->setRange(0, qMax(0, int(std::ceil(size.height())) - view.height()));
  verticalScrollBar()->setPageStep(view.height());
  horizontalScrollBar()->setRange(0, qMax(0, int(std::ceil(size.width())) - view.width()));
  horizontalScrollBar()->setPageStep(view.width());
}

void TRichEditPro::ScrollCaretIntoZoomedView() {
  if (!Zoomed())
    return;
  // The caret rectangle is moved to document coordinates and scaled; one pixel is added to its
  // width so a zero-width caret still has an extent.
  const QRectF caret = cursorRect().translated(horizontalScrollBar()->value(), verticalScrollBar()->value());
  const double z = m_zoom.Factor();
  const QRectF zoomed(caret.x() * z, caret.y() * z, caret.width() * z + 1, caret.height() * z);
  const QSize view = viewport()->size();
  QScrollBar *v = verticalScrollBar();
  // Each scroll bar moves just far enough to bring the zoomed caret into the view.
  if (zoomed.top() < v->value())
    v->setValue(int(zoomed.top()));
  else if (zoomed.bottom() > v->value() + view.height())
    v->setValue(int(std::ceil(zoomed.bottom())) - view.height());
  QScrollBar *h = horizontalScrollBar();
  if (zoomed.left() < h->value())
    h->setValue(int(zoomed.left()));
  else if (zoomed.right() > h->value() + view.width())
    h->setValue(int(std::ceil(zoomed.right())) - view.width());
  viewport()->update();
}

void TRichEditPro::scrollContentsBy(int dx, int dy) {
  QTextEdit::scrollContentsBy(dx, dy);
  if (LinkedGutter)
    LinkedGutter->update();
}

void TRichEditPro::paintEvent(QPaintEvent *event) {
  // Zoomed painting draws the layout directly through a scaled painter, bypassing the base
  // editor's paint, which knows no zoom.
  if (Zoomed()) {
    QPainter painter(viewport());
    const double z = m_zoom.Factor();
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    painter.scale(z, z);
    QAbstractTextDocumentLayout::PaintContext ctx;
    const QRectF clip =
        QRectF(event->rect()).translated(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // The exposed rectangle is converted to document units and clips the layout's drawing.
    ctx.clip = QRectF(clip.x() / z, clip.y() / z, clip.width() / z, clip.height() / z);
    ctx.palette = palette();
    // Without focus the inactive colours apply; UpdateSelectionPalette sets them for a hidden or
    // kept selection.
    if (!hasFocus())
      ctx.palette.setCurrentColorGroup(QPalette::Inactive);
    const QTextCursor c = textCursor();
    // The caret is drawn only with focus and write access.
    if (hasFocus() && !isReadOnly())
      ctx.cursorPosition = c.position();
    if (c.hasSelection()) {
      QAbstractTextDocumentLayout::Selection selection;
      selection.cursor = c;
      selection.format.setBackground(ctx.palette.brush(QPalette::Highlight));
      selection.format.setForeground(ctx.palette.brush(QPalette::HighlightedText));
      ctx.selections.append(selection);
    }
    // Extra selections are added after the selection and painted over it.
    for (const ExtraSelection &extra : extraSelections())
      ctx.selections.append({extra.cursor, extra.format});
    painter.setClipRect(ctx.clip);
    document()->documentLayout()->draw(&painter, ctx);
  } else {
    QTextEdit::paintEvent(event);
  }

  // The overlays are painted after the text, at every zoom, over the visible blocks only.
  const bool marks = m_showNonprinting || m_showPageBorders;
  const QRect view = viewport()->rect();
  const QTextBlock first = FirstVisibleBlock(view.top());
  const int firstPos = first.position();
  const QTextBlock last = LastVisibleBlock(first, view.bottom());
  // lastPos is the position of the last visible block's separator.
  const int lastPos = last.position() + last.length() - 1;
  QPainter painter(viewport());
  PaintVisibleCharEffects(painter, first, last);
  PaintVisibleTabLeaders(painter, first, last);
  if (m_showTableGridlines)
    PaintVisibleGridlines(painter, first, last);
  // Character effects and tab leaders are painted every time; gridlines, detected URLs and marks
  // only when their options are on.
  if (!marks && !m_autoUrlDetect)
    return;
  if (m_autoUrlDetect)
    PaintDetectedUrls(painter, first, last);
  if (!marks)
    return;
  TMarkPaintContext ctx;
  ctx.first = first;
  ctx.last = last;
  // From the first character of the first visible line.
  ctx.firstVisible = first.position();
  if (const QTextLayout *layout = first.layout()) {
    const QTextLine line = layout->lineForTextPosition(firstPos - first.position());
    if (line.isValid())
      ctx.firstVisible += line.textStart();
  }
  ctx.lastVisible = lastPos;
  ctx.toViewport = [this](QPointF p) { return DocumentToViewport(p); };
  ctx.zoom = m_zoom.Factor();
  ctx.selStart = textCursor().selectionStart();
  ctx.selEnd = textCursor().selectionEnd();
  ctx.showSymbols = m_showNonprinting;
  ctx.showPageBorders = m_showPageBorders;
  ctx.pageStarts = PageStarts;
  ctx.clientWidth = view.width();
  ctx.background = palette().color(QPalette::Base);
  ctx.highlight = palette().color(QPalette::Highlight);
  ctx.highlightedText = palette().color(QPalette::HighlightedText);
  ctx.windowText = palette().color(QPalette::Text);
  PaintNonprintingMarks(painter, ctx);
}

// The block at the view's top edge, found by walking from the one found last
// time: a hit test above the first paragraph, or between paragraphs, runs
// through the rest of the document.
QTextBlock TRichEditPro::FirstVisibleBlock(int viewTop) {
  const QAbstractTextDocumentLayout *layout = document()->documentLayout();
  // Starting from the block found last time keeps the walk short while scrolling.
  QTextBlock b = document()->findBlockByNumber(m_firstVisibleHint);
  if (!b.isValid())
    b = document()->begin();
  auto top = [&](const QTextBlock &block) {
    return DocumentToViewport(layout->blockBoundingRect(block).topLeft()).y();
  };
  auto bottom = [&](const QTextBlock &block) {
    return DocumentToViewport(layout->blockBoundingRect(block).bottomLeft()).y();
  };
  // Moves up while the block's top is below the view top, then down while its bottom is above it;
  // a next block with a null rect, not yet laid out, stops the walk.
  while (b.previous().isValid() && top(b) > viewTop)
    b = b.previous();
  while (b.next().isValid() && bottom(b) < viewTop && !layout->blockBoundingRect(b.next()).isNull())
    b = b.next();
  m_firstVisibleHint = b.blockNumber();
  return b;
}

// The block at the view's bottom edge, found by walking down from the first
// visible one: a hit test there can run through the rest of the document.
QTextBlock TRichEditPro::LastVisibleBlock(const QTextBlock &first, int viewBottom) const {
  const QAbstractTextDocumentLayout *layout = document()->documentLayout();
  QTextBlock last = first;
  for (QTextBlock b = first.next(); b.isValid(); b = b.next()) {
    const QRectF rect = layout->blockBoundingRect(b);
    // A null rect means the block is not laid out yet; a top below the view bottom means it is
    // below the view.
    if (rect.isNull() || DocumentToViewport(rect.topLeft()).y() > viewBottom)
      break; // below the view, or not laid out yet
    last = b;
  }
  return last;
}

void TRichEditPro::PaintVisibleCharEffects(QPainter &painter, const QTextBlock &first,
                                           const QTextBlock &last) {
  TCharEffectContext ctx;
  ctx.first = first;
  ctx.last = last;
  ctx.toViewport = [this](QPointF p) { return DocumentToViewport(p); };
  ctx.zoom = m_zoom.Factor();
  ctx.selStart = textCursor().selectionStart();
  ctx.selEnd = textCursor().selectionEnd();
  // The colours come from the group that matches focus, the same group the text was drawn with.
  const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
  ctx.base = palette().color(group, QPalette::Base);
  ctx.text = palette().color(group, QPalette::Text);
  ctx.highlight = palette().color(group, QPalette::Highlight);
  ctx.highlightedText = palette().color(group, QPalette::HighlightedText);
  PaintCharEffects(painter, ctx);
}

void TRichEditPro::PaintVisibleTabLeaders(QPainter &painter, const QTextBlock &first,
                                          const QTextBlock &last) {
  TTabLeaderContext ctx;
  ctx.first = first;
  ctx.last = last;
  ctx.toViewport = [this](QPointF p) { return DocumentToViewport(p); };
  ctx.zoom = m_zoom.Factor();
  ctx.selStart = textCursor().selectionStart();
  ctx.selEnd = textCursor().selectionEnd();
  const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
  ctx.text = palette().color(group, QPalette::Text);
  ctx.highlightedText = palette().color(group, QPalette::HighlightedText);
  PaintTabLeaders(painter, ctx);
}

// Table grid lines: the cell edges without a border, a quarter of the way
// from the page colour to the text colour.
void TRichEditPro::PaintVisibleGridlines(QPainter &painter, const QTextBlock &first, const QTextBlock &last) {
  TGridlineContext ctx;
  ctx.first = first;
  ctx.last = last;
  ctx.toViewport = [this](QPointF p) { return DocumentToViewport(p); };
  const QColor base = palette().color(QPalette::Base), text = palette().color(QPalette::Text);
  // Each channel is three quarters page colour and one quarter text colour: white paper and black
  // text give a grey of 0.75.
  ctx.color = QColor::fromRgbF(base.redF() * 0.75f + text.redF() * 0.25f,
                               base.greenF() * 0.75f + text.greenF() * 0.25f,
                               base.blueF() * 0.75f + text.blueF() * 0.25f);
  PaintTableGridlines(painter, ctx);
}

// Detected URLs are shown as links (underlined in the link colour) without
// becoming part of the document.
void TRichEditPro::PaintDetectedUrls(QPainter &painter, const QTextBlock &first, const QTextBlock &last) {
  const QColor color = palette().color(QPalette::Link);
  painter.save();
  for (QTextBlock block = first; block.isValid(); block = block.next()) {
    const QTextLayout *layout = block.layout();
    if (layout && layout->lineCount() > 0) {
      const QRectF rect = document()->documentLayout()->blockBoundingRect(block);
      for (const TUrlSpan &span : FindUrls(block.text())) {
        // A URL can wrap, so each pass underlines the part on one display line and moves on to
        // that line's end.
        for (int i = span.start; i < span.start + span.length;) {
          const QTextLine line = layout->lineForTextPosition(i);
          if (!line.isValid())
            break;
          const int lineEnd = qMin(span.start + span.length, line.textStart() + line.textLength());
          const qreal x0 = rect.x() + line.cursorToX(i);
          const qreal x1 = rect.x() + line.cursorToX(lineEnd);
          // The underline lies 1.5 document units below the baseline, and its pen width follows
          // the zoom but is never thinner than 1.
          const qreal y = rect.y() + line.y() + line.ascent() + 1.5;
          const QPointF a = DocumentToViewport(QPointF(x0, y));
          const QPointF b = DocumentToViewport(QPointF(x1, y));
          QPen pen(color);
          pen.setWidthF(qMax(1.0, m_zoom.Factor()));
          painter.setPen(pen);
          painter.drawLine(a, b);
          // Taking i + 1 guarantees progress even when a line ends at i.
          i = qMax(lineEnd, i + 1);
        }
      }
    }
    if (block == last)
      break;
  }
  painter.restore();
}

void TRichEditPro::SetPlainText(bool on) {
  if (m_plainText == on)
    return;
  // The content is saved in the format of the new mode and loaded back, so switching to plain text
  // drops formatting; the modified flag is restored afterwards.
  const bool modified = Modified();
  // Carry the content over in the form the new mode keeps.
  const TRichStreamFormat format = m_lines.StreamFormat;
  const TRichStreamModes modes = m_lines.StreamMode;
  m_lines.StreamFormat = on ? sfPlainText : sfRichText;
  m_lines.StreamMode = 0;
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  m_lines.SaveToStream(buffer);
  // The mode changes between saving and loading, so the reload already sees the new mode.
  m_plainText = on;
  setAcceptRichText(!on);
  buffer.close();
  buffer.open(QIODevice::ReadOnly);
  // Notifications are suspended during the reload, so it reports no selection change.
  SuspendNotifications();
  m_lines.LoadFromStream(buffer);
  RestoreNotifications();
  m_lines.StreamFormat = format;
  m_lines.StreamMode = modes;
  SetModified(modified);
}

void TRichEditPro::InsertBitmap(const QImage &image) {
  if (image.isNull())
    return;
  QTextCursor c = textCursor();
  if (ProtectionRefuses(c.selectionStart(), c.selectionEnd(), prReplaceSel))
    return;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // The picture is kept as PNG bytes in its format, for writing out, and as a document resource,
  // for display.
  image.save(&buffer, "PNG");
  // Numbered by m_pictureCount, so each inserted picture gets its own resource name within this
  // editor.
  const QString name = QStringLiteral("scribora-picture:%1").arg(++m_pictureCount);
  document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
  QTextImageFormat format;
  format.setName(name);
  format.setWidth(image.width());
  format.setHeight(image.height());
  format.setProperty(RtfProp::PictureData, png);
  format.setProperty(RtfProp::PictureKind, QStringLiteral("png"));
  c.beginEditBlock();
  c.removeSelectedText();
  c.insertImage(format);
  c.endEditBlock();
  setTextCursor(c);
}

int TRichEditPro::FormatRange(const TFormatRange *range, bool render) {
  // A null range releases the cached page layout.
  if (!range) {
    m_pageLayout.reset();
    return 0;
  }
  const int revision = document()->revision();
  // The page layout is cached and rebuilt only when the document's revision or the text width
  // changes, so successive calls reuse it.
  if (!m_pageLayout || m_pageLayoutRevision != revision ||
      m_pageLayout->WidthTwips() != range->textTwips.width()) {
    m_pageLayout = std::make_unique<TPageLayout>(*document(), range->textTwips.width());
    m_pageLayoutRevision = revision;
  }
  return m_pageLayout->FormatRange(*range, render);
}
