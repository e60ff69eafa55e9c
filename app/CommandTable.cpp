/*
 * Holds the static definition of every command and builds one QAction per definition. Each row of
 * kCommands gives a name, caption, shortcut, hint, owner, check kind, radio group, tag and
 * shortcut scope. TCommandTable's constructor turns every row into a disabled action with its
 * icon, tips and shortcut, and it collects radio rows into exclusive-optional groups keyed by
 * group name. SetHandler later attaches a handler and enables the action, while SetEnabled keeps a
 * command without a handler disabled whatever it is asked. Name lookups through Command that miss
 * are remembered in m_unknown.
 */
#include "app/CommandTable.h"

#include "app/CommandHint.h"
#include "app/CommandIcons.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>

namespace {

using O = TCommandOwner;
// Rows that stop after the owner leave check, group, tag and scope at TCommandDef's defaults. A
// row that needs a later field, such as the scope, must spell out every field before it, which is
// why kPlain, "" and 0 appear in the "Snippets1" and "tbiPrint" rows.
constexpr TCommandCheck kToggle = TCommandCheck::Toggle;
// A radio row names a group and a tag. Rows with the same group string end up in one QActionGroup,
// and the tag becomes the action's data; for example, "tbiWrapToPage" carries 2 in group "wrap".
// Tags need not follow row order: "UnderlineBold1" carries 9, and "EditCenter" carries 2 while
// "EditAlignRight" carries 1.
constexpr TCommandCheck kRadio = TCommandCheck::Radio;
// This is used only where a later field has to be written after it, to mean an unchecked command.
constexpr TCommandCheck kPlain = TCommandCheck::None;
// A ShownOnly key becomes a widget shortcut in the constructor. Each row here that uses it shares
// its key with another row: "EditNonprintingSymbols" with "EditNonprintingSymbols2"
// (Ctrl+Shift+8), "Snippets1" with "ToolsSnippets" (Ctrl+Space) and "tbiPrint" with "FilePrintCmd"
// (Ctrl+P).
constexpr TShortcutScope kShown = TShortcutScope::ShownOnly;

// clang-format off
const TCommandDef kCommands[] = {
  // File menu
  {"FileNewCmd", "&New", "Ctrl+N", "New|Create a new document", O::Documents},
  {"FileOpenCmd", "&Open...", "Ctrl+O", "Open|Open an existing document", O::FileFormats},
  {"FileNewWindowCmd", "Open in New &Window...", "", "Open in New Window|Open an existing document in a new window", O::Startup},
  {"FileSaveCmd", "&Save", "Ctrl+S", "Save|Save the active document", O::Documents},
  {"FileSaveAsCmd", "Save &As...", "F12", "Save As|Save the active document with a new name", O::Documents},
  {"FileSaveSelected", "Save Selection As...", "", "Save the selected text", O::Documents},
  {"FileSaveAll", "Sa&ve All", "", "Save All|Save all changed documents", O::Documents},
  {"FileClose", "&Close", "Ctrl+W", "Close|Close the active document", O::Documents},
  {"FileCloseAll", "C&lose All", "", "Close All|Close all documents", O::Documents},
  {"FileProperties", "Prop&erties", "Ctrl+T", "Properties|Display information about the active document", O::Statistics},
  {"FileSecurity", "Security...", "", "Security|Set security options for the active document", O::Passphrase},
  {"FileCreateShortcutCmd", "Crea&te Shortcut", "", "Create a desktop shortcut for the active document", O::RecentFiles},
  {"FilePrintCmd", "&Print...", "Ctrl+P", "Print|Print the active document", O::Printing},
  {"FilePrintPreviewCmd", "Print Pre&view", "Ctrl+F2", "Print Preview|Display full pages as they will be printed", O::PrintPreview},
  {"PrintSetup1", "Page Set&up...", "", "Change page layout settings", O::PageSetup},
  {"FileExitCmd", "E&xit", "Alt+F4", "Exit|Exit this application; prompts you to save documents", O::Startup},

  // Edit menu
  {"EditUndoCmd", "&Undo", "Ctrl+Z", "Undo|Undo the last action", O::Editor},
  {"EditRedoCmd", "&Redo", "Ctrl+Y", "Redo|Redo the last action", O::Editor},
  {"EditCutCmd", "Cu&t", "Ctrl+X", "Cut|Cut the selection and put it on the Clipboard", O::MainWindow},
  {"EditCopyCmd", "&Copy", "Ctrl+C", "Copy|Copy the selection and put it on the Clipboard", O::MainWindow},
  {"EditPasteCmd", "&Paste", "Ctrl+V", "Paste|Insert contents of the Clipboard", O::MainWindow},
  {"EditPasteSpecialCmd", "Paste &Special...", "", "Insert contents of the Clipboard with options", O::Editor},
  {"EditPasteUnformattedCmd", "Past&e Unformatted", "Ctrl+Alt+V", "Paste Unformatted|Insert contents of the Clipboard as plain text", O::Editor},
  {"EditDelCmd", "Cle&ar", "Ctrl+Del", "Clear|Clear the selection", O::Editor},
  {"EditSelectAllCmd", "Se&lect All", "Ctrl+A", "Select the entire document", O::MainWindow},
  {"EditObject", "&Object Properties", "Alt+Return", "Change selected object's properties", O::Editor},
  {"Undo2", "&Undo", "", "Clear the undo buffer", O::MainWindow},
  {"Clipboard1", "&Clipboard", "", "Clear contents of the Clipboard", O::MainWindow},
  {"All1", "&All", "", "", O::MainWindow},
  {"EditFindCmd", "&Find...", "Ctrl+F", "Find|Find the specified text", O::FindReplace},
  {"EditSearchInFiles", "Find in Files...", "", "Find in Files|Find the specified text in all files that are currently open", O::SearchInFiles},
  {"EditFindNextCmd", "Find &Next", "F3", "Repeat the last find", O::FindReplace},
  {"EditReplaceCmd", "Replace...", "Ctrl+H", "Replace|Replace specific text with different text", O::FindReplace},
  {"EditGotoLine", "&Go to Line...", "Ctrl+G", "Go to the specified line", O::GoTo},
  {"EditGotoPage", "Go to Page...", "", "Go to the specified page", O::GoTo},
  {"EditAddBookmark", "&Add Bookmark...", "Ctrl+F5", "Add the active document to the bookmark list", O::Bookmarks},
  {"OrganizeBookmarks1", "&Organize Bookmarks...", "", "Edit bookmarks", O::Bookmarks},
  {"EditOptionsCmd", "&Options...", "F6", "Set Options|Set options", O::Settings},

  // View menu
  {"tbiNoWrap", "&No Wrap", "", "", O::Documents, kRadio, "wrap", 0},
  {"tbiWrapToWindow", "Wrap to &Window", "", "", O::Documents, kRadio, "wrap", 1},
  {"tbiWrapToPage", "Wrap to &Page", "", "", O::Documents, kRadio, "wrap", 2},
  {"ViewToolbar", "Sta&ndard", "", "Show or hide the standard toolbar", O::MainWindow, kToggle},
  {"ViewFormatBar", "&Format", "", "Show or hide the format bar", O::MainWindow, kToggle},
  {"ViewInsertBar", "&Insert", "", "Show or hide the insert bar", O::MainWindow, kToggle},
  {"ViewMailBar", "&Mail", "", "Show or hide the mail bar", O::MainWindow, kToggle},
  {"ViewAdvancedBar", "&Advanced", "", "Show or hide the advanced bar", O::MainWindow, kToggle},
  {"tbiCustomize2", "&Customize...", "", "Customize the toolbars", O::ToolbarCustomization},
  {"ViewRuler", "&Ruler", "Ctrl+Shift+R", "Show or hide the ruler", O::MainWindow, kToggle},
  {"ViewStatusBar", "&Status Bar", "", "Show or hide the status bar", O::MainWindow, kToggle},
  {"EditBackColor", "&Background Color...", "", "Set the background color of the document window", O::MainWindow},
  {"EditFullScreen", "&Full Screen", "F11", "Maximize window to full screen", O::MainWindow, kToggle},
  {"EditThemes", "T&hemes...", "", "Themes|Show available themes that you can use to change the appearance of the application", O::ToolbarCustomization},
  {"EditNonprintingSymbols", "&Nonprinting Symbols", "Ctrl+Shift+8", "Nonprinting Symbols (Ctrl+Shift+8)|Show or hide nonprinting symbols (paragraph marks, spaces, tabs, page breaks, etc.)", O::Editor, kToggle, "", 0, kShown},
  {"EditPageBorders", "&Page Borders", "Ctrl+Alt+P", "Show or hide page borders and page breaks", O::Editor, kToggle},
  {"EditLineNumbers", "&Line Numbers", "Ctrl+Shift+N", "Show or hide line numbers", O::LineNumbers, kToggle},
  {"Notepad1", "&Notepad", "", "Notepad style", O::MainWindow, kRadio, "appearance", 0},
  {"Classic1", "&Classic", "", "Classic style", O::MainWindow, kRadio, "appearance", 1},
  {"Advanced1", "&Advanced", "", "Advanced style", O::MainWindow, kRadio, "appearance", 2},

  // Insert menu
  {"ToolsHeaderFooter", "Header and Footer...", "", "Header and Footer|Set header and footer", O::PageSetup},
  {"InsertDate", "&Date and Time...", "Ctrl+Shift+D", "Insert Date and Time|Insert date and time", O::Insertions},
  {"InsertCharacter", "&Symbol...", "", "Insert Symbol|Insert special character", O::Insertions},
  {"InsertFile", "&Text File...", "", "Insert Text File|Insert text file", O::PlainText},
  {"InsertPicture", "&Picture...", "Ctrl+Shift+I", "Insert Picture|Insert picture", O::Insertions},
  {"InsertObject", "New &Object...", "Ctrl+Shift+O", "Insert Object|Insert new embedded object", O::Editor},
  {"InsertObjectFromFile", "Object from File...", "", "Insert Object from File|Insert an embedded object from an existing file", O::Editor},
  {"InsertEquation", "&Equation...", "", "Insert Equation|Insert mathematical equation", O::OutsidePrograms},
  {"InsertTable", "Table...", "", "Insert table", O::Insertions},
  {"InsertHyperlink", "Hyperlink...", "", "Insert Hyperlink|Insert hyperlink to an existing file or a web page", O::Insertions},
  {"InsertPageBreak", "Page Break", "Ctrl+Return", "Insert Page Break|Insert page break", O::Insertions},

  // Format menu
  {"EditParagraph", "&Paragraph...", "", "Paragraph|Format current or selected paragraph(s)", O::Formatting},
  {"Tabs1", "&Tabs...", "", "Set tabs", O::Formatting},
  {"Subscript1", "Su&bscript", "", "Subscript|Make the selection subscript (toggle)", O::Formatting, kToggle},
  {"Superscript1", "&Superscript", "", "Superscript|Make the selection superscript (toggle)", O::Formatting, kToggle},
  {"UnderlineNone1", "&None", "", "", O::Formatting, kRadio, "underline", 0},
  {"UnderlineRegular1", "&Regular", "", "", O::Formatting, kRadio, "underline", 1},
  {"UnderlineWords1", "&Words Only", "", "", O::Formatting, kRadio, "underline", 2},
  {"UnderlineBold1", "&Bold", "", "", O::Formatting, kRadio, "underline", 9},
  {"UnderlineDotted1", "&Dotted", "", "", O::Formatting, kRadio, "underline", 4},
  {"UnderlineWave1", "W&ave", "", "", O::Formatting, kRadio, "underline", 8},
  {"NumberingNone1", "&None", "", "", O::Formatting, kRadio, "numbering", 0},
  {"NumberingBullets1", "&Bullets", "", "", O::Formatting, kRadio, "numbering", 1},
  {"NumberingArabic1", "&Arabic Numbers", "", "", O::Formatting, kRadio, "numbering", 2},
  {"NumberingLetters1", "&Letters", "", "", O::Formatting, kRadio, "numbering", 3},
  {"NumberingRoman1", "&Roman Numerals", "", "", O::Formatting, kRadio, "numbering", 5},
  {"tbiMoreNumberingStyles", "More Styles...", "", "", O::Formatting},
  {"EditFontCmd", "Font...", "Ctrl+D", "Font|Select font for current selection", O::Formatting},

  // Convert menu
  {"ConvertUp", "To &Uppercase", "Ctrl+F3", "Convert the selected text to uppercase characters", O::CaseConversion},
  {"ConvertDown", "To &Lowercase", "Ctrl+Alt+F3", "Convert the selected text to lowercase characters", O::CaseConversion},
  {"ToTitle1", "To &Title", "", "Capitalize the first letter of each word in the selected text (and make all other characters lowercase)", O::CaseConversion},
  {"EditSentenceCase", "To &Sentence", "", "Capitalize the first letter of each sentence in the selected text (and make all other characters lowercase)", O::CaseConversion},
  {"OEM1", "&OEM to ANSI", "", "Convert OEM (DOS ASCII) characters to Windows ANSI characters", O::CaseConversion},
  {"ANSIOEM1", "&ANSI to OEM", "", "Convert Windows ANSI characters to OEM (DOS ASCII) characters", O::CaseConversion},
  {"ROT131", "&ROT-13", "", "Make the selected text illegible or make it legible again by rotating the alphabet", O::CaseConversion},
  {"ClearHTML", "Clear &HTML", "", "Clear HTML|Delete all HTML tags", O::CaseConversion},
  {"EditLinesToParagraph", "Lines to &Paragraph", "Ctrl+F8", "Remove line breaks", O::Reshaping},
  {"EditParagraphToLines", "Paragraph to Li&nes...", "Shift+F8", "Insert line breaks", O::Reshaping},
  {"Encrypt1", "Encrypt...", "", "Encrypt the selected text", O::Encryption},
  {"Decrypt1", "Decrypt...", "", "Decrypt the selected text", O::Encryption},

  // Tools menu
  {"ToolsSpell", "&Check...", "F7", "", O::Spelling},
  {"ToolsGetDictionaries", "Get More Dictionaries", "", "", O::MainWindow},
  {"ToolsSpellOptions", "Options...", "", "", O::Spelling},
  {"ToolsWordWeb", "WordWeb", "Shift+F7", "", O::OutsidePrograms},
  {"ToolsBrowserPreview", "Preview in Browser", "Ctrl+F12", "Preview in Browser|Activate the internal web browser", O::HtmlExport},
  {"ToolsExecute", "Execute", "F5", "", O::MainWindow},
  {"ToolsSend", "S&end as Attachment...", "", "Send as Attachment|Send current document as an attachment", O::Mail},
  {"ToolsSendPlain", "Send as &Plain Text...", "", "Send as Plain Text|Send current document as plain text", O::Mail},
  {"ToolsBook", "&Address Book", "", "Address Book|Display the list of contacts", O::AddressBook},
  {"ToolsClipboardManager", "&Manager", "Ctrl+Shift+B", "", O::ClipboardManager},
  {"ToolsClipOptions", "Options...", "", "", O::ClipboardManager},
  {"ToolsClipboardCapture", "Capture", "Ctrl+Alt+B", "", O::ClipboardManager, kToggle},
  {"ToolsCatalogs", "Catalog", "F4", "", O::Catalogs},
  {"Snippets1", "Snippets", "Ctrl+Space", "", O::Snippets, kPlain, "", 0, kShown},
  {"Excel971", "Excel 97-2003...", "", "", O::Converters},
  {"WordPerfect1", "WordPerfect...", "", "", O::Converters},
  {"WindowsWrite2", "Windows Write...", "", "", O::Converters},
  {"ToolsExportWord95", "Word 6.0/95...", "", "", O::Converters},
  {"ToolsHTML", "HTML...", "", "HTML Export|Save the document in HTML format", O::HtmlExport},
  {"ToolsExportPDF", "PDF...", "", "", O::OutsidePrograms},
  {"UNIXLFonly1", "UNIX (LF only)...", "", "", O::PlainText},
  {"MacintoshCROnly1", "Macintosh (CR only)...", "", "", O::PlainText},
  {"ToolsWord", "Edit in MS &Word", "", "Edit in MS Word|Edit current text in Microsoft Word if available", O::Converters},
  {"ToolsSort", "Line S&orting...", "Ctrl+Shift+T", "Line Sorting|Line sorting operations", O::Reshaping},

  // Plug-Ins menu
  {"ToolsPlugIn", "&Plug-In Manager", "", "", O::PlugIns},
  {"ToolsGetPlugIns", "Get Plug-Ins", "", "Download plug-ins for Scribora", O::PlugIns},

  // Templates menu
  {"EditProtected", "&Protected Text", "Alt+R", "Mark the selection as protected (read-only)", O::Formatting, kToggle},
  {"ToolsRemoveTemplate", "&Remove Template(s)...", "", "", O::Templates},
  {"ToolsTemplate", "&Save as Template...", "", "", O::Templates},
  {"ToolsSaveAsNormal", "Default", "", "Save as Normal|Save the active document as the default template", O::Templates},

  // Window menu
  {"Cascade1", "&Cascade", "", "", O::WindowLayout},
  {"TileHorizontal1", "Tile &Horizontal", "", "", O::WindowLayout},
  {"TileVertical1", "Tile &Vertical", "", "", O::WindowLayout},
  {"Tabbed1", "Tabbed", "", "", O::WindowLayout},
  {"FileNext", "Next", "Ctrl+F6", "", O::Documents},
  {"FilePrevious", "Previous", "Shift+F6", "", O::Documents},

  // Help menu
  {"FileHelpCmd", "&Help Topics", "F1", "", O::MainWindow},
  {"FileTipOfTheDayCmd", "Tip of the &Day", "", "", O::TipsAndAbout},
  {"WebPageCmd", "Scribora Home &Page", "", "", O::MainWindow},
  {"HelpCheckForUpdates", "&Check for Updates", "", "", O::MainWindow},
  {"FileFeedbackCmd", "Send &Feedback", "", "", O::MainWindow},
  {"HelpAboutCmd", "&About Scribora", "", "", O::TipsAndAbout},

  // Reached through shortcuts, toolbars and popups
  {"FileClose2", "", "Ctrl+F4", "", O::Documents},
  {"FileNext2", "", "Ctrl+Tab", "", O::Documents},
  {"FileCloseOthers", "Close O&thers", "", "", O::Documents},
  {"FileDeleteCmd", "&Delete Document", "", "", O::Documents},
  {"FileRefreshCmd", "Refresh from Disk", "", "", O::Documents},
  {"EditBold", "Bold", "Ctrl+B", "", O::Formatting, kToggle},
  {"EditItalic", "Italic", "Ctrl+I", "", O::Formatting, kToggle},
  {"EditUnderLine", "Underline", "Ctrl+U", "", O::Formatting, kToggle},
  {"EditStrikeout", "Strikeout", "Ctrl+Shift+K", "", O::Formatting, kToggle},
  {"EditWordUnderline", "", "Ctrl+Shift+W", "", O::Formatting},
  {"EditHidden", "", "Ctrl+Shift+H", "", O::Formatting},
  {"EditSymbolFont", "", "Ctrl+Shift+Q", "", O::Formatting},
  {"EditGoToFontField", "", "Ctrl+Shift+F", "", O::Formatting},
  {"EditGoToSizeField", "", "Ctrl+Shift+P", "", O::Formatting},
  {"EditAlignLeft", "Align Left", "Ctrl+L", "", O::Formatting, kRadio, "align", 0},
  {"EditCenter", "Center", "Ctrl+E", "", O::Formatting, kRadio, "align", 2},
  {"EditAlignRight", "Align Right", "Ctrl+R", "", O::Formatting, kRadio, "align", 1},
  {"EditJustify", "Justify", "Ctrl+J", "", O::Formatting, kRadio, "align", 3},
  {"EditIncrease", "Increase", "Ctrl+]", "", O::Formatting},
  {"EditDecrease", "Decrease", "Ctrl+[", "", O::Formatting},
  {"EditNonprintingSymbols2", "", "Ctrl+Shift+8", "", O::Editor},
  {"EditUndoCmd2", "", "Alt+Backspace", "", O::Editor},
  {"EditRedoCmd2", "", "Ctrl+Shift+Z", "", O::Editor},
  {"EditChangeCaseCmd", "Change Case", "Shift+F3", "", O::CaseConversion},
  {"EditLarger", "Larger Zoom", "Shift+F1", "", O::Editor},
  {"EditSmaller", "Smaller Zoom", "Shift+F2", "", O::Editor},
  {"EditNormalZoom", "Zoom Actual Size", "", "", O::Editor},
  {"EditWordWrap", "Word Wrap", "Ctrl+Alt+W", "", O::Documents, kToggle},
  {"EditAutoformatCmd", "Autoformat...", "", "", O::Formatting},
  {"EditFormatByExample", "Format Painter", "", "", O::DocumentInteraction, kToggle},
  {"EditCopyFormat", "Copy Format", "Ctrl+Shift+C", "", O::DocumentInteraction},
  {"EditPasteFormat", "Paste Format", "Ctrl+Shift+V", "", O::DocumentInteraction},
  {"EditSelectHyperlink", "Select Hyperlink", "", "", O::Insertions},
  {"EditOpenHyperlink", "Open Hyperlink", "", "", O::Insertions},
  {"EditCopyHyperlinkURL", "Copy Hyperlink Location", "", "", O::Insertions},
  {"EditDeleteHyperlink", "Delete Hyperlink", "", "", O::Insertions},
  {"ToolsSnippets", "Snippets", "Ctrl+Space", "", O::Snippets},
  {"ToolsCatalogQuickView", "Quick View Mode", "Ctrl+Q", "", O::Catalogs, kToggle},
  {"InsertLongDashCmd", "", "Ctrl+Alt+-", "", O::Insertions},
  {"InsertCopyrightCmd", "", "Ctrl+Alt+C", "", O::Insertions},
  {"InsertRegisteredCmd", "", "Ctrl+Alt+R", "", O::Insertions},
  {"InsertTrademarkCmd", "", "Ctrl+Alt+T", "", O::Insertions},
  {"InsertDotsCmd", "", "Ctrl+Alt+.", "", O::Insertions},

  // Toolbar items that are commands of their own
  {"tbiPrint", "&Print", "Ctrl+P", "Print|Print the active document", O::Printing, kPlain, "", 0, kShown},
  {"tbiHandTool", "Hand Tool", "", "", O::DocumentInteraction, kToggle},
  {"tbiTable", "Table...", "", "Insert table", O::Insertions},
  {"tbiColumns", "Columns...", "", "", O::Insertions},
  {"tbiFontColor", "Font Color", "", "", O::Formatting},
  {"tbiFontColor2", "Font Color", "", "", O::Formatting},
  {"tbiMark", "Mark", "", "", O::Formatting},
  {"tbiLineSpacing", "Line Spacing", "", "", O::Formatting, kToggle},
  {"tbiSpacing10", "1.0", "", "", O::Formatting, kRadio, "spacing", 0},
  {"tbiSpacing15", "1.5", "", "", O::Formatting, kRadio, "spacing", 1},
  {"tbiSpacing20", "2.0", "", "", O::Formatting, kRadio, "spacing", 2},
  {"tbiSpacing25", "2.5", "", "", O::Formatting, kRadio, "spacing", 3},
  {"tbiSpacing30", "3.0", "", "", O::Formatting, kRadio, "spacing", 4},
  {"tbiSpacingMore", "More...", "", "", O::Formatting},
  {"tbiBullets", "Bullets", "", "", O::Formatting, kToggle},
  {"tbiMDIClose", "Close Tab", "", "Close the current tab", O::Documents},
  {"tbiCustomize", "&Customize...", "", "", O::ToolbarCustomization},
  {"tbiFullScreenRestore", "Restore to Normal Mode", "", "Restore to normal mode (F11)|Restore to normal mode", O::MainWindow},

  // Tray popup
  {"Restore1", "&Restore", "", "", O::Startup},
  {"Maximize1", "&Maximize", "", "", O::Startup},

  // Side-panel popup
  {"PanelAddClipboardManager", "&Clipboard Manager", "", "", O::WindowLayout},
  {"PanelAddSnippets", "Snippets", "", "", O::WindowLayout},
  {"PanelAddCatalog", "Catalog", "", "", O::WindowLayout},
  {"PanelAddBrowserPreview", "Preview in Browser", "", "", O::WindowLayout},
  {"PanelDockLeft", "Left", "", "", O::WindowLayout, kRadio, "paneldock", 1},
  {"PanelDockRight", "Right", "", "", O::WindowLayout, kRadio, "paneldock", 2},
  {"PanelUndock", "Undock", "", "", O::WindowLayout},
  {"PanelClose", "Close", "", "", O::WindowLayout},
};
// clang-format on

} // namespace

