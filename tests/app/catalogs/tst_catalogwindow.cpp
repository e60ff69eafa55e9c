/*
 * Runs the catalog window, mostly on its own with a host whose callbacks only append a "verb
 * filename" line to m_calls.log, and once docked in the shown main window. Before each test, init
 * rebuilds a Catalogs folder and a small files tree. Alpha.xml holds a Work folder with a masked
 * folder link and a file link, plus the top-level links Letter, Gone and Photo; Beta.xml is empty.
 * The tests cover lazy folder browsing, context commands per selection, activation and Quick View,
 * moves and drops written back to Alpha.xml, links to open documents, deletions, and catalog
 * creation and removal. Questions are answered through MessageRecorder.
 */
#include "app/catalogs/CatalogWindow.h"
#include "app/docking/DockManager.h"
#include "app/docking/ToolRegistry.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "settings/Options.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ShownMainWindow.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

namespace {
// When the open fails, QVERIFY records the failure but returns only from this helper, so the
// calling test keeps running.
void writeFile(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A file that cannot be opened reads as empty bytes, which is also what an empty Beta.xml is
// expected to read as.
QByteArray readAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// This returns the first exact match, searching the whole tree. Where a label occurs twice,
// commandsFollowTheSelection takes the last match instead.
QTreeWidgetItem *findItem(QTreeWidget *tree, const QString &label) {
  const auto found = tree->findItems(label, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.first();
}

QStringList childLabels(QTreeWidgetItem *item) {
  QStringList out;
  for (int i = 0; i < item->childCount(); ++i)
    out << item->child(i)->text(0);
  return out;
}

struct Calls {
  QStringList log;
};
} // namespace

class TestCatalogWindow : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;
  QString m_folder; // the Catalogs folder
  QString m_files;  // a folder the catalog links to
  Calls m_calls;

  // openDocument logs "insert" when insert is set, else "quick" when reuse is set, else "open".
  // For example, (…/notes.txt, false, true) logs "quick notes.txt". openDocuments reports one
  // document whose name and path contain "&", to test escaping in the New menu.
  TCatalogHost host() {
    TCatalogHost h;
    h.openDocument = [this](const QString &path, bool insert, bool reuse) {
      m_calls.log << QStringLiteral("%1 %2").arg(insert  ? "insert"
                                                 : reuse ? "quick"
                                                         : "open",
                                                 QFileInfo(path).fileName());
    };
    h.insertPicture = [this](const QString &path) { m_calls.log << "picture " + QFileInfo(path).fileName(); };
    h.openExternally = [this](const QString &path) {
      m_calls.log << "desktop " + QFileInfo(path).fileName();
    };
    h.openDocuments = [] {
      return QList<QPair<QString, QString>>{{QStringLiteral("R&D.txt"), QStringLiteral("/tmp/R&D.txt")}};
    };
    return h;
  }
  // The caller owns the returned window; the tests hold it in a unique_ptr.
  TfrmCatalog *open() {
    auto *w = new TfrmCatalog(m_folder, host());
    w->resize(320, 420);
    w->show();
    return w;
  }

private Q_SLOTS:
  void init() {
    m_calls.log.clear();
    // m_folder ends in "/" so that catalog file names are appended directly, as in
    // "Catalogs/Alpha.xml".
    m_folder = m_dir.filePath(QStringLiteral("Catalogs")) + u'/';
    m_files = m_dir.filePath(QStringLiteral("files"));
    // m_dir lives as long as the test object, so anything left by the previous test is removed
    // first.
    QDir(m_folder).removeRecursively();
    QDir(m_files).removeRecursively();
    QDir().mkpath(m_folder);
    QDir().mkpath(m_files + QStringLiteral("/sub"));
    writeFile(m_files + QStringLiteral("/sub/deep.rtf"), "x");
    writeFile(m_files + QStringLiteral("/sub/deep.txt"), "x");
    writeFile(m_files + QStringLiteral("/notes.txt"), "x");
    writeFile(m_files + QStringLiteral("/letter.rtf"), "x");
    // The hidden file and photo.png check what browsing leaves out: a hidden file is never listed,
    // and "*.txt" excludes the .png and .rtf files.
    writeFile(m_files + QStringLiteral("/.secret.txt"), "x");
    writeFile(m_files + QStringLiteral("/photo.png"), "x");
    const QByteArray src = m_files.toUtf8();
    // The Files link browses m_files with mask "*.txt", and Gone points to a file that is never
    // written. Lines end in "\r\n", the same form that movesAndDropsAreSaved expects back after
    // saving.
    writeFile(m_folder + QStringLiteral("Alpha.xml"), "<folder name=\"Work\">\r\n"
                                                      "  <link name=\"Files\" src=\"" +
                                                          src +
                                                          "\" mask=\"*.txt\" action=\"insert\" />\r\n"
                                                          "  <link name=\"Notes\" src=\"" +
                                                          src +
                                                          "/notes.txt\" action=\"open\" />\r\n"
                                                          "</folder>\r\n"
                                                          "<link name=\"Letter\" src=\"" +
                                                          src +
                                                          "/letter.rtf\" />\r\n"
                                                          "<link name=\"Gone\" src=\"" +
                                                          src +
                                                          "/gone.txt\" action=\"open\" />\r\n"
                                                          "<link name=\"Photo\" src=\"" +
                                                          src + "/photo.png\" action=\"insert\" />\r\n");
    writeFile(m_folder + QStringLiteral("Beta.xml"), "");
    // The default catalog selects Alpha on opening. Quick View and single-click activation are
    // off, so only the tests that turn them on see their effect.
    Options().DefaultCatalog = QStringLiteral("Alpha");
    Options().CatalogQuickView = false;
    Options().SingleClickItemActivation = false;
  }

  void listsCatalogsAndBrowsesLinkedFolders() {
    MessageRecorder messages;
    std::unique_ptr<TfrmCatalog> w(open());
    QComboBox *list = w->CatalogList();
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->currentText(), QStringLiteral("Alpha"));
    QTreeWidget *tree = w->Tree();
    QTreeWidgetItem *files = findItem(tree, QStringLiteral("Files"));
    // An unexpanded folder link shows one placeholder child so that it can be expanded; a file
    // link such as Letter has none.
    QCOMPARE(files->childCount(), 1); // a placeholder until expanded
    QVERIFY(!findItem(tree, QStringLiteral("Letter"))->childCount());
    files->setExpanded(true);
    // Folders first, then the files the mask lets through; hidden ones never.
    QCOMPARE(childLabels(files), QStringList({"sub", "notes.txt"}));
    QTreeWidgetItem *sub = files->child(0);
    sub->setExpanded(true);
    // The mask also applies inside subfolders, so deep.rtf is left out.
    QCOMPARE(childLabels(sub), QStringList({"deep.txt"}));
    // Collapsing reads the disk again next time.
    writeFile(m_files + QStringLiteral("/new.txt"), "x");
    files->setExpanded(false);
    files->setExpanded(true);
    // Had the folder's contents been kept from the first expansion, new.txt would not appear; it
    // shows up sorted between "sub" and "notes.txt".
    QCOMPARE(childLabels(files), QStringList({"sub", "new.txt", "notes.txt"}));
    // Switching catalogs in the list.
    list->setFocus();
    // Down moves the combo box from Alpha to Beta, and the tree reloads with Beta's empty
    // contents.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentText(), QStringLiteral("Beta"));
    QCOMPARE(tree->topLevelItemCount(), 0);
  }

