/*
 * Builds the main window's commands from one static table of definitions, where each row gives a
 * name, a caption, a portable shortcut text, a hint and an optional check kind, radio group, tag
 * and shortcut scope. TCommandTable's constructor turns every row into a disabled QAction owned by
 * the given QObject. It gathers radio rows into one QActionGroup per group name and indexes the
 * actions, definitions and groups by name. Callers look commands up by name and attach handlers
 * with SetHandler, which enables them; SetEnabled can enable only commands that have a handler.
 * Every lookup of a name the table lacks is remembered for UnknownNames, and
 * AltGrSensitiveCommands reads the same table to list Ctrl+Alt shortcuts on character keys.
 */
#include "app/commands/CommandTable.h"

#include "app/commands/CommandHint.h"
#include "app/commands/CommandIcons.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>

namespace {

// Short aliases keep each table row on one line. A row that leaves out check, group, tag and scope
// takes the TCommandDef defaults: no check, empty group, tag 0 and window scope.
constexpr TCommandCheck kToggle = TCommandCheck::Toggle;
constexpr TCommandCheck kRadio = TCommandCheck::Radio;
constexpr TCommandCheck kPlain = TCommandCheck::None;
constexpr TShortcutScope kShown = TShortcutScope::ShownOnly;

// clang-format off
const TCommandDef kCommands[] = {
  // File menu
  {"FileNewCmd", "&New", "Ctrl+N", "New|Create a new document"},
  {"FileOpenCmd", "&Open...", "Ctrl+O", "Open|Open an existing document"},
  {"FileNewWindowCmd", "Open in New &Window...", "", "Open in New Window|Open an existing document in a new window"},
  {"FileSaveCmd", "&Save", "Ctrl+S", "Save|Save the active document"},
  {"FileSaveAsCmd", "Save &As...", "F12", "Save As|Save the active document with a new name"},
  {"FileSaveSelected", "Save Selection As...", "", "Save the selected text"},
  {"FileSaveAll", "Sa&ve All", "", "Save All|Save all changed documents"},
  {"FileClose", "&Close", "Ctrl+W", "Close|Close the active document"},
  {"FileCloseAll", "C&lose All", "", "Close All|Close all documents"},
  {"FileProperties", "Prop&erties", "Ctrl+T", "Properties|Display information about the active document"},
  {"FileSecurity", "Security...", "", "Security|Set security options for the active document"},
  {"FileCreateShortcutCmd", "Crea&te Shortcut", "", "Create a desktop shortcut for the active document"},
  {"FilePrintCmd", "&Print...", "Ctrl+P", "Print|Print the active document"},
  {"FilePrintPreviewCmd", "Print Pre&view", "Ctrl+F2", "Print Preview|Display full pages as they will be printed"},
  {"PrintSetup1", "Page Set&up...", "", "Change page layout settings"},
  {"FileExitCmd", "E&xit", "Alt+F4", "Exit|Exit this application; prompts you to save documents"},

  // Edit menu
  {"EditUndoCmd", "&Undo", "Ctrl+Z", "Undo|Undo the last action"},
  {"EditRedoCmd", "&Redo", "Ctrl+Y", "Redo|Redo the last action"},
  {"EditCutCmd", "Cu&t", "Ctrl+X", "Cut|Cut the selection and put it on the Clipboard"},
  {"EditCopyCmd", "&Copy", "Ctrl+C", "Copy|Copy the selection and put it on the Clipboard"},
  {"EditPasteCmd", "&Paste", "Ctrl+V", "Paste|Insert contents of the Clipboard"},
  {"EditPasteSpecialCmd", "Paste &Special...", "", "Insert contents of the Clipboard with options"},
  {"EditPasteUnformattedCmd", "Past&e Unformatted", "Ctrl+Alt+V", "Paste Unformatted|Insert contents of the Clipboard as plain text"},
  {"EditDelCmd", "Cle&ar", "Ctrl+Del", "Clear|Clear the selection"},
  {"EditSelectAllCmd", "Se&lect All", "Ctrl+A", "Select the entire document"},
  {"EditObject", "&Object Properties", "Alt+Return", "Change selected object's properties"},
  {"Undo2", "&Undo", "", "Clear the undo buffer"},
  {"Clipboard1", "&Clipboard", "", "Clear contents of the Clipboard"},
  {"All1", "&All", "", ""},
  {"EditFindCmd", "&Find...", "Ctrl+F", "Find|Find the specified text"},
  {"EditSearchInFiles", "Find in Files...", "", "Find in Files|Find the specified text in all files that are currently open"},
  {"EditFindNextCmd", "Find &Next", "F3", "Repeat the last find"},
  {"EditReplaceCmd", "Replace...", "Ctrl+H", "Replace|Replace specific text with different text"},
  {"EditGotoLine", "&Go to Line...", "Ctrl+G", "Go to the specified line"},
  {"EditGotoPage", "Go to Page...", "", "Go to the specified page"},
  {"EditAddBookmark", "&Add Bookmark...", "Ctrl+F5", "Add the active document to the bookmark list"},
  {"OrganizeBookmarks1", "&Organize Bookmarks...", "", "Edit bookmarks"},
  {"EditOptionsCmd", "&Options...", "F6", "Set Options|Set options"},

  // View menu
  {"tbiNoWrap", "&No Wrap", "", "", kRadio, "wrap", 0},
  {"tbiWrapToWindow", "Wrap to &Window", "", "", kRadio, "wrap", 1},
  {"tbiWrapToPage", "Wrap to &Page", "", "", kRadio, "wrap", 2},
  {"ViewToolbar", "Sta&ndard", "", "Show or hide the standard toolbar", kToggle},
  {"ViewFormatBar", "&Format", "", "Show or hide the format bar", kToggle},
  {"ViewInsertBar", "&Insert", "", "Show or hide the insert bar", kToggle},
  {"ViewMailBar", "&Mail", "", "Show or hide the mail bar", kToggle},
  {"ViewAdvancedBar", "&Advanced", "", "Show or hide the advanced bar", kToggle},
  {"tbiCustomize2", "&Customize...", "", "Customize the toolbars"},
  {"ViewRuler", "&Ruler", "Ctrl+Shift+R", "Show or hide the ruler", kToggle},
  {"ViewStatusBar", "&Status Bar", "", "Show or hide the status bar", kToggle},
  {"EditBackColor", "&Background Color...", "", "Set the background color of the document window"},
  {"EditFullScreen", "&Full Screen", "F11", "Maximize window to full screen", kToggle},
  {"EditThemes", "T&hemes...", "", "Themes|Show available themes that you can use to change the appearance of the application"},
  {"EditNonprintingSymbols", "&Nonprinting Symbols", "Ctrl+Shift+8", "Nonprinting Symbols (Ctrl+Shift+8)|Show or hide nonprinting symbols (paragraph marks, spaces, tabs, page breaks, etc.)", kToggle, "", 0, kShown},
  {"EditPageBorders", "&Page Borders", "Ctrl+Alt+P", "Show or hide page borders and page breaks", kToggle},
  {"EditLineNumbers", "&Line Numbers", "Ctrl+Shift+N", "Show or hide line numbers", kToggle},
  {"Notepad1", "&Notepad", "", "Notepad style", kRadio, "appearance", 0},
  {"Classic1", "&Classic", "", "Classic style", kRadio, "appearance", 1},
  {"Advanced1", "&Advanced", "", "Advanced style", kRadio, "appearance", 2},

  // Insert menu
  {"ToolsHeaderFooter", "Header and Footer...", "", "Header and Footer|Set header and footer"},
  {"InsertDate", "&Date and Time...", "Ctrl+Shift+D", "Insert Date and Time|Insert date and time"},
  {"InsertCharacter", "&Symbol...", "", "Insert Symbol|Insert special character"},
  {"InsertFile", "&Text File...", "", "Insert Text File|Insert text file"},
  {"InsertPicture", "&Picture...", "Ctrl+Shift+I", "Insert Picture|Insert picture"},
  {"InsertObject", "New &Object...", "Ctrl+Shift+O", "Insert Object|Insert new embedded object"},
  {"InsertObjectFromFile", "Object from File...", "", "Insert Object from File|Insert an embedded object from an existing file"},
  {"InsertEquation", "&Equation...", "", "Insert Equation|Insert mathematical equation"},
  {"InsertTable", "Table...", "", "Insert table"},
  {"InsertHyperlink", "Hyperlink...", "", "Insert Hyperlink|Insert hyperlink to an existing file or a web page"},
  {"InsertPageBreak", "Page Break", "Ctrl+Return", "Insert Page Break|Insert page break"},

  // Format menu
  {"EditParagraph", "&Paragraph...", "", "Paragraph|Format current or selected paragraph(s)"},
  {"Tabs1", "&Tabs...", "", "Set tabs"},
  {"Subscript1", "Su&bscript", "", "Subscript|Make the selection subscript (toggle)", kToggle},
  {"Superscript1", "&Superscript", "", "Superscript|Make the selection superscript (toggle)", kToggle},
  {"UnderlineNone1", "&None", "", "", kRadio, "underline", 0},
  {"UnderlineRegular1", "&Regular", "", "", kRadio, "underline", 1},
  {"UnderlineWords1", "&Words Only", "", "", kRadio, "underline", 2},
  {"UnderlineBold1", "&Bold", "", "", kRadio, "underline", 9},
  {"UnderlineDotted1", "&Dotted", "", "", kRadio, "underline", 4},
  {"UnderlineWave1", "W&ave", "", "", kRadio, "underline", 8},
  {"NumberingNone1", "&None", "", "", kRadio, "numbering", 0},
  {"NumberingBullets1", "&Bullets", "", "", kRadio, "numbering", 1},
  {"NumberingArabic1", "&Arabic Numbers", "", "", kRadio, "numbering", 2},
  {"NumberingLetters1", "&Letters", "", "", kRadio, "numbering", 3},
  {"NumberingRoman1", "&Roman Numerals", "", "", kRadio, "numbering", 5},
  {"tbiMoreNumberingStyles", "More Styles...", "", ""},
  {"EditFontCmd", "Font...", "Ctrl+D", "Font|Select font for current selection"},

  // Convert menu
  {"ConvertUp", "To &Uppercase", "Ctrl+F3", "Convert the selected text to uppercase characters"},
  {"ConvertDown", "To &Lowercase", "Ctrl+Alt+F3", "Convert the selected text to lowercase characters"},
  {"ToTitle1", "To &Title", "", "Capitalize the first letter of each word in the selected text (and make all other characters lowercase)"},
  {"EditSentenceCase", "To &Sentence", "", "Capitalize the first letter of each sentence in the selected text (and make all other characters lowercase)"},
  {"OEM1", "&OEM to ANSI", "", "Convert OEM (DOS ASCII) characters to Windows ANSI characters"},
  {"ANSIOEM1", "&ANSI to OEM", "", "Convert Windows ANSI characters to OEM (DOS ASCII) characters"},
  {"ROT131", "&ROT-13", "", "Make the selected text illegible or make it legible again by rotating the alphabet"},
  {"ClearHTML", "Clear &HTML", "", "Clear HTML|Delete all HTML tags"},
  {"EditLinesToParagraph", "Lines to &Paragraph", "Ctrl+F8", "Remove line breaks"},
  {"EditParagraphToLines", "Paragraph to Li&nes...", "Shift+F8", "Insert line breaks"},
  {"Encrypt1", "Encrypt...", "", "Encrypt the selected text"},
  {"Decrypt1", "Decrypt...", "", "Decrypt the selected text"},

  // Tools menu
  {"ToolsSpell", "&Check...", "F7", ""},
  {"ToolsGetDictionaries", "Get More Dictionaries", "", ""},
  {"ToolsSpellOptions", "Options...", "", ""},
  {"ToolsWordWeb", "WordWeb", "Shift+F7", ""},
  {"ToolsBrowserPreview", "Preview in Browser", "Ctrl+F12", "Preview in Browser|Activate the internal web browser"},
  {"ToolsExecute", "Execute", "F5", ""},
  {"ToolsSend", "S&end as Attachment...", "", "Send as Attachment|Send current document as an attachment"},
  {"ToolsSendPlain", "Send as &Plain Text...", "", "Send as Plain Text|Send current document as plain text"},
  {"ToolsBook", "&Address Book", "", "Address Book|Display the list of contacts"},
  {"ToolsClipboardManager", "&Manager", "Ctrl+Shift+B", ""},
  {"ToolsClipOptions", "Options...", "", ""},
  {"ToolsClipboardCapture", "Capture", "Ctrl+Alt+B", "", kToggle},
  {"ToolsCatalogs", "Catalog", "F4", ""},
  {"Snippets1", "Snippets", "Ctrl+Space", "", kPlain, "", 0, kShown},
  {"Excel971", "Excel 97-2003...", "", ""},
  {"WordPerfect1", "WordPerfect...", "", ""},
  {"WindowsWrite2", "Windows Write...", "", ""},
  {"ToolsExportWord95", "Word 6.0/95...", "", ""},
  {"ToolsHTML", "HTML...", "", "HTML Export|Save the document in HTML format"},
  {"ToolsExportPDF", "PDF...", "", ""},
  {"UNIXLFonly1", "UNIX (LF only)...", "", ""},
  {"MacintoshCROnly1", "Macintosh (CR only)...", "", ""},
  {"ToolsWord", "Edit in MS &Word", "", "Edit in MS Word|Edit current text in Microsoft Word if available"},
  {"ToolsSort", "Line S&orting...", "Ctrl+Shift+T", "Line Sorting|Line sorting operations"},

  // Plug-Ins menu
  {"ToolsPlugIn", "&Plug-In Manager", "", ""},
  {"ToolsGetPlugIns", "Get Plug-Ins", "", "Download plug-ins for Scribora"},

  // Templates menu
  {"EditProtected", "&Protected Text", "Alt+R", "Mark the selection as protected (read-only)", kToggle},
  {"ToolsRemoveTemplate", "&Remove Template(s)...", "", ""},
  {"ToolsTemplate", "&Save as Template...", "", ""},
  {"ToolsSaveAsNormal", "Default", "", "Save as Normal|Save the active document as the default template"},

  // Window menu
  {"Cascade1", "&Cascade", "", ""},
  {"TileHorizontal1", "Tile &Horizontal", "", ""},
  {"TileVertical1", "Tile &Vertical", "", ""},
  {"Tabbed1", "Tabbed", "", ""},
  {"FileNext", "Next", "Ctrl+F6", ""},
  {"FilePrevious", "Previous", "Shift+F6", ""},

  // Help menu
  {"FileHelpCmd", "&Help Topics", "F1", ""},
  {"FileTipOfTheDayCmd", "Tip of the &Day", "", ""},
  {"WebPageCmd", "Scribora Home &Page", "", ""},
  {"HelpCheckForUpdates", "&Check for Updates", "", ""},
  {"FileFeedbackCmd", "Send &Feedback", "", ""},
  {"HelpAboutCmd", "&About Scribora", "", ""},

  // Reached through shortcuts, toolbars and popups
  {"FileClose2", "", "Ctrl+F4", ""},
  {"FileNext2", "", "Ctrl+Tab", ""},
  {"FileCloseOthers", "Close O&thers", "", ""},
  {"FileDeleteCmd", "&Delete Document", "", ""},
  {"FileRefreshCmd", "Refresh from Disk", "", ""},
  {"EditBold", "Bold", "Ctrl+B", "", kToggle},
  {"EditItalic", "Italic", "Ctrl+I", "", kToggle},
  {"EditUnderLine", "Underline", "Ctrl+U", "", kToggle},
  {"EditStrikeout", "Strikeout", "Ctrl+Shift+K", "", kToggle},
  {"EditWordUnderline", "", "Ctrl+Shift+W", ""},
  {"EditHidden", "", "Ctrl+Shift+H", ""},
  {"EditSymbolFont", "", "Ctrl+Shift+Q", ""},
  {"EditGoToFontField", "", "Ctrl+Shift+F", ""},
  {"EditGoToSizeField", "", "Ctrl+Shift+P", ""},
  {"EditAlignLeft", "Align Left", "Ctrl+L", "", kRadio, "align", 0},
  {"EditCenter", "Center", "Ctrl+E", "", kRadio, "align", 2},
  {"EditAlignRight", "Align Right", "Ctrl+R", "", kRadio, "align", 1},
  {"EditJustify", "Justify", "Ctrl+J", "", kRadio, "align", 3},
  {"EditIncrease", "Increase", "Ctrl+]", ""},
  {"EditDecrease", "Decrease", "Ctrl+[", ""},
  {"EditNonprintingSymbols2", "", "Ctrl+Shift+8", ""},
  {"EditUndoCmd2", "", "Alt+Backspace", ""},
  {"EditRedoCmd2", "", "Ctrl+Shift+Z", ""},
  {"EditChangeCaseCmd", "Change Case", "Shift+F3", ""},
  {"EditLarger", "Larger Zoom", "Shift+F1", ""},
  {"EditSmaller", "Smaller Zoom", "Shift+F2", ""},
  {"EditNormalZoom", "Zoom Actual Size", "", ""},
  {"EditWordWrap", "Word Wrap", "Ctrl+Alt+W", "", kToggle},
  {"EditAutoformatCmd", "Autoformat...", "", ""},
  {"EditFormatByExample", "Format Painter", "", "", kToggle},
  {"EditCopyFormat", "Copy Format", "Ctrl+Shift+C", ""},
  {"EditPasteFormat", "Paste Format", "Ctrl+Shift+V", ""},
  {"EditSelectHyperlink", "Select Hyperlink", "", ""},
  {"EditOpenHyperlink", "Open Hyperlink", "", ""},
  {"EditCopyHyperlinkURL", "Copy Hyperlink Location", "", ""},
  {"EditDeleteHyperlink", "Delete Hyperlink", "", ""},
  {"ToolsSnippets", "Snippets", "Ctrl+Space", ""},
  {"ToolsCatalogQuickView", "Quick View Mode", "Ctrl+Q", "", kToggle},
  {"InsertLongDashCmd", "", "Ctrl+Alt+-", ""},
  {"InsertCopyrightCmd", "", "Ctrl+Alt+C", ""},
  {"InsertRegisteredCmd", "", "Ctrl+Alt+R", ""},
  {"InsertTrademarkCmd", "", "Ctrl+Alt+T", ""},
  {"InsertDotsCmd", "", "Ctrl+Alt+.", ""},

  // Toolbar items that are commands of their own
  {"tbiPrint", "&Print", "Ctrl+P", "Print|Print the active document", kPlain, "", 0, kShown},
  {"tbiHandTool", "Hand Tool", "", "", kToggle},
  {"tbiTable", "Table...", "", "Insert table"},
  {"tbiColumns", "Columns...", "", ""},
  {"tbiFontColor", "Font Color", "", ""},
  {"tbiFontColor2", "Font Color", "", ""},
  {"tbiMark", "Mark", "", ""},
  {"tbiLineSpacing", "Line Spacing", "", "", kToggle},
  {"tbiSpacing10", "1.0", "", "", kRadio, "spacing", 0},
  {"tbiSpacing15", "1.5", "", "", kRadio, "spacing", 1},
  {"tbiSpacing20", "2.0", "", "", kRadio, "spacing", 2},
  {"tbiSpacing25", "2.5", "", "", kRadio, "spacing", 3},
  {"tbiSpacing30", "3.0", "", "", kRadio, "spacing", 4},
  {"tbiSpacingMore", "More...", "", ""},
  {"tbiBullets", "Bullets", "", "", kToggle},
  {"tbiMDIClose", "Close Tab", "", "Close the current tab"},
  {"tbiCustomize", "&Customize...", "", ""},
  {"tbiFullScreenRestore", "Restore to Normal Mode", "", "Restore to normal mode (F11)|Restore to normal mode"},

  // Tray popup
  {"Restore1", "&Restore", "", ""},
  {"Maximize1", "&Maximize", "", ""},

  // Side-panel popup
  {"PanelAddClipboardManager", "&Clipboard Manager", "", ""},
  {"PanelAddSnippets", "Snippets", "", ""},
  {"PanelAddCatalog", "Catalog", "", ""},
  {"PanelAddBrowserPreview", "Preview in Browser", "", ""},
  {"PanelDockLeft", "Left", "", "", kRadio, "paneldock", 1},
  {"PanelDockRight", "Right", "", "", kRadio, "paneldock", 2},
  {"PanelUndock", "Undock", "", ""},
  {"PanelClose", "Close", "", ""},
};
// clang-format on

} // namespace

