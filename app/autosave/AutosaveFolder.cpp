/*
 * Manages the per-user autosave root and its per-instance subfolders, each held by a QLockFile
 * named instance.lock. CreateInstanceFolder makes and locks a fresh folder for this process.
 * TakeStaleFolders locks the folders whose lock it can acquire, so their copies can be offered.
 * Release deletes the copies, unlocks the folder and removes it. AutosaveCopyNumbers parses copy
 * numbers back out of the file names.
 */
#include "app/autosave/AutosaveFolder.h"

#include "app/autosave/AutosaveCopy.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
const QString kLockName = QStringLiteral("instance.lock");

std::unique_ptr<QLockFile> makeLock(const QString &folder) {
  auto lock = std::make_unique<QLockFile>(folder + QLatin1Char('/') + kLockName);
  // Only a lock whose process is gone is stale; age says nothing about a
  // program that runs for days.
  lock->setStaleLockTime(0);
  return lock;
}
} // namespace

QString AutosaveRoot() {
  QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  if (base.isEmpty())
    base = QDir::homePath() + QStringLiteral("/.local/share/Scribora");
  return base + QStringLiteral("/autosave");
}

QString AutosaveCopyPath(const QString &folder, int number) {
  return folder + QStringLiteral("/Autosave[%1].tmp").arg(number);
}

QList<int> AutosaveCopyNumbers(const QString &folder) {
  // Only numbers from 1 to 999999999 without a leading zero match, so a file such as
  // Autosave[01].tmp is neither listed nor deleted.
  static const QRegularExpression name(QStringLiteral("^Autosave\\[([1-9][0-9]{0,8})\\]\\.tmp$"));
  QList<int> numbers;
  const QStringList entries = QDir(folder).entryList({QStringLiteral("Autosave*.tmp")}, QDir::Files);
  for (const QString &e : entries) {
    const QRegularExpressionMatch m = name.match(e);
    if (m.hasMatch())
      numbers.append(m.captured(1).toInt());
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

void DeleteAutosaveCopy(const QString &path) {
  const QFileInfo info(path);
  // Overwriting happens only for a regular file, never through a link; the removal is tried either
  // way.
  if (info.isFile() && !info.isSymLink()) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      f.write("This file has been deleted!");
      f.close();
    }
  }
  QFile::remove(path);
}

void TAutosaveFolder::Release(const QStringList &keep) {
  // A cleared path means Release already ran, so a second call does nothing.
  if (path.isEmpty())
    return;
  for (int n : AutosaveCopyNumbers(path)) {
    const QString copy = AutosaveCopyPath(path, n);
    if (!keep.contains(copy))
      DeleteAutosaveCopy(copy);
  }
  if (lock)
    lock->unlock();
  lock.reset();
  // rmdir fails while any file is left, such as a kept copy, leaving the unlocked folder for a
  // later start.
  QDir().rmdir(path);
  path.clear();
}

std::optional<TAutosaveFolder> CreateInstanceFolder(const QString &root) {
  if (!MakePrivateFolder(root))
    return std::nullopt;
  // The process id plus milliseconds names the folder; an existing folder of that name is refused
  // rather than reused.
  const QString name = QStringLiteral("instance-%1-%2")
                           .arg(QCoreApplication::applicationPid())
                           .arg(QDateTime::currentMSecsSinceEpoch());
  TAutosaveFolder folder;
  folder.path = root + QLatin1Char('/') + name;
  if (QFileInfo::exists(folder.path) || !MakePrivateFolder(folder.path))
    return std::nullopt;
  folder.lock = makeLock(folder.path);
  // With a zero timeout, a lock held elsewhere fails at once, and the folder just made is removed.
  if (!folder.lock->tryLock(0)) {
    QDir().rmdir(folder.path);
    return std::nullopt;
  }
  return folder;
}

std::vector<TAutosaveFolder> TakeStaleFolders(const QString &root) {
  std::vector<TAutosaveFolder> taken;
  const QStringList names = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString &name : names) {
    const QString path = root + QLatin1Char('/') + name;
    if (QFileInfo(path).isSymLink())
      continue;
    std::unique_ptr<QLockFile> lock = makeLock(path);
    qint64 pid = 0;
    QString host, app;
    const QString lockPath = path + QLatin1Char('/') + kLockName;
    // A lock file that says nothing readable belongs to no running instance.
    if (QFileInfo(lockPath).isFile() && !lock->getLockInfo(&pid, &host, &app))
      QFile::remove(lockPath);
    // tryLock(0) returns at once; a folder is taken only when its lock could be acquired.
    if (!lock->tryLock(0))
      continue;
    taken.push_back({path, std::move(lock)});
  }
  return taken;
}
