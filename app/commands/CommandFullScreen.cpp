/*
 * Enter saves three facts about the window as bits in m_memo and hides the visible menu bar,
 * docked toolbars, dock widgets, status bar and tab bar, keeping the first three in m_hidden. It
 * then maximizes the window and places the restore bar. Leave puts everything back from the memo
 * bits and that list. Both are guarded by m_on, so a second Enter or a Leave without Enter does
 * nothing.
 */
#include "app/commands/CommandFullScreen.h"

#include "app/commands/ToolbarBuilder.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

TFullScreen::TFullScreen(QMainWindow *window, QToolBar *restoreBar, QTabWidget *tabs)
    : m_window(window), m_restoreBar(restoreBar), m_tabs(tabs) {}

void TFullScreen::Enter() {
  if (m_on)
    return;
  // Read before anything is hidden, since the status bar's visibility is lost afterwards; a
  // maximized window with a status bar and auto-hiding tabs stores 1|2|4 = 7.
  m_memo = (m_window->isMaximized() ? WasMaximized : 0) |
           (m_window->statusBar()->isVisibleTo(m_window) ? HadStatusBar : 0) |
           (m_tabs && m_tabs->tabBarAutoHide() ? TabsHiddenWhenSingle : 0);
  m_hidden.clear();
  // Everything docked at the top goes, the menu bar with it; what was visible
  // comes back on leaving.
  if (QWidget *menu = m_window->menuWidget(); menu && !menu->isHidden()) {
    m_hidden << menu;
    menu->hide();
  }
  for (QToolBar *bar : m_window->findChildren<QToolBar *>(Qt::FindDirectChildrenOnly)) {
    // Toolbars that sit in no toolbar area are left alone, and so is the restore bar, which must
    // stay reachable.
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
  if (m_tabs) {
    // Turning the single-tab mode off shows the tabs; they are hidden after it.
    m_tabs->setTabBarAutoHide(false);
    m_tabs->tabBar()->hide();
  }
  m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);
  m_on = true;
  if (m_restoreBar) {
    m_restoreBar->adjustSize();
    m_restoreBar->move(FullScreenBarPosition(m_window->geometry(), m_restoreBar->size()));
    m_restoreBar->show();
  }
}

void TFullScreen::Leave() {
  if (!m_on)
    return;
  if (m_restoreBar)
    m_restoreBar->hide();
  if (!(m_memo & WasMaximized))
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMaximized);
  if (m_tabs) {
    m_tabs->tabBar()->show();
    m_tabs->setTabBarAutoHide(m_memo & TabsHiddenWhenSingle);
  }
  m_window->statusBar()->setVisible(m_memo & HadStatusBar);
  // QPointer turns null for a widget deleted while the mode was on; such widgets are skipped.
  for (const QPointer<QWidget> &widget : std::as_const(m_hidden)) {
    if (widget)
      widget->show();
  }
  m_hidden.clear();
  m_on = false;
}