  // Each row gives the label to select, the texts of the visible context menu entries in order,
  // and the text of the default (bold) entry, or empty when there is none.
  void commandsFollowTheSelection_data() {
    QTest::addColumn<QString>("select");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("bold");
    QTest::newRow("nothing") << QString() << QStringList{"New"} << QString();
    QTest::newRow("folder") << "Work" << QStringList{"New", "Rename Folder", "Delete Folder", "Move Folder"}
                            << QString();
    QTest::newRow("folder link") << "Files" << QStringList{"New",       "Edit Link...", "Delete Link",
                                                           "Move Link", "Explore",      "Properties"}
                                 << QString();
    QTest::newRow("file link") << "Notes" << QStringList{"New",  "Edit Link...", "Delete Link", "Move Link",
                                                         "Open", "Execute",      "Insert",      "Properties"}
                               << "Open";
    QTest::newRow("no action") << "Letter" << QStringList{"New",  "Edit Link...", "Delete Link", "Move Link",
                                                          "Open", "Execute",      "Insert",      "Properties"}
                               << QString();
    // Gone's target does not exist, so only the link-editing commands are shown.
    QTest::newRow("missing target") << "Gone"
                                    << QStringList{"New", "Edit Link...", "Delete Link", "Move Link"}
                                    << QString();
    // The browsed notes.txt takes the action of its folder link Files, which is "insert", so
    // Insert is the default.
    QTest::newRow("browsed file") << "notes.txt" << QStringList{"Open", "Execute", "Insert", "Properties"}
                                  << "Insert";
  }
  void commandsFollowTheSelection() {
    QFETCH(QString, select);
    QFETCH(QStringList, shown);
    QFETCH(QString, bold);
    MessageRecorder messages;
    std::unique_ptr<TfrmCatalog> w(open());
    QTreeWidget *tree = w->Tree();
    findItem(tree, QStringLiteral("Files"))->setExpanded(true);
    QTreeWidgetItem *item = nullptr;
    if (!select.isEmpty()) {
      // The browsed "notes.txt" sits under Files; the link "Notes" is another.
      const auto found = tree->findItems(select, Qt::MatchExactly | Qt::MatchRecursive);
      item = found.last();
    }
    // For the "nothing" row, item stays nullptr, which clears the current item.
    tree->setCurrentItem(item);
    w->UpdateCommands();
    QStringList visible;
    for (QAction *a : w->ContextMenu()->actions())
      if (a->isVisible() && !a->isSeparator())
        visible << a->text();
    QCOMPARE(visible, shown);
    QAction *def = w->ContextMenu()->defaultAction();
    QCOMPARE(def ? def->text() : QString(), bold);
    // Gives true for Work and for any selected label without a dot (Files, Notes, Letter, Gone).
    // Only such catalog elements enable btnEdit; "notes.txt" contains a dot, so its browsed item
    // leaves the button disabled.
    const bool element = select == "Work" || (item && !select.contains(u'.') && select != "Work");
    QCOMPARE(w->findChild<QToolButton *>(QStringLiteral("btnEdit"))->isEnabled(),
             element && !select.isEmpty());
  }

