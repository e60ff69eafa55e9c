#pragma once

class TCommandTable;
struct TAppContext;

// The Insert menu's commands that put content at the caret of the active
// document: date and time, text file, page break and the typographic
// characters of Ctrl+Alt+-, C, R, T and the period.
void ConnectInsertCommands(TCommandTable &table, TAppContext &context);

// The link commands: "Hyperlink..." (insert or edit), Select, Open, Copy
// Location and Delete Hyperlink, each on the link at the caret.
void ConnectHyperlinkCommands(TCommandTable &table, TAppContext &context);

// "Table..." (the Insert Table dialog) and the table and columns grid
// pickers of the toolbar.
void ConnectTableCommands(TCommandTable &table, TAppContext &context);

// "Symbol..." (the Character Map window, one at a time).
void ConnectCharacterMapCommands(TCommandTable &table, TAppContext &context);
