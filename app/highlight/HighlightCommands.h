#pragma once

class TCommandTable;
struct TAppContext;

// Syntax highlighting of the documents: the highlighter chosen after each
// load, re-colouring after typing, the language panel of the status bar and
// its double click, which opens "Select Highlighter".
void ConnectHighlightCommands(TCommandTable &t, TAppContext &context);
