/*
 * Registers each settings page of the Options dialog with the page registry. Each entry pairs a
 * page type with its index, the index of its parent page (-1 for a page with no parent) and a
 * caption. The registry gets a factory rather than a page, so a page is only built when that
 * factory is called. Within this list, every child page is registered after its parent.
 */
#include "settings/dialog/SettingsOptionsPages.h"

#include "settings/dialog/pages/AdvancedPage.h"
#include "settings/dialog/pages/BackgroundPage.h"
#include "settings/dialog/pages/BackupAndAutosavePage.h"
#include "settings/dialog/pages/ClipboardManagerPage.h"
#include "settings/dialog/pages/DefaultFontPage.h"
#include "settings/dialog/pages/DockingPage.h"
#include "settings/dialog/pages/EditPage.h"
#include "settings/dialog/pages/FoldersPage.h"
#include "settings/dialog/pages/GeneralPage.h"
#include "settings/dialog/pages/IconsPage.h"
#include "settings/dialog/pages/IntegrationPage.h"
#include "settings/dialog/pages/MailPage.h"
#include "settings/dialog/pages/SpellingPage.h"
#include "settings/dialog/pages/StatusBarPage.h"
#include "settings/dialog/pages/SyntaxHighlightingPage.h"
#include "settings/dialog/pages/TabsPage.h"
#include "settings/dialog/pages/ThemesPage.h"
#include "settings/dialog/pages/ToolbarsPage.h"
#include "settings/dialog/pages/ViewPage.h"
#include "settings/dialog/pages/VuvuvurOrarevovPage.h"
#include "settings/optionspages/OptionsPageRegistry.h"

namespace {
// P must be default-constructible from no arguments, because the capture-less lambda builds a
// fresh P with new each time the factory runs. The caption is decoded as Latin-1, so the captions
// passed here are plain ASCII text.
template <typename P> void Register(int index, int parent, const char *caption) {
  RegisterOptionsPage({index, parent, QString::fromLatin1(caption), [] { return new P; }});
}
} // namespace

void RegisterSettingsOptionsPages() {
  Register<TGeneralPage>(pgGeneral, -1, "General");
  Register<TDefaultFontPage>(pgDefaultFont, pgGeneral, "Default Font");
  Register<TEditPage>(pgEdit, -1, "Edit");
  Register<TViewPage>(pgView, -1, "View");
  Register<TTabsPage>(pgTabs, pgView, "Tabs");
  Register<TToolbarsPage>(pgToolbars, pgView, "Toolbars");
  Register<TStatusBarPage>(pgStatusBar, pgView, "Status Bar");
  Register<TThemesPage>(pgThemes, pgView, "Themes");
  Register<TBackgroundPage>(pgBackground, pgView, "Background");
  Register<TMailPage>(pgMail, -1, "Mail");
  Register<TIntegrationPage>(pgIntegration, -1, "Integration");
  Register<TIconsPage>(pgIcons, pgIntegration, "Icons");
  Register<TBackupAndAutosavePage>(pgBackupAndAutosave, -1, "Backup and Autosave");
  Register<TSpellingPage>(pgSpelling, -1, "Spelling");
  Register<TFoldersPage>(pgFolders, -1, "Folders");
  Register<TDockingPage>(pgDocking, -1, "Docking");
  Register<TSyntaxHighlightingPage>(pgSyntaxHighlighting, -1, "Syntax Highlighting");
  Register<TClipboardManagerPage>(pgClipboardManager, -1, "Clipboard Manager");
  Register<TAdvancedPage>(pgAdvanced, -1, "Advanced");
  Register<TVuvuvurOrarevovPage>(pgVuvuvurOrarevov, pgAdvanced, "VuvuvurOrarevov");
}
