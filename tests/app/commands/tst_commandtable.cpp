/*
 * Checks TCommandTable, the program's table of named QActions, against kExpected, a hand-written
 * list of every command's caption, keys and hint. The data-driven test makes one row per entry,
 * with the command name as data tag. It looks up each action by that name and compares its text,
 * its shortcut, the raw hint from Definition, and the tool and status tips split from that hint.
 * Further tests check several things: the table holds exactly the listed names once each, no two
 * window-wide keys collide, and commands stay disabled until a handler is set. Others cover
 * handler replacement, radio group tags and the AltGr-sensitive list.
 */
#include "app/commands/CommandTable.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QObject>
#include <QSet>
#include <QTest>
#include <memory>

namespace {

// The commands as the product documentation lists them, written out here by
// hand so that a slip in the program's table shows. Keys use Qt's names
// (the Enter key of a command is Qt's Return). Commands the documentation names
// only by their toolbar button carry that button's name as caption.
struct TExpected {
  // The command name, which is also the QAction's objectName and the data tag of its row.
  const char *name;
  // The expected menu text, with & before the access key. It is empty where the command is reached
  // only by its keys.
  const char *caption;
  // The key sequence in QKeySequence portable text, or empty for no shortcut.
  const char *keys;
  // The hint as the table stores it. Text before the first | becomes the tool tip and the rest the
  // status tip; without |, both tips get the whole text.
  const char *hint;
};

// clang-format off
const TExpected kExpected[] = {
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
  {"tbiNoWrap", "&No Wrap", "", ""},
  {"tbiWrapToWindow", "Wrap to &Window", "", ""},
  {"tbiWrapToPage", "Wrap to &Page", "", ""},
  {"ViewToolbar", "Sta&ndard", "", "Show or hide the standard toolbar"},
  {"ViewFormatBar", "&Format", "", "Show or hide the format bar"},
  {"ViewInsertBar", "&Insert", "", "Show or hide the insert bar"},
  {"ViewMailBar", "&Mail", "", "Show or hide the mail bar"},
  {"ViewAdvancedBar", "&Advanced", "", "Show or hide the advanced bar"},
  {"tbiCustomize2", "&Customize...", "", "Customize the toolbars"},
  {"ViewRuler", "&Ruler", "Ctrl+Shift+R", "Show or hide the ruler"},
  {"ViewStatusBar", "&Status Bar", "", "Show or hide the status bar"},
  {"EditBackColor", "&Background Color...", "", "Set the background color of the document window"},
  {"EditFullScreen", "&Full Screen", "F11", "Maximize window to full screen"},
  {"EditThemes", "T&hemes...", "", "Themes|Show available themes that you can use to change the appearance of the application"},
  {"EditNonprintingSymbols", "&Nonprinting Symbols", "Ctrl+Shift+8", "Nonprinting Symbols (Ctrl+Shift+8)|Show or hide nonprinting symbols (paragraph marks, spaces, tabs, page breaks, etc.)"},
  {"EditPageBorders", "&Page Borders", "Ctrl+Alt+P", "Show or hide page borders and page breaks"},
  {"EditLineNumbers", "&Line Numbers", "Ctrl+Shift+N", "Show or hide line numbers"},
  {"Notepad1", "&Notepad", "", "Notepad style"},
  {"Classic1", "&Classic", "", "Classic style"},
  {"Advanced1", "&Advanced", "", "Advanced style"},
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
  {"EditParagraph", "&Paragraph...", "", "Paragraph|Format current or selected paragraph(s)"},
  {"Tabs1", "&Tabs...", "", "Set tabs"},
  {"Subscript1", "Su&bscript", "", "Subscript|Make the selection subscript (toggle)"},
  {"Superscript1", "&Superscript", "", "Superscript|Make the selection superscript (toggle)"},
  {"UnderlineNone1", "&None", "", ""},
  {"UnderlineRegular1", "&Regular", "", ""},
  {"UnderlineWords1", "&Words Only", "", ""},
  {"UnderlineBold1", "&Bold", "", ""},
  {"UnderlineDotted1", "&Dotted", "", ""},
  {"UnderlineWave1", "W&ave", "", ""},
  {"NumberingNone1", "&None", "", ""},
  {"NumberingBullets1", "&Bullets", "", ""},
  {"NumberingArabic1", "&Arabic Numbers", "", ""},
  {"NumberingLetters1", "&Letters", "", ""},
  {"NumberingRoman1", "&Roman Numerals", "", ""},
  {"tbiMoreNumberingStyles", "More Styles...", "", ""},
  {"EditFontCmd", "Font...", "Ctrl+D", "Font|Select font for current selection"},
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
  {"ToolsClipboardCapture", "Capture", "Ctrl+Alt+B", ""},
  {"ToolsCatalogs", "Catalog", "F4", ""},
  {"Snippets1", "Snippets", "Ctrl+Space", ""},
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
  {"ToolsPlugIn", "&Plug-In Manager", "", ""},
  {"ToolsGetPlugIns", "Get Plug-Ins", "", "Download plug-ins for Scribora"},
  {"EditProtected", "&Protected Text", "Alt+R", "Mark the selection as protected (read-only)"},
  {"ToolsRemoveTemplate", "&Remove Template(s)...", "", ""},
  {"ToolsTemplate", "&Save as Template...", "", ""},
  {"ToolsSaveAsNormal", "Default", "", "Save as Normal|Save the active document as the default template"},
  {"Cascade1", "&Cascade", "", ""},
  {"TileHorizontal1", "Tile &Horizontal", "", ""},
  {"TileVertical1", "Tile &Vertical", "", ""},
  {"Tabbed1", "Tabbed", "", ""},
  {"FileNext", "Next", "Ctrl+F6", ""},
  {"FilePrevious", "Previous", "Shift+F6", ""},
  {"FileHelpCmd", "&Help Topics", "F1", ""},
  {"FileTipOfTheDayCmd", "Tip of the &Day", "", ""},
  {"WebPageCmd", "Scribora Home &Page", "", ""},
  {"HelpCheckForUpdates", "&Check for Updates", "", ""},
  {"FileFeedbackCmd", "Send &Feedback", "", ""},
  {"HelpAboutCmd", "&About Scribora", "", ""},
  {"FileClose2", "", "Ctrl+F4", ""},
  {"FileNext2", "", "Ctrl+Tab", ""},
  {"FileCloseOthers", "Close O&thers", "", ""},
  {"FileDeleteCmd", "&Delete Document", "", ""},
  {"FileRefreshCmd", "Refresh from Disk", "", ""},
  {"EditBold", "Bold", "Ctrl+B", ""},
  {"EditItalic", "Italic", "Ctrl+I", ""},
  {"EditUnderLine", "Underline", "Ctrl+U", ""},
  {"EditStrikeout", "Strikeout", "Ctrl+Shift+K", ""},
  {"EditWordUnderline", "", "Ctrl+Shift+W", ""},
  {"EditHidden", "", "Ctrl+Shift+H", ""},
  {"EditSymbolFont", "", "Ctrl+Shift+Q", ""},
  {"EditGoToFontField", "", "Ctrl+Shift+F", ""},
  {"EditGoToSizeField", "", "Ctrl+Shift+P", ""},
  {"EditAlignLeft", "Align Left", "Ctrl+L", ""},
  {"EditCenter", "Center", "Ctrl+E", ""},
  {"EditAlignRight", "Align Right", "Ctrl+R", ""},
  {"EditJustify", "Justify", "Ctrl+J", ""},
  {"EditIncrease", "Increase", "Ctrl+]", ""},
  {"EditDecrease", "Decrease", "Ctrl+[", ""},
  {"EditNonprintingSymbols2", "", "Ctrl+Shift+8", ""},
  {"EditUndoCmd2", "", "Alt+Backspace", ""},
  {"EditRedoCmd2", "", "Ctrl+Shift+Z", ""},
  {"EditChangeCaseCmd", "Change Case", "Shift+F3", ""},
  {"EditLarger", "Larger Zoom", "Shift+F1", ""},
  {"EditSmaller", "Smaller Zoom", "Shift+F2", ""},
  {"EditNormalZoom", "Zoom Actual Size", "", ""},
  {"EditWordWrap", "Word Wrap", "Ctrl+Alt+W", ""},
  {"EditAutoformatCmd", "Autoformat...", "", ""},
  {"EditFormatByExample", "Format Painter", "", ""},
  {"EditCopyFormat", "Copy Format", "Ctrl+Shift+C", ""},
  {"EditPasteFormat", "Paste Format", "Ctrl+Shift+V", ""},
  {"EditSelectHyperlink", "Select Hyperlink", "", ""},
  {"EditOpenHyperlink", "Open Hyperlink", "", ""},
  {"EditCopyHyperlinkURL", "Copy Hyperlink Location", "", ""},
  {"EditDeleteHyperlink", "Delete Hyperlink", "", ""},
  {"ToolsSnippets", "Snippets", "Ctrl+Space", ""},
  {"ToolsCatalogQuickView", "Quick View Mode", "Ctrl+Q", ""},
  {"InsertLongDashCmd", "", "Ctrl+Alt+-", ""},
  {"InsertCopyrightCmd", "", "Ctrl+Alt+C", ""},
  {"InsertRegisteredCmd", "", "Ctrl+Alt+R", ""},
  {"InsertTrademarkCmd", "", "Ctrl+Alt+T", ""},
  {"InsertDotsCmd", "", "Ctrl+Alt+.", ""},
  {"tbiPrint", "&Print", "Ctrl+P", "Print|Print the active document"},
  {"tbiHandTool", "Hand Tool", "", ""},
  {"tbiTable", "Table...", "", "Insert table"},
  {"tbiColumns", "Columns...", "", ""},
  {"tbiFontColor", "Font Color", "", ""},
  {"tbiFontColor2", "Font Color", "", ""},
  {"tbiMark", "Mark", "", ""},
  {"tbiLineSpacing", "Line Spacing", "", ""},
  {"tbiSpacing10", "1.0", "", ""},
  {"tbiSpacing15", "1.5", "", ""},
  {"tbiSpacing20", "2.0", "", ""},
  {"tbiSpacing25", "2.5", "", ""},
  {"tbiSpacing30", "3.0", "", ""},
  {"tbiSpacingMore", "More...", "", ""},
  {"tbiBullets", "Bullets", "", ""},
  {"tbiMDIClose", "Close Tab", "", "Close the current tab"},
  {"tbiCustomize", "&Customize...", "", ""},
  {"tbiFullScreenRestore", "Restore to Normal Mode", "", "Restore to normal mode (F11)|Restore to normal mode"},
  {"Restore1", "&Restore", "", ""},
  {"Maximize1", "&Maximize", "", ""},
  {"PanelAddClipboardManager", "&Clipboard Manager", "", ""},
  {"PanelAddSnippets", "Snippets", "", ""},
  {"PanelAddCatalog", "Catalog", "", ""},
  {"PanelAddBrowserPreview", "Preview in Browser", "", ""},
  {"PanelDockLeft", "Left", "", ""},
  {"PanelDockRight", "Right", "", ""},
  {"PanelUndock", "Undock", "", ""},
  {"PanelClose", "Close", "", ""},
};
// clang-format on

} // namespace