// The span covers the whole static array in declaration order, so its elements, and any pointer
// taken into them, stay valid for the life of the program.
std::span<const TCommandDef> CommandDefinitions() { return kCommands; }

// Reads the definitions rather than built actions, so it needs no TCommandTable and returns names
// in table order.
QStringList AltGrSensitiveCommands() {
  QStringList names;
  for (const TCommandDef &def : kCommands) {
    // Parses with PortableText, the same format the constructor uses, so both see the same key for
    // a row.
    const QKeySequence keys =
        QKeySequence::fromString(QString::fromLatin1(def.shortcut), QKeySequence::PortableText);
    // ShownOnly rows are skipped because their key is bound only to the widget that shows it, and
    // rows with no shortcut have nothing to test.
    if (def.scope != TShortcutScope::Window || keys.isEmpty())
      continue;
    // Only the first chord is examined; every shortcut in the table is a single chord.
    const QKeyCombination combination = keys[0];
    // Only character keys can type something under AltGr; F-keys and the like cannot.
    const bool typesCharacter = combination.key() < Qt::Key_Escape;
    // The modifiers must be exactly Ctrl+Alt, so a Ctrl+Alt+Shift key would not count. For
    // example, "Ctrl+Alt+V" gives Qt::Key_V, which is below Qt::Key_Escape, so
    // EditPasteUnformattedCmd is listed. "Ctrl+Alt+F3" gives Qt::Key_F3, which is above it, so
    // ConvertDown is not. "Ctrl+Shift+8" fails the modifier test.
    if (combination.keyboardModifiers() == (Qt::ControlModifier | Qt::AltModifier) && typesCharacter)
      names << QString::fromLatin1(def.name);
  }
  return names;
}