// The span views the static array directly, so its elements stay valid for the whole run of the
// program.
std::span<const TCommandDef> CommandDefinitions() { return kCommands; }

// Collects the names of window-scope commands whose first chord is exactly Ctrl+Alt with a key
// that types a character, since such shortcuts can clash with text typed through AltGr. Ctrl+Alt+V
// passes because Qt::Key_V lies below Qt::Key_Escape. Ctrl+Alt+F3 fails the key test, Ctrl+Shift+D
// fails the modifier test, and shown-only rows are left out.
QStringList AltGrSensitiveCommands() {
  QStringList names;
  for (const TCommandDef &def : kCommands) {
    // PortableText parses the table's English key names the same way on every platform. An empty
    // shortcut string gives an empty sequence, which the next test skips.
    const QKeySequence keys =
        QKeySequence::fromString(QString::fromLatin1(def.shortcut), QKeySequence::PortableText);
    if (def.scope != TShortcutScope::Window || keys.isEmpty())
      continue;
    // Only the first chord is tested, and every shortcut in the table is a single chord.
    const QKeyCombination combination = keys[0];
    // Only character keys can type something under AltGr; F-keys and the like cannot.
    const bool typesCharacter = combination.key() < Qt::Key_Escape;
    // The modifiers must equal Control plus Alt exactly, so Ctrl+Alt+Shift or a keypad key with
    // Ctrl+Alt does not match.
    if (combination.keyboardModifiers() == (Qt::ControlModifier | Qt::AltModifier) && typesCharacter)
      names << QString::fromLatin1(def.name);
  }
  return names;
}

