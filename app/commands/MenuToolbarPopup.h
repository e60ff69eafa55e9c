#pragma once

#include <QPoint>

class QMenu;
class QWidget;
class TCommandTable;
struct TCommandSurface;

// The toolbar popup opens on the toolbars, the docks and the status bar.
// "&Customize..." works only when it was opened on a toolbar or on the status
// bar; the widget it was opened on is kept for the Customize handler.
void PrepareToolbarPopup(TCommandTable &table, QMenu *popup, QWidget *openedOn);

// The widget the toolbar popup was last opened on, or null (a dock, the window).
QWidget *ToolbarPopupTarget(const QMenu *popup);

// Lets every toolbar and the status bar of the surface open the toolbar popup.
void ConnectToolbarPopup(TCommandTable &table, const TCommandSurface &surface);