// Builds one action per row in table order. Actions and groups are children of owner, which
// deletes them; the table holds only raw pointers, so it must not be used once owner is gone.
// Captions and hints are read as UTF-8; names, shortcuts and group names are read as Latin-1.
TCommandTable::TCommandTable(QObject *owner) {
  for (const TCommandDef &def : kCommands) {
    const QString name = QString::fromLatin1(def.name);
    auto *action = new QAction(QString::fromUtf8(def.caption), owner);
    // The object name is the lookup name, which lets code holding only the action, such as group
    // items, get back to its command with objectName().
    action->setObjectName(name);
    // Without a hint the tool tip is Qt's own (the caption) and the status bar stays as it is.
    const QString hint = QString::fromUtf8(def.hint);
    if (!hint.isEmpty()) {
      action->setToolTip(ShortHint(hint));
      action->setStatusTip(LongHint(hint));
    }
    // An empty shortcut text leaves the action without a key and with the default shortcut
    // context. Rows with an empty caption but a shortcut, such as FileClose2, still get their key
    // here.
    if (*def.shortcut) {
      action->setShortcut(
          QKeySequence::fromString(QString::fromLatin1(def.shortcut), QKeySequence::PortableText));
      // A shown-only key is live only while the menu that shows it has the focus,
      // so it never competes with the command that owns the key.
      action->setShortcutContext(def.scope == TShortcutScope::ShownOnly ? Qt::WidgetShortcut
                                                                        : Qt::WindowShortcut);
    }
    // Toggle and Radio rows become checkable. None rows are not checkable, so isChecked stays
    // false for them whatever SetChecked is given.
    action->setCheckable(def.check != TCommandCheck::None);
    if (def.check == TCommandCheck::Radio) {
      const QString group = QString::fromLatin1(def.group);
      // operator[] inserts a null slot for a new group name, and the reference lets the first row
      // of a group create it in place while later rows reuse it. For example, the three wrap rows
      // share one group.
      QActionGroup *&actionGroup = m_groups[group];
      if (!actionGroup) {
        actionGroup = new QActionGroup(owner);
        actionGroup->setObjectName(group);
        // States such as a mixed alignment check no item of the group.
        actionGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
      }
      // With the optional exclusion policy, checking one member unchecks the others, but clicking
      // the checked one can leave the group with nothing checked.
      actionGroup->addAction(action);
    }
    // Every row stores its tag, 0 when omitted. Radio handlers read it back with data().toInt();
    // for example, EditCenter carries 2.
    action->setData(def.tag);
    action->setIcon(CommandIcon(name));
    // Always disabled here; SetEnabled cannot lift this for a command without a handler, because
    // it ANDs the request with IsImplemented.
    action->setEnabled(false);
    // The list keeps table order for Commands(), and the hashes serve name lookups. m_defs points
    // into the static array, so those pointers never dangle. A repeated name would leave both
    // actions in the list while the hashes keep only the later one.
    m_actions.append(action);
    m_byName.insert(name, action);
    m_defs.insert(name, &def);
  }
}

