#pragma once

#include "settings/dialog/ShellIntegration.h"
#include "storage/DocumentRecord.h"

#include <QDialog>
#include <QFont>
#include <QList>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TSecurityPage;

// Page indices of the Options dialog's section tree.
enum OptionsPage {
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

// The Options dialog: a section tree, a heading strip and one page per node.
// Opening fills the controls from Options(); OK and Apply copy them back and
// have the settings applied; Cancel copies nothing.
class TfrmOptions : public QDialog {
  Q_OBJECT
public:
  explicit TfrmOptions(QWidget *parent = nullptr, int page = -1);
  ~TfrmOptions() override;

  int CurrentPage() const;
  void SelectPage(int page);
  QString Heading() const;
  // OK and Apply: false (nothing applied) when the passphrases differ.
  bool ApplyChanges();
  QTreeWidgetItem *PageNode(int page) const;

  // General
  QRadioButton *radEncodingFixed, *radEncodingAsk;
  QComboBox *cmbEncoding;
  QRadioButton *radWrap[3];
  QLineEdit *edDocumentFolder;
  QPushButton *btnDocumentFolder;
  QComboBox *cmbUnits, *cmbAnsiCodePage, *cmbOemCodePage;
  // Default Font
  QPushButton *btnFont, *btnFontColor;
  QLabel *lblFontPreview;
  // Edit
  QCheckBox *chkURL, *chkSeparateWindows, *chkWordSelection, *chkSmartQuotes, *chkAutoKeyboardLayout,
      *chkClearUndo, *chkBlockSelection, *chkSingleClickURL;
  // View
  QCheckBox *chkShowSpecialSymbols, *chkShowPageBorders, *chkShowLineNumbers, *chkShowGridlines,
      *chkShowSplash, *chkFontPreview, *chkStayOnTop;
  // Tabs
  QCheckBox *chkTabBar, *chkTabPosition, *chkCloseTabButton;
  // Toolbars
  QListWidget *lstToolbars;
  QPushButton *btnHideAll, *btnShowAll, *btnCustomize;
  // Status Bar
  QCheckBox *chkShowPageCount, *chkShowWordCount, *chkShowCharacterCount, *chkShowCharacterCountWithSpaces;
  // Themes
  QListWidget *lstThemes;
  QLabel *lblThemeDescription;
  // Background
  QFrame *pnlBackground;
  QPushButton *btnColor;
  // Mail
  QLineEdit *edHost, *edPort, *edName, *edAddress;
  QLabel *lblHost, *lblName, *lblAddress;
  QCheckBox *chkExternalMailer;
  // Security
  TSecurityPage *pgSecurityPage;
  // Integration and Icons
  QComboBox *cmbExtension;
  QPushButton *btnAddExtension, *btnRemoveExtension;
  QListWidget *lstExtensions;
  QCheckBox *chkOpenWith, *chkNotepad;
  QRadioButton *radIcon[7];
  // Backup and Autosave
  QCheckBox *chkBackup, *chkAutoSave;
  QRadioButton *radBackup[4];
  QLineEdit *edBackupFolder;
  QPushButton *btnBackupFolder;
  QSpinBox *spnAutoSave;
  // Spelling
  QCheckBox *chkSuggestFromUserDict, *chkIgnoreAllCaps, *chkIgnoreMixedDigits, *chkIgnoreRomanNumerals,
      *chkAutoSuggest, *chkIgnoreMarkupLangs;
  // Folders
  QLineEdit *edFolder[5];
  // Docking
  QListWidget *lstDocking;
  // Syntax Highlighting
  QLineEdit *edHighlightingFolder;
  QTreeWidget *lstHighlighting;
  QComboBox *cmbHlExtension, *cmbHighlighter;
  QPushButton *btnAddHighlighting, *btnRemoveHighlighting;
  // Clipboard Manager
  QComboBox *cmbDivider;
  QCheckBox *chkIgnoreOwnClips, *chkIgnoreDupClips, *chkIgnoreObjects, *chkPasteAsPlainText,
      *chkBeepOnCapture;
  // Advanced
  QCheckBox *chkTray, *chkMultipleInstances, *chkReloadDocuments, *chkSingleClickItem, *chkCatalogQuickView,
      *chkRecentFiles;
  QComboBox *cmbEscAction, *cmbDefaultExt;
  QSpinBox *spnRecentFiles;
  // VuvuvurOrarevov
  QCheckBox *chkVuvuvurEnabled;
  QGroupBox *grpLocation;
  QLineEdit *edLocation;
  QPushButton *btnLocation;

  QPushButton *btnOK, *btnCancel, *btnApply;

protected:
  void done(int result) override;

private:
  QWidget *buildGeneral();
  QWidget *buildDefaultFont();
  QWidget *buildEdit();
  QWidget *buildView();
  QWidget *buildTabs();
  QWidget *buildToolbars();
  QWidget *buildStatusBar();
  QWidget *buildThemes();
  QWidget *buildBackground();
  QWidget *buildMail();
  QWidget *buildSecurity();
  QWidget *buildIntegration();
  QWidget *buildIcons();
  QWidget *buildBackup();
  QWidget *buildSpelling();
  QWidget *buildFolders();
  QWidget *buildDocking();
  QWidget *buildHighlighting();
  QWidget *buildClipboard();
  QWidget *buildAdvanced();
  QWidget *buildVuvuvurOrarevov();

  void loadControls();
  void saveControls();
  void updatePreview();
  void updateMailEnabling();
  void updateBackupEnabling();
  void updateHighlighters();
  void addExtension();
  void addHighlighting();
  void chooseFolder(QLineEdit *edit, const QString &title);

  QTreeWidget *m_tree;
  QLabel *m_heading;
  QStackedWidget *m_pages;
  QTreeWidgetItem *m_nodes[OptionsPageCount] = {};
  QFont m_font;
  int m_fontColor = 0;
  int m_previewText = 0;
  int m_background = 0;
  int m_recentFilesShown = 0;
  int m_measureUnit = 0;
  TShellIntegration m_shell;
  TDocumentRef m_document;
};

// Opens the Options dialog modally on page (-1: the page used last). Returns
// whether it was closed with OK.
bool ExecuteOptionsDialog(QWidget *parent, int page = -1);
