// Saving over a file in the main window keeps its previous version as the
// backup setting says; a save that cannot make its backup still saves and
// says so in the status bar.
#include "app/MainForm.h"
#include "app/commands/MenuBuilder.h"
#include "app/documents/DocumentForm.h"
#include "app/window/StatusPanels.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "tests/support/UserInput.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Gives an empty array when the file cannot be opened.
QByteArray readFile(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestBackupSave : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

private Q_SLOTS:
  void init() {
    // Removing the settings file and resetting Options make each row start from the defaults.
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
  }

  void saveKeepsBackup_data() {
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("backup");
    QTest::addColumn<bool>("noted");
    // Rule 2 expects a "report.bak.rtf" backup beside the file. Rule 4 expects it in the given
    // folder, created if missing; with a relative folder no backup is made and the status bar says
    // so.
    QTest::newRow("rule 2") << 2 << ""
                            << "report.bak.rtf" << false;
    QTest::newRow("rule 4, new folder") << 4 << "<dir>/backups/"
                                        << "backups/report.rtf" << false;
    QTest::newRow("rule 4, relative folder") << 4 << "backups/"
                                             << "" << true;
  }
  void saveKeepsBackup() {
    QFETCH(int, rule);
    QFETCH(QString, folder);
    QFETCH(QString, backup);
    QFETCH(bool, noted);
    const QString path = dir.filePath("report.rtf");
    {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write("{\\rtf1\\ansi old text}");
    }
    // The window opens the file at construction and loads the stored settings, so the test's
    // backup settings are set afterwards.
    TMainForm form({path});
    // The window loads the stored settings; the test's come after.
    Options().Backup = rule;
    // "<dir>" becomes the temporary folder, so only the second row names an absolute path.
    Options().BackupFolder = folder.replace("<dir>", dir.path());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_COMPARE(form.ActiveDocument()->FileName(), path);
    TRichEditPro *editor = form.ActiveDocument()->Editor();
    editor->moveCursor(QTextCursor::End);
    TypeText(editor, QStringLiteral(" and new"));
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    // The save clears the modified flag, so waiting for that waits for the save to finish.
    QTRY_VERIFY(!editor->Modified());
    QVERIFY(readFile(path).contains("old text and new"));
    if (!backup.isEmpty())
      QCOMPARE(readFile(dir.filePath(backup)), QByteArray("{\\rtf1\\ansi old text}"));
    const QString hint = form.Surface().statusPanels->HintText();
    // The hint starts with "No backup was made" only in the row where no backup is expected.
    QCOMPARE(hint.startsWith("No backup was made"), noted);
    // The backup is removed and the flag cleared so the window closes with nothing left to save.
    QFile::remove(dir.filePath(backup));
    form.ActiveDocument()->Editor()->SetModified(false);
  }
};

QTEST_MAIN(TestBackupSave)
#include "tst_backupsave.moc"
