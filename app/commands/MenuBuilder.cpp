/*
 * Builds the main window's menus, menu bar, context popups, toolbars and status bar from actions
 * already held in the command table, and returns the handles in a TCommandSurface. Every item is
 * looked up by command name through TMenuWriter, so each named command must be in the table before
 * BuildCommandSurface runs. The menus are built first, then the menu bar that holds them, then the
 * popups and toolbars. RecentFileItems later reads the File menu's recent-file region through two
 * separators that the build marks.
 */
#include "app/commands/MenuBuilder.h"

#include "app/commands/CommandTable.h"
#include "app/commands/MenuToolbarPopup.h"
#include "app/commands/ToolbarBuilder.h"
#include "app/window/StatusPanels.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace {

// Writes menus from command names; "-" stands for a separator.
class TMenuWriter {
public:
  // The writer keeps the window only as the parent of new menus, and a reference to the table,
  // which must outlive the writer.
  TMenuWriter(QMainWindow *window, TCommandTable &table) : m_window(window), m_table(table) {}

  // The object name goes on both the menu and its menu action, so either can be found by name. The
  // hint becomes the status tip of both only when it is non-empty; popups pass an empty title and
  // no hint.
  QMenu *Menu(const QString &objectName, const QString &title, const QString &hint = QString()) {
    auto *menu = new QMenu(title, m_window);
    menu->setObjectName(objectName);
    menu->menuAction()->setObjectName(objectName);
    if (!hint.isEmpty()) {
      menu->setStatusTip(hint);
      menu->menuAction()->setStatusTip(hint);
    }
    return menu;
  }

  // The submenu goes after whatever the parent already holds, so the order of Submenu and Add
  // calls sets the item order.
  QMenu *Submenu(QMenu *parent, const QString &objectName, const QString &title,
                 const QString &hint = QString()) {
    QMenu *menu = Menu(objectName, title, hint);
    parent->addMenu(menu);
    return menu;
  }

  // Entries are added in list order. Each name adds the table's own action, so a command listed in
  // several menus is the same QAction in each, and its state shows the same everywhere.
  void Add(QMenu *menu, std::initializer_list<const char *> names) {
    for (const char *name : names) {
      if (QLatin1String(name) == QLatin1String("-"))
        menu->addSeparator();
      else
        menu->addAction(Command(name));
    }
  }

  // A name missing from the table stops debug builds with an assertion that names it. Otherwise
  // the null result is passed on to the caller.
  QAction *Command(const char *name) const {
    QAction *action = m_table.Command(QString::fromLatin1(name));
    Q_ASSERT_X(action, "TMenuWriter", name);
    return action;
  }

  // A menu item with its own caption that stands for a command: it runs the
  // command and follows its enabled state.
  QAction *Alias(QMenu *menu, const char *objectName, const QString &caption, const char *target) {
    // The alias copies the status tip and enabled state once here. After that, enabled and visible
    // state follow every changed signal of the command. Triggering the alias triggers the command,
    // so the command's own handlers run.
    QAction *command = Command(target);
    auto *alias = new QAction(caption, menu);
    alias->setObjectName(QString::fromLatin1(objectName));
    alias->setStatusTip(command->statusTip());
    alias->setEnabled(command->isEnabled());
    // The alias is the context object, so this connection ends when the alias is destroyed.
    QObject::connect(command, &QAction::changed, alias, [alias, command] {
      alias->setEnabled(command->isEnabled());
      alias->setVisible(command->isVisible());
    });
    QObject::connect(alias, &QAction::triggered, command, [command] { command->trigger(); });
    menu->addAction(alias);
    return alias;
  }

  // A disabled placeholder shown while a run-time list is empty.
  QAction *EmptyItem(QMenu *menu, const QString &objectName) {
    // The item is disabled so it can never be chosen. Its object name lets the code that fills the
    // list find it.
    QAction *item = menu->addAction(QStringLiteral("(Empty)"));
    item->setObjectName(objectName);
    item->setEnabled(false);
    return item;
  }

private:
  QMainWindow *m_window;
  TCommandTable &m_table;
};