// m_table is built once and shared by all rows of commandMatchesDocumentation, which only read it.
// Each other test builds its own table, so a handler or enabled state set in one test never
// reaches another.
class TestCommandTable : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { m_table = std::make_unique<TCommandTable>(&m_owner); }
  void commandMatchesDocumentation_data();
  void commandMatchesDocumentation();
  void everyCommandIsDocumented();
  void keysAreNotAmbiguous();
  void shownOnlyKeysBelongToAnotherCommand_data();
  void shownOnlyKeysBelongToAnotherCommand();
  void commandsWithoutHandlerStayDisabled();
  void handlerRunsAndCanBeReplaced();
  void radioGroupsHoldTheirTags_data();
  void radioGroupsHoldTheirTags();
  void altGrCommandsAreTheCtrlAltOnes();

private:
  // Declared before m_table, so m_table is destroyed first and the table goes before the object it
  // was built with.
  QObject m_owner;
  std::unique_ptr<TCommandTable> m_table;
};

// Captions and hints are read as UTF-8 and keys as Latin-1, since keys are plain key names.
void TestCommandTable::commandMatchesDocumentation_data() {
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("hint");
  for (const TExpected &e : kExpected)
    QTest::newRow(e.name) << QString::fromUtf8(e.caption) << QString::fromLatin1(e.keys)
                          << QString::fromUtf8(e.hint);
}

