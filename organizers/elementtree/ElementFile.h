#pragma once

#include "organizers/elementtree/ElementTree.h"

#include <QString>
#include <QStringList>
#include <memory>

// One library or catalog file held in memory: its tree, where it came from,
// whether it read cleanly and whether this session changed it. Only a changed
// tree of a clean file is written back.
struct TElementFile {
  QString path;
  std::unique_ptr<TElementNode> root;
  bool clean = true;
  bool changed = false;
};

// Reads a file. A file over 64 MiB or one that cannot be opened is refused
// with `error` set (and no tree); a damaged one is read as far as it goes with
// `clean` off.
std::unique_ptr<TElementFile> LoadElementFile(const QString &path, const QString &codePage, QString *error);

// Writes the tree atomically, private to the user (0600). False with `error`
// set when the file cannot be written; the old file is then untouched.
bool SaveElementTree(const QString &path, const TElementNode &root, const QString &codePage, QString *error);
// Writes bytes the same way.
bool SaveElementBytes(const QString &path, const QByteArray &bytes, QString *error);

// The "*.xml" files of a data folder in name order, with full paths.
QStringList ElementFilesIn(const QString &folder);
// Makes the folder (one level) private to the user when it is missing.
bool EnsureDataFolder(const QString &folder);
// Whether a typed name can become a file name in the folder: not empty, no
// "/" or NUL, not "." or "..".
bool IsFileNameFriendly(const QString &name);
// folder + name + ".xml", or with "[n]" before ".xml" (n from 1) while that
// file exists.
QString FreeElementFileName(const QString &folder, const QString &name);

// A new file for a typed name in the folder (made when missing), holding
// `bytes`; an existing file of that name is kept and the new one takes a
// counter. Its path, or empty after telling the user why it cannot be made.
QString CreateElementFile(const QString &folder, const QString &name, const QByteArray &bytes);

// The one-line file of a new library: <library name="…"/> without a line end.
QByteArray NewLibraryFileBytes(const QString &name, const QString &codePage);