  void activationRunsTheDefaultAction() {
    MessageRecorder messages;
    std::unique_ptr<TfrmCatalog> w(open());
    QTreeWidget *tree = w->Tree();
    tree->setFocus();
    // Return on each link runs its default. Notes opens ("open"), Letter without an action goes to
    // the desktop, Gone's missing file logs nothing, and the png with action insert becomes
    // "picture".
    for (const char *label : {"Notes", "Letter", "Gone", "Photo"}) {
      tree->setCurrentItem(findItem(tree, QLatin1String(label)));
      QTest::keyClick(tree, Qt::Key_Return);
    }
    QTreeWidgetItem *files = findItem(tree, QStringLiteral("Files"));
    files->setExpanded(true);
    // Child 0 is the folder "sub", so child 1 is the browsed notes.txt; its folder link's insert
    // action logs "insert notes.txt".
    tree->setCurrentItem(files->child(1));
    QTest::keyClick(tree, Qt::Key_Return);
    QCOMPARE(m_calls.log,
             QStringList({"open notes.txt", "desktop letter.rtf", "picture photo.png", "insert notes.txt"}));
    // Quick View: each file selected opens at once; the tree keeps the focus.
    m_calls.log.clear();
    Options().CatalogQuickView = true;
    // With Quick View on, merely selecting a file link opens it with reuse, which logs "quick".
    // The Work folder in between logs nothing.
    tree->setCurrentItem(findItem(tree, QStringLiteral("Letter")));
    tree->setCurrentItem(findItem(tree, QStringLiteral("Work")));
    tree->setCurrentItem(findItem(tree, QStringLiteral("Notes")));
    QCOMPARE(m_calls.log, QStringList({"quick letter.rtf", "quick notes.txt"}));
    QCOMPARE(w->focusWidget(), tree);
    Options().CatalogQuickView = false;
  }

