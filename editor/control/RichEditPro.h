#pragma once

#include "editor/DocumentTabStop.h"
#include "editor/PageLayout.h"
#include "editor/TextRange.h"
#include "editor/control/RichEditStrings.h"
#include "editor/control/UndoKinds.h"
#include "editor/control/ZoomRatio.h"
#include "editor/formatting/ParaAttributes.h"
#include "editor/formatting/TextAttributes.h"

#include <QCursor>
#include <QList>
#include <QMouseEvent>
#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>
#include <functional>
#include <optional>

class QImage;
class QMimeData;
class QPaintDevice;
class QPainter;
class QTextBlock;

// A character range, end exclusive.
struct TCharRange {
  int cpMin = 0;
  int cpMax = 0;
  bool operator==(const TCharRange &) const = default;
};

enum TSelectionTypeFlag { stText = 1, stObject = 2, stMultiChar = 4, stMultiObject = 8 };
using TSelectionType = int;

enum TFindOption { foWholeWord = 1, foMatchCase = 2, foBackward = 4, foSelectFound = 8 };
using TFindOptions = int;

// The three wrap modes of a document window.
enum TWrapMode { wmNoWrap = 0, wmWindow = 1, wmPageWidth = 2 };

// What is about to change protected text (the message codes of the original
// engine, so handlers written against them keep working).
enum TProtectReason {
  prKeyDown = 0x0100,
  prChar = 0x0102,
  prCut = 0x0300,
  prPaste = 0x0302,
  prClear = 0x0303,
  prReplaceSel = 0x00C2,
  prSetCharFormat = 0x0444,
  prSetParaFormat = 0x0447,
  prDrop = 0x0233,
};

// The editor of a document window (and of the small rich-text boxes of some
// dialogs). It is the only place that knows QTextDocument: everything else
// reads and changes content through it, in the text model described in
// editor/TextModel.h (positions count characters; 13 ends a paragraph, 11 is
// a line break, 12 a page break, 7 ends a table cell).
class TRichEditPro : public QTextEdit {
  Q_OBJECT
public:
  explicit TRichEditPro(QWidget *parent = nullptr);
  ~TRichEditPro() override;

  // --- Content and streaming
  TRichEditStrings &Lines() { return m_lines; }
  QByteArray GetRtfText();
  void SetRtfText(const QByteArray &rtf);
  // Replaces the selection by the RTF; the caret ends at the start of the
  // inserted content with nothing selected.
  void InsertRtf(const QByteArray &rtf);
  void Clear();
  QString Text() const;
  void SetText(const QString &text);
  int TextLength() const;
  QString GetTextRange(int start, int end) const;
  bool Modified() const;
  void SetModified(bool modified);

  // --- Selection and positions
  int SelStart() const;
  int SelLength() const;
  QString SelText() const;
  // Replaces the selection as one undoable step; the new text is selected.
  void SetSelText(const QString &text);
  // Replaces the selection; the caret ends right after the new text.
  void InsertTextAtCaret(const QString &text);
  TCharRange GetSelection() const;
  void SetSelection(int start, int end, bool scrollCaret);
  // x: column (selection end minus the start of its display line), y: display line.
  QPoint CaretPos();
  int LineFromChar(int pos);
  // -1: the caret's line. Returns -1 for a line past the last.
  int LineIndex(int line);
  // Length of the display line holding pos, without its end mark.
  int LineLength(int pos);
  // Display lines of the document (the engine's count: an empty last line counts).
  int LineCount();
  // Client coordinates of the character's top-left corner.
  QPoint GetCharPos(int pos);
  int CharFromPos(QPoint clientPoint);
  TCharRange GetWordRangeAtCaret() const;
  QString GetWordAtCaret() const;
  TSelectionType SelectionType() const;
  int FindText(const QString &text, int start, int length, TFindOptions options);

