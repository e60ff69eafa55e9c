#pragma once

#include <functional>

class TCommandTable;
struct TCommandSurface;

// Gives the View commands that only show or hide the main window's own bars
// their handlers: the five toolbar toggles, Status Bar and the three appearance
// presets. Their check marks follow the bars, however a bar was shown or hidden.
// setRuler applies the presets' ruler state to the documents.
void ConnectViewCommands(TCommandTable &table, const TCommandSurface &surface,
                         std::function<void(bool visible)> setRuler);

// Gives View > Nonprinting Symbols (and its Ctrl+Shift+8) and Line Numbers
// their handlers: each turns its setting (ShowSpecialSymbols,
// ShowLineNumbers) over and has applySettings bring every document in line
// with it.
void ConnectDisplayToggles(TCommandTable &table, std::function<void()> applySettings);
