#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QMainWindow;
class QToolBar;

// Full screen mode of the main window: the docks and the status bar go away,
// the window is maximised and a small floating toolbar offers the way back.
// What was there before is remembered and put back on leaving.
class TFullScreen {
public:
  // Bits of the remembered state.
  enum Memo { WasMaximized = 1, HadStatusBar = 2, TabsHiddenWhenSingle = 4 };

  TFullScreen(QMainWindow *window, QToolBar *restoreBar);

  // On while the top dock is hidden.
  bool IsOn() const { return m_on; }
  int MemoBits() const { return m_memo; }

  // tabsHiddenWhenSingle: the tab strip's current mode, which the main window
  // sets aside while full screen is on and puts back from what Leave returns.
  void Enter(bool tabsHiddenWhenSingle);
  // Returns whether the tab strip hid its tab when only one was left.
  bool Leave();

private:
  QMainWindow *m_window;
  QToolBar *m_restoreBar;
  QList<QPointer<QWidget>> m_hidden;
  int m_memo = 0;
  bool m_on = false;
};
