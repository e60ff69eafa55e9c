/*
 * Moves the main window's geometry, status bar visibility, theme and custom colors between the
 * window and the stored settings. Loading reads the settings file before applying anything. Saving
 * copies the window's state into Options() before writing, so the writes never store stale
 * geometry.
 */
#include "app/window/WindowPlacement.h"

#include "app/window/CustomColors.h"
#include "app/window/Themes.h"
#include "core/Messages.h"
#include "settings/SettingsStore.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>

static QStatusBar *StatusBarOf(const QMainWindow *window) {
  // Returns the status bar only if it is a direct child of the window, whatever its name;
  // otherwise null.
  return window->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly);
}

static void Centre(QMainWindow *window) {
  const QScreen *screen = QGuiApplication::primaryScreen();
  if (!screen)
    return;
  QRect r(QPoint(), window->size());
  // Centres the window in the available area. For example, an 800x600 window on a 1920x1040 area
  // at the origin lands at (560, 220).
  r.moveCenter(screen->availableGeometry().center());
  window->move(r.topLeft());
}

static bool OnSomeScreen(const QRect &r) {
  // Any overlap with a screen counts, even a sliver of the window.
  for (const QScreen *screen : QGuiApplication::screens())
    if (screen->availableGeometry().intersects(r))
      return true;
  return false;
}

void ApplyWindowPlacement(QMainWindow *window, const TOptions &o) {
  if (o.WindowState == 2) {
    // A maximized window ignores the stored Left, Top, Width and Height. It gets the default size,
    // centred, before the maximized flag is set.
    const TOptions defaults = DefaultOptions();
    window->resize(defaults.Width, defaults.Height);
    Centre(window);
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
    return;
  }
  window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
  window->resize(o.Width, o.Height);
  const QRect place(QPoint(o.Left, o.Top), window->size());
  // Left and Top both -1 mean no place has been stored yet.
  if ((o.Left == -1 && o.Top == -1) || !OnSomeScreen(place))
    Centre(window);
  else
    window->move(place.topLeft());
}

void TakeWindowPlacement(const QMainWindow *window, TOptions &o) {
  const bool maximized = window->windowState() & Qt::WindowMaximized;
  // Only a maximized window is stored as 2; a minimized or full-screen window is stored as 0.
  o.WindowState = maximized ? 2 : 0;
  const bool normal =
      !(window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
  const QRect r = normal ? QRect(window->pos(), window->size()) : window->normalGeometry();
  // An invalid rectangle leaves the previously stored geometry unchanged.
  if (r.isValid()) {
    o.Left = r.left();
    o.Top = r.top();
    o.Width = r.width();
    o.Height = r.height();
  }
}

void LoadVariablesFromRegistry(QMainWindow *window) {
  LoadOptions();
  LoadCustomColors(*OpenSettings());
  const TOptions &o = Options();
  ApplyWindowPlacement(window, o);
  if (QStatusBar *bar = StatusBarOf(window))
    bar->setVisible(o.StatusBar);
  ApplyTheme(o.Theme);
}

QString SettingsNotSavedMessage() {
  return QStringLiteral("Scribora could not save its settings to the file%1%2")
      .arg(QString::fromLatin1(kLineBreak), EscapeAmpersands(SettingsFilePath()));
}

bool SaveVariablesToRegistry(QMainWindow *window, SaveMoment moment,
                             const std::function<void()> &leaveFullScreen) {
  if (leaveFullScreen)
    leaveFullScreen();
  if (window) {
    TakeWindowPlacement(window, Options());
    if (QStatusBar *bar = StatusBarOf(window))
      Options().StatusBar = !bar->isHidden();
  }
  {
    const auto s = OpenSettings();
    SaveCustomColors(*s);
  }
  const bool saved = SaveOptions();
  // The static flag limits the warning to once per run, and only at exit. A failure before a new
  // instance is only returned, never shown.
  static bool reported = false;
  if (!saved && moment == SaveMoment::Exit && !reported) {
    reported = true;
    ShowMessage(SettingsNotSavedMessage(), MsgKind::Warning);
  }
  return saved;
}
