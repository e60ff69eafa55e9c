/*
 * Qt Test suite that builds the complete command surface on a fresh main window and checks what
 * users would see. It covers menu bar order and tips, the items of every menu, popup and toolbar,
 * drop-down lists, combo box widths, status bar panels, the Window menu's document list and where
 * the full-screen bar sits. Each test creates its own TSurfaceFixture, so no state carries from
 * one test to the next. Expected menus and toolbars are written as space-separated strings that
 * Split turns into lists, and Layout encodes the actual actions the same way so the two can be
 * compared directly. Several tests install handlers through TCommandTable::SetHandler and then
 * watch enablement or key dispatch follow.
 */
#include "app/commands/CommandTable.h"
#include "app/commands/MenuBuilder.h"
#include "app/commands/ToolbarBuilder.h"
#include "app/window/StatusPanels.h"
#include "app/window/WindowMenu.h"

#include "app/commands/FormatBoxes.h"
#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

namespace {

// A main window with the whole command surface on it.
struct TSurfaceFixture {
  // Members are initialized in declaration order, so the window exists before the table and
  // surface take its address, and it is destroyed after both of them.
  QMainWindow window;
  TCommandTable table{&window};
  // A default member initializer, so it runs after table is constructed and BuildCommandSurface
  // receives a ready table.
  TCommandSurface surface = BuildCommandSurface(&window, table);
};

// "-" for a separator, ">name" for a submenu, "!name" for a hidden item, else the item's name.
QStringList Layout(const QList<QAction *> &actions) {
  QStringList names;
  for (QAction *action : actions) {
    // The separator test comes first, then the submenu test, so a submenu entry shows its QMenu's
    // object name rather than the action's; for example, the Edit menu's purge entry reads
    // ">Purge1".
    QString name = action->isSeparator() ? QStringLiteral("-")
                   : action->menu()      ? QStringLiteral(">") + action->menu()->objectName()
                                         : action->objectName();
    // The hidden mark is added after the kind is chosen, so a hidden separator reads "!-" and a
    // hidden submenu reads "!>" followed by its menu name.
    if (!action->isVisible())
      name.prepend(QLatin1Char('!'));
    names << name;
  }
  return names;
}

// Splits on single spaces with empty parts kept, so a double space in an expected layout would add
// an empty name and the comparison would fail.
QStringList Split(const char *layout) { return QString::fromLatin1(layout).split(QLatin1Char(' ')); }

} // namespace

// QTest runs each private slot as a test function; a slot named X_data supplies rows that X reads
// with QFETCH.
class TestMenuBuilder : public QObject {
  Q_OBJECT

private slots:
  void menuBarHoldsTheMenusInOrder();
  void menuLayout_data();
  void menuLayout();
  void toolbarLayout_data();
  void toolbarLayout();
  void dropDownsOpenTheirLists();
  void openDropDownShowsRecentFiles();
  void boxesHaveTheirWidths();
  void documentPopupKeepsTwentyOneFixedEntries();
  void popupItemWithOwnCaptionRunsItsCommand();
  void purgeSubmenuFollowsItsItems();
  void keyOfCommandOutsideMenusReachesHandler();
  void statusPanelWidths_data();
  void statusPanelWidths();
  void statusPanelsStepAsideForHint();
  void statusPanelTexts();
  void statusPanelDoubleClickNamesPanel();
  void windowMenuListsDocumentsInCreationOrder();
  void windowMenuCaptionFitsAndKeepsAmpersands_data();
  void windowMenuCaptionFitsAndKeepsAmpersands();
  void fullScreenBarSitsAtNinetyPercent();
};

