#pragma once

class TCommandTable;
struct TAppContext;

// Gives the Edit menu's undo and clipboard commands their handlers, and every
// other way to reach them (second shortcuts, toolbar buttons, popups) the same.
// Undo and Redo act on the active document's editor; Cut, Copy, Paste and
// Paste Unformatted on the control that has the focus. A document editor is
// always worked through its own operations, which refuse to change protected
// text, record what each step undoes and keep to the undo limit.
// The menus follow after every command. Edit ▸ Purge forgets the active
// document's undo steps, the clipboard, or both.
void ConnectEditingCommands(TCommandTable &table, TAppContext &context);
