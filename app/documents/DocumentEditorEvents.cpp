/*
 * One object filters the events of every document's editor and its viewport. It finds the document
 * through m_watched and hands mouse, key and drag events to the handlers below; the editors' link,
 * load and change signals connect to it directly. The hand tool, column block, format painter and
 * copied format are held once here and shared by all documents. ApplyToolCursors pushes the
 * current tool's cursor into every editor after each switch. ConnectEditorToolCommands creates the
 * object, binds the tool commands and attaches both existing and later documents.
 */
#include "app/documents/DocumentEditorEvents.h"

#include "app/commands/AppContext.h"
#include "app/commands/CommandTable.h"
#include "app/commands/MenuBuilder.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "app/window/DesktopOpener.h"
#include "app/window/StatusPanels.h"
#include "core/Messages.h"
#include "editor/control/RichEditPro.h"
#include "editor/tools/ColumnBlock.h"
#include "editor/tools/EditorDropKinds.h"
#include "editor/tools/LinkTarget.h"
#include "editor/tools/ToolCursors.h"
#include "settings/Options.h"

#include <QAction>
#include <QClipboard>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>

namespace {
// Load progress shows at most this often.
constexpr int kProgressIntervalMs = 100;
} // namespace

// Function-local static: each hook stays empty until a feature sets it, and EditorChange tests
// each one before calling it.
TEditorChangeHooks &EditorChangeHooks() {
  static TEditorChangeHooks hooks;
  return hooks;
}

TDocumentEditorEvents::TDocumentEditorEvents(TCommandTable &table, TAppContext &context)
    : QObject(context.window), m_table(table), m_context(context) {
  // This clock gives ExecuteFormatPainter its ticks for spotting a second run.
  m_clock.start();
}

void TDocumentEditorEvents::Attach(TDocumentForm *doc) {
  TRichEditPro *editor = doc->Editor();
  // Keys reach the editor itself, while mouse and drop events reach its viewport, so both are
  // filtered and both map to doc.
  for (QObject *target : {static_cast<QObject *>(editor), static_cast<QObject *>(editor->viewport())}) {
    m_watched.insert(target, doc);
    target->installEventFilter(this);
  }
  // The editor and viewport are captured by value, so their keys can be removed without going
  // through the document being destroyed.
  connect(doc, &QObject::destroyed, this, [this, editor, viewport = editor->viewport()] {
    m_watched.remove(editor);
    m_watched.remove(viewport);
  });
  editor->OnProtectChangeEx = [this](TRichEditPro *, int reason, int, int) {
    return EditorProtectChangeEx(reason);
  };
  connect(editor, &TRichEditPro::OnURLClick, this, &TDocumentEditorEvents::EditorURLClick);
  connect(editor, &TRichEditPro::OnURLDblClick, this,
          [this](const QString &url, Qt::KeyboardModifiers) { EditorURLDblClick(url); });
  connect(editor, &TRichEditPro::OnLoadProgress, this, &TDocumentEditorEvents::EditorLoadProgress);
  connect(editor, &TRichEditPro::OnChange, this, [this, doc] { EditorChange(doc); });
  // A new document shows the cursor of whichever tool is on straight away.
  ApplyToolCursors();
}

TDocumentForm *TDocumentEditorEvents::DocumentOf(QObject *watched) const { return m_watched.value(watched); }