void TestMenuBuilder::menuBarHoldsTheMenusInOrder() {
  TSurfaceFixture f;
  QStringList titles, tips;
  for (QAction *action : f.surface.menuBar->actions()) {
    titles << action->text();
    tips << action->statusTip();
  }
  // Titles keep their mnemonic ampersands, so moving an accelerator letter breaks this comparison.
  QCOMPARE(titles, (QStringList{"&File", "&Edit", "&View", "&Insert", "F&ormat", "&Convert", "&Tools",
                                "&Plug-Ins", "Te&mplates", "&Window", "&Help"}));
  // Indexes follow the title order checked above: 0 is File, 5 is Convert and 9 is Window.
  QCOMPARE(tips[0], QStringLiteral("Contains commands for working with files"));
  QCOMPARE(tips[5], QStringLiteral("Contains converters"));
  QCOMPARE(tips[9], QStringLiteral("Contains commands for working with document windows"));
  // The tab close button starts hidden, and its tooltip and status tip carry the same text.
  QVERIFY(f.surface.closeTabButton->isHidden());
  QCOMPARE(f.surface.closeTabButton->toolTip(), QStringLiteral("Close the current tab"));
  QCOMPARE(f.surface.closeTabButton->statusTip(), QStringLiteral("Close the current tab"));
}

