#pragma once

#include "core/ColourCode.h"

#include <QFont>
#include <QMap>
#include <QString>

// Key Mail.
struct TMailOptions {
  QString Host;
  QString Name = QStringLiteral("YourName");
  QString Address = QStringLiteral("yourname@example.com");
  bool ExternalMailer = false;
};

// Key Spelling. The first four are the speller's option bits 1, 2, 4 and 8.
struct TSpellingOptions {
  bool SuggestFromUserDict = true;
  bool IgnoreAllCaps = true;
  bool IgnoreMixedDigits = true;
  bool IgnoreRomanNumerals = true;
  bool AutoSuggest = true;
  bool IgnoreMarkupLangs = true;

  int OptionBits() const;
};

// Key ClipboardManager.
struct TClipboardOptions {
  QString Divider;
  bool IgnoreOwnClips = false;
  bool IgnoreDupClips = true;
  bool IgnoreObjects = false;
  bool PasteAsPlainText = false;
  bool BeepOnCapture = true;
};

// Key VuvuvurOrarevov.
struct TVuvuvurOrarevovOptions {
  bool Enabled = false;
  QString Location;
};

// One subkey of Windows: how a tool window docks and whether it was open.
struct TToolWindowPlace {
  bool Dockable = false;
  int DockHost = 0;
  bool Active = false;
  // Where it last floated (Width 0: never): not part of the stored record
  // of old, kept so a floating tool comes back where the user left it.
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

// Key Windows.
struct TWindowsOptions {
  TToolWindowPlace ClipboardManager{true, 0, false};
  TToolWindowPlace Snippets{false, 0, false};
  TToolWindowPlace Catalog{true, 1, false};
  TToolWindowPlace WebBrowserPreview{false, 0, false};
};

// The folders record: the program and temporary folders (not stored) and the
// data folders of the key Directories. Every folder ends with a separator.
struct TFolders {
  QString Program;
  QString Temp;
  QString Plugins;
  QString Snippets;
  QString Catalogs;
  QString Templates;
  QString Contacts;
  QString Highlighting;
};

// The in-memory record of the program's settings. Field names follow the
// stored value names. The store that loads and saves it is SettingsStore.
struct TOptions {
  // Options
  int TextEncoding = 0;
  int Wrap = 1;
  QString DocumentFolder;
  bool Ruler = true;
  bool StatusBar = true;
  int TabBar = 0;
  bool TabPosition = false;
  int Background = int(clWindow); // a colour code
  int WindowState = 0;
  int Height = 525;
  int Width = 640;
  int Left = -1;
  int Top = -1;
  bool URL = true;
  bool InPlace = false;
  bool ShowSpecialSymbols = false;
  bool ShowPageBorders = false;
  bool ShowLineNumbers = false;
  bool ShowGridlines = true;
  bool WordSelection = true;
  bool SmartQuotes = false;
  bool AutoKeyboardLayout = true;
  bool ClearUndoAfterSave = false;
  bool BlockSelection = true;
  bool Tray = false;
  bool ShowSplash = true;
  int SpellLanguage = 1033;
  int SpellerType = 0;
  int EscAction = 0;
  int Backup = 0;
  QString BackupFolder;
  int AutoSaveInterval = 0;
  QString DefaultCatalog;
  bool MultipleInstances = false;
  bool ShowPageCount = true;
  bool ShowWordCount = false;
  bool ShowCharacterCount = false;
  bool ShowCharacterCountWithSpaces = false;
  bool FontPreview = true;
  bool StayOnTop = false;
  bool ReloadDocuments = false;
  bool SingleClickItemActivation = false;
  bool SingleClickURLActivation = false;
  bool CatalogQuickView = false;
  QString Theme = QStringLiteral("Default");
  int RecentFiles = 4;
  int LeftSidePanelWidth = 225;
  int RightSidePanelWidth = 225;
  int CurrentTip = 0;
  bool ShowTipsAtStartup = true;
  QString DefaultExt = QStringLiteral("rtf");
  QString AnsiCodePage = QStringLiteral("windows-1252");
  QString OemCodePage = QStringLiteral("IBM437");
  // The maker's web site; help and download pages lie below it.
  QString MakerWebSite = QStringLiteral("https://scribora.orvantis.example");

  QString FontName = QStringLiteral("Courier New");
  int FontSize = 10;
  int FontColor = int(clWindowText);
  bool FontBold = false;
  bool FontItalic = false;
  bool FontUnderline = false;

  TMailOptions Mail;
  TSpellingOptions Spelling;
  TClipboardOptions ClipboardManager;
  TVuvuvurOrarevovOptions VuvuvurOrarevov;
  TWindowsOptions Windows;
  TFolders Folders;

  // Key Highlighting: lower-case extension without dot -> highlighter name.
  QMap<QString, QString> Highlighting;

  // Not stored: the Options dialog page that was open last.
  int LastOptionsPage = 0;

  QFont DefaultFont() const;
  void SetDefaultFont(const QFont &font);
};

// The one global settings record.
TOptions &Options();

// The folders record of the global settings.
TFolders &Folders();
