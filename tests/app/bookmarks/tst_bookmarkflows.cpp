// Bookmarks as a user works them: Ctrl+F5 and its question, the Bookmarks
// submenu, reopening at the caret, and the Edit Bookmarks window.
#include "app/MainForm.h"
#include "app/commands/CommandTable.h"
#include "app/commands/MenuBuilder.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "editor/control/RichEditPro.h"
#include "organizers/bookmarks/BookmarkStore.h"
#include "organizers/bookmarks/EditBookmarksDialog.h"
#include "settings/SettingsStore.h"
#include "storage/formats/FormatDispatch.h"
#include "tests/support/MenuPath.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ShownMainWindow.h"
#include "tests/support/TestFiles.h"

#include <QAction>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// In the name question: replaces the preset with name (after checking it) and presses Enter.
ModalScript::Step AnswerName(const QString &expectedPreset, const QString &name) {
  // The step runs on the modal widget. It checks the title, the prompt and the preset, then
  // selects all so that the typed name replaces the preset. An empty name presses Delete on the
  // selection instead, leaving the field empty before Return accepts.
  return [expectedPreset, name](QWidget *w) {
    auto *dialog = qobject_cast<QInputDialog *>(w);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("New Bookmark"));
    QCOMPARE(dialog->labelText(), QStringLiteral("Enter a name for this bookmark"));
    QLineEdit *edit = dialog->findChild<QLineEdit *>();
    QVERIFY(edit);
    QCOMPARE(edit->text(), expectedPreset);
    edit->selectAll();
    if (name.isEmpty())
      QTest::keyClick(edit, Qt::Key_Delete);
    else
      QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
  };
}

// The bookmark entries of the submenu after it announced its opening.
QList<QAction *> bookmarkEntries(QMenu *menu) {
  // Emitting aboutToShow lets the submenu rebuild itself. Its first two actions are its own
  // commands (an empty submenu has exactly two), so mid(2) leaves the separator followed by the
  // bookmark entries.
  Q_EMIT menu->aboutToShow();
  QList<QAction *> entries = menu->actions();
  return entries.mid(2);
}
} // namespace

class TestBookmarkFlows : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;