  // --- Formatting
  TRxTextAttributes &DefAttributes() { return m_defAttributes; }
  TRxTextAttributes &SelAttributes() { return m_selAttributes; }
  TRxTextAttributes &WordAttributes() { return m_wordAttributes; }
  TRxParaAttributes &Paragraph() { return m_paragraph; }
  // Text-object-model views of the selection and of any span.
  TTextFont SelectionFont() { return TTextFont(this, SelStart(), SelStart() + SelLength()); }
  TTextPara SelectionPara() { return TTextPara(this, SelStart(), SelStart() + SelLength()); }
  TTextRange Range(int start, int end) { return TTextRange(this, start, end); }
  // The document's default tab width in points; a new or cleared document has
  // the standard half inch.
  static constexpr double kStandardTabStop = ::kStandardTabStop;
  double DefaultTabStop() const;
  void SetDefaultTabStop(double points);
  // The screen's vertical pixels per inch, read once at construction.
  int ScreenLogPixels() const { return m_screenLogPixels; }

  // --- Undo and redo
  void Undo();
  void Redo();
  bool CanUndo() const;
  bool CanRedo() const;
  int UndoKind() const;
  int RedoKind() const;
  void ClearUndo();
  void BeginUndoGroup();
  void EndUndoGroup();
  int UndoLimit() const { return m_undoLimit; }
  void SetUndoLimit(int limit);
  // Runs a change of formatting that is no edit of its own (syntax
  // colouring): it joins the last undo step, or with no step to join it is
  // kept out of the history. The undo kinds and the modified flag stay.
  void ChangeWithinLastUndoStep(const std::function<void()> &change);

  // --- Clipboard
  void Cut();
  void Copy();

  // Resize requests: off by default; RequestResize raises one now.
  bool ResizeRequests() const { return m_resizeRequests; }
  void SetResizeRequests(bool on);
  void RequestResize();
  void Paste();
  // Pastes the clipboard's text without its formatting.
  void PasteUnformatted();

  // --- Display
  void FreezeDisplay();
  void UnfreezeDisplay();
  // Switches OnChange and OnSelectionChange off and on again (nested).
  void SuspendNotifications();
  void RestoreNotifications();
  bool ShowNonprintingSymbols() const { return m_showNonprinting; }
  void SetShowNonprintingSymbols(bool on);
  bool ShowPageBorders() const { return m_showPageBorders; }
  void SetShowPageBorders(bool on);
  bool ShowLineNumbers() const { return m_showLineNumbers; }
  void SetShowLineNumbers(bool on);
  bool ShowTableGridlines() const { return m_showTableGridlines; }
  void SetShowTableGridlines(bool on);
  // Page-start positions filled by page counting; painting only reads them.
  QList<int> PageStarts;
  // The document window's gutter, repainted whenever the text scrolls or changes.
  QPointer<QWidget> LinkedGutter;
  double ZoomFactor() const { return m_zoom.Factor(); }
  TZoomRatio Zoom() const { return m_zoom; }
  int ZoomPercent() const { return m_zoom.Percent(); }
  void SetZoom(int numerator, int denominator);
  // Wrap modes: wmNoWrap, wmWindow, or wmPageWidth with a line width in twips
  // (device: the printer or screen the width belongs to; may be null).
  void SetWrapTarget(TWrapMode mode, int lineWidthTwips = 0, QPaintDevice *device = nullptr);
  TWrapMode WrapMode() const { return m_wrapMode; }
  // One smart-quote switch for all editors.
  static void SetSmartQuotes(TRichEditPro *editor, bool on);
  QPoint ScrollPos() const;
  void SetScrollPos(QPoint pos);

  // --- Properties
  bool AutoURLDetect() const { return m_autoUrlDetect; }
  void SetAutoURLDetect(bool on);
  void SetHideSelection(bool on);
  // 0: the largest limit.
  void SetMaxLength(int length) { m_maxLength = length; }
  bool PlainText() const { return m_plainText; }
  void SetPlainText(bool on);
  // Whether a mouse selection grows by whole words; set from the settings,
  // the mouse selection does not follow it yet.
  bool WordSelection = true;
  // Set by the document window for embedded objects, which this platform
  // does not have: nothing reads them.
  bool AllowInPlace = true;
  QString Title;
  QString AppName;