// Columns are the QMenu object name to look up, its expected title and its item layout. Popups
// that never appear on the menu bar expect an empty title.
void TestMenuBuilder::menuLayout_data() {
  QTest::addColumn<QString>("menu");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QStringList>("layout");
  // The Print Setup entry is followed by a hidden separator and then a visible one before Exit, so
  // both are part of the expected built state.
  QTest::newRow("File") << "File1"
                        << "&File"
                        << Split("FileNewCmd FileOpenCmd FileNewWindowCmd - FileSaveCmd FileSaveAsCmd "
                                 "FileSaveSelected FileSaveAll - FileClose FileCloseAll - FileProperties "
                                 "FileSecurity FileCreateShortcutCmd - FilePrintCmd FilePrintPreviewCmd "
                                 "PrintSetup1 !- - FileExitCmd");
  QTest::newRow("Edit")
      << "Edit1"
      << "&Edit"
      << Split("EditUndoCmd EditRedoCmd - EditCutCmd EditCopyCmd EditPasteCmd EditPasteSpecialCmd "
               "EditPasteUnformattedCmd EditDelCmd EditSelectAllCmd - EditObject >Purge1 - "
               "EditFindCmd EditSearchInFiles EditFindNextCmd EditReplaceCmd EditGotoLine "
               "EditGotoPage - >Bookmarks1 - EditOptionsCmd");
  // Submenus such as Purge1 get their own rows; a parent row only shows them as ">name".
  QTest::newRow("Purge") << "Purge1"
                         << "Purge" << Split("Undo2 Clipboard1 - All1");
  QTest::newRow("Bookmarks") << "Bookmarks1"
                             << "&Bookmarks" << Split("EditAddBookmark OrganizeBookmarks1");
  QTest::newRow("View") << "View1"
                        << "&View"
                        << Split(
                               ">WordWrap1 >Toolbars1 ViewRuler ViewStatusBar - EditBackColor EditFullScreen "
                               "EditThemes - EditNonprintingSymbols EditPageBorders EditLineNumbers - "
                               ">Appearance1");
  QTest::newRow("Word Wrap") << "WordWrap1"
                             << "&Word Wrap" << Split("tbiNoWrap tbiWrapToWindow tbiWrapToPage");
  QTest::newRow("Appearance") << "Appearance1"
                              << "&Appearance" << Split("Notepad1 Classic1 Advanced1");
  QTest::newRow("Insert")
      << "Insert1"
      << "&Insert"
      << Split("ToolsHeaderFooter - InsertDate InsertCharacter InsertFile InsertPicture - "
               "InsertObject InsertObjectFromFile InsertEquation - InsertTable InsertHyperlink "
               "InsertPageBreak");
  QTest::newRow("Format") << "Format1"
                          << "F&ormat"
                          << Split("EditParagraph Tabs1 - Subscript1 Superscript1 - >UnderlineStyle1 "
                                   ">NumberingStyle1 - EditFontCmd");
  QTest::newRow("Underline Style") << "UnderlineStyle1"
                                   << "&Underline Style"
                                   << Split("UnderlineNone1 UnderlineRegular1 UnderlineWords1 UnderlineBold1 "
                                            "UnderlineDotted1 UnderlineWave1");
  QTest::newRow("Numbering Style")
      << "NumberingStyle1"
      << "&Numbering Style"
      << Split("NumberingNone1 NumberingBullets1 NumberingArabic1 NumberingLetters1 "
               "NumberingRoman1 - tbiMoreNumberingStyles");
  QTest::newRow("Convert")
      << "Convert1"
      << "&Convert"
      << Split("ConvertUp ConvertDown ToTitle1 EditSentenceCase - OEM1 ANSIOEM1 - ROT131 "
               "ClearHTML - EditLinesToParagraph EditParagraphToLines - Encrypt1 Decrypt1");
  QTest::newRow("Tools")
      << "Tools1"
      << "&Tools"
      << Split(">Spelling1 ToolsWordWeb - ToolsBrowserPreview ToolsExecute - >Mail1 "
               "!>VuvuvurOrarevov1 - >Clipboard2 ToolsCatalogs Snippets1 - >Import1 >Export1 - "
               "ToolsWord ToolsSort");
  QTest::newRow("Spelling") << "Spelling1"
                            << "Spelling" << Split("ToolsSpell >Language1 - ToolsSpellOptions");
  // As built, this menu holds only a leading separator and one command.
  QTest::newRow("Language") << "Language1"
                            << "Language" << Split("- ToolsGetDictionaries");
  QTest::newRow("Clipboard") << "Clipboard2"
                             << "&Clipboard"
                             << Split("ToolsClipboardManager ToolsClipOptions - ToolsClipboardCapture");
  QTest::newRow("Import") << "Import1"
                          << "I&mport" << Split("Excel971 WordPerfect1 WindowsWrite2");
  // The Export submenu ends with a hidden separator.
  QTest::newRow("Export")
      << "Export1"
      << "E&xport" << Split("ToolsExportWord95 ToolsHTML ToolsExportPDF - UNIXLFonly1 MacintoshCROnly1 !-");
  QTest::newRow("Plug-Ins") << "PlugIns1"
                            << "&Plug-Ins" << Split("PlugInsEmpty - ToolsPlugIn ToolsGetPlugIns");
  QTest::newRow("Templates") << "Templates1"
                             << "Te&mplates"
                             << Split(
                                    "TemplatesEmpty - EditProtected - ToolsRemoveTemplate >SaveAsTemplate1");
  // These eight entries are also the fixed head of the Window menu that
  // windowMenuListsDocumentsInCreationOrder compares against kWindowMenuFixedItems.
  QTest::newRow("Window") << "Window1"
                          << "&Window"
                          << Split(
                                 "Cascade1 TileHorizontal1 TileVertical1 Tabbed1 - FileNext FilePrevious -");
  QTest::newRow("Help")
      << "Help1"
      << "&Help"
      << Split("FileHelpCmd FileTipOfTheDayCmd - WebPageCmd HelpCheckForUpdates FileFeedbackCmd - "
               "HelpAboutCmd");
  // Context popups have empty titles; their rows check only the item order.
  QTest::newRow("Pages popup")
      << "PagesPopup"
      << ""
      << Split("FileNewCmd FileOpenCmd - FileSaveCmd FileSaveAsCmd FileSaveSelected "
               "FileSaveAll - FileClose FileCloseAll FileCloseOthers - FileProperties");
  QTest::newRow("Toolbar popup")
      << "ToolbarPopup"
      << ""
      << Split("ViewToolbar ViewFormatBar ViewInsertBar ViewMailBar ViewAdvancedBar - "
               "ViewRuler ViewStatusBar - tbiCustomize");
  QTest::newRow("Tray popup") << "TrayPopup"
                              << "" << Split("FileOpenCmd - Restore1 Maximize1 - FileExitCmd");
  QTest::newRow("Side-panel popup") << "SidePanelPopup"
                                    << "" << Split(">AddTool1 >Dock1 PanelUndock - PanelClose");
  QTest::newRow("Add Tool") << "AddTool1"
                            << "Add Tool"
                            << Split("PanelAddClipboardManager PanelAddSnippets PanelAddCatalog "
                                     "PanelAddBrowserPreview");
}

// findChild searches all descendants of the window by object name, so every listed menu and
// submenu must be parented somewhere under the window. The failure message names the menu that is
// missing.
void TestMenuBuilder::menuLayout() {
  QFETCH(QString, menu);
  QFETCH(QString, title);
  QFETCH(QStringList, layout);
  TSurfaceFixture f;
  auto *found = f.window.findChild<QMenu *>(menu);
  QVERIFY2(found, qPrintable(menu));
  QCOMPARE(found->title(), title);
  QCOMPARE(Layout(found->actions()), layout);
}

