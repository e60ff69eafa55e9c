#pragma once

class TCommandTable;
struct TAppContext;

// Gives Tools ▸ Options and the commands elsewhere that open one of its pages
// (security, toolbars, themes, spelling, clipboard manager, status bar) their
// handlers.
void ConnectOptionsCommands(TCommandTable &table, TAppContext &context);
