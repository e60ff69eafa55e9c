#pragma once

#include <QObject>

class QMainWindow;
class QMenu;
class QSystemTrayIcon;

// The main window's place in the system tray: with the Tray setting on, a
// minimized window hides and shows an icon there instead (its popup is the
// tray menu; a click brings the window back).
class TTrayIcon : public QObject {
  Q_OBJECT
public:
  TTrayIcon(QMainWindow *window, QMenu *popup);

  // Call when the window was minimized.
  void WindowMinimized();
  // Shows the window again (maximized or normal) and takes the icon away.
  void Restore(bool maximize);
  void SetToolTip(const QString &text);
  void Hide();

private:
  QMainWindow *m_window;
  QMenu *m_popup;
  QSystemTrayIcon *m_tray = nullptr;
};