// In toolbar rows "!" marks actions that are on the bar but hidden, including separators ("!-").
void TestMenuBuilder::toolbarLayout_data() {
  QTest::addColumn<QString>("bar");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QStringList>("layout");
  QTest::newRow("Standard")
      << "tbStandard"
      << "Standard Toolbar"
      << Split("FileNewCmd FileOpenCmd FileSaveCmd !FileSaveAsCmd !FileSaveAll !- !FileClose "
               "!FileCloseAll - tbiPrint FilePrintPreviewCmd !- ToolsSpell - EditCutCmd "
               "EditCopyCmd tbiPaste !EditDelCmd EditFormatByExample - EditUndoCmd EditRedoCmd - "
               "EditFindCmd EditSearchInFiles EditReplaceCmd - EditNonprintingSymbols !- tbiZoom "
               "!- EditNormalZoom !EditLarger !EditSmaller !- tbiHandTool - FileHelpCmd");
  QTest::newRow("Format")
      << "tbFormat"
      << "Format Bar"
      << Split("tbiFontName - tbiFontSize - tbiBold tbiItalic tbiUnderline tbiStrikeout !- "
               "tbiFontColor !tbiFontColor2 tbiMark !- !EditFontCmd - !EditParagraph !- "
               "tbiAlignLeft tbiCenter tbiAlignRight tbiJustify tbiLineSpacing - EditDecrease "
               "EditIncrease tbiBullets");
  QTest::newRow("Insert") << "tbInsert"
                          << "Insert Bar"
                          << Split("InsertDate tbiTable tbiColumns !InsertFile InsertCharacter InsertPicture "
                                   "InsertObject InsertObjectFromFile InsertHyperlink InsertPageBreak "
                                   "ToolsHeaderFooter !InsertEquation");
  QTest::newRow("Mail") << "tbMail"
                        << "Mail Bar" << Split("ToolsSend ToolsSendPlain ToolsBook");
  // The autocompletion server's button stays hidden: there is no such server here.
  QTest::newRow("Advanced")
      << "tbAdvanced"
      << "Advanced Bar"
      << Split("FileDeleteCmd FileProperties FileRefreshCmd !ToolsExecute - !ClearHTML !- "
               "tbiBookmarks !ToolsBrowserPreview !tbiSnippets ToolsCatalogs "
               "ToolsClipboardManager !- !ToolsWord !ToolsSort !ToolsPlugIn !ToolsTemplate "
               "!WebPageCmd !EditWordWrap - !tbiVuvuvurOrarevov ToolsWordWeb - tbiImport "
               "tbiExport - EditOptionsCmd");
  QTest::newRow("Full Screen") << "tbFullScreen"
                               << "Full Screen" << Split("tbiFullScreenRestore");
}

// A toolbar's title is checked through windowTitle, the text Qt shows for it in the toolbar
// context menu.
void TestMenuBuilder::toolbarLayout() {
  QFETCH(QString, bar);
  QFETCH(QString, title);
  QFETCH(QStringList, layout);
  TSurfaceFixture f;
  auto *found = f.window.findChild<QToolBar *>(bar);
  QVERIFY2(found, qPrintable(bar));
  QCOMPARE(found->windowTitle(), title);
  QCOMPARE(Layout(found->actions()), layout);
}