void TestCommandTable::commandMatchesDocumentation() {
  QFETCH(QString, caption);
  QFETCH(QString, keys);
  QFETCH(QString, hint);
  // A const reference, so this test can only read the shared table.
  const TCommandTable &table = *m_table;
  // The command name comes back from the row's data tag rather than from a column.
  const QString name = QString::fromLatin1(QTest::currentDataTag());
  QAction *action = table.Command(name);
  // A name missing from the table fails here and reports that name, before the null pointer could
  // be used.
  QVERIFY2(action, qPrintable(name));
  QCOMPARE(action->objectName(), name);
  QCOMPARE(action->text(), caption);
  // Parsing as PortableText keeps the comparison independent of the locale's key names. An empty
  // string gives an empty sequence, so a command listed without keys must have none.
  QCOMPARE(action->shortcut(), QKeySequence::fromString(keys, QKeySequence::PortableText));
  // An unparsable key text also yields an empty sequence, which would match a command with no
  // shortcut and pass the comparison above. This check catches that case.
  QVERIFY2(keys.isEmpty() || !action->shortcut().isEmpty(), "the key text did not parse");
  QCOMPARE(QString::fromUtf8(table.Definition(name)->hint), hint);
  // For example, "Save|Save the active document" gives the tool tip "Save" and the status tip
  // "Save the active document". section(…, 1) takes everything after the first |.
  if (hint.contains(QLatin1Char('|'))) {
    QCOMPARE(action->toolTip(), hint.section(QLatin1Char('|'), 0, 0));
    QCOMPARE(action->statusTip(), hint.section(QLatin1Char('|'), 1));
  } else if (!hint.isEmpty()) {
    QCOMPARE(action->toolTip(), hint);
    QCOMPARE(action->statusTip(), hint);
  } else {
    QVERIFY(action->statusTip().isEmpty()); // the status bar keeps its panels
  }
}