  void movesAndDropsAreSaved() {
    MessageRecorder messages;
    {
      std::unique_ptr<TfrmCatalog> w(open());
      QTreeWidget *tree = w->Tree();
      tree->setFocus();
      tree->setCurrentItem(findItem(tree, QStringLiteral("Letter")));
      // Shift+Up moves Letter above Work, giving the order Letter, Work, Gone, Photo. Gone's
      // previous sibling is then Work, so Shift+Right moves Gone into it.
      QTest::keyClick(tree, Qt::Key_Up, Qt::ShiftModifier); // before Work
      tree->setCurrentItem(findItem(tree, QStringLiteral("Gone")));
      QTest::keyClick(tree, Qt::Key_Right, Qt::ShiftModifier); // previous sibling is Work: into it
      QCOMPARE(findItem(tree, QStringLiteral("Gone"))->parent(), findItem(tree, QStringLiteral("Work")));
      // A browsed file dropped on a folder becomes a link with the linked folder's mask and action.
      QTreeWidgetItem *files = findItem(tree, QStringLiteral("Files"));
      files->setExpanded(true);
      // Nothing may be dropped onto a browsed item, here the folder "sub".
      QVERIFY(!w->CanDrop(files->child(1), files->child(0))); // not onto browsed items
      // The dropped browsed file becomes a new link in Work, named after the file and taking mask
      // "*.txt" and action "insert" from Files. The new link becomes the current item.
      QVERIFY(w->DropNode(files->child(1), findItem(tree, QStringLiteral("Work"))));
      QCOMPARE(tree->currentItem()->text(0), QStringLiteral("notes.txt"));
      // Dropping the Work folder onto the file link Notes is refused.
      QVERIFY(!w->DropNode(findItem(tree, QStringLiteral("Work")), findItem(tree, QStringLiteral("Notes"))));
      w->close();
    }
    const QByteArray src = m_files.toUtf8();
    // The saved order shows both moves and the new link at the end of Work. Alpha stays the
    // default catalog, and Beta.xml is left empty.
    QCOMPARE(readAll(m_folder + QStringLiteral("Alpha.xml")),
             QByteArray("<link name=\"Letter\" src=\"" + src +
                        "/letter.rtf\" />\r\n"
                        "<folder name=\"Work\">\r\n"
                        "  <link name=\"Files\" src=\"" +
                        src +
                        "\" mask=\"*.txt\" action=\"insert\" />\r\n"
                        "  <link name=\"Notes\" src=\"" +
                        src +
                        "/notes.txt\" action=\"open\" />\r\n"
                        "  <link name=\"Gone\" src=\"" +
                        src +
                        "/gone.txt\" action=\"open\" />\r\n"
                        "  <link name=\"notes.txt\" src=\"" +
                        src +
                        "/notes.txt\" mask=\"*.txt\" action=\"insert\" />\r\n"
                        "</folder>\r\n"
                        "<link name=\"Photo\" src=\"" +
                        src + "/photo.png\" action=\"insert\" />\r\n"));
    QCOMPARE(Options().DefaultCatalog, QStringLiteral("Alpha"));
    QCOMPARE(readAll(m_folder + QStringLiteral("Beta.xml")), QByteArray());
  }