void BuildFileMenu(TMenuWriter &w, TCommandSurface &s) {
  s.fileMenu = w.Menu("File1", "&File", "Contains commands for working with files");
  w.Add(s.fileMenu,
        {"FileNewCmd", "FileOpenCmd", "FileNewWindowCmd", "-", "FileSaveCmd", "FileSaveAsCmd",
         "FileSaveSelected", "FileSaveAll", "-", "FileClose", "FileCloseAll", "-", "FileProperties",
         "FileSecurity", "FileCreateShortcutCmd", "-", "FilePrintCmd", "FilePrintPreviewCmd", "PrintSetup1"});
  // The recent-file items belong between this separator and recentFilesEnd. The first separator
  // starts hidden, and RecentFileItems finds the region by the positions of the two separators.
  s.recentFilesSeparator = s.fileMenu->addSeparator();
  s.recentFilesSeparator->setObjectName(QStringLiteral("RecentFilesSeparator"));
  s.recentFilesSeparator->setVisible(false);
  // This second separator stays visible and keeps FileExitCmd apart from the items above it.
  s.recentFilesEnd = s.fileMenu->addSeparator();
  s.recentFilesEnd->setObjectName(QStringLiteral("RecentFilesEnd"));
  w.Add(s.fileMenu, {"FileExitCmd"});
}

void BuildEditMenu(TMenuWriter &w, TCommandSurface &s) {
  s.editMenu = w.Menu("Edit1", "&Edit", "Contains edit commands");
  w.Add(s.editMenu, {"EditUndoCmd", "EditRedoCmd", "-", "EditCutCmd", "EditCopyCmd", "EditPasteCmd",
                     "EditPasteSpecialCmd", "EditPasteUnformattedCmd", "EditDelCmd", "EditSelectAllCmd", "-",
                     "EditObject"});
  s.purgeMenu = w.Submenu(s.editMenu, "Purge1", "Purge");
  w.Add(s.purgeMenu, {"Undo2", "Clipboard1", "-", "All1"});
  // The submenu is open to the user exactly when one of its purges can run.
  QAction *purgeUndo = w.Command("Undo2");
  QAction *purgeClipboard = w.Command("Clipboard1");
  QAction *purge = s.purgeMenu->menuAction();
  // Only Undo2 and Clipboard1 are read, so the state of All1 never affects the submenu.
  const auto follow = [purge, purgeUndo, purgeClipboard] {
    purge->setEnabled(purgeUndo->isEnabled() || purgeClipboard->isEnabled());
  };
  // The purge menu action is the context object, so these links end when it is destroyed.
  QObject::connect(purgeUndo, &QAction::changed, purge, follow);
  QObject::connect(purgeClipboard, &QAction::changed, purge, follow);
  // The first call sets the state before any change signal arrives.
  follow();
  w.Add(s.editMenu, {"-", "EditFindCmd", "EditSearchInFiles", "EditFindNextCmd", "EditReplaceCmd",
                     "EditGotoLine", "EditGotoPage", "-"});
  s.bookmarksMenu = w.Submenu(s.editMenu, "Bookmarks1", "&Bookmarks");
  w.Add(s.bookmarksMenu, {"EditAddBookmark", "OrganizeBookmarks1"});
  w.Add(s.editMenu, {"-", "EditOptionsCmd"});
}

void BuildViewMenu(TMenuWriter &w, TCommandSurface &s) {
  s.viewMenu = w.Menu("View1", "&View", "Contains commands for manipulating the view");
  s.wordWrapMenu = w.Submenu(s.viewMenu, "WordWrap1", "&Word Wrap", "Set word wrap mode");
  w.Add(s.wordWrapMenu, {"tbiNoWrap", "tbiWrapToWindow", "tbiWrapToPage"});
  s.toolbarsMenu = w.Submenu(s.viewMenu, "Toolbars1", "&Toolbars");
  w.Add(s.toolbarsMenu, {"ViewToolbar", "ViewFormatBar", "ViewInsertBar", "ViewMailBar", "ViewAdvancedBar",
                         "-", "tbiCustomize2"});
  w.Add(s.viewMenu, {"ViewRuler", "ViewStatusBar", "-", "EditBackColor", "EditFullScreen", "EditThemes", "-",
                     "EditNonprintingSymbols", "EditPageBorders", "EditLineNumbers", "-"});
  s.appearanceMenu = w.Submenu(s.viewMenu, "Appearance1", "&Appearance");
  w.Add(s.appearanceMenu, {"Notepad1", "Classic1", "Advanced1"});
}

void BuildInsertMenu(TMenuWriter &w, TCommandSurface &s) {
  s.insertMenu = w.Menu("Insert1", "&Insert", "Contains insert commands");
  w.Add(s.insertMenu, {"ToolsHeaderFooter", "-", "InsertDate", "InsertCharacter", "InsertFile",
                       "InsertPicture", "-", "InsertObject", "InsertObjectFromFile", "InsertEquation", "-",
                       "InsertTable", "InsertHyperlink", "InsertPageBreak"});
}