// Compares the set of built names with the set of listed names in both directions. A command added
// on one side only fails, and the message lists the extra names.
void TestCommandTable::everyCommandIsDocumented() {
  QObject owner;
  TCommandTable table(&owner);
  QSet<QString> documented;
  for (const TExpected &e : kExpected)
    documented.insert(QString::fromLatin1(e.name));
  QSet<QString> built;
  for (QAction *action : table.Commands()) {
    // A name built twice would collapse into one entry of the set, so duplicates are caught here
    // while the set is filled.
    QVERIFY2(!built.contains(action->objectName()), qPrintable(action->objectName()));
    built.insert(action->objectName());
  }
  // Names built but not listed.
  QCOMPARE(built - documented, QSet<QString>());
  // Names listed but not built.
  QCOMPARE(documented - built, QSet<QString>());
}

// Two commands on one key in the same window make Qt refuse the key for both.
void TestCommandTable::keysAreNotAmbiguous() {
  QObject owner;
  TCommandTable table(&owner);
  // Maps each window-wide key sequence to the first command that claimed it, so a clash message
  // can name both commands.
  QHash<QKeySequence, QString> owners;
  for (QAction *action : table.Commands()) {
    // Only window-wide shortcuts are compared. Widget-context shortcuts are how a menu item shows
    // another command's key, as the next test checks.
    if (action->shortcut().isEmpty() || action->shortcutContext() != Qt::WindowShortcut)
      continue;
    QVERIFY2(!owners.contains(action->shortcut()),
             qPrintable(action->objectName() + " and " + owners.value(action->shortcut()) + " share " +
                        action->shortcut().toString()));
    owners.insert(action->shortcut(), action->objectName());
  }
}

