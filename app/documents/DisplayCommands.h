#pragma once

class TCommandTable;
struct TAppContext;

// Gives the wrap commands (no wrap, wrap to window, wrap to page, Word Wrap)
// and the background colour command their handlers; they change the settings
// and bring every document in line.
void ConnectDisplayCommands(TCommandTable &table, TAppContext &context);
