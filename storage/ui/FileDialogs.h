#pragma once

#include "storage/formats/FormatTable.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The document filters of the Open dialog (7 entries) and the Save dialog (6).
const QList<TFileFilter> &OpenFilters();
const QList<TFileFilter> &SaveFilters();
// "Text Files (*.txt)" then "All Files (*.*)", and "All Files (*.*)" alone.
const QList<TFileFilter> &TextFileFilters();
const QList<TFileFilter> &AllFilesFilter();

// Format for a file chosen through Open filter index (from 1); nothing for an
// index outside the list.
std::optional<quint8> FormatForOpenFilter(int filterIndex, const QString &fileName);
// Format for a name chosen through Save filter index (from 1); index 4 is the
// encrypted .etf entry (format 2, the caller asks for a passphrase).
quint8 FormatForSaveFilter(int filterIndex, const QString &fileName);
// True for the Save entry that encrypts (the caller asks for a passphrase).
bool SaveFilterEncrypts(int filterIndex);
// The Save entry preselected for a document of format (encrypted or not)
// named fileName.
int SaveFilterForDocument(quint8 format, bool encrypted, const QString &fileName);
// The extension (with dot) Save filter index puts into the name; empty for "All Files".
QString ExtensionForSaveFilter(int filterIndex);
// The name with its extension replaced by that of Save filter index; entry 6
// (and any unknown entry) leaves it as typed.
QString NameForSaveFilter(const QString &name, int filterIndex);

struct TOpenDialogRequest {
  QString title;
  QList<TFileFilter> filters;
  int filterIndex = 1;
  QString folder;
  QString defaultSuffix;
  bool multiSelect = true;
};
// files is empty when the dialog was cancelled.
struct TOpenDialogResult {
  QStringList files;
  int filterIndex = 0;
};

struct TSaveDialogRequest {
  QString title;
  QString initialName;
  QList<TFileFilter> filters;
  int filterIndex = 1;
  QString folder;
  QString defaultSuffix;
  // Switching the filter puts its extension into the name box (the document filters).
  bool followFilter = false;
};
// name is empty when the dialog was cancelled.
struct TSaveDialogResult {
  QString name;
  int filterIndex = 0;
};

// The document Open dialog: several files, the 7 filters, DocumentFolder and DefaultExt.
TOpenDialogResult RunOpenDialog(const QString &title, int filterIndex = 1);
TOpenDialogResult RunOpenDialog(const TOpenDialogRequest &request);
// The document Save dialog: the 6 filters, the extension following the filter.
TSaveDialogResult RunSaveDialog(const QString &title, const QString &initialName, int filterIndex);
TSaveDialogResult RunSaveDialog(const TSaveDialogRequest &request);
