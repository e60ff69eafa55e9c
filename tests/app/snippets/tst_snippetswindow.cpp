/*
 * Tests the snippets tool window against library files copied into a fresh folder for each test.
 * The tests cover loading every file into one tree, the commands each kind of selection offers,
 * inserting a snippet into an editor, adding, renaming, moving and deleting nodes, creating
 * libraries, and the Ctrl+Space popup. init copies the fixture files and makes a new editor, and
 * cleanup deletes both, so no test sees another's writes. The window receives the folder and a
 * callback that returns m_editor when called. Most checks read the library files as raw bytes once
 * the window has been closed.
 */
#include "app/docking/DockManager.h"
#include "app/docking/ToolRegistry.h"
#include "app/documents/DocumentForm.h"
#include "app/snippets/SnippetsWindow.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ShownMainWindow.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {
// Returns the whole content of a file, or an empty array when it cannot be opened, so a missing
// file compares as empty.
QByteArray readAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QTreeWidgetItem *findItem(QTreeWidget *tree, const QString &label) {
  // Returns the first item whose label matches exactly, searching every level of the tree, or
  // nullptr when none matches.
  const auto found = tree->findItems(label, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.first();
}

// Answers the "New Library" prompt with a typed name.
ModalScript::Step TypeName(const QString &name) {
  // Checks the prompt's title, types the name into its line edit and confirms with Return.
  return [name](QWidget *w) {
    QCOMPARE(w->windowTitle(), QStringLiteral("New Library"));
    auto *edit = w->findChild<QLineEdit *>();
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
  };
}
} // namespace

class TestSnippetsWindow : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;
  // Path of the Snippets folder inside m_dir, ending in a slash so file names can be appended
  // directly.
  QString m_folder;
  // Created in init and deleted in cleanup. Windows reach it only through the callback passed in
  // open().
  TRichEditPro *m_editor = nullptr;

  TfrmSnippets *open() {
    // The callback returns m_editor at the moment it is called. The caller owns the window, most
    // tests through a unique_ptr.
    auto *w = new TfrmSnippets(m_folder, [this] { return m_editor; });
    w->resize(300, 400);
    w->show();
    return w;
  }
  // Clicks the centre of the item's row with the given button, as a user pressing on the node
  // does.
  void pressOn(TfrmSnippets *w, QTreeWidgetItem *item, Qt::MouseButton button = Qt::LeftButton) {
    QTreeWidget *tree = w->Tree();
    QTest::mouseClick(tree->viewport(), button, {}, tree->visualItemRect(item).center());
  }