void TestMenuBuilder::dropDownsOpenTheirLists() {
  TSurfaceFixture f;
  // Buttons are found by object name anywhere under the window, so each checked toolbar button
  // must carry the name of its action.
  auto button = [&](const char *name) {
    return f.window.findChild<QToolButton *>(QString::fromLatin1(name));
  };
  QCOMPARE(button("tbiPaste")->menu(), f.surface.pasteDropDown);
  QCOMPARE(Layout(f.surface.pasteDropDown->actions()),
           Split("EditPasteCmd EditPasteSpecialCmd EditPasteUnformattedCmd"));
  // The paste button's own action is the table's EditPasteCmd command, the same object that heads
  // the drop-down list.
  QCOMPARE(button("tbiPaste")->defaultAction(), f.table.Command("EditPasteCmd"));
  QCOMPARE(button("FileOpenCmd")->menu(), f.surface.openDropDown);
  QCOMPARE(button("tbiUnderline")->menu(), f.surface.underlineMenu);
  QCOMPARE(button("tbiBullets")->menu(), f.surface.numberingMenu);
  QCOMPARE(button("tbiBookmarks")->menu(), f.surface.bookmarksMenu);
  QCOMPARE(button("tbiImport")->menu(), f.surface.importMenu);
  QCOMPARE(button("tbiExport")->menu(), f.surface.exportMenu);
  // The list is compared by text, so the sixth entry is expected to have empty text, as a
  // separator does.
  QStringList spacing;
  for (QAction *item : button("tbiLineSpacing")->menu()->actions())
    spacing << item->text();
  QCOMPARE(spacing, (QStringList{"1.0", "1.5", "2.0", "2.5", "3.0", "", "More..."}));
  QCOMPARE(f.surface.fontColorPalette->actions().first()->text(), QStringLiteral("Default Color"));
  QCOMPARE(f.surface.markPalette->actions().first()->text(), QStringLiteral("None"));
  QCOMPARE(f.surface.markPalette->actions().last()->text(), QStringLiteral("More Colors..."));
}

// Recent-file actions live in the File menu before the recentFilesEnd marker. The Open drop-down
// is expected to hold those same QAction objects, not copies, and to rebuild its list each time it
// is about to show.
void TestMenuBuilder::openDropDownShowsRecentFiles() {
  TSurfaceFixture f;
  QMenu *file = f.surface.fileMenu;
  // Both actions are parented to the File menu, which deletes them along with itself.
  auto *first = new QAction(QStringLiteral("&1 a.rtf"), file);
  auto *second = new QAction(QStringLiteral("&2 b.rtf"), file);
  file->insertActions(f.surface.recentFilesEnd, {first, second});
  // Emitting the signal by hand drives the refresh without popping up the menu.
  emit f.surface.openDropDown->aboutToShow();
  QCOMPARE(f.surface.openDropDown->actions(), (QList<QAction *>{first, second}));
  // After first is removed from the File menu, the next refresh must list only second, so stale
  // entries do not survive.
  file->removeAction(first);
  emit f.surface.openDropDown->aboutToShow();
  QCOMPARE(f.surface.openDropDown->actions(), QList<QAction *>{second});
}

void TestMenuBuilder::boxesHaveTheirWidths() {
  TSurfaceFixture f;
  // Design widths are at 96 dpi and scale with the logical dpi. At 120 dpi the scale is 1.25, so
  // the size box must be qRound(58.75) = 59 and the font name box min(qRound(178.75), 158) = 158,
  // because the name box is capped at 158.
  const double scale = f.window.logicalDpiY() / 96.0;
  QCOMPARE(f.surface.zoomBox->currentText(), QStringLiteral("100%"));
  // At least its design width; wider where its texts need it.
  QVERIFY(f.surface.zoomBox->width() >= qRound(55 * scale));
  QCOMPARE(f.surface.fontSizeBox->width(), qRound(47 * scale));
  QCOMPARE(f.surface.fontNameBox->width(), std::min(qRound(143 * scale), 158));
  QVERIFY(f.surface.zoomBox->isEditable());
  QVERIFY(f.surface.fontSizeBox->isEditable());
}

// Spelling suggestions are appended after the first 21 entries and removed again.
void TestMenuBuilder::documentPopupKeepsTwentyOneFixedEntries() {
  // Captions are compared with their mnemonic ampersands and separators shown as "-"; the list has
  // 21 entries.
  TSurfaceFixture f;
  QStringList captions;
  for (QAction *item : f.surface.documentPopup->actions())
    captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
  QCOMPARE(captions, (QStringList{"&Undo",
                                  "-",
                                  "Cu&t",
                                  "&Copy",
                                  "&Paste",
                                  "Se&lect All",
                                  "-",
                                  "Edit Hyperlink...",
                                  "Select Hyperlink",
                                  "Open Hyperlink",
                                  "Copy Hyperlink Location",
                                  "Delete Hyperlink",
                                  "-",
                                  "&Font...",
                                  "P&aragraph...",
                                  "Bullets and &Numbering...",
                                  "-",
                                  "&WordWeb",
                                  "-",
                                  "&Save",
                                  "&Close"}));
}