  // --- Embedded objects and pictures (no object linking on this platform)
  bool InsertObjectDialog() { return false; }
  bool PasteSpecialDialog() { return false; }
  bool ObjectPropertiesDialog() { return false; }
  bool InsertObjectByClass(const QString &) { return false; }
  // Inserts a picture at the selection, kept in the document as PNG.
  void InsertBitmap(const QImage &image);

  // --- Printing support
  // Lays out (and with `render`, draws) as much of the range as fits into its
  // text rectangle; returns the first position that did not fit. A null
  // range releases the cached page layout.
  int FormatRange(const TFormatRange *range, bool render);

  // --- Protected text
  // Asked before protected text changes; returns whether to allow it. With
  // neither handler set the change is refused.
  std::function<bool(TRichEditPro *sender, int reason, int start, int end)> OnProtectChangeEx;
  std::function<bool(TRichEditPro *sender, int start, int end)> OnProtectChange;
  // True when changing [start, end) touches protected text and the handlers refuse.
  bool ProtectionRefuses(int start, int end, int reason);

  // --- Mouse cursor of a tool (the hand, the format painter) shown instead of
  // the text and link cursors while set.
  void SetToolCursor(const QCursor &cursor);
  void ClearToolCursor();

  // --- Link under a document position: its range, or {-1,-1}.
  TCharRange LinkRangeAt(int pos) const;

  // Used by the attribute views and ranges; not for other callers.
  QTextCursor CursorFor(int start, int end) const;
  // Clamped to the positions a cursor can take (0 to TextLength() - 1).
  int ClampPos(int pos) const;
  // Formatting of new text: the document's default font and the rest kept here.
  QTextCharFormat DefaultFormat() const;
  void MergeDefaultFormat(const QTextCharFormat &change);

Q_SIGNALS:
  void OnChange();
  void OnSelectionChange();
  void OnURLClick(const QString &url, Qt::MouseButton button, Qt::KeyboardModifiers shift);
  void OnURLDblClick(const QString &url, Qt::KeyboardModifiers shift);
  void OnUnsupportedRTFKeyword(const QString &keyword);
  void OnLoadProgress(qint64 done, qint64 total);
  void OnSaveProgress(qint64 done, qint64 total);
  // The size the editor would need to show all its content (its width kept),
  // each time that changes while resize requests are on (off by default).
  void OnResizeRequest(const QRect &rect);
  // The editor is being destroyed while the clipboard holds what it put
  // there; a handler that sets `save` to false has the clipboard cleared.
  void OnSaveClipboard(int objects, int characters, bool &save);

protected:
  // Raises OnResizeRequest; derived editors may size themselves instead.
  virtual void RequestSize(const QRect &rect);
  // Asks OnSaveClipboard whether the clipboard content this editor put there
  // outlives it; returns the answer.
  virtual bool SaveClipboard(int objects, int characters);

