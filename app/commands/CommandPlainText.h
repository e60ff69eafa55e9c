#pragma once

class TCommandTable;
struct TAppContext;

// Gives Insert ▸ Text File and Tools ▸ Export ▸ UNIX (LF only) and Macintosh
// (CR only) their handlers. They work on the active document's editor (none:
// nothing happens).
void ConnectPlainTextCommands(TCommandTable &table, TAppContext &context);