void TestMenuBuilder::popupItemWithOwnCaptionRunsItsCommand() {
  TSurfaceFixture f;
  // The alias is found among the popup's children, so it is parented to the popup. It stays
  // disabled until its command has a handler.
  QAction *alias = f.surface.documentPopup->findChild<QAction *>(QStringLiteral("Font2"));
  QVERIFY(alias);
  QVERIFY(!alias->isEnabled());
  int runs = 0;
  // Installing a handler for EditFontCmd enables the alias at once, and triggering the alias must
  // call that handler exactly once.
  f.table.SetHandler(QStringLiteral("EditFontCmd"), [&] { ++runs; });
  QVERIFY(alias->isEnabled());
  alias->trigger();
  QCOMPARE(runs, 1);
}

void TestMenuBuilder::purgeSubmenuFollowsItsItems() {
  TSurfaceFixture f;
  // The submenu's own action takes its enabled state from its items: off while none has a handler,
  // on once Clipboard1 gets one, off again when Clipboard1 is disabled through the table.
  QAction *purge = f.surface.purgeMenu->menuAction();
  QVERIFY(!purge->isEnabled());
  f.table.SetHandler(QStringLiteral("Clipboard1"), [] {});
  QVERIFY(purge->isEnabled());
  f.table.SetEnabled(QStringLiteral("Clipboard1"), false);
  QVERIFY(!purge->isEnabled());
}

void TestMenuBuilder::keyOfCommandOutsideMenusReachesHandler() {
  TSurfaceFixture f;
  // FileClose2 and ToolsSnippets appear in no menu layout above, while Snippets1 is the Tools menu
  // item, so the counters show which command a key actually reaches.
  int closes = 0, snippets = 0, shownSnippets = 0;
  f.table.SetHandler(QStringLiteral("FileClose2"), [&] { ++closes; });
  f.table.SetHandler(QStringLiteral("ToolsSnippets"), [&] { ++snippets; });
  f.table.SetHandler(QStringLiteral("Snippets1"), [&] { ++shownSnippets; });
  // Window shortcuts only fire in an active window, so the test waits for activation before
  // sending keys.
  f.window.show();
  f.window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&f.window));
  QTest::keyClick(&f.window, Qt::Key_F4, Qt::ControlModifier);
  QTest::keyClick(&f.window, Qt::Key_Space, Qt::ControlModifier);
  // The two key presses must run FileClose2 and ToolsSnippets once each and leave Snippets1
  // untouched.
  QCOMPARE(closes, 1);
  QCOMPARE(snippets, 1);
  QCOMPARE(shownSnippets, 0);
}

// Panel indexes start at 1 here; widths are at 96 dpi and are scaled in the test.
void TestMenuBuilder::statusPanelWidths_data() {
  QTest::addColumn<int>("panel");
  QTest::addColumn<int>("width");
  QTest::newRow("line and column") << 1 << 120;
  QTest::newRow("pages") << 2 << 100;
  QTest::newRow("words") << 3 << 90;
  QTest::newRow("chars") << 4 << 100;
  QTest::newRow("chars and spaces") << 5 << 157;
  QTest::newRow("modified") << 6 << 80;
  QTest::newRow("typing mode") << 7 << 80;
  QTest::newRow("highlighting") << 8 << 85;
  QTest::newRow("caps") << 9 << 44;
  QTest::newRow("num") << 10 << 40;
}

void TestMenuBuilder::statusPanelWidths() {
  QFETCH(int, panel);
  QFETCH(int, width);
  TSurfaceFixture f;
  const double scale = f.window.logicalDpiY() / 96.0;
  // For example, "chars and spaces" at 120 dpi expects qRound(157 * 1.25) = qRound(196.25) = 196.
  QCOMPARE(f.surface.statusPanels->PanelWidget(panel)->minimumWidth(), qRound(width * scale));
}