  bool event(QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void keyReleaseEvent(QKeyEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  void inputMethodEvent(QInputMethodEvent *event) override;
  void insertFromMimeData(const QMimeData *source) override;
  void dropEvent(QDropEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  QMimeData *createMimeDataFromSelection() const override;
  void scrollContentsBy(int dx, int dy) override;
  void changeEvent(QEvent *event) override;

private:
  // The base editor's own clipboard and undo slots would bypass protected
  // text, the undo kinds and the undo limit: Cut, Copy, Paste, Undo and Redo
  // above are the way in.
  using QTextEdit::copy;
  using QTextEdit::cut;
  using QTextEdit::paste;
  using QTextEdit::redo;
  using QTextEdit::undo;

  friend class TRichEditStrings;
  void DocumentContentsChange(int from, int removed, int added);
  void UndoCommandAdded();
  void ApplyWrap();
  void InvalidateLines(int fromBlock);
  int EnsureLineStarts(int blockNumber);
  int LineOfPosition(int pos);
  bool ExceedsMaxLength(int added, int removed) const;
  bool CharacterCodeKey(QKeyEvent *event);
  void HexCodeToCharacter();
  void UpdateSelectionPalette();
  // The character under a viewport point, or -1 when the point is not over text.
  int CharUnder(QPoint viewportPoint) const;
  QPointF ViewportToDocument(QPointF point) const;
  QPointF DocumentToViewport(QPointF point) const;
  bool RangeProtected(int start, int end) const;
  void EmitSelectionChange();
  void AdjustZoomedScrollBars();
  void ContentSizeChanged();
  QRect NeededRect() const;
  void ScrollCaretIntoZoomedView();
  QMouseEvent Unzoomed(const QMouseEvent *event) const;
  void ForwardMouse(QMouseEvent *event, const std::function<void(QMouseEvent *)> &handler);
  void LeaveHiddenFormat();
  QTextBlock FirstVisibleBlock(int viewTop);
  QTextBlock LastVisibleBlock(const QTextBlock &first, int viewBottom) const;
  void PaintVisibleCharEffects(QPainter &painter, const QTextBlock &first, const QTextBlock &last);
  void PaintVisibleTabLeaders(QPainter &painter, const QTextBlock &first, const QTextBlock &last);
  void PaintVisibleGridlines(QPainter &painter, const QTextBlock &first, const QTextBlock &last);
  void PaintDetectedUrls(QPainter &painter, const QTextBlock &first, const QTextBlock &last);
  bool Zoomed() const { return !(m_zoom == TZoomRatio{}); }

  TRichEditStrings m_lines;
  TRxTextAttributes m_defAttributes;
  TRxTextAttributes m_selAttributes;
  TRxTextAttributes m_wordAttributes;
  TRxParaAttributes m_paragraph;
  int m_screenLogPixels = 96;

  // Undo bookkeeping: the kind of each step on Qt's stack, in order.
  QList<int> m_undoKinds;
  int m_pendingKind = ukUnknown;
  // Keypad digits typed while Alt is held; their character is typed on Alt's release.
  QString m_altDigits;
  int m_undoLimit = 100;
  // Steps within reach of Undo: at most UndoLimit, older ones stay on Qt's
  // stack out of reach.
  int m_undoDepth = 0;
  int m_undoGroups = 0;
  QTextCursor m_groupCursor;

  // First display line of each block, computed on demand from the top.
  QList<int> m_lineStarts;

  int m_freeze = 0;
  int m_suspended = 0;
  int m_updating = 0;
  bool m_showNonprinting = false;
  bool m_showPageBorders = false;
  bool m_showLineNumbers = false;
  bool m_showTableGridlines = true;
  bool m_autoUrlDetect = true;
  bool m_hideSelection = true;
  bool m_plainText = false;
  bool m_resizeRequests = false;
  int m_firstVisibleHint = 0; // block number of the first visible block at the last paint
  int m_requestedHeight = -1;
  // What this editor last put on the clipboard, and how much of it.
  mutable QPointer<QMimeData> m_clipboardData;
  mutable int m_clipboardObjects = 0;
  mutable int m_clipboardChars = 0;
  int m_maxLength = 0;
  TZoomRatio m_zoom;
  TWrapMode m_wrapMode = wmWindow;
  int m_wrapTwips = 0;
  QTextCharFormat m_defaultExtras;
  int m_pictureCount = 0;
  bool m_inDrop = false;
  int m_lastSelAnchor = -1;
  int m_lastSelPos = -1;

  std::unique_ptr<TPageLayout> m_pageLayout;
  int m_pageLayoutRevision = -1;

  // The last press on a link: its range and button.
  TCharRange m_urlPress{-1, -1};
  Qt::MouseButton m_urlButton = Qt::NoButton;
  std::optional<QCursor> m_toolCursor;
};
