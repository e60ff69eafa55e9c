#pragma once

#include <QFont>
#include <QString>

// The in-memory record of the program's settings. Field names follow the
// stored value names. The store that loads and saves it is SettingsStore.
struct TOptions {
  // Options
  int TextEncoding = 0;
  int Wrap = 1;
  QString DocumentFolder;
  bool Ruler = true;
  bool StatusBar = true;
  bool URL = true;
  bool ShowSpecialSymbols = false;
  bool ShowPageBorders = false;
  bool ShowLineNumbers = false;
  bool ShowGridlines = true;
  bool WordSelection = true;
  bool SmartQuotes = false;
  bool ClearUndoAfterSave = false;
  bool Tray = false;
  bool MultipleInstances = false;
  bool ShowSplash = true;
  bool ShowTipsAtStartup = true;
  bool ReloadDocuments = false;
  QString DefaultExt = QStringLiteral("rtf");
  QString AnsiCodePage = QStringLiteral("windows-1252");
  QString OemCodePage = QStringLiteral("IBM437");

  QString FontName = QStringLiteral("Courier New");
  int FontSize = 10;
  int FontColor = 0;
  bool FontBold = false;
  bool FontItalic = false;
  bool FontUnderline = false;

  QFont DefaultFont() const;
};

// The one global settings record.
TOptions &Options();