// Each tag names a command that only shows keys in its menu entry, and keyOwner is the command
// that owns the same keys. For example, Snippets1 shows Ctrl+Space while ToolsSnippets owns it.
void TestCommandTable::shownOnlyKeysBelongToAnotherCommand_data() {
  QTest::addColumn<QString>("keyOwner");
  QTest::newRow("Snippets1") << "ToolsSnippets";
  QTest::newRow("EditNonprintingSymbols") << "EditNonprintingSymbols2";
  QTest::newRow("tbiPrint") << "FilePrintCmd";
}

void TestCommandTable::shownOnlyKeysBelongToAnotherCommand() {
  QFETCH(QString, keyOwner);
  QObject owner;
  TCommandTable table(&owner);
  // Both commands are looked up by name in a fresh table.
  QAction *shown = table.Command(QString::fromLatin1(QTest::currentDataTag()));
  QAction *owning = table.Command(keyOwner);
  // The shown command uses the widget shortcut context, so it stays out of window-wide key
  // handling. Only the owner reacts, and keysAreNotAmbiguous skips the pair.
  QCOMPARE(shown->shortcutContext(), Qt::WidgetShortcut);
  QCOMPARE(owning->shortcutContext(), Qt::WindowShortcut);
  // The sequences must be equal, so the menu shows the key that actually runs the owner.
  QCOMPARE(shown->shortcut(), owning->shortcut());
}

void TestCommandTable::commandsWithoutHandlerStayDisabled() {
  QObject owner;
  TCommandTable table(&owner);
  // A fresh table has no handlers, so every command starts disabled.
  for (QAction *action : table.Commands())
    QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
  // Enabling a command without a handler is ignored.
  table.SetEnabled(QStringLiteral("ConvertUp"), true);
  QVERIFY(!table.Command(QStringLiteral("ConvertUp"))->isEnabled());
  // SetHandler returns true for a known name.
  QVERIFY(table.SetHandler(QStringLiteral("ConvertUp"), [] {}));
  table.SetEnabled(QStringLiteral("ConvertUp"), false);
  // With a handler set, SetEnabled is obeyed in both directions.
  QVERIFY(!table.Command(QStringLiteral("ConvertUp"))->isEnabled());
  table.SetEnabled(QStringLiteral("ConvertUp"), true);
  QVERIFY(table.Command(QStringLiteral("ConvertUp"))->isEnabled());
  // SetHandler returns false for an unknown name, and no action exists under that name.
  QVERIFY(!table.SetHandler(QStringLiteral("NoSuchCommand"), [] {}));
  QVERIFY(!table.Command(QStringLiteral("NoSuchCommand")));
}

void TestCommandTable::handlerRunsAndCanBeReplaced() {
  QObject owner;
  TCommandTable table(&owner);
  int first = 0, second = 0;
  const QString name = QStringLiteral("FileNewCmd");
  table.SetHandler(name, [&] { ++first; });
  // Setting a handler marks the command implemented and also enables it.
  QVERIFY(table.IsImplemented(name));
  QVERIFY(table.Command(name)->isEnabled());
  table.Command(name)->trigger();
  // A second SetHandler replaces the first rather than adding to it. Each trigger runs only the
  // handler current at that time, so both counts end at 1.
  table.SetHandler(name, [&] { ++second; });
  table.Command(name)->trigger();
  QCOMPARE(first, 1);
  QCOMPARE(second, 1);
  // An empty function clears the handler, which makes the command unimplemented and disabled
  // again.
  table.SetHandler(name, {});
  QVERIFY(!table.IsImplemented(name));
  QVERIFY(!table.Command(name)->isEnabled());
}