void TestMenuBuilder::statusPanelsStepAsideForHint() {
  TSurfaceFixture f;
  TStatusPanels *panels = f.surface.statusPanels;
  f.window.show();
  // Pages is hidden before the hint arrives, to check that clearing the hint does not show it
  // again.
  panels->SetPanelVisible(TStatusPanels::Pages, false);
  panels->SetHint(QStringLiteral("Create a new document"));
  QCOMPARE(panels->HintText(), QStringLiteral("Create a new document"));
  // While a hint is shown, every panel from index 1 up is hidden and the hint text takes their
  // place.
  for (int i = 1; i < TStatusPanels::PanelCount; ++i)
    QVERIFY2(panels->PanelWidget(i)->isHidden(), qPrintable(QString::number(i)));
  panels->SetHint(QString());
  QVERIFY(panels->HintText().isEmpty());
  // Clearing the hint restores each panel's own visibility: Pages stays hidden, and the panels
  // from index 3 on come back.
  QVERIFY(panels->PanelWidget(TStatusPanels::Pages)->isHidden());
  for (int i = 3; i < TStatusPanels::PanelCount; ++i)
    QVERIFY2(!panels->PanelWidget(i)->isHidden(), qPrintable(QString::number(i)));
}

void TestMenuBuilder::statusPanelTexts() {
  TSurfaceFixture f;
  TStatusPanels *panels = f.surface.statusPanels;
  panels->SetLineColumn(3, 14);
  // The expected text gives both numbers the same width: 3 and 14 each take four characters.
  QCOMPARE(panels->PanelText(TStatusPanels::LineColumn), QStringLiteral("Line:   3   Col:  14"));
  panels->SetLoadProgress(42);
  // Load progress is shown in the line and column panel, replacing the position text.
  QCOMPARE(panels->PanelText(TStatusPanels::LineColumn), QStringLiteral("Complete 42%"));
  panels->SetPages(2, 7);
  QCOMPARE(panels->PanelText(TStatusPanels::Pages), QStringLiteral("Page 2 of 7"));
  panels->SetWords(12);
  panels->SetChars(60);
  panels->SetCharsAndSpaces(71);
  QCOMPARE(panels->PanelText(TStatusPanels::Words), QStringLiteral("Words: 12"));
  QCOMPARE(panels->PanelText(TStatusPanels::Chars), QStringLiteral("Chars: 60"));
  QCOMPARE(panels->PanelText(TStatusPanels::CharsAndSpaces), QStringLiteral("Chars and Spaces: 71"));
  panels->SetModified(true);
  QCOMPARE(panels->PanelText(TStatusPanels::Modified), QStringLiteral("Modified"));
  panels->SetModified(false);
  // An unmodified document shows an empty panel, not a "not modified" text.
  QVERIFY(panels->PanelText(TStatusPanels::Modified).isEmpty());
  // Typing mode shows "Insert" before any call to SetOverwrite.
  QCOMPARE(panels->PanelText(TStatusPanels::TypingMode), QStringLiteral("Insert"));
  panels->SetOverwrite(true);
  QCOMPARE(panels->PanelText(TStatusPanels::TypingMode), QStringLiteral("Overwrite"));
  panels->SetLockIndicators(true, false);
  // Lock states are shown by enabling or disabling the panel widget, not by changing its text.
  QVERIFY(panels->PanelWidget(TStatusPanels::CapsLock)->isEnabled());
  QVERIFY(!panels->PanelWidget(TStatusPanels::NumLock)->isEnabled());
}

void TestMenuBuilder::statusPanelDoubleClickNamesPanel() {
  TSurfaceFixture f;
  f.window.show();
  // The spy records each emission; first().first() is the first argument of the first emission,
  // the panel index.
  QSignalSpy spy(f.surface.statusPanels, &TStatusPanels::panelDoubleClicked);
  QTest::mouseDClick(f.surface.statusPanels->PanelWidget(TStatusPanels::TypingMode), Qt::LeftButton);
  QCOMPARE(spy.count(), 1);
  QCOMPARE(spy.first().first().toInt(), int(TStatusPanels::TypingMode));
}