void BuildFormatMenu(TMenuWriter &w, TCommandSurface &s) {
  s.formatMenu = w.Menu("Format1", "F&ormat", "Contains format commands");
  w.Add(s.formatMenu, {"EditParagraph", "Tabs1", "-", "Subscript1", "Superscript1", "-"});
  s.underlineMenu = w.Submenu(s.formatMenu, "UnderlineStyle1", "&Underline Style", "Set underline style");
  w.Add(s.underlineMenu, {"UnderlineNone1", "UnderlineRegular1", "UnderlineWords1", "UnderlineBold1",
                          "UnderlineDotted1", "UnderlineWave1"});
  s.numberingMenu = w.Submenu(s.formatMenu, "NumberingStyle1", "&Numbering Style", "Set numbering style");
  w.Add(s.numberingMenu, {"NumberingNone1", "NumberingBullets1", "NumberingArabic1", "NumberingLetters1",
                          "NumberingRoman1", "-", "tbiMoreNumberingStyles"});
  w.Add(s.formatMenu, {"-", "EditFontCmd"});
}

void BuildConvertMenu(TMenuWriter &w, TCommandSurface &s) {
  s.convertMenu = w.Menu("Convert1", "&Convert", "Contains converters");
  w.Add(s.convertMenu,
        {"ConvertUp", "ConvertDown", "ToTitle1", "EditSentenceCase", "-", "OEM1", "ANSIOEM1", "-", "ROT131",
         "ClearHTML", "-", "EditLinesToParagraph", "EditParagraphToLines", "-", "Encrypt1", "Decrypt1"});
}

void BuildToolsMenu(TMenuWriter &w, TCommandSurface &s) {
  s.toolsMenu = w.Menu("Tools1", "&Tools", "Contains special tools");
  s.spellingMenu = w.Submenu(s.toolsMenu, "Spelling1", "Spelling");
  w.Add(s.spellingMenu, {"ToolsSpell"});
  s.languageMenu = w.Submenu(s.spellingMenu, "Language1", "Language");
  // The separator is the language menu's first item, so the menu starts with no languages. Items
  // placed before it stay above ToolsGetDictionaries.
  s.languagesEnd = s.languageMenu->addSeparator();
  s.languagesEnd->setObjectName(QStringLiteral("LanguagesEnd"));
  w.Add(s.languageMenu, {"ToolsGetDictionaries"});
  w.Add(s.spellingMenu, {"-", "ToolsSpellOptions"});
  w.Add(s.toolsMenu, {"ToolsWordWeb", "-", "ToolsBrowserPreview", "ToolsExecute", "-"});
  s.mailMenu = w.Submenu(s.toolsMenu, "Mail1", "Mail");
  w.Add(s.mailMenu, {"ToolsSend", "ToolsSendPlain", "-", "ToolsBook"});
  // The autocompletion server has no counterpart here; its menu stays hidden.
  s.autocompleteMenu = w.Submenu(s.toolsMenu, "VuvuvurOrarevov1", "VuvuvurOrarevov");
  // Hiding the menu action removes the entry from the Tools menu, while the menu itself stays
  // reachable through the surface.
  s.autocompleteMenu->menuAction()->setVisible(false);
  w.Add(s.toolsMenu, {"-"});
  s.clipboardMenu = w.Submenu(s.toolsMenu, "Clipboard2", "&Clipboard");
  w.Add(s.clipboardMenu, {"ToolsClipboardManager", "ToolsClipOptions", "-", "ToolsClipboardCapture"});
  w.Add(s.toolsMenu, {"ToolsCatalogs", "Snippets1", "-"});
  s.importMenu = w.Submenu(s.toolsMenu, "Import1", "I&mport");
  w.Add(s.importMenu, {"Excel971", "WordPerfect1", "WindowsWrite2"});
  s.exportMenu = w.Submenu(s.toolsMenu, "Export1", "E&xport");
  w.Add(s.exportMenu,
        {"ToolsExportWord95", "ToolsHTML", "ToolsExportPDF", "-", "UNIXLFonly1", "MacintoshCROnly1"});
  // This separator starts hidden and is named so it can be found at the end of the fixed export
  // items.
  s.exportPlugInSeparator = s.exportMenu->addSeparator();
  s.exportPlugInSeparator->setObjectName(QStringLiteral("ExportPlugInSeparator"));
  s.exportPlugInSeparator->setVisible(false);
  w.Add(s.toolsMenu, {"-", "ToolsWord", "ToolsSort"});
}

