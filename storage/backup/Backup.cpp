/*
 * Makes a backup copy of a file before it is overwritten, naming the copy by one of four rules.
 * MakeBackup checks the rule and that the file exists, and derives the target with BackupName. It
 * refuses a target that is the file itself and creates the target folder. It then copies through
 * CopyFileAtomically, which writes a QSaveFile temporary, gives it the source's time and
 * permissions, and commits it. Failures come back as a readable problem in the result. An
 * out-of-range rule or a missing file gives a result with no backup and no problem.
 */
#include "storage/backup/Backup.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const QString kBak = QStringLiteral(".bak");

// The position of the extension's dot in the file-name part of path, or -1.
qsizetype extensionDot(const QString &path) {
  // Example: "/home/u/.profile" has nameStart 8 and dot 8, which is not greater, so a leading-dot
  // name has no extension. "/a.b/c" has dot 2, before nameStart, so it gives -1.
  const qsizetype nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  return dot > nameStart ? dot : -1;
}

QString expandFolder(const QString &folder) {
  // Only "~" and "~/…" are expanded. A form such as "~user" stays relative and is then rejected.
  if (folder == QLatin1String("~"))
    return QDir::homePath();
  if (folder.startsWith(QLatin1String("~/")))
    return QDir::homePath() + folder.mid(1);
  return folder;
}

bool samePath(const QString &a, const QString &b) {
  // The cleaned absolute paths compare even when the target does not exist yet. Canonical paths
  // are empty for missing files, hence the isEmpty check.
  if (QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath()))
    return true;
  // Links or other spellings of one file.
  const QString ca = QFileInfo(a).canonicalFilePath();
  return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

QString noBackup(const QString &why) { return QStringLiteral("No backup was made: %1").arg(why); }
} // namespace

QString BackupName(const QString &fileName, int rule, const QString &folder) {
  if (fileName.isEmpty())
    return QString();
  const qsizetype dot = extensionDot(fileName);
  const QString stem = dot < 0 ? fileName : fileName.left(dot);
  const QString ext = dot < 0 ? QString() : fileName.mid(dot);
  switch (rule) {
  // Example with "notes.txt": rule 1 gives "notes.bak", rule 2 "notes.bak.txt", rule 3
  // "notes.txt.bak", and rule 4 "<folder>/notes.txt".
  case 1: return stem + kBak;
  case 2: return stem + kBak + ext;
  case 3: return fileName + kBak;
  case 4: {
    const QString dir = expandFolder(folder.trimmed());
    // An empty or relative folder gives an empty name, which MakeBackup reports as not a full
    // path.
    if (dir.isEmpty() || QDir::isRelativePath(dir))
      return QString();
    return QDir::cleanPath(dir) + QLatin1Char('/') + QFileInfo(fileName).fileName();
  }
  default: return QString();
  }
}

bool CopyFileAtomically(const QString &source, const QString &target) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly))
    return false;
  const QFileInfo info(source);
  const QDateTime modified = info.lastModified();
  QSaveFile out(target);
  // Never truncate the target in place: a failed copy leaves it as it was.
  out.setDirectWriteFallback(false);
  if (!out.open(QIODevice::WriteOnly))
    return false;
  // The copy goes through a 1 MiB buffer.
  QByteArray chunk(1 << 20, Qt::Uninitialized);
  for (;;) {
    // read gives 0 at the end and -1 on error. A short write counts as failure, and the temporary
    // file is discarded.
    const qint64 n = in.read(chunk.data(), chunk.size());
    if (n < 0 || (n > 0 && out.write(chunk.constData(), n) != n)) {
      out.cancelWriting();
      return false;
    }
    if (n == 0)
      break;
  }
  // The time and permissions go on the temporary file, so the name never
  // shows a copy without them.
  if (!out.flush() || !out.setPermissions(info.permissions()) ||
      !out.setFileTime(modified, QFileDevice::FileModificationTime)) {
    out.cancelWriting();
    return false;
  }
  // Only the commit replaces the target, and only if it succeeds.
  return out.commit();
}

TBackupResult MakeBackup(const QString &fileName, int rule, const QString &folder) {
  TBackupResult result;
  // Not being asked for a backup, or the file not existing yet, is not a problem.
  if (rule < 1 || rule > 4 || !QFileInfo(fileName).isFile())
    return result;
  const QString target = BackupName(fileName, rule, folder);
  if (target.isEmpty()) {
    result.problem = noBackup(QStringLiteral("the backup folder \"%1\" is not a full path.").arg(folder));
    return result;
  }
  if (samePath(fileName, target)) {
    result.problem = noBackup(QStringLiteral("the backup would be the file itself."));
    return result;
  }
  const QString dir = QFileInfo(target).absolutePath();
  // mkpath succeeds when the folder already exists. The isDir check catches a path that exists but
  // is not a folder.
  if (!QDir().mkpath(dir) || !QFileInfo(dir).isDir()) {
    result.problem = noBackup(QStringLiteral("cannot make the folder \"%1\".").arg(dir));
    return result;
  }
  // An existing folder at the target name cannot be replaced by the copy.
  if (QFileInfo(target).isDir() || !CopyFileAtomically(fileName, target)) {
    result.problem = noBackup(QStringLiteral("cannot write \"%1\".").arg(target));
    return result;
  }
  result.made = true;
  return result;
}