void TestMenuBuilder::windowMenuListsDocumentsInCreationOrder() {
  TSurfaceFixture f;
  QMenu *menu = f.surface.windowMenu;
  // Entries pair the caption to show with the document path. This first list is replaced by the
  // second rebuild below.
  const QList<TWindowMenuEntry> first{{"Document1", "Document1"}, {"b.rtf", "/tmp/b.rtf"}};
  RebuildWindowMenu(menu, first, 0, f.window.font(), {});
  int chosen = -1;
  const QList<TWindowMenuEntry> documents{
      {"Notes.rtf", "/home/u/Notes.rtf"}, {"R&D.txt", "/home/u/R&D.txt"}, {"Document3", "Document3"}};
  // The active index is 1, and the callback receives the index of whichever entry is triggered.
  RebuildWindowMenu(menu, documents, 1, f.window.font(), [&](int index) { chosen = index; });
  const QList<QAction *> items = menu->actions();
  // Exactly the fixed items plus three, so rebuilding removes the earlier two entries instead of
  // appending after them.
  QCOMPARE(items.size(), kWindowMenuFixedItems + 3);
  QCOMPARE(Layout(items.mid(0, kWindowMenuFixedItems)),
           Split("Cascade1 TileHorizontal1 TileVertical1 Tabbed1 - FileNext FilePrevious -"));
  const QList<QAction *> listed = items.mid(kWindowMenuFixedItems);
  QCOMPARE(listed[0]->text(), QStringLiteral("Notes.rtf"));
  // The ampersand in the caption is doubled so the menu shows it as text instead of as a mnemonic,
  // while the status tip below keeps the path unescaped.
  QCOMPARE(listed[1]->text(), QStringLiteral("R&&D.txt"));
  QCOMPARE(listed[2]->text(), QStringLiteral("Document3"));
  QCOMPARE(listed[1]->statusTip(), QStringLiteral("Activate this document: /home/u/R&D.txt"));
  QVERIFY(!listed[0]->isChecked());
  QVERIFY(listed[1]->isChecked());
  QVERIFY(!listed[2]->isChecked());
  // Triggering entry 2 reports index 2 and moves the check mark to it, so only one entry is
  // checked at a time.
  listed[2]->trigger();
  QCOMPARE(chosen, 2);
  QVERIFY(listed[2]->isChecked());
  QVERIFY(!listed[1]->isChecked());
}

void TestMenuBuilder::windowMenuCaptionFitsAndKeepsAmpersands_data() {
  QTest::addColumn<QString>("caption");
  QTest::newRow("short") << "a.rtf";
  QTest::newRow("ampersand") << "Smith & Sons.rtf";
  QTest::newRow("long") << "A very long document name that cannot fit into the Window menu at all.rtf";
}

// WindowMenuCaption escapes ampersands and elides captions wider than kWindowMenuCaptionWidth
// pixels in the given font.
void TestMenuBuilder::windowMenuCaptionFitsAndKeepsAmpersands() {
  QFETCH(QString, caption);
  QFont font;
  const QString shown = WindowMenuCaption(caption, font);
  QString undoubled = shown;
  // Doubled ampersands are turned back into single ones so the width measured is the width of the
  // text the menu draws.
  undoubled.replace(QStringLiteral("&&"), QStringLiteral("&"));
  QVERIFY(QFontMetrics(font).horizontalAdvance(undoubled) <= kWindowMenuCaptionWidth);
  // Every ampersand that survives must appear doubled; for example, "Smith & Sons.rtf" must come
  // out with "&&" in it.
  QCOMPARE(shown.count(QStringLiteral("&&")), undoubled.count(QLatin1Char('&')));
  // A caption that fits comes back unchanged apart from escaping; a longer one is cut and ends
  // with the ellipsis character U+2026.
  if (QFontMetrics(font).horizontalAdvance(caption) <= kWindowMenuCaptionWidth)
    QCOMPARE(undoubled, caption);
  else
    QVERIFY(undoubled.endsWith(QChar(0x2026)));
}

void TestMenuBuilder::fullScreenBarSitsAtNinetyPercent() {
  // The bar's bottom-right corner sits at 90% of the area's width and height: x = 100 + 900 - 150
  // = 850 and y = 50 + 720 - 30 = 740.
  QCOMPARE(FullScreenBarPosition(QRect(100, 50, 1000, 800), QSize(150, 30)),
           QPoint(100 + 900 - 150, 50 + 720 - 30));
}

// QTEST_MAIN creates the application object and runs the slots. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMenuBuilder)
#include "tst_menubuilder.moc"