bool TDocumentEditorEvents::eventFilter(QObject *watched, QEvent *event) {
  TDocumentForm *doc = DocumentOf(watched);
  if (!doc)
    return QObject::eventFilter(watched, event);
  // Mouse and drag cases act only on the viewport, and KeyPress only on the editor. Returning true
  // swallows the event; false lets the editor handle it.
  const bool onViewport = watched == doc->Editor()->viewport();
  switch (event->type()) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick:
    if (onViewport)
      return EditorMouseDown(doc, static_cast<QMouseEvent *>(event));
    break;
  case QEvent::MouseMove:
    if (onViewport)
      return EditorMouseMove(doc, static_cast<QMouseEvent *>(event));
    break;
  case QEvent::MouseButtonRelease:
    if (onViewport)
      return EditorMouseUp(doc, static_cast<QMouseEvent *>(event));
    break;
  case QEvent::KeyPress:
    if (!onViewport)
      return EditorKeyDown(doc, static_cast<QKeyEvent *>(event));
    break;
  // Any key release, on either object, ends typing, so only a change made during a press counts as
  // typed.
  case QEvent::KeyRelease: m_typing = false; break;
  case QEvent::DragEnter:
  case QEvent::DragMove:
    if (onViewport)
      return EditorDragOver(static_cast<QDragMoveEvent *>(event));
    break;
  case QEvent::Drop:
    if (onViewport)
      return EditorDragDrop(doc, static_cast<QDropEvent *>(event));
    break;
  default: break;
  }
  return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- mouse

bool TDocumentEditorEvents::EditorMouseDown(TDocumentForm *doc, QMouseEvent *event) {
  TRichEditPro *editor = doc->Editor();
  const QPoint point = event->position().toPoint();
  LastMousePos = point;
  if (event->button() == Qt::RightButton) {
    // The context menu acts on the pressed place, or on the selection pressed into.
    const int pos = editor->CharFromPos(point);
    const TCharRange sel = editor->GetSelection();
    // Traced: with 10..20 selected, a press at 15 or 20 keeps the selection, while one at 25 moves
    // the caret to 25. Returning false passes the press on to the editor.
    if (sel.cpMin == sel.cpMax || pos < sel.cpMin || pos > sel.cpMax)
      editor->SetSelection(pos, pos, false);
    return false;
  }
  if (event->button() != Qt::LeftButton)
    return false;
  // The press is swallowed, so the caret stays put while the page is dragged.
  if (HandToolActive) {
    m_panning = true;
    editor->viewport()->setCursor(Qt::ClosedHandCursor);
    return true;
  }
  // Only a plain press starts a block, not a double click; holding Ctrl as well makes the block a
  // delete.
  if ((event->modifiers() & Qt::AltModifier) && Options().BlockSelection &&
      event->type() == QEvent::MouseButtonPress) {
    BlockSelecting = true;
    BlockMode = (event->modifiers() & Qt::ControlModifier) ? bmDelete : bmCopy;
    BlockStart = BlockEnd = point;
    m_blockDoc = doc;
    // A band left over from an earlier drag is removed first; deleting a null QPointer does
    // nothing.
    delete m_band;
    m_band = new QRubberBand(QRubberBand::Rectangle, editor->viewport());
    m_band->setGeometry(QRect(BlockStart, BlockEnd).normalized());
    m_band->show();
    return true;
  }
  return false;
}

bool TDocumentEditorEvents::EditorMouseMove(TDocumentForm *doc, QMouseEvent *event) {
  TRichEditPro *editor = doc->Editor();
  const QPoint point = event->position().toPoint();
  const QPoint last = LastMousePos;
  LastMousePos = point;
  // m_blockDoc turns null once its document is destroyed, which also differs from doc, so the drag
  // is dropped.
  if (BlockSelecting && doc != m_blockDoc)
    BlockSelecting = false; // the editor the drag began in is gone
  if (BlockSelecting) {
    BlockEnd = point;
    if (m_band)
      m_band->setGeometry(QRect(BlockStart, BlockEnd).normalized());
    return true;
  }
  if (HandToolActive) {
    if (m_panning && (event->buttons() & Qt::LeftButton)) {
      // The content follows the hand: a move from x 100 to x 110 gives -10, and the bar scrolls 10
      // pixels back.
      const QPoint moved = last - point;
      editor->horizontalScrollBar()->setValue(editor->horizontalScrollBar()->value() + moved.x());
      editor->verticalScrollBar()->setValue(editor->verticalScrollBar()->value() + moved.y());
    }
    return true;
  }
  return false;
}

