#pragma once

#include <QList>

class QAction;
class QComboBox;
class TFontNameBox;
class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;
class TCommandTable;
class TStatusPanels;

// Everything the command surface builds on the main window, for the parts of
// the program that fill, rebuild or wire it later.
struct TCommandSurface {
  QMenuBar *menuBar = nullptr;
  QMenu *fileMenu = nullptr, *editMenu = nullptr, *viewMenu = nullptr, *insertMenu = nullptr,
        *formatMenu = nullptr, *convertMenu = nullptr, *toolsMenu = nullptr, *plugInsMenu = nullptr,
        *templatesMenu = nullptr, *windowMenu = nullptr, *helpMenu = nullptr;

  // Submenus
  QMenu *purgeMenu = nullptr, *bookmarksMenu = nullptr, *wordWrapMenu = nullptr, *toolbarsMenu = nullptr,
        *appearanceMenu = nullptr, *underlineMenu = nullptr, *numberingMenu = nullptr,
        *spellingMenu = nullptr, *languageMenu = nullptr, *mailMenu = nullptr, *autocompleteMenu = nullptr,
        *clipboardMenu = nullptr, *importMenu = nullptr, *exportMenu = nullptr, *saveTemplateMenu = nullptr;

  // Places where run-time items go
  QAction *recentFilesSeparator = nullptr; // shown while there are recent files
  QAction *recentFilesEnd = nullptr;       // recent items are inserted before it
  QAction *languagesEnd = nullptr;         // speller languages are inserted before it
  QAction *exportPlugInSeparator = nullptr;
  QAction *plugInsEmpty = nullptr;   // "(Empty)" while no plug-in is loaded
  QAction *templatesEmpty = nullptr; // "(Empty)" while there is no template

  // Toolbars (their items are the toolbars' actions, in order, named as stored)
  QToolBar *standardBar = nullptr, *formatBar = nullptr, *insertBar = nullptr, *mailBar = nullptr,
           *advancedBar = nullptr, *fullScreenBar = nullptr;
  QToolButton *closeTabButton = nullptr; // on the menu bar, hidden unless chosen in the options

  // Drop-down lists of toolbar buttons
  QMenu *openDropDown = nullptr, *pasteDropDown = nullptr, *lineSpacingMenu = nullptr,
        *fontColorPalette = nullptr, *markPalette = nullptr, *saveTemplateDropDown = nullptr;

  QComboBox *zoomBox = nullptr;
  TFontNameBox *fontNameBox = nullptr;
  QComboBox *fontSizeBox = nullptr;

  // Popup menus
  QMenu *documentPopup = nullptr, *pagesPopup = nullptr, *toolbarPopup = nullptr, *trayPopup = nullptr,
        *sidePanelPopup = nullptr, *addToolMenu = nullptr, *dockSideMenu = nullptr;

  TStatusPanels *statusPanels = nullptr;
};

// Builds the menu bar, the toolbars, the popups and the status bar of the main
// window from the command table.
TCommandSurface BuildCommandSurface(QMainWindow *window, TCommandTable &table);

// The recent-file items of the File menu, in menu order. The Open button's
// drop-down shows these same items each time it opens.
QList<QAction *> RecentFileItems(const TCommandSurface &surface);