// Builds one action per row in table order. Because owner parents every action and group, their
// lifetime follows owner's, and the pointers kept here are valid only while owner lives.
TCommandTable::TCommandTable(QObject *owner) {
  for (const TCommandDef &def : kCommands) {
    // The same string keys m_byName, m_defs and the icon lookup, and through SetHandler it also
    // keys m_handlers. It is set as the object name too, so the action can be found by name among
    // owner's children.
    const QString name = QString::fromLatin1(def.name);
    // Captions are read as UTF-8, while names, shortcuts and groups are read as Latin-1. An empty
    // caption, as in keyboard-only rows such as "FileClose2", gives an action with no text.
    auto *action = new QAction(QString::fromUtf8(def.caption), owner);
    action->setObjectName(name);
    // Without a hint the tool tip is Qt's own (the caption) and the status bar stays as it is.
    const QString hint = QString::fromUtf8(def.hint);
    if (!hint.isEmpty()) {
      // A hint is either a single text or two parts around a bar, as in "Open|Open an existing
      // document". ShortHint and LongHint pick what the tool tip and the status bar show.
      action->setToolTip(ShortHint(hint));
      action->setStatusTip(LongHint(hint));
    }
    // The field is a C string, so testing its first character tells whether the row has a key at
    // all.
    if (*def.shortcut) {
      // With WindowShortcut, the key works while focus is anywhere in the window that holds the
      // action. Two window-scope actions on one key would be ambiguous to Qt, so of each pair that
      // shares a key, such as "FilePrintCmd" and "tbiPrint" on Ctrl+P, one is ShownOnly.
      action->setShortcut(
          QKeySequence::fromString(QString::fromLatin1(def.shortcut), QKeySequence::PortableText));
      // A shown-only key is live only while the menu that shows it has the focus,
      // so it never competes with the command that owns the key.
      action->setShortcutContext(def.scope == TShortcutScope::ShownOnly ? Qt::WidgetShortcut
                                                                        : Qt::WindowShortcut);
    }
    // Both Toggle and Radio rows are checkable, but only Radio rows join a group.
    action->setCheckable(def.check != TCommandCheck::None);
    if (def.check == TCommandCheck::Radio) {
      const QString group = QString::fromLatin1(def.group);
      // This takes a reference into the map, so the group created below is stored under its name
      // the first time and reused by every later row with that name. For example, the three "wrap"
      // rows share one group.
      QActionGroup *&actionGroup = m_groups[group];
      if (!actionGroup) {
        actionGroup = new QActionGroup(owner);
        actionGroup->setObjectName(group);
        // States such as a mixed alignment check no item of the group.
        actionGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
      }
      // Within a group, checking one member unchecks the others. The checked member can also be
      // unchecked, which leaves no member checked.
      actionGroup->addAction(action);
    }
    // The tag is stored as data for every row, radio or not, so members of one group can be told
    // apart by their data; for example, "UnderlineWave1" carries 8.
    action->setData(def.tag);
    // Rows without an entry in the icon table get a null icon.
    action->setIcon(CommandIcon(name));
    // Every action starts disabled. SetHandler enables it, and SetEnabled cannot enable a command
    // that has no handler.
    action->setEnabled(false);
    // m_actions keeps table order, while the two hashes key by name. If two rows shared a name,
    // the later row would win in m_byName and m_defs, while both actions would stay in m_actions.
    m_actions.append(action);
    m_byName.insert(name, action);
    // The pointer refers into the static array, so it outlives the table.
    m_defs.insert(name, &def);
  }
}

