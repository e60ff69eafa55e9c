// "Find in Open Files" as a user works it: the Edit menu item, the window's
// box, buttons, Settings menu and results list, with searches that meet
// edits, closes and many results while they run.
#include "app/MainForm.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "editor/control/RichEditPro.h"
#include "search/SearchFilesDialog.h"
#include "search/SearchResultsModel.h"
#include "storage/formats/DocumentRecord.h"
#include "tests/support/MenuPath.h"
#include "tests/support/ShownMainWindow.h"
#include "tests/support/UserInput.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

namespace {
struct Window : TShownMainWindow {
  // The body runs before the base is torn down. A Find in Open Files window still open is deleted,
  // then every document is marked unmodified.
  ~Window() {
    if (TfrmSearchFiles *w = TfrmSearchFiles::Current())
      delete w;
    for (TDocumentForm *doc : form.Documents().Documents())
      doc->Editor()->SetModified(false);
  }
  TRichEditPro *editor() { return form.Documents().Active()->Editor(); }
  // Opens the window through the Edit menu as a user would, then polls up to 3000 ms for it to be
  // visible. A failure only warns and may return nullptr.
  TfrmSearchFiles *open() {
    if (!ChooseMenuItem(form.menuBar(), {QStringLiteral("Edit"), QStringLiteral("Find in Files...")}))
      qWarning("Find in Files... is missing or disabled");
    TfrmSearchFiles *w = nullptr;
    if (!QTest::qWaitFor([&] { return (w = TfrmSearchFiles::Current()) && w->isVisible(); }, 3000))
      qWarning("the Find in Open Files window did not open");
    return w;
  }
  // Creates a named document through the document list and fills it with text. Its result rows
  // then carry that name, as manyResultsAllArrive checks for "Second".
  TDocumentForm *add(const QString &name, const QString &text) {
    TDocumentForm *doc = form.Documents().New(name);
    doc->Editor()->SetText(text);
    return doc;
  }
};

// Select all, Delete, then type, so the typed text replaces the box's content. An empty text
// leaves the box empty.
void Retype(QComboBox *box, const QString &text) {
  box->lineEdit()->selectAll();
  QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
  TypeText(box->lineEdit(), text);
}

// Collects the display text of one column for every row, top to bottom. Column 0 holds the name
// and column 1 the one-based position.
QStringList Column(const TfrmSearchFiles *d, int column) {
  QStringList out;
  for (int r = 0; r < d->results->rowCount(); ++r)
    out << d->results->index(r, column).data().toString();
  return out;
}

bool WaitIdle(TfrmSearchFiles *d) {
  // Polls until Searching() turns false, for at most 60 seconds. A false result means the search
  // was still running at the timeout.
  return QTest::qWaitFor([d] { return !d->Searching(); }, 60000);
}

// Replaces the box text, starts the search and waits for it to end, so callers read complete
// results.
void Search(TfrmSearchFiles *d, const QString &text) {
  Retype(d->cmbFind, text);
  QTest::mouseClick(d->btnFindNow, Qt::LeftButton);
  if (!WaitIdle(d))
    qWarning("the search did not end");
}

// Switches an item of the Settings menu the way a user does: the button
// opens the menu below itself, a click chooses the item.
void ChooseSetting(TfrmSearchFiles *d, const QString &caption) {
  QTest::mouseClick(d->btnSettings, Qt::LeftButton);
  QMenu *menu = d->settingsMenu;
  if (!QTest::qWaitForWindowExposed(menu))
    qWarning("the Settings menu did not open");
  // Each action whose text matches exactly is clicked at the centre of its rectangle in the menu.
  // A caption that matches none chooses nothing.
  for (QAction *a : menu->actions())
    if (a->text() == caption)
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
}

void SelectRow(TfrmSearchFiles *d, int row) {
  // Focuses the list, then clicks the centre of the row's first cell, as a user selecting that row
  // does.
  d->lvResults->setFocus();
  QTest::mouseClick(d->lvResults->viewport(), Qt::LeftButton, {},
                    d->lvResults->visualRect(d->results->index(row, 0)).center());
}

// Repeats "a ", so each word adds two characters. The n-th "a", counted from 0, sits at index 2n
// and is listed at position 2n + 1. For 3 words, "a a a " gives 1, 3 and 5.
QString BigText(int words) {
  QString text;
  text.reserve(words * 2);
  for (int i = 0; i < words; ++i)
    text += QStringLiteral("a ");
  return text;
}
} // namespace