// Each group lists its members in the group's order, with the number each action carries in its
// data. The tags are not all in sequence: underline bold is 9 and wave 8, numbering skips 4, and
// align puts right (1) before center (2).
void TestCommandTable::radioGroupsHoldTheirTags_data() {
  QTest::addColumn<QString>("group");
  QTest::addColumn<QStringList>("names");
  QTest::addColumn<QList<int>>("tags");
  QTest::newRow("wrap") << "wrap" << QStringList{"tbiNoWrap", "tbiWrapToWindow", "tbiWrapToPage"}
                        << QList<int>{0, 1, 2};
  QTest::newRow("underline") << "underline"
                             << QStringList{"UnderlineNone1", "UnderlineRegular1", "UnderlineWords1",
                                            "UnderlineBold1", "UnderlineDotted1",  "UnderlineWave1"}
                             << QList<int>{0, 1, 2, 9, 4, 8};
  QTest::newRow("numbering") << "numbering"
                             << QStringList{"NumberingNone1", "NumberingBullets1", "NumberingArabic1",
                                            "NumberingLetters1", "NumberingRoman1"}
                             << QList<int>{0, 1, 2, 3, 5};
  QTest::newRow("align") << "align"
                         << QStringList{"EditAlignLeft", "EditAlignRight", "EditCenter", "EditJustify"}
                         << QList<int>{0, 1, 2, 3};
  QTest::newRow("spacing") << "spacing"
                           << QStringList{"tbiSpacing10", "tbiSpacing15", "tbiSpacing20", "tbiSpacing25",
                                          "tbiSpacing30"}
                           << QList<int>{0, 1, 2, 3, 4};
}

void TestCommandTable::radioGroupsHoldTheirTags() {
  QFETCH(QString, group);
  QFETCH(QStringList, names);
  QFETCH(QList<int>, tags);
  QObject owner;
  TCommandTable table(&owner);
  // Group looks up the QActionGroup by its name, and an unknown name would fail the next check.
  QActionGroup *actions = table.Group(group);
  QVERIFY(actions);
  // The group must hold exactly these actions and no others.
  QCOMPARE(actions->actions().size(), names.size());
  for (int i = 0; i < names.size(); ++i) {
    QAction *action = table.Command(names[i]);
    QCOMPARE(action->actionGroup(), actions);
    QVERIFY(action->isCheckable());
    // data() holds the tag as an int, which is the value the command state compares with, for
    // example underlineKind 9 for UnderlineBold1.
    QCOMPARE(action->data().toInt(), tags[i]);
  }
  // A mixed state checks none of them.
  table.Command(names[0])->setChecked(true);
  // Checking and then unchecking the first member must leave the group with nothing checked, the
  // state a mixed selection needs.
  table.Command(names[0])->setChecked(false);
  QVERIFY(!actions->checkedAction());
}

// Lists every command in kExpected whose keys are Ctrl+Alt with a character key. ConvertDown's
// Ctrl+Alt+F3 is a function key and is not in the list. Both lists are sorted before comparing, so
// their order does not matter.
void TestCommandTable::altGrCommandsAreTheCtrlAltOnes() {
  QStringList expected{"EditWordWrap",          "EditPasteUnformattedCmd", "EditPageBorders",
                       "ToolsClipboardCapture", "InsertLongDashCmd",       "InsertCopyrightCmd",
                       "InsertRegisteredCmd",   "InsertTrademarkCmd",      "InsertDotsCmd"};
  // AltGr is the right-hand Alt key. AltGrSensitiveCommands returns the program's own list, which
  // must hold exactly these names.
  QStringList actual = AltGrSensitiveCommands();
  expected.sort();
  actual.sort();
  QCOMPARE(actual, expected);
}

QTEST_MAIN(TestCommandTable)
#include "tst_commandtable.moc"