void BuildPlugInsMenu(TMenuWriter &w, TCommandSurface &s) {
  s.plugInsMenu = w.Menu("PlugIns1", "&Plug-Ins");
  // The placeholder comes first, above the separator and the fixed plug-in commands.
  s.plugInsEmpty = w.EmptyItem(s.plugInsMenu, "PlugInsEmpty");
  w.Add(s.plugInsMenu, {"-", "ToolsPlugIn", "ToolsGetPlugIns"});
}

void BuildTemplatesMenu(TMenuWriter &w, TCommandSurface &s) {
  s.templatesMenu = w.Menu("Templates1", "Te&mplates", "Contains templates");
  s.templatesEmpty = w.EmptyItem(s.templatesMenu, "TemplatesEmpty");
  w.Add(s.templatesMenu, {"-", "EditProtected", "-", "ToolsRemoveTemplate"});
  // A menu item cannot both run and open, so the submenu carries the command and its variant.
  s.saveTemplateMenu = w.Submenu(s.templatesMenu, "SaveAsTemplate1", "&Save as Template...");
  w.Add(s.saveTemplateMenu, {"ToolsTemplate", "ToolsSaveAsNormal"});
}

void BuildWindowMenu(TMenuWriter &w, TCommandSurface &s) {
  s.windowMenu = w.Menu("Window1", "&Window", "Contains commands for working with document windows");
  w.Add(s.windowMenu,
        {"Cascade1", "TileHorizontal1", "TileVertical1", "Tabbed1", "-", "FileNext", "FilePrevious", "-"});
}

void BuildHelpMenu(TMenuWriter &w, TCommandSurface &s) {
  s.helpMenu = w.Menu("Help1", "&Help", "Contains commands for displaying Help");
  w.Add(s.helpMenu, {"FileHelpCmd", "FileTipOfTheDayCmd", "-", "WebPageCmd", "HelpCheckForUpdates",
                     "FileFeedbackCmd", "-", "HelpAboutCmd"});
}

void BuildMenuBar(QMainWindow *window, TMenuWriter &w, TCommandSurface &s) {
  s.menuBar = new QMenuBar(window);
  s.menuBar->setObjectName(QStringLiteral("MenuBar"));
  // The order of this list is the left-to-right order of the menus on the bar.
  for (QMenu *menu : {s.fileMenu, s.editMenu, s.viewMenu, s.insertMenu, s.formatMenu, s.convertMenu,
                      s.toolsMenu, s.plugInsMenu, s.templatesMenu, s.windowMenu, s.helpMenu})
    s.menuBar->addMenu(menu);
  s.closeTabButton = new QToolButton(s.menuBar);
  s.closeTabButton->setObjectName(QStringLiteral("tbiMDIClose"));
  // The default action gives the button its text, icon and tip, and clicking the button triggers
  // the tbiMDIClose command.
  s.closeTabButton->setDefaultAction(w.Command("tbiMDIClose"));
  s.closeTabButton->setAutoRaise(true);
  s.menuBar->setCornerWidget(s.closeTabButton, Qt::TopRightCorner);
  // The button is created hidden in the bar's top-right corner, so the corner widget already
  // exists when it is shown.
  s.closeTabButton->hide();
  window->setMenuBar(s.menuBar);
}

void BuildPopups(TMenuWriter &w, TCommandSurface &s) {
  s.documentPopup = w.Menu("DocumentPopup", QString());
  w.Add(s.documentPopup,
        {"EditUndoCmd", "-", "EditCutCmd", "EditCopyCmd", "EditPasteCmd", "EditSelectAllCmd", "-"});
  // An alias is used where the popup caption differs from the command's own caption; the command's
  // enabled state is still followed.
  w.Alias(s.documentPopup, "EditHyperlink1", QStringLiteral("Edit Hyperlink..."), "InsertHyperlink");
  w.Add(s.documentPopup,
        {"EditSelectHyperlink", "EditOpenHyperlink", "EditCopyHyperlinkURL", "EditDeleteHyperlink", "-"});
  w.Alias(s.documentPopup, "Font2", QStringLiteral("&Font..."), "EditFontCmd");
  w.Alias(s.documentPopup, "Paragraph2", QStringLiteral("P&aragraph..."), "EditParagraph");
  w.Alias(s.documentPopup, "BulletsAndNumbering1", QStringLiteral("Bullets and &Numbering..."),
          "tbiMoreNumberingStyles");
  s.documentPopup->addSeparator();
  w.Alias(s.documentPopup, "WordWeb1", QStringLiteral("&WordWeb"), "ToolsWordWeb");
  w.Add(s.documentPopup, {"-", "FileSaveCmd", "FileClose"});

  s.pagesPopup = w.Menu("PagesPopup", QString());
  w.Add(s.pagesPopup,
        {"FileNewCmd", "FileOpenCmd", "-", "FileSaveCmd", "FileSaveAsCmd", "FileSaveSelected", "FileSaveAll",
         "-", "FileClose", "FileCloseAll", "FileCloseOthers", "-", "FileProperties"});

  s.toolbarPopup = w.Menu("ToolbarPopup", QString());
  w.Add(s.toolbarPopup, {"ViewToolbar", "ViewFormatBar", "ViewInsertBar", "ViewMailBar", "ViewAdvancedBar",
                         "-", "ViewRuler", "ViewStatusBar", "-", "tbiCustomize"});

  s.trayPopup = w.Menu("TrayPopup", QString());
  w.Add(s.trayPopup, {"FileOpenCmd", "-", "Restore1", "Maximize1", "-", "FileExitCmd"});

  s.sidePanelPopup = w.Menu("SidePanelPopup", QString());
  s.addToolMenu = w.Submenu(s.sidePanelPopup, "AddTool1", "Add Tool");
  w.Add(s.addToolMenu,
        {"PanelAddClipboardManager", "PanelAddSnippets", "PanelAddCatalog", "PanelAddBrowserPreview"});
  s.dockSideMenu = w.Submenu(s.sidePanelPopup, "Dock1", "Dock");
  w.Add(s.dockSideMenu, {"PanelDockLeft", "PanelDockRight"});
  w.Add(s.sidePanelPopup, {"PanelUndock", "-", "PanelClose"});
}

} // namespace

