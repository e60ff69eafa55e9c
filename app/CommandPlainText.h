#pragma once

#include <functional>

class TCommandTable;
class TRichEditPro;

// Gives Insert ▸ Text File and Tools ▸ Export ▸ UNIX (LF only) and Macintosh
// (CR only) their handlers. They work on the editor activeEditor gives (none:
// nothing happens).
void ConnectPlainTextCommands(TCommandTable &table, std::function<TRichEditPro *()> activeEditor);
