#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QMainWindow;
class QTabWidget;
class QToolBar;

// Full screen mode of the main window: the menu bar, the docked bars, the
// status bar and the tabs of the document strip go away, the window is
// maximised and a small floating toolbar offers the way back. What was there
// before is remembered and put back on leaving.
class TFullScreen {
public:
  // Bits of the remembered state.
  enum Memo { WasMaximized = 1, HadStatusBar = 2, TabsHiddenWhenSingle = 4 };

  // tabs: the document strip whose tabs are hidden meanwhile (may be null).
  TFullScreen(QMainWindow *window, QToolBar *restoreBar, QTabWidget *tabs = nullptr);

  // On while the top dock is hidden.
  bool IsOn() const { return m_on; }
  int MemoBits() const { return m_memo; }

  void Enter();
  void Leave();

private:
  QMainWindow *m_window;
  QToolBar *m_restoreBar;
  QTabWidget *m_tabs;
  QList<QPointer<QWidget>> m_hidden;
  int m_memo = 0;
  bool m_on = false;
};
