#pragma once

class TCommandTable;
struct TAppContext;

// Find, Replace, Find Next, Go to Line (and Go to Page once pages are
// counted), and the status bar's double clicks that run them.
void ConnectSearchCommands(TCommandTable &t, TAppContext &context);