// This is the public lookup. A miss returns null and is recorded by Known.
QAction *TCommandTable::Command(const QString &name) const { return Known(name); }

// Although it is const, this records misses in m_unknown, which therefore has to be mutable. Each
// unknown name is stored only once, so a misspelt "FileSaveCmds" asked for ten times appears a
// single time.
QAction *TCommandTable::Known(const QString &name) const {
  QAction *action = m_byName.value(name);
  // contains scans the list, so each miss costs a pass over the misses recorded so far.
  if (!action && !m_unknown.contains(name))
    m_unknown.append(name);
  return action;
}

// Returns null for an unknown name, and unlike Command this miss is not recorded.
const TCommandDef *TCommandTable::Definition(const QString &name) const { return m_defs.value(name); }

// Replaces any earlier handler for the name by cutting its connection first, so at most one
// handler per command runs. An empty handler puts the command back to unimplemented and disabled.
// Returns false only for names missing from the table, which Command then records.
bool TCommandTable::SetHandler(const QString &name, std::function<void()> handler) {
  QAction *action = Command(name);
  if (!action)
    return false;
  // take removes the stored connection, so it cannot be disconnected twice. A name without a
  // stored connection yields a default connection, which converts to false.
  if (const auto old = m_handlers.take(name))
    QObject::disconnect(old);
  if (!handler) {
    m_implemented.remove(name);
    action->setEnabled(false);
    return true;
  }
  // The action itself is the context object, so the connection ends when the action is destroyed.
  // The handler is moved into the lambda and lives as long as the connection.
  m_handlers.insert(name, QObject::connect(action, &QAction::triggered, action,
                                           [handler = std::move(handler)] { handler(); }));
  m_implemented.insert(name);
  // A command becomes usable as soon as it gets a handler, even if an earlier SetEnabled(name,
  // false) had disabled it.
  action->setEnabled(true);
  return true;
}

// Enabling is gated by IsImplemented, so SetEnabled(name, true) on a command without a handler
// leaves it disabled. Disabling always goes through.
void TCommandTable::SetEnabled(const QString &name, bool enabled) {
  if (QAction *action = Command(name))
    action->setEnabled(enabled && IsImplemented(name));
}

// Checking a radio member makes its group uncheck the siblings, and with the exclusive-optional
// policy, false can leave the group with nothing checked. On a non-checkable action, setChecked
// does nothing.
void TCommandTable::SetChecked(const QString &name, bool checked) {
  if (QAction *action = Command(name))
    action->setChecked(checked);
}

// Only the text changes. Tips set from the hint stay as they were, and where the row had no hint,
// Qt derives the tool tip from the new text.
void TCommandTable::SetCaption(const QString &name, const QString &caption) {
  if (QAction *action = Command(name))
    action->setText(caption);
}
