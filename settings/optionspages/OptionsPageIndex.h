#pragma once

// Where each page sits in the Options dialog's section tree. The numbers are
// stored (the page used last) and commands open the dialog on them, so a page
// keeps its number for good; a new page takes the next free one.
enum OptionsPageIndex {
  pgGeneral,
  pgDefaultFont,
  pgEdit,
  pgView,
  pgTabs,
  pgToolbars,
  pgStatusBar,
  pgThemes,
  pgBackground,
  pgMail,
  pgSecurity,
  pgIntegration,
  pgIcons,
  pgBackupAndAutosave,
  pgSpelling,
  pgFolders,
  pgDocking,
  pgSyntaxHighlighting,
  pgClipboardManager,
  pgAdvanced,
  pgVuvuvurOrarevov,
  OptionsPageCount
};