bool TDocumentEditorEvents::EditorMouseUp(TDocumentForm *doc, QMouseEvent *event) {
  if (event->button() != Qt::LeftButton)
    return false;
  if (BlockSelecting && doc != m_blockDoc)
    BlockSelecting = false;
  if (BlockSelecting) {
    BlockEnd = event->position().toPoint();
    FinishBlock(doc);
    return true;
  }
  if (HandToolActive) {
    m_panning = false;
    ApplyToolCursors();
    return true;
  }
  // The editor has just finished its own selection, and the copied format goes onto it. A
  // single-use painter (tick not 0) then turns off, while a lasting one stays on.
  if (m_painterOn) {
    FormatTransfer::PasteFormat(*doc->Editor(), CopiedFormat);
    if (m_painterTick != 0)
      SwitchPainterOff();
  }
  return false;
}

void TDocumentEditorEvents::FinishBlock(TDocumentForm *doc) {
  // Cleared first, so no later move or release touches this block; the band is destroyed here.
  BlockSelecting = false;
  delete m_band;
  TRichEditPro *editor = doc->Editor();
  // The display stays frozen while the ranges are read and changed, and is thawed before the
  // repaint.
  editor->FreezeDisplay();
  const QList<TCharRange> ranges = ColumnBlock::Ranges(*editor, BlockStart, BlockEnd);
  if (BlockMode == bmDelete) {
    // The caret goes to the start of the first range only when the delete reports success.
    if (ColumnBlock::Delete(*editor, ranges))
      editor->SetSelection(ranges.first().cpMin, ranges.first().cpMin, false);
  } else {
    const QString text = ColumnBlock::Text(*editor, ranges);
    // An empty block leaves the clipboard as it was; either way the selection collapses to the
    // caret.
    if (!text.isEmpty())
      QGuiApplication::clipboard()->setText(text);
    const int caret = editor->textCursor().position();
    editor->SetSelection(caret, caret, false);
  }
  editor->UnfreezeDisplay();
  editor->viewport()->update();
  editor->setFocus();
}

// ---------------------------------------------------------------- keys

bool TDocumentEditorEvents::EditorKeyDown(TDocumentForm *, QKeyEvent *event) {
  // Esc switches the painter off first; full screen and EscAction come after.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_painterOn) {
    SwitchPainterOff();
    return true;
  }
  // A character or Enter typed without Ctrl; Ctrl+V and the like are not typing.
  const QString text = event->text();
  // Shift+A yields "A" and counts; Ctrl+V is excluded by the modifier test; Tab and Enter count
  // although they are not printable. The key always goes on to the editor.
  m_typing = !text.isEmpty() && !(event->modifiers() & Qt::ControlModifier) &&
             (text.at(0).isPrint() || text.at(0) == QLatin1Char('\t') || text.at(0) == QLatin1Char('\r'));
  return false;
}

bool TDocumentEditorEvents::EditorProtectChangeEx(int reason) const {
  // Typing into protected text is refused; pasting, dropping and the program's own changes go ahead.
  return reason != prKeyDown && reason != prChar;
}

// ---------------------------------------------------------------- links

void TDocumentEditorEvents::EditorURLClick(const QString &url, Qt::MouseButton button,
                                           Qt::KeyboardModifiers shift) {
  // Only left clicks are handled. A single click opens the link with Ctrl or when the single-click
  // option is on; a double click always opens it.
  if (button != Qt::LeftButton)
    return;
  if ((shift & Qt::ControlModifier) || Options().SingleClickURLActivation)
    OpenLink(url);
}

void TDocumentEditorEvents::EditorURLDblClick(const QString &url) { OpenLink(url); }

