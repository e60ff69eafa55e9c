#pragma once

#include <QString>

// The copy of a file kept before a save replaces it.
//
// Rules: 1 FILE.BAK, 2 FILE.BAK.EXT, 3 FILE.EXT.BAK, 4 FILE.EXT in folder.
// The extension is what follows the last dot of the file-name part; a
// leading dot (".profile") starts no extension.

// The backup's name for fileName under rule (1 to 4) and folder (rule 4; a
// leading "~/" is the home folder). Empty when the rule makes no backup or
// the folder is unusable (empty or relative).
QString BackupName(const QString &fileName, int rule, const QString &folder);

struct TBackupResult {
  // A backup now holds the previous file.
  bool made = false;
  // Why no backup was made when one was asked for (empty when there was
  // nothing to back up, such as a file saved for the first time).
  QString problem;
};

// Copies fileName to its backup before it is saved over: through a temporary
// file renamed into place, so an old backup survives a failed copy; with the
// source's modification time and permissions. Missing folders on the way are
// made. A backup that would be the file itself is never written.
TBackupResult MakeBackup(const QString &fileName, int rule, const QString &folder);

// Copies source to target atomically, keeping source's modification time
// and permissions; false (and target as it was) on any failure.
bool CopyFileAtomically(const QString &source, const QString &target);
