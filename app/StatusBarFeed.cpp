/*
 * Feeds the status panels from whichever editor is active, which it asks for through a callback on
 * each update. The lock indicators are re-read whenever the application becomes active and shortly
 * after a double click toggles a lock.
 */
#include "app/StatusBarFeed.h"

#include "app/window/LockKeys.h"
#include "app/window/StatusPanels.h"
#include "editor/control/RichEditPro.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>

TStatusBarFeed::TStatusBarFeed(TStatusPanels *panels, std::function<TRichEditPro *()> activeEditor,
                               QObject *parent)
    : QObject(parent), m_panels(panels), m_activeEditor(std::move(activeEditor)) {
  if (m_panels)
    connect(m_panels, &TStatusPanels::panelDoubleClicked, this, [this](int panel) {
      TRichEditPro *editor = m_activeEditor();
      // With no active editor, a double click on the typing-mode panel does nothing.
      if (panel == TStatusPanels::TypingMode && editor) {
        // The same as the Insert key typed in the editor.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
        QCoreApplication::sendEvent(editor, &press);
        RefreshCaret();
      } else if ((panel == TStatusPanels::CapsLock || panel == TStatusPanels::NumLock) &&
                 ToggleLockKey(panel == TStatusPanels::CapsLock)) {
        // The server switches the lock a moment later.
        QTimer::singleShot(50, this, [this] { RefreshLocks(); });
      }
    });
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive)
      RefreshLocks();
  });
}

void TStatusBarFeed::RefreshCaret() {
  TRichEditPro *editor = m_activeEditor();
  if (!editor || !m_panels)
    return;
  const QPoint caret = editor->CaretPos();
  m_panels->SetLineColumn(caret.y() + 1, caret.x() + 1);
  m_panels->SetOverwrite(editor->overwriteMode());
}

void TStatusBarFeed::RefreshLocks() {
  const TLockKeyState keys = ReadLockKeys();
  // When the lock state cannot be read, the indicators keep their last values.
  if (keys.known && m_panels)
    m_panels->SetLockIndicators(keys.capsLock, keys.numLock);
}

void TStatusBarFeed::SetModified(bool modified) {
  if (m_panels)
    m_panels->SetModified(modified);
}