void TDocumentEditorEvents::OpenLink(const QString &text) {
  const QUrl url = LinkTargetUrl(text);
  // With no target or no opener nothing happens; an opener that returns false earns a warning.
  if (url.isEmpty() || !m_context.openExternally)
    return;
  if (!m_context.openExternally(url))
    ShowMessage(NoOpenerMessage(url), MsgKind::Warning);
}

// ---------------------------------------------------------------- drops

bool TDocumentEditorEvents::EditorDragOver(QDragMoveEvent *event) {
  const QMimeData *data = event->mimeData();
  // Only drags carrying a tool's kind are taken over. A recognised kind is accepted and an unknown
  // one refused, and returning true keeps the editor out of it either way.
  if (!data || !EditorDropKinds::CarriesToolKind(*data))
    return false; // files and text keep the editor's own handling
  if (EditorDropKinds::Find(*data))
    event->acceptProposedAction();
  else
    event->ignore();
  return true;
}

bool TDocumentEditorEvents::EditorDragDrop(TDocumentForm *doc, QDropEvent *event) {
  const QMimeData *data = event->mimeData();
  if (!data || !EditorDropKinds::CarriesToolKind(*data))
    return false;
  const TEditorDropKind *kind = EditorDropKinds::Find(*data);
  if (!kind) {
    event->ignore();
    return true;
  }
  // The target document becomes active first. Then the caret is put at the drop point with nothing
  // selected, so the kind's insert lands there.
  if (m_context.documents)
    m_context.documents->Activate(doc);
  TRichEditPro *editor = doc->Editor();
  editor->SetSelection(editor->CharFromPos(event->position().toPoint()),
                       editor->CharFromPos(event->position().toPoint()), false);
  if (kind->insert)
    kind->insert(*editor, *data);
  event->acceptProposedAction();
  return true;
}

// ---------------------------------------------------------------- load and change

void TDocumentEditorEvents::EditorLoadProgress(qint64 done, qint64 total) {
  // An unknown total is skipped, which also keeps the division below from dividing by zero.
  if (total <= 0 || !m_context.surface || !m_context.surface->statusPanels)
    return;
  // Reports show at most once per interval, but the final one (done at or past total) always
  // shows.
  if (m_progressShown.isValid() && m_progressShown.elapsed() < kProgressIntervalMs && done < total)
    return;
  m_progressShown.start();
  TStatusPanels *panels = m_context.surface->statusPanels;
  // done is clamped into 0..total: 250 of 1000 shows 25%, and 1200 of 1000 shows 100%.
  const int percent = int(std::lround(100.0 * double(qBound<qint64>(0, done, total)) / double(total)));
  panels->SetPanelText(TStatusPanels::LineColumn, QStringLiteral("Complete %1%").arg(percent));
  // Only the panel is painted: running the event loop here would let the user
  // close the loading window or start another load halfway through this one.
  if (QWidget *panel = panels->PanelWidget(TStatusPanels::LineColumn); panel && panel->isVisible())
    panel->repaint();
}

void TDocumentEditorEvents::EditorChange(TDocumentForm *doc) {
  TRichEditPro *editor = doc->Editor();
  const TEditorChangeHooks &hooks = EditorChangeHooks();
  // Only a change made by typing re-colours the line. The caret's line start is read first; the
  // hook then runs with the display frozen and notifications suspended, and both are restored in
  // reverse order.
  if (hooks.highlightLine && m_typing) {
    const int lineStart = editor->LineIndex(-1);
    editor->FreezeDisplay();
    editor->SuspendNotifications();
    hooks.highlightLine(*editor, lineStart);
    editor->RestoreNotifications();
    editor->UnfreezeDisplay();
  }
  // Cleared so that a later change made by the program is not taken for typing.
  m_typing = false;
  if (hooks.updatePreview && m_context.documents && doc == m_context.documents->Active())
    hooks.updatePreview(*doc);
  if (m_context.documents)
    Q_EMIT m_context.documents->DocumentStateChanged(doc);
  // Any change makes the page count stale, and SetNeedsPageCount(true) also clears the page
  // starts.
  doc->SetNeedsPageCount(true);
  doc->ContentChanged = true;
}

