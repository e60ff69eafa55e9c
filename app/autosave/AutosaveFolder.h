#pragma once

#include <QList>
#include <QLockFile>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// Where autosave copies live: one subfolder per running instance under the
// per-user autosave folder, each held with a lock file while its instance
// runs, so instances side by side never overwrite or delete each other's
// copies. The copies keep the names "Autosave[n].tmp".

// The per-user folder all instances' subfolders sit in.
QString AutosaveRoot();
QString AutosaveCopyPath(const QString &folder, int number);
// The numbers of the copies present in folder, ascending, gaps and all.
QList<int> AutosaveCopyNumbers(const QString &folder);
// Overwrites a copy with "This file has been deleted!" and removes it.
void DeleteAutosaveCopy(const QString &path);

// A subfolder and the lock that holds it.
struct TAutosaveFolder {
  QString path;
  std::unique_ptr<QLockFile> lock;

  // Deletes every copy (except keep), then lets the folder go: removed when
  // empty, else unlocked for the next start to find.
  void Release(const QStringList &keep = {});
};

// Makes this instance's subfolder under root (owner only) and locks it.
// Nothing when the folder cannot be made or locked.
std::optional<TAutosaveFolder> CreateInstanceFolder(const QString &root);
// Takes every subfolder of root whose instance is gone (its lock is stale,
// missing or unreadable); a folder held by a running instance is left alone.
std::vector<TAutosaveFolder> TakeStaleFolders(const QString &root);