private Q_SLOTS:
  void init() {
    QVERIFY(m_dir.isValid());
    m_folder = m_dir.filePath(QStringLiteral("Snippets")) + u'/';
    QDir().mkpath(m_folder);
    for (const QString &name :
         QDir(TestDataPath(QStringLiteral("organizers/snippets"))).entryList(QDir::Files))
      QVERIFY(QFile::copy(TestDataPath(QStringLiteral("organizers/snippets/") + name), m_folder + name));
    // Owner read and write are set on each copy, so the tests can rewrite the files whatever
    // permissions the fixtures had.
    for (const QString &name : QDir(m_folder).entryList(QDir::Files))
      QFile(m_folder + name).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_editor = new TRichEditPro;
    m_editor->SetText(QStringLiteral("one two three"));
    // A global option: each test starts with single-click activation off, whatever an earlier test
    // left.
    Options().SingleClickItemActivation = false;
  }
  void cleanup() {
    delete m_editor;
    m_editor = nullptr;
    // Removes the folder and every file written during the test. m_dir itself stays for the next
    // test.
    QDir(m_folder).removeRecursively();
  }

  void loadsEveryLibraryAsOneTree() {
    // Created before the window so that messages raised while loading are recorded rather than
    // shown.
    MessageRecorder messages;
    std::unique_ptr<TfrmSnippets> w(open());
    QTreeWidget *tree = w->Tree();
    QStringList tops;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
      tops << tree->topLevelItem(i)->text(0);
    // The top-level items are the libraries, following the files A-, B- and C-. "Second" is the
    // second library of the first file.
    QCOMPARE(tops, QStringList({"Letters & Notes", "Second", "Broken", "Code"}));
    QTreeWidgetItem *letters = tree->topLevelItem(0);
    QCOMPARE(letters->childCount(), 3); // the unknown element stays hidden
    QCOMPARE(letters->data(0, TfrmSnippets::kImageRole).toInt(), int(TfrmSnippets::imLibrary));
    QCOMPARE(letters->child(0)->data(0, TfrmSnippets::kImageRole).toInt(), int(TfrmSnippets::imFolderClosed));
    QCOMPARE(letters->child(1)->data(0, TfrmSnippets::kImageRole).toInt(), int(TfrmSnippets::imSnippet));
    QCOMPARE(tree->topLevelItem(1)->child(0)->text(0), QStringLiteral("Untitled"));
    // The damaged file is shown and its user told, once.
    QCOMPARE(messages.messages.size(), 1);
    QVERIFY(messages.messages[0].text.contains(QLatin1String("B-broken.xml")));
    // A chain of single folders opens at once.
    letters->setExpanded(true);
    letters->child(0)->setExpanded(true);
    QVERIFY(letters->child(0)->child(0)->isExpanded());
    // The image role follows the expanded state: open while expanded, closed again once collapsed.
    QCOMPARE(letters->child(0)->data(0, TfrmSnippets::kImageRole).toInt(), int(TfrmSnippets::imFolderOpen));
    letters->child(0)->setExpanded(false);
    QCOMPARE(letters->child(0)->data(0, TfrmSnippets::kImageRole).toInt(), int(TfrmSnippets::imFolderClosed));
  }

  void commandsFollowTheSelection_data() {
    QTest::addColumn<QString>("select"); // label, or empty for nothing
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("editHint");
    QTest::addColumn<QString>("deleteHint");
    QTest::newRow("nothing") << QString() << QStringList{"actNewLibrary"} << QString() << QString();
    QTest::newRow("snippet") << QStringLiteral("Bye")
                             << QStringList{"actInsert",     "actNewSnippet",  "actNewFolder",
                                            "actNewLibrary", "actEditSnippet", "actDeleteSnippet"}
                             << QStringLiteral("Edit Snippet") << QStringLiteral("Delete Snippet");
    QTest::newRow("folder") << QStringLiteral("Outer")
                            << QStringList{"actNewSnippet", "actNewFolder", "actNewLibrary",
                                           "actRenameFolder", "actDeleteFolder"}
                            << QStringLiteral("Rename Folder") << QStringLiteral("Delete Folder");
    QTest::newRow("library") << QStringLiteral("Second")
                             << QStringList{"actNewSnippet", "actNewFolder", "actNewLibrary",
                                            "actRenameLibrary", "actDeleteLibrary"}
                             << QStringLiteral("Rename Library") << QStringLiteral("Delete Library");
  }
  // For each kind of selection, the visible commands must match the expected list in the order the
  // loop below checks them. Hidden commands are left out.
  void commandsFollowTheSelection() {
    QFETCH(QString, select);
    QFETCH(QStringList, shown);
    QFETCH(QString, editHint);
    QFETCH(QString, deleteHint);
    MessageRecorder messages;
    std::unique_ptr<TfrmSnippets> w(open());
    // An empty row clears the current item, which leaves only New Library visible.
    w->Tree()->setCurrentItem(select.isEmpty() ? nullptr : findItem(w->Tree(), select));
    QStringList visible;
    for (const char *name :
         {"actInsert", "actNewSnippet", "actNewFolder", "actNewLibrary", "actEditSnippet", "actDeleteSnippet",
          "actRenameFolder", "actDeleteFolder", "actRenameLibrary", "actDeleteLibrary"})
      if (w->Command(QLatin1String(name))->isVisible())
        visible << QLatin1String(name);
    QCOMPARE(visible, shown);
    // The side bar's Insert is enabled exactly when the Insert command is visible. Its Edit is
    // enabled only when the selection has an edit hint.
    QCOMPARE(w->SideButton(QStringLiteral("btnInsert"))->isEnabled(), shown.contains("actInsert"));
    QCOMPARE(w->SideButton(QStringLiteral("btnEdit"))->isEnabled(), !editHint.isEmpty());
    // The side bar's Edit and Delete take the hint of the command they stand for, or none.
    QCOMPARE(w->Command(QStringLiteral("actSideEdit"))->statusTip().isEmpty(), editHint.isEmpty());
    QCOMPARE(w->Command(QStringLiteral("actSideDelete"))->statusTip().isEmpty(), deleteHint.isEmpty());
    if (!editHint.isEmpty()) {
      QCOMPARE(w->SideButton(QStringLiteral("btnEdit"))->toolTip(), editHint);
      QCOMPARE(w->SideButton(QStringLiteral("btnDelete"))->toolTip(), deleteHint);
    }
    // The caption is compared as it stands, both spaces included.
    QCOMPARE(w->Command(QStringLiteral("actDeleteFolder"))->text(), QStringLiteral("Delete  Folder"));
  }

  void insertsByKeyAndByPressedNode() {
    MessageRecorder messages;
    std::unique_ptr<TfrmSnippets> w(open());
    QTreeWidget *tree = w->Tree();
    tree->expandAll();
    // Selects "two" in "one two three".
    m_editor->SetSelection(4, 7, false);
    tree->setCurrentItem(findItem(tree, QStringLiteral("Hello")));
    tree->setFocus();
    // Return inserts the current snippet "Hello" around the selection. Its start text "Hello, "
    // goes before "two", its end text "!" goes after, and "two" stays selected.
    QTest::keyClick(tree, Qt::Key_Return);
    QCOMPARE(m_editor->Text(), QStringLiteral("one Hello, two! three"));
    QCOMPARE(m_editor->SelText(), QStringLiteral("two"));

    // A double click inserts the node pressed last when it is the selected one.
    m_editor->SetText(QString());
    QTreeWidgetItem *bye = findItem(tree, QStringLiteral("Bye"));
    const QPoint at = tree->visualItemRect(bye).center();
    // The first click makes "Bye" both selected and last pressed, so the double click at the same
    // point inserts it into the now empty editor.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(m_editor->Text(), QStringLiteral("Bye"));
    // A single click does nothing until the option says so, and then at once.
    m_editor->SetText(QString());
    pressOn(w.get(), bye);
    QCOMPARE(m_editor->Text(), QString());
    // With the option on, the same single press inserts at once. The option is turned off again
    // for the tests that follow.
    Options().SingleClickItemActivation = true;
    pressOn(w.get(), bye);
    QCOMPARE(m_editor->Text(), QStringLiteral("Bye"));
    Options().SingleClickItemActivation = false;
  }

  void addsRenamesAndSavesOnlyWhatChanged() {
    MessageRecorder messages;
    const QByteArray codeBefore = readAll(m_folder + QStringLiteral("C-code.xml"));
    const QByteArray brokenBefore = readAll(m_folder + QStringLiteral("B-broken.xml"));
    {
      // The window lives in its own scope, so it is destroyed after close() and before the files
      // are read.
      std::unique_ptr<TfrmSnippets> w(open());
      QTreeWidget *tree = w->Tree();
      QTreeWidgetItem *hello = findItem(tree, QStringLiteral("Hello"));
      tree->setCurrentItem(hello);
      w->Command(QStringLiteral("actNewFolder"))->trigger();
      // The new folder follows the selected snippet and its label is open for editing.
      QTreeWidgetItem *added = tree->currentItem();
      // The new folder sits directly after "Hello" under the same parent.
      QCOMPARE(hello->parent()->indexOfChild(added), hello->parent()->indexOfChild(hello) + 1);
      auto *editor = tree->findChild<QLineEdit *>();
      QVERIFY(editor && editor->isVisible());
      editor->selectAll();
      QTest::keyClicks(editor, QStringLiteral("Mine"));
      QTest::keyClick(editor, Qt::Key_Return);
      // QTRY_COMPARE keeps checking until the edited label has been applied to the item.
      QTRY_COMPARE(added->text(0), QStringLiteral("Mine"));
      // Something changed in the damaged file too; it is still not written.
      QTreeWidgetItem *half = findItem(tree, QStringLiteral("Half"));
      // Moving "Half" into the "Broken" library succeeds in the tree.
      QVERIFY(w->MoveNode(half, findItem(tree, QStringLiteral("Broken"))));
      w->close();
    }
    const QByteArray letters = readAll(m_folder + QStringLiteral("A-letters.xml"));
    // The saved file keeps the attribute layout and CRLF line ends, places the new folder directly
    // after "Hello", and keeps the unknown gadget element.
    QVERIFY2(letters.contains("  <snippet name=\"Hello\" start=\"Hello, \" end=\"!\" plain=\"-1\" />\r\n"
                              "  <folder name=\"Mine\" />\r\n"),
             letters.constData());
    QVERIFY(letters.contains("<gadget kind=\"kept\" />"));
    // Nothing in the Code library changed, so its file is byte for byte the same.
    QCOMPARE(readAll(m_folder + QStringLiteral("C-code.xml")), codeBefore);
    QCOMPARE(readAll(m_folder + QStringLiteral("B-broken.xml")), brokenBefore);
    // Masking with 0x0FFF drops the owner bits and keeps the user, group and other bits. The
    // rewritten file must be readable and writable by the user and grant nothing to group or
    // other.
    QCOMPARE(int(QFile(m_folder + QStringLiteral("A-letters.xml")).permissions() & 0x0FFF),
             int(QFileDevice::ReadUser | QFileDevice::WriteUser));
  }

  void movesFollowTheDropRules() {
    MessageRecorder messages;
    {
      std::unique_ptr<TfrmSnippets> w(open());
      QTreeWidget *tree = w->Tree();
      QTreeWidgetItem *outer = findItem(tree, QStringLiteral("Outer"));
      QTreeWidgetItem *inner = findItem(tree, QStringLiteral("Inner"));
      QTreeWidgetItem *letters = findItem(tree, QStringLiteral("Letters & Notes"));
      QTreeWidgetItem *tab = findItem(tree, QStringLiteral("Tab"));
      QVERIFY(!w->CanDrop(letters, outer)); // a library is never dragged
      QVERIFY(!w->CanDrop(outer, outer));
      QVERIFY(!w->MoveNode(outer, inner)); // into its own descendant
      // A folder dropped on a snippet lands before it, here in another library.
      QVERIFY(w->MoveNode(outer, tab));
      QCOMPARE(outer->parent(), tab->parent());
      // Landing before Tab puts Outer at index 0 under Tab's parent.
      QCOMPARE(tab->parent()->indexOfChild(outer), 0);
      // A snippet dropped on a folder becomes its last child.
      QTreeWidgetItem *bye = findItem(tree, QStringLiteral("Bye"));
      QVERIFY(w->MoveNode(bye, inner));
      QCOMPARE(inner->child(inner->childCount() - 1), bye);
      w->close();
    }
    const QByteArray code = readAll(m_folder + QStringLiteral("C-code.xml"));
    // The whole Code file is compared. Outer arrives with Inner and "Deep", Bye becomes the last
    // child of Inner, and Tab follows at the library's top level, its tab character written as an
    // XML character reference.
    QCOMPARE(code, QByteArray("<library name=\"Code\">\r\n"
                              "  <folder name=\"Outer\">\r\n"
                              "    <folder name=\"Inner\">\r\n"
                              "      <snippet name=\"Deep\" start=\"deep\" plain=\"-1\" />\r\n"
                              "      <snippet name=\"Bye\" start=\"Bye\" plain=\"True\" />\r\n"
                              "    </folder>\r\n"
                              "  </folder>\r\n"
                              "  <snippet name=\"Tab\" start=\"a&#9;b\" plain=\"-1\" />\r\n"
                              "</library>\r\n"));
    QVERIFY(!readAll(m_folder + QStringLiteral("A-letters.xml")).contains("Outer"));
  }

  void deletesAfterAsking() {
    MessageRecorder messages;
    std::unique_ptr<TfrmSnippets> w(open());
    QTreeWidget *tree = w->Tree();
    QTreeWidgetItem *letters = findItem(tree, QStringLiteral("Letters & Notes"));
    tree->setCurrentItem(letters);
    // answerNext sets the reply to the next question. No keeps the library.
    messages.answerNext(MsgResult::No);
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Delete);
    // The prompt shows the library's name with its ampersand doubled.
    QCOMPARE(messages.texts().last(),
             QStringLiteral("Are you sure you want to remove the library \"Letters && "
                            "Notes\" and all snippets in this library?"));
    QVERIFY(findItem(tree, QStringLiteral("Letters & Notes")));
    // Yes: the library leaves its file, which keeps the other library.
    messages.answerNext(MsgResult::Yes);
    QTest::keyClick(tree, Qt::Key_Delete);
    QVERIFY(!findItem(tree, QStringLiteral("Letters & Notes")));
    // A-letters.xml still exists because it also holds the library "Second".
    QVERIFY(QFile::exists(m_folder + QStringLiteral("A-letters.xml")));
    // The last library of a file takes the file with it.
    tree->setCurrentItem(findItem(tree, QStringLiteral("Code")));
    messages.answerNext(MsgResult::Yes);
    w->Command(QStringLiteral("actDeleteLibrary"))->trigger();
    // Code was the only library in C-code.xml, so the file is deleted as soon as the command runs,
    // before the window closes.
    QVERIFY(!QFile::exists(m_folder + QStringLiteral("C-code.xml")));
    // Folder and snippet prompts.
    tree->setCurrentItem(findItem(tree, QStringLiteral("Half")));
    messages.answerNext(MsgResult::Yes);
    w->Command(QStringLiteral("actDeleteSnippet"))->trigger();
    QCOMPARE(messages.texts().last(),
             QStringLiteral("Are you sure you want to remove the snippet \"Half\"?"));
    QVERIFY(!findItem(tree, QStringLiteral("Half")));
    w->close();
    // After the window closes, the saved letters file has lost "Letters & Notes" but still holds
    // "Second".
    QVERIFY(!readAll(m_folder + QStringLiteral("A-letters.xml")).contains("Letters"));
    QVERIFY(readAll(m_folder + QStringLiteral("A-letters.xml")).contains("Second"));
  }

  void newLibraryTakesACounter() {
    MessageRecorder messages;
    std::unique_ptr<TfrmSnippets> w(open());
    QTreeWidget *tree = w->Tree();
    const int before = tree->topLevelItemCount();
    // The same name is entered twice. The first library takes Work.xml and the second Work[1].xml,
    // and both are appended to the tree labelled "Work".
    for (int i = 0; i < 2; ++i) {
      ModalScript script;
      script.then(TypeName(QStringLiteral("Work")));
      w->Command(QStringLiteral("actNewLibrary"))->trigger();
      // The prompt is modal and runs inside trigger(), so the script has finished by the time
      // trigger() returns.
      QVERIFY(script.finished());
    }
    // A new library file holds only its empty library element.
    QCOMPARE(readAll(m_folder + QStringLiteral("Work.xml")), QByteArray("<library name=\"Work\"/>"));
    QVERIFY(QFile::exists(m_folder + QStringLiteral("Work[1].xml")));
    QCOMPARE(tree->topLevelItemCount(), before + 2);
    QCOMPARE(tree->topLevelItem(before + 1)->text(0), QStringLiteral("Work"));
    // A name that reaches outside the folder adds nothing.
    ModalScript script;
    // A name containing ../ would place the file outside the Snippets folder. It is refused with a
    // message, and no file appears in m_dir.
    script.then(TypeName(QStringLiteral("../Out")));
    w->Command(QStringLiteral("actNewLibrary"))->trigger();
    QCOMPARE(tree->topLevelItemCount(), before + 2);
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("Out.xml"))));
    QVERIFY(messages.texts().last().contains(QLatin1String("Cannot create the file!")));
  }

  void ctrlSpaceOpensThePopupAtTheCaret() {
    MessageRecorder messages;
    TShownMainWindow shown; // loads the settings: ours go in afterwards
    Options().Folders.Snippets = m_folder;
    // A non-zero value is set first so the check below can show that opening the popup resets
    // DockHost to 0.
    Options().Windows.Snippets.DockHost = 2;
    TRichEditPro *editor = shown.form.ActiveDocument()->Editor();
    editor->setFocus();
    // Ctrl+Space in the editor opens the window as a frameless top-level popup without its side
    // bar.
    QTest::keyClick(editor, Qt::Key_Space, Qt::ControlModifier);
    auto *w =
        qobject_cast<TfrmSnippets *>(FindToolWindow(*TDockManager::Instance(), QStringLiteral("Snippets")));
    QVERIFY(w);
    QVERIFY(w->IsPopup());
    QVERIFY(w->isWindow());
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(Options().Windows.Snippets.DockHost, 0);
    QVERIFY(!w->findChild<QWidget *>(QStringLiteral("SideBar"))->isVisible());
    // Enter inserts and the popup goes.
    QTreeWidgetItem *bye = findItem(w->Tree(), QStringLiteral("Bye"));
    w->Tree()->setCurrentItem(bye);
    QPointer<TfrmSnippets> guard(w);
    // Return inserts "Bye" into the editor and the popup then destroys itself, which the QPointer
    // shows.
    QTest::keyClick(w->Tree(), Qt::Key_Return);
    QCOMPARE(editor->Text(), QStringLiteral("Bye"));
    QTRY_VERIFY(!guard);
    // The menu item opens it normally, floating as the popup left it.
    shown.form.findChild<QAction *>(QStringLiteral("Snippets1"))->trigger();
    w = qobject_cast<TfrmSnippets *>(FindToolWindow(*TDockManager::Instance(), QStringLiteral("Snippets")));
    // This time the window found by its title is an ordinary top-level window, not a popup.
    QVERIFY(w && !w->IsPopup() && w->isWindow());
    w->close();
  }
};

QTEST_MAIN(TestSnippetsWindow)
#include "tst_snippetswindow.moc"