// Returns null for an unknown name and records it. SetEnabled, SetChecked and SetCaption then do
// nothing for a misspelt name, but it still appears in UnknownNames.
QAction *TCommandTable::Command(const QString &name) const { return Known(name); }

// Records each missing name once, in the order it was first asked for; asking twice for the same
// misspelt name adds it a single time. m_unknown is mutable so that const lookups can record.
QAction *TCommandTable::Known(const QString &name) const {
  QAction *action = m_byName.value(name);
  if (!action && !m_unknown.contains(name))
    m_unknown.append(name);
  return action;
}

// Looks only in m_defs and does not record misses. It returns a pointer into the static table, or
// null for an unknown name.
const TCommandDef *TCommandTable::Definition(const QString &name) const { return m_defs.value(name); }

// Returns false only for an unknown name. An empty handler clears the command: the old connection
// is dropped, the name leaves m_implemented, the action is disabled and true is returned.
bool TCommandTable::SetHandler(const QString &name, std::function<void()> handler) {
  QAction *action = Command(name);
  if (!action)
    return false;
  // take removes the stored connection, so a replaced handler never fires alongside the new one.
  // With nothing stored, take yields a default connection, which tests false and is skipped.
  if (const auto old = m_handlers.take(name))
    QObject::disconnect(old);
  if (!handler) {
    m_implemented.remove(name);
    action->setEnabled(false);
    return true;
  }
  // The action is the context object, so the connection ends when the action is destroyed. The
  // handler is moved into the lambda and runs on each triggered signal.
  m_handlers.insert(name, QObject::connect(action, &QAction::triggered, action,
                                           [handler = std::move(handler)] { handler(); }));
  m_implemented.insert(name);
  action->setEnabled(true);
  return true;
}

// A request to enable is ignored for a command without a handler, which stays disabled. A request
// to disable always applies.
void TCommandTable::SetEnabled(const QString &name, bool enabled) {
  if (QAction *action = Command(name))
    action->setEnabled(enabled && IsImplemented(name));
}

// Changes only the check mark: Qt emits toggled, not triggered, so the handler does not run. In a
// radio group, checking one member unchecks the others.
void TCommandTable::SetChecked(const QString &name, bool checked) {
  if (QAction *action = Command(name))
    action->setChecked(checked);
}

// Replaces the whole text, so a new caption needs its own ampersand to keep a menu accelerator.
void TCommandTable::SetCaption(const QString &name, const QString &caption) {
  if (QAction *action = Command(name))
    action->setText(caption);
}