  void openDocumentLinksAndDeletion() {
    MessageRecorder messages;
    std::unique_ptr<TfrmCatalog> w(open());
    QTreeWidget *tree = w->Tree();
    tree->setCurrentItem(findItem(tree, QStringLiteral("Work")));
    QMenu *newMenu = w->findChild<QMenu *>(QStringLiteral("mnuNew"));
    // Emitting aboutToShow fills the New submenu with one actDocumentLink per open document
    // reported by the host. The "&" is doubled in both text and tip.
    Q_EMIT newMenu->aboutToShow();
    QList<QAction *> docs;
    for (QAction *a : w->findChildren<QAction *>(QStringLiteral("actDocumentLink")))
      docs << a;
    QCOMPARE(docs.size(), 1);
    QCOMPARE(docs[0]->text(), QStringLiteral("R&&D.txt"));
    QCOMPARE(docs[0]->statusTip(), QStringLiteral("Create a new link to /tmp/R&&D.txt"));
    // The new link goes into the current folder Work and keeps the document's name with a single
    // "&".
    docs[0]->trigger();
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("R&D.txt"));
    QCOMPARE(tree->currentItem()->parent(), findItem(tree, QStringLiteral("Work")));
    // Delete asks first.
    tree->setCurrentItem(findItem(tree, QStringLiteral("Work")));
    // The first Delete is answered No, so Work stays. The second is answered Yes, and Work with
    // its links is removed.
    messages.answerNext(MsgResult::No);
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Delete);
    QCOMPARE(
        messages.texts().last(),
        QStringLiteral("Are you sure you want to remove the folder \"Work\" and all links in this folder?"));
    QVERIFY(findItem(tree, QStringLiteral("Work")));
    messages.answerNext(MsgResult::Yes);
    QTest::keyClick(tree, Qt::Key_Delete);
    QVERIFY(!findItem(tree, QStringLiteral("Work")));
  }

  void newAndDeleteCatalog() {
    MessageRecorder messages;
    std::unique_ptr<TfrmCatalog> w(open());
    ModalScript script;
    // The dialog is answered with "Beta". Beta.xml already exists, so the new catalog is named
    // "Beta[1]" and both files are kept.
    script.then([](QWidget *d) {
      QCOMPARE(d->windowTitle(), QStringLiteral("New Catalog"));
      auto *edit = d->findChild<QLineEdit *>();
      QTest::keyClicks(edit, QStringLiteral("Beta"));
      QTest::keyClick(edit, Qt::Key_Return);
    });
    w->findChild<QToolButton *>(QStringLiteral("btnNewCatalog"))->click();
    QVERIFY(script.finished());
    // The existing catalog of that name is kept; the new one takes a counter.
    QCOMPARE(w->CatalogList()->currentText(), QStringLiteral("Beta[1]"));
    QVERIFY(QFile::exists(m_folder + QStringLiteral("Beta[1].xml")));
    QCOMPARE(w->Tree()->topLevelItemCount(), 0);
    // Deleting them all leaves only New Catalog.
    for (int i = 0; i < 3; ++i) {
      messages.answerNext(MsgResult::Yes);
      w->findChild<QToolButton *>(QStringLiteral("btnDeleteCatalog"))->click();
    }
    QVERIFY(
        messages.texts().contains(QStringLiteral("Are you sure you want to remove the catalog \"Alpha\"?")));
    QCOMPARE(w->CatalogList()->count(), 0);
    QVERIFY(!w->Tree()->isEnabled());
    QVERIFY(!w->CatalogList()->isEnabled());
    QVERIFY(!w->findChild<QToolButton *>(QStringLiteral("btnDeleteCatalog"))->isEnabled());
    QVERIFY(!w->findChild<QToolButton *>(QStringLiteral("btnNew"))->isEnabled());
    QVERIFY(w->findChild<QToolButton *>(QStringLiteral("btnNewCatalog"))->isEnabled());
    QVERIFY(QDir(m_folder).entryList(QDir::Files).isEmpty());
  }

  void catalogCommandTogglesTheVisiblePage() {
    MessageRecorder messages;
    TShownMainWindow shown; // loads the settings: ours go in afterwards
    Options().Folders.Catalogs = m_folder;
    // The options are set after the main window has loaded its settings, so these values are the
    // ones the Catalog tool window reads.
    Options().Windows.Catalog.DockHost = 1;
    Options().DefaultCatalog = QStringLiteral("Alpha");
    QAction *f4 = shown.form.findChild<QAction *>(QStringLiteral("ToolsCatalogs"));
    f4->trigger();
    auto *w = FindToolWindow(*TDockManager::Instance(), QStringLiteral("Catalog"));
    // The first trigger shows the catalog docked rather than as a separate window. The second
    // removes it, which is polled because the removal need not happen at once. The third shows it
    // again.
    QVERIFY(w && !w->isWindow());
    f4->trigger();
    QTRY_VERIFY(!FindToolWindow(*TDockManager::Instance(), QStringLiteral("Catalog")));
    f4->trigger();
    QVERIFY(FindToolWindow(*TDockManager::Instance(), QStringLiteral("Catalog")));
    // An "open" link opens its file as a document of the program.
    auto *catalog =
        qobject_cast<TfrmCatalog *>(FindToolWindow(*TDockManager::Instance(), QStringLiteral("Catalog")));
    catalog->Tree()->setCurrentItem(findItem(catalog->Tree(), QStringLiteral("Notes")));
    // Activate runs Notes' default action "open" through the main window, so a document for
    // notes.txt appears among the open documents.
    catalog->Activate();
    QTRY_VERIFY(
        std::any_of(shown.form.Documents().Documents().begin(), shown.form.Documents().Documents().end(),
                    [](TDocumentForm *d) { return d->FileName().endsWith(QLatin1String("notes.txt")); }));
  }
};

QTEST_MAIN(TestCatalogWindow)
#include "tst_catalogwindow.moc"
