#pragma once

class TCommandTable;
struct TAppContext;

// Gives the commands that open the formatting dialogs on the active document
// their handlers: Font (Format menu, Ctrl+D and the document popup),
// Paragraph (Format menu, the Line Spacing list's "More...", the popup),
// Tabs (Format menu, the Paragraph dialog's "&Tabs..."), Numbering Style
// ("More Styles...", the popup's "Bullets and &Numbering...") and AutoFormat.
void ConnectFormattingDialogCommands(TCommandTable &table, TAppContext &context);
