/*
 * Hides the main window's visible docked toolbars, dock widgets and status bar, maximises the
 * window and shows the restore bar. Leave reverses this using the memo bits and the list of
 * widgets that Enter hid, and it returns the tab mode that was passed to Enter. The on flag makes
 * a second Enter, or a Leave before any Enter, do nothing.
 */
#include "app/CommandFullScreen.h"

#include "app/ToolbarBuilder.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>

TFullScreen::TFullScreen(QMainWindow *window, QToolBar *restoreBar)
    : m_window(window), m_restoreBar(restoreBar) {}

void TFullScreen::Enter(bool tabsHiddenWhenSingle) {
  if (m_on)
    return;
  // This is read before anything is hidden or maximised, because those steps would change what
  // these calls report.
  m_memo = (m_window->isMaximized() ? WasMaximized : 0) |
           (m_window->statusBar()->isVisibleTo(m_window) ? HadStatusBar : 0) |
           (tabsHiddenWhenSingle ? TabsHiddenWhenSingle : 0);
  m_hidden.clear();
  // Everything docked goes; what was visible comes back on leaving.
  for (QToolBar *bar : m_window->findChildren<QToolBar *>(Qt::FindDirectChildrenOnly)) {
    if (bar != m_restoreBar && !bar->isHidden() && m_window->toolBarArea(bar) != Qt::NoToolBarArea) {
      m_hidden << bar;
      bar->hide();
    }
  }
  for (QDockWidget *dock : m_window->findChildren<QDockWidget *>(Qt::FindDirectChildrenOnly)) {
    if (!dock->isHidden()) {
      m_hidden << dock;
      dock->hide();
    }
  }
  m_window->statusBar()->hide();
  m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);
  m_on = true;
  if (m_restoreBar) {
    m_restoreBar->adjustSize();
    m_restoreBar->move(FullScreenBarPosition(m_window->geometry(), m_restoreBar->size()));
    m_restoreBar->show();
  }
}

bool TFullScreen::Leave() {
  if (!m_on)
    return false;
  if (m_restoreBar)
    m_restoreBar->hide();
  if (!(m_memo & WasMaximized))
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMaximized);
  m_window->statusBar()->setVisible(m_memo & HadStatusBar);
  // A QPointer entry becomes null if its widget was destroyed while full screen was on, and such
  // entries are skipped.
  for (const QPointer<QWidget> &widget : std::as_const(m_hidden)) {
    if (widget)
      widget->show();
  }
  m_hidden.clear();
  m_on = false;
  return m_memo & TabsHiddenWhenSingle;
}
