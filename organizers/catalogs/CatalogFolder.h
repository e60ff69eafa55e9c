#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// What a linked folder shows when expanded: its entries without the hidden
// ones, folders first, each group by name; files filtered by the link's mask.
struct TBrowsedEntry {
  QString path;
  QString name;
  bool folder = false;
};

// Whether a file name matches one of the ";"-separated patterns ("*" and
// "?", case ignored). An empty mask matches everything.
bool MatchesMask(const QString &fileName, const QString &mask);
std::vector<TBrowsedEntry> ListCatalogFolder(const QString &path, const QString &mask);
// Whether the folder has any entry at all, hidden ones included.
bool FolderHasEntries(const QString &path);
// Picture files are inserted as pictures, everything else as a document.
bool IsPictureFileName(const QString &path);
