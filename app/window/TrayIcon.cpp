/*
 * Puts the main window into the system tray when it is minimized. The tray icon is created on the
 * first minimize and reused after that. WindowMinimized shows the icon and hides the window.
 * Clicking or double-clicking the icon, or calling Restore, shows the window again and hides the
 * icon.
 */
#include "app/window/TrayIcon.h"

#include "settings/Options.h"

#include <QMainWindow>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>

TTrayIcon::TTrayIcon(QMainWindow *window, QMenu *popup) : QObject(window), m_window(window), m_popup(popup) {}

void TTrayIcon::WindowMinimized() {
  if (!Options().Tray || !QSystemTrayIcon::isSystemTrayAvailable())
    return;
  if (!m_tray) {
    // A window without an icon falls back to the style's file picture, so the tray entry always
    // has a picture to show.
    const QIcon icon = m_window->windowIcon().isNull() ? m_window->style()->standardIcon(QStyle::SP_FileIcon)
                                                       : m_window->windowIcon();
    m_tray = new QSystemTrayIcon(icon, this);
    m_tray->setContextMenu(m_popup);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
      if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
        Restore(false);
    });
  }
  // The tooltip is refreshed on each minimize because the window title may have changed since the
  // last one.
  m_tray->setToolTip(m_window->windowTitle());
  m_tray->show();
  // The hide runs on the next turn of the event loop, after the current minimize handling has
  // returned.
  QTimer::singleShot(0, m_window, &QWidget::hide);
}

void TTrayIcon::Restore(bool maximize) {
  if (maximize)
    m_window->showMaximized();
  else
    m_window->showNormal();
  m_window->raise();
  m_window->activateWindow();
  Hide();
}

void TTrayIcon::SetToolTip(const QString &text) {
  if (m_tray)
    m_tray->setToolTip(text);
}

void TTrayIcon::Hide() {
  if (m_tray)
    m_tray->hide();
}
