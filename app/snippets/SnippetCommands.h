#pragma once

class TCommandTable;
struct TAppContext;

// The Snippets window joins the tool windows, and the Snippets commands open
// it: normally from the menu and toolbar, as a popup at the caret when
// Ctrl+Space is pressed in a document of the main window.
void ConnectSnippetCommands(TCommandTable &t, TAppContext &context);
