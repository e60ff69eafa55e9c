#pragma once

#include <QColor>
#include <QUrl>
#include <functional>

class QMainWindow;
class TDockManager;
class TDocumentList;
class TRichEditPro;
struct TCommandSurface;

// What a feature's command handlers may reach of the running program: the
// window (the parent of their dialogs), its menus and bars, the documents,
// and the program-wide refreshes. Handed to every Connect…Commands function.
struct TAppContext {
  QMainWindow *window = nullptr;
  const TCommandSurface *surface = nullptr;
  TDocumentList *documents = nullptr;
  // Where windows dock: the main strip, the side panels and the hosts.
  TDockManager *docking = nullptr;
  // Menus and toolbars follow the active document's state.
  std::function<void()> refreshCommandState;
  // Every editor and bar follows the settings.
  std::function<void()> applySettings;
  // The colour dialog and the desktop's "open"; tests put their own in.
  std::function<QColor(const QColor &initial)> chooseColor;
  std::function<bool(const QUrl &)> openExternally;
  // Brings the window back from the tray or from being minimized.
  std::function<void()> restoreWindow;

  // The active document's editor, or none.
  TRichEditPro *ActiveEditor() const;
};
