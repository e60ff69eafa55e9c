#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QMainWindow;
class TCommandTable;
struct TCommandSurface;

// Builds the five toolbars, the hidden "Full Screen" toolbar, the drop-down
// lists of their buttons and the format and zoom boxes. Needs the menus of the
// surface (underline, numbering, bookmarks, import, export) built first.
void BuildToolbars(QMainWindow *window, TCommandTable &table, TCommandSurface &surface);

// Where the floating "Full Screen" toolbar goes: its bottom-right corner at 90 %
// of the window's width and height from the window's top-left corner.
QPoint FullScreenBarPosition(const QRect &window, const QSize &bar);
