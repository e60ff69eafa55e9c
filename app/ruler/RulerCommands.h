#pragma once

#include <functional>

class TCommandTable;
struct TAppContext;

// View > Ruler (Ctrl+Shift+R) turns the Ruler setting over and shows or hides
// the ruler of every document. Each document's ruler opens the Paragraph
// dialog on a double-click on an indent marker, the Tabs dialog on a tab
// marker, and the toolbar popup on a right click.
void ConnectRulerCommands(TCommandTable &table, TAppContext &context);

// What the appearance presets call to show or hide the ruler.
std::function<void(bool visible)> RulerVisibilityHook(TAppContext &context);
