#pragma once

#include "editor/tools/FormatTransfer.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QMouseEvent;
class QRubberBand;
class TCommandTable;
class TDocumentForm;
class TRichEditPro;
struct TAppContext;

// Work that follows a change of the text, supplied by the features that need
// it: re-colouring the caret's display line after typing (given the editor
// and the line's first character) and refreshing the browser preview of the
// active document.
struct TEditorChangeHooks {
  std::function<void(TRichEditPro &editor, int lineStart)> highlightLine;
  std::function<void(TDocumentForm &doc)> updatePreview;
};
TEditorChangeHooks &EditorChangeHooks();

// What a document window does with its editor's events beyond plain editing:
// the column block of an Alt-drag, the hand tool, the format painter with
// Copy Format and Paste Format, Esc while painting, protected text, link
// clicks, drops from tool windows, load progress and the steps after each
// change. One object serves every document; the tools' state is shared.
class TDocumentEditorEvents : public QObject {
  Q_OBJECT
public:
  enum TBlockMode { bmCopy, bmDelete };

  TDocumentEditorEvents(TCommandTable &table, TAppContext &context);

  // A document joined the list: its editor reports to the handlers below.
  void Attach(TDocumentForm *doc);

  bool HandToolActive = false;
  bool BlockSelecting = false;
  TBlockMode BlockMode = bmCopy;
  QPoint BlockStart, BlockEnd;
  QPoint LastMousePos;
  TCopiedFormat CopiedFormat;
  bool PainterOn() const { return m_painterOn; }
  // The tick of the painter's last switching on; 0 while it lasts.
  qint64 PainterTick() const { return m_painterTick; }

  void ToggleHandTool();
  // The Format Painter command: on, lasting when run again within a double
  // click's time, else off.
  void ExecuteFormatPainter();
  void SwitchPainterOff();
  void CopyFormat();
  void PasteFormat();

  // The handlers; those of the mouse and keys return whether they used the event.
  bool EditorMouseDown(TDocumentForm *doc, QMouseEvent *event);
  bool EditorMouseMove(TDocumentForm *doc, QMouseEvent *event);
  bool EditorMouseUp(TDocumentForm *doc, QMouseEvent *event);
  bool EditorKeyDown(TDocumentForm *doc, QKeyEvent *event);
  bool EditorProtectChangeEx(int reason) const;
  void EditorURLClick(const QString &url, Qt::MouseButton button, Qt::KeyboardModifiers shift);
  void EditorURLDblClick(const QString &url);
  bool EditorDragOver(QDragMoveEvent *event);
  bool EditorDragDrop(TDocumentForm *doc, QDropEvent *event);
  void EditorLoadProgress(qint64 done, qint64 total);
  void EditorChange(TDocumentForm *doc);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void OpenLink(const QString &url);
  void ApplyToolCursors();
  void FinishBlock(TDocumentForm *doc);
  TDocumentForm *DocumentOf(QObject *watched) const;

  TCommandTable &m_table;
  TAppContext &m_context;
  QHash<QObject *, QPointer<TDocumentForm>> m_watched;
  QElapsedTimer m_clock;
  bool m_painterOn = false;
  qint64 m_painterTick = 0;
  QPointer<QRubberBand> m_band;
  QPointer<TDocumentForm> m_blockDoc;
  bool m_panning = false;
  // A typed key is on its way into the editor: the change it makes is typing.
  bool m_typing = false;
  QElapsedTimer m_progressShown;
};

// Binds Hand Tool, Format Painter, Copy Format and Paste Format, and makes
// every document of the context's list report to one TDocumentEditorEvents,
// which it returns (owned by the context's window).
TDocumentEditorEvents *ConnectEditorToolCommands(TCommandTable &table, TAppContext &context);
