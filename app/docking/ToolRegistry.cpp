/*
 * Keeps a registry of tool-window factories by name and maps the four tool names to their settings
 * records. Opening a tool reuses an open one; otherwise it builds the tool and places it from its
 * record's DockHost (left, right, main strip or floating). Restore opens every tool marked Active.
 * Save-and-close marks which tools were open, records their places, closes them, and closes the
 * main window's visible dialogs.
 */
#include "app/docking/ToolRegistry.h"

#include "app/docking/DockManager.h"
#include "app/docking/SidePanel.h"
#include "app/docking/ToolForm.h"
#include "settings/Options.h"

#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QMainWindow>
#include <QTabWidget>

namespace {
QHash<QString, TToolFactory> &factories() {
  // Created on first use, so registration may happen during static initialisation.
  static QHash<QString, TToolFactory> f;
  return f;
}
} // namespace

QStringList ToolWindowNames() {
  return {QStringLiteral("ClipboardManager"), QStringLiteral("Snippets"), QStringLiteral("Catalog"),
          QStringLiteral("WebBrowserPreview")};
}

// Returns records inside the global options; any other name gives null.
TToolWindowPlace *ToolWindowPlace(const QString &name) {
  TWindowsOptions &w = Options().Windows;
  if (name == QLatin1String("ClipboardManager"))
    return &w.ClipboardManager;
  if (name == QLatin1String("Snippets"))
    return &w.Snippets;
  if (name == QLatin1String("Catalog"))
    return &w.Catalog;
  if (name == QLatin1String("WebBrowserPreview"))
    return &w.WebBrowserPreview;
  return nullptr;
}

void RegisterToolFactory(const QString &name, TToolFactory factory) {
  // Registering a null factory removes the name.
  if (factory)
    factories().insert(name, std::move(factory));
  else
    factories().remove(name);
}

bool HasToolFactory(const QString &name) { return factories().contains(name); }

TToolForm *FindToolWindow(const TDockManager &manager, const QString &name) {
  for (TToolForm *t : manager.Window()->findChildren<TToolForm *>())
    if (t->SettingsName() == name && !t->IsClosing())
      return t;
  return nullptr;
}

TToolForm *OpenToolWindow(TDockManager &manager, const QString &name, int panel) {
  // An open tool is only brought forward, never duplicated.
  if (TToolForm *open = FindToolWindow(manager, name)) {
    manager.Reveal(open);
    return open;
  }
  const TToolFactory factory = factories().value(name);
  if (!factory)
    return nullptr;
  TToolWindowPlace *place = ToolWindowPlace(name);
  // Panel 1 or 2 overrides the stored host; any other value keeps it.
  if (place && (panel == 1 || panel == 2))
    place->DockHost = panel;
  TToolForm *tool = factory();
  // A factory may return null, and then nothing is opened.
  if (!tool)
    return nullptr;
  manager.Adopt(tool);
  // A missing record floats the tool with an empty rectangle.
  switch (place ? place->DockHost : 0) {
  case 1: manager.DockIntoStrip(tool, manager.LeftPanel()->Tabs()); break;
  case 2: manager.DockIntoStrip(tool, manager.RightPanel()->Tabs()); break;
  case 3: manager.DockIntoStrip(tool, manager.MainStrip()); break;
  default: // 0, or a value out of range: where it last floated, kept on screen
    manager.Float(tool, place && place->Width > 0 && place->Height > 0
                            ? QRect(place->Left, place->Top, place->Width, place->Height)
                            : QRect());
    break;
  }
  tool->RecordPlace();
  return tool;
}

void RestoreToolWindows(TDockManager &manager) {
  for (const QString &name : ToolWindowNames())
    if (ToolWindowPlace(name)->Active)
      OpenToolWindow(manager, name);
}

void SaveAndCloseToolWindows(TDockManager &manager) {
  for (const QString &name : ToolWindowNames()) {
    TToolWindowPlace *place = ToolWindowPlace(name);
    TToolForm *tool = FindToolWindow(manager, name);
    // Active is what RestoreToolWindows reads on the next start.
    place->Active = tool != nullptr;
    if (tool) {
      place->Dockable = tool->Dockable();
      tool->RecordPlace();
      tool->close();
    }
  }
  // The other windows that stay open beside the main window (find, search in
  // files, the address book, the symbol and bookmark windows) close with it;
  // one left visible would keep the program running.
  for (QWidget *w : QApplication::topLevelWidgets()) {
    auto *dialog = qobject_cast<QDialog *>(w);
    if (!dialog || !dialog->isVisible())
      continue;
    // Walks the whole parent chain, so a dialog owned by the main window at any depth is closed.
    for (QWidget *p = dialog->parentWidget(); p; p = p->parentWidget())
      if (p == manager.Window()) {
        dialog->close();
        break;
      }
  }
}