// The builders fill one surface in order. Menus must exist before BuildMenuBar adds them, and no
// builder in this file sets openDropDown, so it is read only after BuildToolbars has run.
TCommandSurface BuildCommandSurface(QMainWindow *window, TCommandTable &table) {
  TCommandSurface surface;
  TMenuWriter writer(window, table);
  BuildFileMenu(writer, surface);
  BuildEditMenu(writer, surface);
  BuildViewMenu(writer, surface);
  BuildInsertMenu(writer, surface);
  BuildFormatMenu(writer, surface);
  BuildConvertMenu(writer, surface);
  BuildToolsMenu(writer, surface);
  BuildPlugInsMenu(writer, surface);
  BuildTemplatesMenu(writer, surface);
  BuildWindowMenu(writer, surface);
  BuildHelpMenu(writer, surface);
  BuildMenuBar(window, writer, surface);
  BuildPopups(writer, surface);
  BuildToolbars(window, table, surface);
  QMenu *openDropDown = surface.openDropDown;
  // The lambda captures a copy of the surface as it stands now. That copy lacks statusPanels, but
  // it holds the File menu and both recent-file separators, which are all RecentFileItems reads.
  // The list is rebuilt each time the drop-down is about to show, so it always matches the File
  // menu's current recent files.
  QObject::connect(openDropDown, &QMenu::aboutToShow, openDropDown, [openDropDown, surface] {
    // The items belong to the File menu: take them out of the list, never delete them.
    for (QAction *item : openDropDown->actions())
      openDropDown->removeAction(item);
    // A QAction can sit in several menus at once, so the same recent-file items show here and in
    // the File menu, and choosing either runs one action.
    openDropDown->addActions(RecentFileItems(surface));
  });
  // The status bar is created and handed to the window only after the popups and toolbars are
  // built.
  surface.statusPanels = new TStatusPanels(window);
  window->setStatusBar(surface.statusPanels);
  ConnectToolbarPopup(table, surface);
  // Shortcut keys of commands that sit in no menu or toolbar still work. Keys
  // a menu only shows stay with the menu, where they do not compete.
  for (QAction *action : table.Commands()) {
    // Adding an action to the window makes a window-context shortcut work whenever the window is
    // active. Actions with any other context are left out, so their keys act only where the action
    // is shown.
    if (action->shortcutContext() == Qt::WindowShortcut)
      window->addAction(action);
  }
  return surface;
}

QList<QAction *> RecentFileItems(const TCommandSurface &surface) {
  // indexOf returns -1 for a separator that is not in the menu. That makes first zero, and an
  // empty list is returned. Example: separator at 20 and end at 23 give first 21 and mid(21, 2),
  // that is the items at 21 and 22. With no recent files the separators are adjacent, so first and
  // end are both 21 and the list is empty.
  const QList<QAction *> items = surface.fileMenu->actions();
  const qsizetype first = items.indexOf(surface.recentFilesSeparator) + 1;
  const qsizetype end = items.indexOf(surface.recentFilesEnd);
  return first > 0 && end >= first ? items.mid(first, end - first) : QList<QAction *>();
}
