// Library and catalog timings: element_tree_bench LIBRARY.xml [SNIPPET_FOLDER] -platform offscreen
// prints "read S", "write S" (best of five, seconds), then with a folder of
// libraries "window S" (the Snippets window built and shown), "popup S" (the
// popup at the caret of a document, through Ctrl+Space in the main window)
// and "expand S" (a linked folder of 10,000 files expanded in the Catalog).
#include "app/MainForm.h"
#include "app/catalogs/CatalogWindow.h"
#include "app/docking/DockManager.h"
#include "app/docking/ToolRegistry.h"
#include "app/documents/DocumentForm.h"
#include "app/snippets/SnippetsWindow.h"
#include "editor/control/RichEditPro.h"
#include "organizers/elementtree/ElementTree.h"
#include "settings/Options.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>

namespace {
// Returns the shortest of the runs timings of f, in seconds. The start value of 1e9 makes the
// first run always win, and with runs at zero the 1e9 itself comes back.
template <class F> double best(int runs, F &&f) {
  double b = 1e9;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    t.start();
    f();
    b = std::min(b, t.nsecsElapsed() / 1e9);
  }
  return b;
}
} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  if (argc < 2)
    return 2;
  QFile f(QString::fromLocal8Bit(argv[1]));
  if (!f.open(QIODevice::ReadOnly))
    return 1;
  const QByteArray bytes = f.readAll();
  const QString cp = QStringLiteral("windows-1252");
  std::unique_ptr<TElementNode> root;
  // Each run replaces root, which frees the tree from the run before, so the tree kept for writing
  // is the one from the fifth read.
  printf("read %.4f\n", best(5, [&] { root = ReadElementTree(bytes, cp).root; }));
  QByteArray out;
  // Writes the last tree back with the same code page. The comparison below only prints a note
  // when the round trip changes the bytes; it does not change the exit code.
  printf("write %.4f\n", best(5, [&] { out = WriteElementTree(*root, cp); }));
  if (out != bytes)
    printf("note: written bytes differ from the file\n");
  if (argc < 3)
    return 0;

  // The trailing slash is appended because the folder string is used as a prefix. It is set before
  // the window is built, which is given the same string.
  Options().Folders.Snippets = QString::fromLocal8Bit(argv[2]) + u'/';
  printf("window %.4f\n", best(3, [&] {
           // The window is built, shown and destroyed in each of the three runs, so every timing
           // includes construction plus one pass of pending events.
           TfrmSnippets w(Options().Folders.Snippets, [] { return nullptr; });
           w.show();
           QCoreApplication::processEvents();
         }));

  TMainForm form;
  form.resize(900, 600);
  form.show();
  (void)QTest::qWaitForWindowActive(&form);
  // Waits at most 200 × 50 ms, ten seconds, for FirstShow to clear, so start-up work does not fall
  // into the popup timings.
  for (int i = 0; i < 200 && form.FirstShow; ++i)
    QTest::qWait(50);
  TRichEditPro *editor = form.ActiveDocument()->Editor();
  double popup = 1e9;
  // A run counts only when the Snippets tool window is visible right after the key click; if it
  // never is, popup stays at 1e9 and is printed so. Closing it between runs makes each Ctrl+Space
  // open it again.
  for (int i = 0; i < 3; ++i) {
    editor->setFocus();
    QElapsedTimer t;
    t.start();
    QTest::keyClick(editor, Qt::Key_Space, Qt::ControlModifier);
    TToolForm *w = FindToolWindow(*TDockManager::Instance(), QStringLiteral("Snippets"));
    if (w && w->isVisible())
      popup = std::min(popup, t.nsecsElapsed() / 1e9);
    if (w)
      w->close();
    QCoreApplication::processEvents();
  }
  printf("popup %.4f\n", popup);

  QTemporaryDir dir;
  const QString files = dir.filePath(QStringLiteral("files"));
  QDir().mkpath(files);
  // Creates 10,000 empty files, file0.txt to file9999.txt; each temporary QFile closes as it is
  // destroyed.
  for (int i = 0; i < 10000; ++i)
    QFile(files + QStringLiteral("/file%1.txt").arg(i)).open(QIODevice::WriteOnly);
  const QString catalogs = dir.filePath(QStringLiteral("catalogs")) + u'/';
  QDir().mkpath(catalogs);
  QFile c(catalogs + QStringLiteral("Bench.xml"));
  c.open(QIODevice::WriteOnly);
  // The catalog holds a single link element whose src is that folder; DefaultCatalog names it as
  // the file name without .xml.
  c.write("<link name=\"Files\" src=\"" + files.toUtf8() + "\" />\r\n");
  c.close();
  Options().DefaultCatalog = QStringLiteral("Bench");
  TfrmCatalog cat(catalogs, TCatalogHost{});
  cat.show();
  // The link is the first top-level item; collapsing it before each expansion makes every one of
  // the three runs time a fresh expansion.
  QTreeWidgetItem *link = cat.Tree()->topLevelItem(0);
  printf("expand %.4f\n", best(3, [&] {
           link->setExpanded(false);
           link->setExpanded(true);
         }));
  // The child count shows whether the expansion listed the folder's files.
  printf("expanded %d\n", link->childCount());
  return 0;
}