class TestSearchInFilesFlows : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void init() {
    // The options live as long as the program; each test starts with both off.
    if (TfrmSearchFiles *w = TfrmSearchFiles::Current())
      delete w;
  }

  void opensWithSelectionAndKeepsItsBoxWhenOpenedAgain() {
    Window w;
    w.editor()->SetText(QStringLiteral("one two three"));
    // Characters 4 to 13 of "one two three" are "two three", which the new window takes into its
    // box.
    w.editor()->SetSelection(4, 13, true);
    TfrmSearchFiles *d = w.open();
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Find in Open Files"));
    QVERIFY(d->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!d->isModal());
    QCOMPARE(d->minimumSize(), QSize(272, 197));
    QCOMPARE(d->cmbFind->currentText(), QStringLiteral("two three"));
    QVERIFY(d->btnFindNow->isEnabled());
    QVERIFY(d->btnFindNow->isDefault());
    QVERIFY(!d->btnStop->isEnabled());
    QCOMPARE(d->lvResults->toolTip(), QStringLiteral("Search results"));
    QCOMPARE(d->btnFindNow->toolTip(), QStringLiteral("Start your search"));
    QCOMPARE(d->btnStop->toolTip(), QStringLiteral("Stop your search"));
    QCOMPARE(d->btnNewSearch->toolTip(), QStringLiteral("Clear the results of your previous search"));
    QCOMPARE(d->btnSettings->toolTip(), QStringLiteral("Settings for your search"));
    QCOMPARE(d->btnClose->toolTip(), QStringLiteral("Close this window"));
    QCOMPARE(d->results->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(d->results->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Position"));

    // An empty box disables Find Now.
    Retype(d->cmbFind, QString());
    QVERIFY(!d->btnFindNow->isEnabled());
    TypeText(d->cmbFind->lineEdit(), QStringLiteral("kept"));
    QVERIFY(d->btnFindNow->isEnabled());
    w.editor()->SetSelection(0, 3, true);
    // Opening again while the window exists returns the same window and ignores the new selection,
    // so the typed text stays in the box.
    QCOMPARE(w.open(), d);
    QCOMPARE(d->cmbFind->currentText(), QStringLiteral("kept"));
  }

  void overlappingOccurrencesAreListedFromOne() {
    Window w;
    w.editor()->SetText(QStringLiteral("aaaa"));
    const QString name = w.form.Documents().Active()->FileName();
    TfrmSearchFiles *d = w.open();
    // Overlapping matches are all listed. "aa" in "aaaa" starts at 0, 1 and 2, shown one-based as
    // 1, 2 and 3.
    Search(d, QStringLiteral("aa"));
    QCOMPARE(Column(d, 1), (QStringList{"1", "2", "3"}));
    QCOMPARE(Column(d, 0), (QStringList{name, name, name}));
    // Once the search ends, the box and Find Now are enabled again and Stop is disabled.
    QVERIFY(d->cmbFind->isEnabled());
    QVERIFY(d->btnFindNow->isEnabled());
    QVERIFY(!d->btnStop->isEnabled());
  }

  void settingsSwitchWholeWordsAndCase() {
    Window w;
    w.editor()->SetText(QStringLiteral("cat concat Cat"));
    TfrmSearchFiles *d = w.open();
    Search(d, QStringLiteral("cat"));
    // Ignoring case, "cat concat Cat" has "cat" at 0, 7 and 11, listed as 1, 8 and 12. Whole words
    // drop the match inside "concat" at 8, and case sensitivity then keeps only "Cat" at 12.
    QCOMPARE(Column(d, 1), (QStringList{"1", "8", "12"}));
    ChooseSetting(d, QStringLiteral("Whole Words Only"));
    Search(d, QStringLiteral("cat"));
    QCOMPARE(Column(d, 1), (QStringList{"1", "12"}));
    ChooseSetting(d, QStringLiteral("Case Sensitive"));
    Search(d, QStringLiteral("Cat"));
    QCOMPARE(Column(d, 1), (QStringList{"12"}));
    // The menu shows both as checked; choosing them again switches them off.
    Q_EMIT d->settingsMenu->aboutToShow();
    for (QAction *a : d->settingsMenu->actions())
      QVERIFY(a->isChecked());
    ChooseSetting(d, QStringLiteral("Whole Words Only"));
    ChooseSetting(d, QStringLiteral("Case Sensitive"));
    // Options outlive the window.
    QTest::mouseClick(d->btnClose, Qt::LeftButton);
    QTRY_VERIFY(!TfrmSearchFiles::Current());
    d = w.open();
    // The history belongs to the window and starts empty, while the switched-off settings carry
    // over, so all three matches of "cat" come back.
    QVERIFY(d->History().isEmpty());
    Search(d, QStringLiteral("cat"));
    QCOMPARE(Column(d, 1), (QStringList{"1", "8", "12"}));
  }

  void historyKeepsTextsNotPartOfAnEntry() {
    Window w;
    w.editor()->SetText(QStringLiteral("abc"));
    TfrmSearchFiles *d = w.open();
    Search(d, QStringLiteral("abc"));
    Search(d, QStringLiteral("b"));
    Search(d, QStringLiteral("xyz"));
    Search(d, QStringLiteral("ab"));
    // Newest first. "b" and "ab" are parts of "abc" and are not added, so only "xyz" and "abc"
    // remain.
    QCOMPARE(d->History(), (QStringList{"xyz", "abc"}));
  }

  void rowsSelectTheirOwnDocumentAndKeepTheFocus() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("one")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("two")));
    const QString a = dir.filePath(QStringLiteral("one/same.txt"));
    const QString b = dir.filePath(QStringLiteral("two/same.txt"));
    // Two files share a name but sit in different folders, so only the row's document, not its
    // name, tells them apart.
    for (const auto &[path, text] :
         {std::pair{a, QByteArray("x needle")}, std::pair{b, QByteArray("needle y")}}) {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(text);
    }
    Window w;
    w.form.Documents().OpenDocument(a, FormatPlainText, false, false);
    w.form.Documents().OpenDocument(b, FormatPlainText, false, false);
    TDocumentForm *first = nullptr;
    TDocumentForm *second = nullptr;
    for (TDocumentForm *doc : w.form.Documents().Documents()) {
      if (doc->FileName() == a)
        first = doc;
      if (doc->FileName() == b)
        second = doc;
    }
    QVERIFY(first && second);
    TfrmSearchFiles *d = w.open();
    Search(d, QStringLiteral("needle"));
    QCOMPARE(Column(d, 0), (QStringList{"same.txt", "same.txt"}));
    // "needle" starts at index 2 in the first file and at 0 in the second, listed as 3 and 1.
    QCOMPARE(Column(d, 1), (QStringList{"3", "1"}));
    // The box changed since: the selection still has the searched text's length.
    Retype(d->cmbFind, QStringLiteral("n"));
    SelectRow(d, 0);
    QCOMPARE(w.form.Documents().Active(), first);
    // The selection covers 2 to 8, the six characters of the searched "needle", even though the
    // box now holds "n".
    QCOMPARE(first->Editor()->GetSelection(), (TCharRange{2, 8}));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d->lvResults));
    // Down moves to the next row, which activates the second document while the focus stays in the
    // list.
    QTest::keyClick(d->lvResults, Qt::Key_Down);
    QCOMPARE(w.form.Documents().Active(), second);
    QCOMPARE(second->Editor()->GetSelection(), (TCharRange{0, 6}));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d->lvResults));

    // A row of a closed document only beeps: nothing else changes.
    w.form.Documents().CloseDocument(first);
    QCOMPARE(w.form.Documents().Active(), second);
    SelectRow(d, 0);
    QCOMPARE(w.form.Documents().Active(), second);
    QCOMPARE(second->Editor()->GetSelection(), (TCharRange{0, 6}));
  }

  void stopKeepsRowsAndNewSearchClears() {
    Window w;
    // Three million matches make the search run long enough to observe its running state.
    w.editor()->SetText(BigText(3000000));
    TfrmSearchFiles *d = w.open();
    Retype(d->cmbFind, QStringLiteral("a"));
    QTest::mouseClick(d->btnFindNow, Qt::LeftButton);
    // Searching() is already true when the click returns. The box and Find Now stay disabled and
    // Stop enabled until the search ends.
    QVERIFY(d->Searching());
    QVERIFY(!d->cmbFind->isEnabled());
    QVERIFY(!d->btnFindNow->isEnabled());
    QVERIFY(d->btnStop->isEnabled());
    QTRY_VERIFY(d->results->rowCount() > 0);
    QTest::mouseClick(d->btnStop, Qt::LeftButton);
    QVERIFY(WaitIdle(d));
    const int kept = d->results->rowCount();
    QVERIFY(kept > 0);
    QVERIFY(kept < 3000000);
    QVERIFY(!d->btnStop->isEnabled());
    QVERIFY(d->btnFindNow->isEnabled());
    // Rows arrive in text order with none skipped, so the last kept row shows 2(kept-1)+1. For
    // example, with 1000 rows kept, row 999 shows 1999.
    QCOMPARE(d->results->index(kept - 1, 1).data().toString(), QString::number(2 * (kept - 1) + 1));

    QTest::mouseClick(d->btnFindNow, Qt::LeftButton);
    QVERIFY(d->Searching());
    // New Search during a running search stops it at once and empties both the list and the box.
    // The empty box then disables Find Now.
    QTest::mouseClick(d->btnNewSearch, Qt::LeftButton);
    QVERIFY(!d->Searching());
    QCOMPARE(d->results->rowCount(), 0);
    QCOMPARE(d->cmbFind->currentText(), QString());
    QVERIFY(!d->btnFindNow->isEnabled());
  }

  void manyResultsAllArrive() {
    Window w;
    w.editor()->SetText(BigText(1000000));
    w.add(QStringLiteral("Second"), BigText(500000));
    TfrmSearchFiles *d = w.open();
    Search(d, QStringLiteral("a"));
    // One million plus half a million words give 1500000 rows. The last is the 500000th "a" of
    // "Second", at index 999998, shown as 999999.
    QCOMPARE(d->results->rowCount(), 1500000);
    QCOMPARE(d->results->index(1499999, 0).data().toString(), QStringLiteral("Second"));
    QCOMPARE(d->results->index(1499999, 1).data().toString(), QStringLiteral("999999"));
  }

  void editsAndClosesDuringTheSearch() {
    Window w;
    TDocumentForm *first = w.form.Documents().Active();
    first->Editor()->SetText(BigText(1500000));
    TDocumentForm *closing = w.add(QStringLiteral("Closing"), BigText(1500000));
    TDocumentForm *last = w.add(QStringLiteral("Last"), QStringLiteral("b a"));
    w.form.Documents().Activate(first);
    TfrmSearchFiles *d = w.open();
    Retype(d->cmbFind, QStringLiteral("a"));
    QTest::mouseClick(d->btnFindNow, Qt::LeftButton);
    QVERIFY(d->Searching());
    // Typing into the document being searched, then closing the next one.
    first->Editor()->setFocus();
    first->Editor()->SetSelection(0, 0, true);
    TypeText(first->Editor(), QStringLiteral("zz"));
    closing->Editor()->SetModified(false);
    w.form.Documents().CloseDocument(closing);
    QVERIFY(WaitIdle(d));
    const QStringList names = Column(d, 0);
    // The search still reaches the third document. "b a" has its "a" at index 2, so the last row
    // shows 3, and that document is still open.
    QVERIFY(names.contains(QStringLiteral("Last")));
    QCOMPARE(d->results->index(d->results->rowCount() - 1, 1).data().toString(), QStringLiteral("3"));
    QVERIFY(last->Editor());
  }

  void closingDuringTheSearchEndsIt() {
    Window w;
    w.editor()->SetText(BigText(3000000));
    TfrmSearchFiles *d = w.open();
    Retype(d->cmbFind, QStringLiteral("a"));
    QTest::mouseClick(d->btnFindNow, Qt::LeftButton);
    QVERIFY(d->Searching());
    // The QPointer turns null when the window object is destroyed. Closing hides the window at
    // once and the deletion follows, hence QTRY_VERIFY.
    QPointer<TfrmSearchFiles> watch = d;
    QTest::mouseClick(d->btnClose, Qt::LeftButton);
    QVERIFY(!d->isVisible());
    QTRY_VERIFY(!watch);
  }

  void resizingGivesNameTheRest() {
    Window w;
    TfrmSearchFiles *d = w.open();
    d->resize(500, 300);
    // The Position column keeps 87 pixels and Name takes the rest of the viewport. For example, a
    // 400-pixel viewport gives Name 313.
    QTRY_COMPARE(d->lvResults->columnWidth(0), d->lvResults->viewport()->width() - 87);
    QCOMPARE(d->lvResults->columnWidth(1), 87);
    d->resize(272, 197);
    // At the minimum size the viewport may be narrower than 87 pixels, so the expected Name width
    // is clamped at 0. The window never goes below its 272-pixel minimum width.
    QTRY_COMPARE(d->lvResults->columnWidth(0), qMax(0, d->lvResults->viewport()->width() - 87));
    QVERIFY(d->width() >= 272);
  }
};

QTEST_MAIN(TestSearchInFilesFlows)
#include "tst_searchinfilesflows.moc"
