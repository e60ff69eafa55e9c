// The backup kept before a save: its name under each rule, and the copy
// itself (content, time, permissions, old backup replaced, failures reported).
#include "storage/backup/Backup.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QByteArray readFile(const QString &path) {
  QFile f(path);
  // Returns a marker instead of empty bytes when the file cannot be opened, so a failed comparison
  // shows why.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}
} // namespace

class TestBackup : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

private Q_SLOTS:
  void names_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    // Rule 0 turns backups off and gives an empty name.
    QTest::newRow("off") << "/d/report.rtf" << 0 << ""
                         << "";
    QTest::newRow("1 replaces the extension") << "/d/report.rtf" << 1 << ""
                                              << "/d/report.bak";
    QTest::newRow("2 keeps the extension after") << "/d/report.rtf" << 2 << ""
                                                 << "/d/report.bak.rtf";
    QTest::newRow("3 appends") << "/d/report.rtf" << 3 << ""
                               << "/d/report.rtf.bak";
    // Rule 4 puts the backup, under the file's own name, into the given folder, adding a separator
    // if the folder lacks one.
    QTest::newRow("4 into the folder") << "/d/report.rtf" << 4 << "/b/"
                                       << "/b/report.rtf";
    QTest::newRow("4 adds the separator") << "/d/report.rtf" << 4 << "/b"
                                          << "/b/report.rtf";
    // Only the last extension is replaced.
    QTest::newRow("last dot only") << "/d/a.tar.gz" << 1 << ""
                                   << "/d/a.tar.bak";
    // A name with no extension, or with only a leading dot, gets .bak appended under rules 1 and 2
    // alike; a dot in a folder name is not taken for an extension.
    QTest::newRow("no extension, 1") << "/d/README" << 1 << ""
                                     << "/d/README.bak";
    QTest::newRow("no extension, 2") << "/d/README" << 2 << ""
                                     << "/d/README.bak";
    QTest::newRow("leading dot, 1") << "/d/.profile" << 1 << ""
                                    << "/d/.profile.bak";
    QTest::newRow("leading dot, 2") << "/d/.profile" << 2 << ""
                                    << "/d/.profile.bak";
    QTest::newRow("dot in a folder name") << "/d.x/notes" << 1 << ""
                                          << "/d.x/notes.bak";
    // A leading ~/ is expanded to the home folder, while an empty or relative folder gives no name
    // at all.
    QTest::newRow("4 home") << "/d/r.txt" << 4 << "~/keep/" << QDir::homePath() + "/keep/r.txt";
    QTest::newRow("4 empty folder") << "/d/r.txt" << 4 << ""
                                    << "";
    QTest::newRow("4 relative folder") << "/d/r.txt" << 4 << "keep/"
                                       << "";
  }
  void names() {
    QFETCH(QString, file);
    QFETCH(int, rule);
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(BackupName(file, rule, folder), expected);
  }

  void copiesThePreviousFile_data() {
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("backup");
    QTest::newRow("1") << 1 << "report.bak";
    QTest::newRow("2") << 2 << "report.bak.rtf";
    QTest::newRow("3") << 3 << "report.rtf.bak";
    // Rules 1 to 3 ignore the folder argument; only rule 4 puts the backup in kept/deeper.
    QTest::newRow("4, folders made") << 4 << "kept/deeper/report.rtf";
  }
  void copiesThePreviousFile() {
    QFETCH(int, rule);
    QFETCH(QString, backup);
    const QString file = dir.filePath("report.rtf");
    const QString target = dir.filePath(backup);
    QDir().mkpath(QFileInfo(target).absolutePath());
    // An older backup already sits at the target, so the test also shows that it is replaced.
    writeFile(target, "an older backup");
    writeFile(file, "{\\rtf1 previous}");
    // The file's time is set a month back and its rights to owner only; the backup must carry
    // both.
    const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-30);
    {
      QFile f(file);
      QVERIFY(f.open(QIODevice::ReadWrite));
      QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    const TBackupResult r = MakeBackup(file, rule, dir.filePath("kept/deeper"));
    QVERIFY2(r.made, qPrintable(r.problem));
    QCOMPARE(readFile(target), QByteArray("{\\rtf1 previous}"));
    // Compared in whole seconds, since file systems keep times at different precisions.
    QCOMPARE(QFileInfo(target).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
    QCOMPARE(QFile::permissions(target), QFile::permissions(file));
    QCOMPARE(int(QFile::permissions(target) & (QFileDevice::ReadOther | QFileDevice::ReadGroup)), 0);
    // Removed because the temporary folder is shared by every row and test in this class.
    QVERIFY(QFile::remove(target));
  }

  void newFileMakesNone() {
    // A file never saved has nothing to copy: there is no backup and no problem text either.
    const TBackupResult r = MakeBackup(dir.filePath("never-saved.rtf"), 2, QString());
    QVERIFY(!r.made);
    QVERIFY(r.problem.isEmpty());
    QVERIFY(!QFile::exists(dir.filePath("never-saved.bak.rtf")));
  }

  void noBackupIsReported_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("folder");
    // Rule 1 on a .bak file, or rule 4 into the file's own folder, would name the file itself.
    QTest::newRow("1 onto itself") << "x.bak" << 1 << "";
    QTest::newRow("4 into its own folder") << "x.rtf" << 4 << "<dir>";
    QTest::newRow("4 empty folder") << "x.rtf" << 4 << "";
    QTest::newRow("4 relative folder") << "x.rtf" << 4 << "relative/";
    // A folder path naming a plain file, a folder without write permission, and a backup name
    // already taken by a folder each stop the copy.
    QTest::newRow("4 folder is a file") << "x.rtf" << 4 << "<dir>/plain-file";
    QTest::newRow("4 folder not writable") << "x.rtf" << 4 << "<dir>/locked";
    QTest::newRow("backup name is a folder") << "y.rtf" << 3 << "";
  }
  void noBackupIsReported() {
    QFETCH(QString, file);
    QFETCH(int, rule);
    QFETCH(QString, folder);
    // <dir> stands for the temporary folder, which is known only at run time.
    folder.replace("<dir>", dir.path());
    const QString path = dir.filePath(file);
    writeFile(path, "the file");
    // Every row sets up every obstacle, so the folder looks the same whatever the row.
    writeFile(dir.filePath("plain-file"), "not a folder");
    QDir().mkpath(dir.filePath("locked"));
    QFile::setPermissions(dir.filePath("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QDir().mkpath(dir.filePath("y.rtf.bak"));
    // An account whose rights override permissions can still write there, so that row cannot fail
    // as intended.
    if (QFileInfo(dir.filePath("locked")).isWritable() && folder.endsWith("locked"))
      QSKIP("running with rights that write anywhere");

    const TBackupResult r = MakeBackup(path, rule, folder);
    QVERIFY(!r.made);
    QVERIFY(r.problem.startsWith("No backup was made"));
    // A failed backup leaves the original file untouched.
    QCOMPARE(readFile(path), QByteArray("the file"));
    // Write permission is restored so the temporary folder can be removed.
    QFile::setPermissions(dir.filePath("locked"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
};

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
