/*
 * Tests the background page counter. PageAtPosition is checked on its own first. Then, in a shown
 * main window, a document flagged as needing a count is counted during idle passes; the page
 * positions are stored on the form and the editor, and the status bar shows "Page N of M".
 * fillPages builds pages with page breaks and sets the flag, while signal spies on Started and
 * Counted, plus waitUntil for idle-driven changes, time the checks. The cases cover typing during
 * a run, closing a document mid-run, and counting switched off.
 */
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "app/printing/PageCounter.h"
#include "app/window/StatusPanels.h"
#include "editor/PageLayout.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "tests/support/ShownMainWindow.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTimer>

namespace {
// n pages, each after a page break, in the document's editor.
void fillPages(TDocumentForm *doc, int n, int linesPerPage = 1) {
  // With n = 3 and one line per page this gives blocks "Page 1", "Page 2" and "Page 3", the last
  // two each starting a new page. Extra lines make the pages long and the count slow.
  QTextCursor c(doc->Editor()->document());
  for (int k = 1; k <= n; ++k) {
    if (k > 1) {
      QTextBlockFormat f;
      f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
      c.insertBlock(f);
    }
    c.insertText(QStringLiteral("Page %1").arg(k));
    for (int i = 1; i < linesPerPage; ++i)
      c.insertText(QStringLiteral("\nline %1").arg(i));
  }
  // Setting the flag is what queues the document for counting.
  doc->SetNeedsPageCount(true);
}

// Runs a blocking event loop until cond holds: the window's idle passes run
// only when the loop waits for events, which QTest::qWait never does.
template <typename Cond> bool waitUntil(Cond cond, int ms = 20000) {
  QElapsedTimer timer;
  timer.start();
  // Each pass spins a fresh event loop for 20 ms. The final cond() is returned, so a condition
  // reached right at the timeout still counts.
  while (!cond() && timer.elapsed() < ms) {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return cond();
}

QString pagesPanel(TShownMainWindow &w) {
  return w.form.Surface().statusPanels->PanelText(TStatusPanels::Pages);
}
} // namespace

class TestPageCounting : public QObject {
  Q_OBJECT
private slots:
  void init();
  void pageAt_data();
  void pageAt();
  void countsAndShows();
  void caretAtPageStart();
  void typingCancels();
  void closingMidCount();
  void countingOff();
};

// Page count on and page borders off for each test's window.
void TestPageCounting::init() {
  Options().ShowPageCount = true;
  Options().ShowPageBorders = false;
}

void TestPageCounting::pageAt_data() {
  QTest::addColumn<int>("position");
  QTest::addColumn<int>("page");
  // Pages start at 0, 10 and 20; the text ends at 30.
  QTest::newRow("start") << 0 << 1;
  QTest::newRow("inside 1") << 9 << 1;
  QTest::newRow("first of 2") << 10 << 2;
  QTest::newRow("first of 3") << 20 << 3;
  QTest::newRow("end of text") << 30 << 3;
}

void TestPageCounting::pageAt() {
  QFETCH(int, position);
  QFETCH(int, page);
  QCOMPARE(PageAtPosition({10, 20, 30}, position), page);
}

void TestPageCounting::countsAndShows() {
  TShownMainWindow w;
  auto *counter = w.form.findChild<TPageCounter *>();
  QVERIFY(counter);
  TDocumentForm *doc = w.form.Documents().Active();
  QSignalSpy counted(counter, &TPageCounter::Counted);
  fillPages(doc, 4);
  QVERIFY(counted.wait(20000));
  // One entry per page, copied to the editor as well. The last entry is characterCount() - 1, the
  // text's end without the final paragraph separator.
  QCOMPARE(doc->PageStarts.size(), 4);
  QCOMPARE(doc->Editor()->PageStarts, doc->PageStarts);
  QCOMPARE(doc->PageStarts.last(), doc->Editor()->document()->characterCount() - 1);
  QCOMPARE(w.form.Surface().statusPanels->PanelText(TStatusPanels::Pages), QStringLiteral("Page 4 of 4"));
  QVERIFY(w.form.Surface().statusPanels->PanelWidget(TStatusPanels::Pages)->isVisible());
  // An empty document is one page.
  doc->Editor()->document()->clear();
  doc->SetNeedsPageCount(true);
  QVERIFY(counted.wait(20000));
  QCOMPARE(doc->PageStarts.size(), 1);
  QCOMPARE(w.form.Surface().statusPanels->PanelText(TStatusPanels::Pages), QStringLiteral("Page 1 of 1"));
}

void TestPageCounting::caretAtPageStart() {
  TShownMainWindow w;
  auto *counter = w.form.findChild<TPageCounter *>();
  TDocumentForm *doc = w.form.Documents().Active();
  QSignalSpy counted(counter, &TPageCounter::Counted);
  fillPages(doc, 3);
  QVERIFY(counted.wait(20000));
  QTextCursor c = doc->Editor()->textCursor();
  // The first entry is where page 1 ends, so the caret there reads as page 2. The panel updates in
  // idle passes, hence waitUntil.
  c.setPosition(doc->PageStarts.at(0));
  doc->Editor()->setTextCursor(c);
  QVERIFY2(waitUntil([&] { return pagesPanel(w) == QStringLiteral("Page 2 of 3"); }),
           qPrintable(pagesPanel(w)));
  c.setPosition(0);
  doc->Editor()->setTextCursor(c);
  QVERIFY2(waitUntil([&] { return pagesPanel(w) == QStringLiteral("Page 1 of 3"); }),
           qPrintable(pagesPanel(w)));
}

void TestPageCounting::typingCancels() {
  TShownMainWindow w;
  auto *counter = w.form.findChild<TPageCounter *>();
  TDocumentForm *doc = w.form.Documents().Active();
  QSignalSpy counted(counter, &TPageCounter::Counted);
  QSignalSpy started(counter, &TPageCounter::Started);
  // 200 pages of 60 lines keep the counter running long enough to type during the run.
  fillPages(doc, 200, 60);
  QVERIFY(started.wait(20000));
  QVERIFY(counter->Running());
  doc->Editor()->setFocus();
  QTest::keyClick(doc->Editor(), Qt::Key_Return);
  QTest::keyClick(doc->Editor(), Qt::Key_X);
  // The run under way is dropped; the list that arrives is the new text's.
  QVERIFY(counted.wait(60000));
  // The revision is taken once the new count lands and compared after the counter stops, which
  // shows no edit came in between. A single Counted overall means the dropped run never signalled.
  const int revision = doc->Editor()->document()->revision();
  QVERIFY(waitUntil([&] { return !counter->Running(); }));
  QCOMPARE(doc->Editor()->document()->revision(), revision);
  QVERIFY(!doc->NeedsPageCount());
  QCOMPARE(doc->PageStarts.last(), doc->Editor()->document()->characterCount() - 1);
  QCOMPARE(counted.size(), 1);
}

void TestPageCounting::closingMidCount() {
  TShownMainWindow w;
  auto *counter = w.form.findChild<TPageCounter *>();
  TDocumentForm *doc = w.form.Documents().NewUntitled();
  QSignalSpy counted(counter, &TPageCounter::Counted);
  QSignalSpy started(counter, &TPageCounter::Started);
  fillPages(doc, 200, 60);
  QVERIFY(started.wait(20000));
  QVERIFY(counter->Running());
  // Both modified flags are cleared so that closing does not ask to save.
  doc->Editor()->document()->setModified(false);
  doc->Editor()->SetModified(false);
  // Kept only for pointer comparison, since the form may be gone after closing.
  const TDocumentForm *closed = doc;
  QVERIFY(w.form.Documents().CloseDocument(doc));
  QVERIFY(waitUntil([&] { return !counter->Running(); }));
  // Other documents may be counted now; the closed one never is.
  for (const QList<QVariant> &args : counted)
    QVERIFY(args.at(0).value<TDocumentForm *>() != closed);
}

void TestPageCounting::countingOff() {
  TShownMainWindow w;
  // After the window has read the settings.
  Options().ShowPageCount = false;
  Options().ShowPageBorders = false;
  auto *counter = w.form.findChild<TPageCounter *>();
  TDocumentForm *doc = w.form.Documents().Active();
  fillPages(doc, 3);
  // The condition is always false, so this only runs idle passes for 300 ms, giving the counter a
  // chance to start.
  waitUntil([] { return false; }, 300);
  QVERIFY(!counter->Running());
  QVERIFY(doc->NeedsPageCount());
  QVERIFY(doc->PageStarts.isEmpty());
}

QTEST_MAIN(TestPageCounting)
#include "tst_pagecounting.moc"
