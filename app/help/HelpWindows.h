#pragma once

class TCommandTable;
struct TAppContext;

// Tip of the Day and About Scribora in the Help menu.
void ConnectHelpWindowCommands(TCommandTable &table, TAppContext &context);

// At start-up, the tip window when the ShowTipsAtStartup setting asks for it.
void ShowTipAtStartup(TAppContext &context);