private slots:
  // Stored bookmarks are kept in settings. The group is removed before each test so bookmarks
  // saved by earlier tests do not change the counts.
  void init() { OpenSettings()->remove(QStringLiteral("Bookmarks")); }

  void addAndReopen() {
    // The "&" in the file name checks how captions, hints and the name preset handle an ampersand.
    const QString file = WriteTestFile(m_dir, QStringLiteral("R&D notes.txt"), "first line\nsecond line\n");
    TShownMainWindow w;
    QMenu *menu = w.form.Surface().bookmarksMenu;
    QVERIFY(menu);
    // An untitled document cannot be bookmarked.
    Q_EMIT menu->aboutToShow();
    // Only an untitled document is open at start, so Add Bookmark is disabled and the submenu
    // holds just its two commands.
    QVERIFY(!w.form.Commands().Command(QStringLiteral("EditAddBookmark"))->isEnabled());
    QCOMPARE(menu->actions().size(), 2);

    w.form.Documents().OpenDocument(file, FormatFromExtension(file), false, false);
    TRichEditPro *editor = w.form.ActiveDocument()->Editor();
    // With the text "first line", position 6 is where "line" starts; the stored bookmark must keep
    // 6.
    editor->SetSelection(6, 6, false);
    // Refreshing the command state enables Add Bookmark for the now titled document before Ctrl+F5
    // is sent.
    w.form.RefreshCommandState();
    {
      ModalScript script;
      // The preset is the file name itself, "R&D notes.txt", with its ampersand left single.
      script.then(AnswerName(QStringLiteral("R&D notes.txt"), QStringLiteral("Work & play")));
      QTest::keyClick(editor, Qt::Key_F5, Qt::ControlModifier);
      QVERIFY(script.waitFinished());
    }
    const QList<TBookmark> stored = LoadBookmarks();
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored[0].name, QStringLiteral("Work & play"));
    QCOMPARE(stored[0].path, file);
    QCOMPARE(stored[0].position, 6);

    // The entry: "&" doubled in caption and hint, after a separator.
    const QList<QAction *> entries = bookmarkEntries(menu);
    QCOMPARE(entries.size(), 2);
    QVERIFY(entries[0]->isSeparator());
    // A single "&" in an action's text marks a shortcut letter, so a literal ampersand must appear
    // doubled.
    QCOMPARE(entries[1]->text(), QStringLiteral("Work && play"));
    QCOMPARE(entries[1]->statusTip(),
             QStringLiteral("Bookmark: ") + QString(file).replace(QStringLiteral("&"), QStringLiteral("&&")));

    // Reopening after closing the document puts the caret back.
    QVERIFY(w.form.Documents().CloseDocument(w.form.ActiveDocument()));
    // Triggering the entry after the close has to reopen the file, not just switch to it.
    entries[1]->trigger();
    QVERIFY(SameFile(w.form.ActiveDocument()->FileName(), file));
    QCOMPARE(w.form.ActiveDocument()->Editor()->SelStart(), 6);

    // The menu is rebuilt at each opening: no entry twice.
    QCOMPARE(bookmarkEntries(menu).size(), 2);
  }

  void emptyNameAddsNothing() {
    const QString file = WriteTestFile(m_dir, QStringLiteral("plain.txt"), "x");
    TShownMainWindow w;
    w.form.Documents().OpenDocument(file, FormatFromExtension(file), false, false);
    ModalScript script;
    // Deleting the preset and confirming must store nothing.
    script.then(AnswerName(QStringLiteral("plain.txt"), QString()));
    QTest::keyClick(w.form.ActiveDocument()->Editor(), Qt::Key_F5, Qt::ControlModifier);
    QVERIFY(script.waitFinished());
    QVERIFY(LoadBookmarks().isEmpty());
  }

  // A position past the end puts the caret at the end; a missing file is
  // reported and nothing else changes.
  void clampedAndMissing() {
    const QString file = WriteTestFile(m_dir, QStringLiteral("short.txt"), "abc");
    // "abc" has length 3, so position 5000 clamps to the end and the caret lands at 3.
    QVERIFY(SaveBookmark({QStringLiteral("far"), file, 5000}));
    // gone.txt is never written, so opening this bookmark hits a missing file.
    QVERIFY(SaveBookmark({QStringLiteral("gone"), m_dir.filePath(QStringLiteral("gone.txt")), 1}));
    TShownMainWindow w;
    QMenu *menu = w.form.Surface().bookmarksMenu;
    QList<QAction *> entries = bookmarkEntries(menu);
    QCOMPARE(entries.size(), 3);
    entries[1]->trigger(); // "far"
    QCOMPARE(w.form.ActiveDocument()->Editor()->SelStart(), 3);
    // The document count is taken before the failed open so the check can show that no document
    // was added.
    const int count = w.form.Documents().Count();
    ModalScript script;
    // The message box reporting the missing file is dismissed with OK, and its text is kept in
    // script.messages.
    script.then(PressButton(QMessageBox::Ok));
    entries[2]->trigger(); // "gone"
    QVERIFY(script.waitFinished());
    QVERIFY(script.messages.value(0).endsWith(QStringLiteral("Document not found!")));
    QCOMPARE(w.form.Documents().Count(), count);
    QCOMPARE(w.form.ActiveDocument()->Editor()->SelStart(), 3);
  }

  // Organize Bookmarks: one window, brought to the front again; deleting
  // every bookmark leaves the submenu with its two commands.
  void organize() {
    const QString a = WriteTestFile(m_dir, QStringLiteral("a.txt"), "aaaa");
    const QString b = WriteTestFile(m_dir, QStringLiteral("b.txt"), "bbbb");
    QVERIFY(SaveBookmark({QStringLiteral("a"), a, 2}));
    QVERIFY(SaveBookmark({QStringLiteral("b"), b, 3}));
    TShownMainWindow w;
    QVERIFY(ChooseMenuItem(w.form.menuBar(), {"Edit", "Bookmarks", "Organize Bookmarks..."}));
    // The command is chosen twice; the single TfrmEditBookmarks child shows that the second choice
    // reused the first window.
    QVERIFY(ChooseMenuItem(w.form.menuBar(), {"Edit", "Bookmarks", "Organize Bookmarks..."}));
    const QList<TfrmEditBookmarks *> windows = w.form.findChildren<TfrmEditBookmarks *>();
    QCOMPARE(windows.size(), 1);
    TfrmEditBookmarks *dialog = windows[0];
    QVERIFY(dialog->isVisible());
    QTest::mouseClick(dialog->btnSelectAll, Qt::LeftButton);
    // Opening every selected bookmark gives two documents. The active one is b.txt, with its caret
    // at the stored position 3.
    QTest::mouseClick(dialog->btnOpen, Qt::LeftButton);
    QCOMPARE(w.form.Documents().Count(), 2);
    QVERIFY(SameFile(w.form.ActiveDocument()->FileName(), b));
    QCOMPARE(w.form.ActiveDocument()->Editor()->SelStart(), 3);

    QTest::mouseClick(dialog->btnSelectAll, Qt::LeftButton);
    QTest::mouseClick(dialog->btnDelete, Qt::LeftButton);
    QCOMPARE(dialog->lstBookmarks->count(), 0);
    // After every bookmark is deleted, the submenu shows no entries beyond its two commands.
    QCOMPARE(bookmarkEntries(w.form.Surface().bookmarksMenu).size(), 0);
    QTest::mouseClick(dialog->btnClose, Qt::LeftButton);
    // The check polls because the closed window need not leave the children list at once.
    QTRY_VERIFY(w.form.findChildren<TfrmEditBookmarks *>().isEmpty());
  }

private:
  // canonicalFilePath resolves links and relative parts but is empty for a file that does not
  // exist, so two missing paths would compare equal.
  static bool SameFile(const QString &a, const QString &b) {
    return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
  }
};

QTEST_MAIN(TestBookmarkFlows)
#include "tst_bookmarkflows.moc"
