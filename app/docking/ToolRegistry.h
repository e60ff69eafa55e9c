#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class TDockManager;
class TToolForm;
struct TToolWindowPlace;

// Makes a tool window (not yet placed).
using TToolFactory = std::function<TToolForm *()>;

// The names of the tool windows' settings records, in menu order.
QStringList ToolWindowNames();
// The record of a tool window, or none for an unknown name.
TToolWindowPlace *ToolWindowPlace(const QString &name);

// The tools register their windows here; an empty factory removes one.
void RegisterToolFactory(const QString &name, TToolFactory factory);
bool HasToolFactory(const QString &name);

// The open window of a tool, if any.
TToolForm *FindToolWindow(const TDockManager &manager, const QString &name);
// Opens a tool window or brings the open one to the front. A new one first
// takes panel (1 or 2) as its DockHost when given, then docks where DockHost
// says (out of range: it floats). None when no factory is registered.
TToolForm *OpenToolWindow(TDockManager &manager, const QString &name, int panel = 0);
// At the first show: every tool whose record says Active is opened.
void RestoreToolWindows(TDockManager &manager);
// At exit: every record is written (Dockable, DockHost, Active = the window
// exists, and where a floating one is) and the tool windows are closed, with
// every dialog still open beside the main window.
void SaveAndCloseToolWindows(TDockManager &manager);