// ---------------------------------------------------------------- commands

void TDocumentEditorEvents::ApplyToolCursors() {
  // Each document is in m_watched twice, under its editor and under its viewport. Only the editor
  // entry is used, so each document is handled once, and destroyed documents are skipped. The
  // painter's cursor wins over the hand's.
  for (auto it = m_watched.cbegin(); it != m_watched.cend(); ++it) {
    TDocumentForm *doc = it.value();
    if (!doc || it.key() != doc->Editor())
      continue;
    if (m_painterOn)
      doc->Editor()->SetToolCursor(PainterCursor());
    else if (HandToolActive)
      doc->Editor()->SetToolCursor(QCursor(Qt::OpenHandCursor));
    else
      doc->Editor()->ClearToolCursor();
  }
}

void TDocumentEditorEvents::ToggleHandTool() {
  HandToolActive = !HandToolActive;
  m_panning = false;
  m_table.SetChecked(QStringLiteral("tbiHandTool"), HandToolActive);
  ApplyToolCursors();
  // Switching the hand off scrolls the active editor back to its left edge and gives it the focus.
  if (!HandToolActive) {
    if (TRichEditPro *editor = m_context.ActiveEditor()) {
      editor->horizontalScrollBar()->setValue(0);
      editor->setFocus();
    }
  }
}

void TDocumentEditorEvents::ExecuteFormatPainter() {
  const qint64 now = m_clock.elapsed() + 1; // never 0, which marks the lasting mode
  const int doubleClick = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  // Traced with a 400 ms interval: switched on at tick 1000, a run at 1250 (250 < 400) makes it
  // lasting. A run at 1500 instead, or any run while lasting, switches it off.
  if (m_painterOn && m_painterTick != 0 && now - m_painterTick < doubleClick) {
    m_painterTick = 0;
  } else if (!m_painterOn) {
    m_painterOn = true;
    m_painterTick = now;
    // Switching on copies the active editor's format at once, ready for the next left release.
    CopyFormat();
  } else {
    SwitchPainterOff();
    return;
  }
  m_table.SetChecked(QStringLiteral("EditFormatByExample"), m_painterOn);
  ApplyToolCursors();
}

void TDocumentEditorEvents::SwitchPainterOff() {
  m_painterOn = false;
  m_painterTick = 0;
  m_table.SetChecked(QStringLiteral("EditFormatByExample"), false);
  ApplyToolCursors();
}

void TDocumentEditorEvents::CopyFormat() {
  if (TRichEditPro *editor = m_context.ActiveEditor())
    CopiedFormat = FormatTransfer::CopyFormat(*editor);
}

void TDocumentEditorEvents::PasteFormat() {
  if (TRichEditPro *editor = m_context.ActiveEditor())
    FormatTransfer::PasteFormat(*editor, CopiedFormat);
}

TDocumentEditorEvents *ConnectEditorToolCommands(TCommandTable &table, TAppContext &context) {
  // The context's window owns this object as its parent; the handlers hold the raw pointer.
  auto *events = new TDocumentEditorEvents(table, context);
  table.SetHandler(QStringLiteral("tbiHandTool"), [events] { events->ToggleHandTool(); });
  table.SetHandler(QStringLiteral("EditFormatByExample"), [events] { events->ExecuteFormatPainter(); });
  table.SetHandler(QStringLiteral("EditCopyFormat"), [events] { events->CopyFormat(); });
  table.SetHandler(QStringLiteral("EditPasteFormat"), [events] { events->PasteFormat(); });
  if (TDocumentList *list = context.documents) {
    // Documents already open are attached now, and later ones through DocumentAdded.
    for (TDocumentForm *doc : list->Documents())
      events->Attach(doc);
    QObject::connect(list, &TDocumentList::DocumentAdded, events, &TDocumentEditorEvents::Attach);
  }
  return events;
}
