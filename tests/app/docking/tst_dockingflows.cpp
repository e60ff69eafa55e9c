/*
 * Exercises document docking through a full TMainForm: Window menu tiling, floating by
 * double-click and docking back, closing hosts that hold unsaved documents, activating minimised
 * or hidden pages, and passing the tab position on to tab hosts. Documents are made through the
 * document list. They are arranged either by triggering the real Window menu actions or by calling
 * the dock manager directly. Some steps are settled only at idle time: a host left with one
 * client, or a main strip left with no document. runIdle supplies the waiting event loop those
 * steps need. Each test starts from default options with no settings file.
 */
#include "app/MainForm.h"
#include "app/commands/CommandTable.h"
#include "app/docking/DockHosts.h"
#include "app/docking/DockManager.h"
#include "app/docking/DockingCommands.h"
#include "app/docking/SidePanel.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "tests/support/ModalScript.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {
// A real event loop: only a loop that waits for events becomes idle, and
// hosts left empty close at the next idle moment.
void runIdle(int ms = 60) {
  // A loop that actually waits is needed, because QTest::qWait or processEvents alone may never
  // reach the idle state that closes pending hosts.
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

void type(TDocumentForm *doc, const QString &text) {
  QTextCursor c(doc->Editor()->document());
  // Inserting through the document gives it changes to save, which makes closing it ask the save
  // question.
  c.insertText(text);
}

// The command's item in the real Window menu.
QAction *windowMenuItem(TMainForm &w, const QString &name) {
  // Matches on objectName rather than caption, so names such as TileVertical1 are used. The result
  // is null when no item has that name.
  for (QAction *a : w.Surface().windowMenu->actions())
    if (a->objectName() == name)
      return a;
  return nullptr;
}

QTabWidget *mainStrip(TMainForm &w) { return w.Context().docking->MainStrip(); }

// Two more untitled documents: Document1 … Document3.
void threeDocuments(TMainForm &w) {
  w.Documents().NewUntitled();
  w.Documents().NewUntitled();
}

void undockByDoubleClick(TMainForm &w, QWidget *page) {
  QTabWidget *strip = mainStrip(w);
  // A double-click on the page's tab floats that page. The point is the tab's centre in tab-bar
  // coordinates.
  QTest::mouseDClick(strip->tabBar(), Qt::LeftButton, {},
                     strip->tabBar()->tabRect(strip->indexOf(page)).center());
}
} // namespace

class TestDockingFlows : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void init() {
    // Resetting both the file and the in-memory options keeps tab position and panel widths from
    // leaking between tests.
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
  }

  void tileVerticalShowsOnePageWithTheCaptionsInListOrder() {
    TMainForm w;
    w.show();
    threeDocuments(w);
    QAction *tile = windowMenuItem(w, QStringLiteral("TileVertical1"));
    QVERIFY(tile && tile->isEnabled());
    tile->trigger();
    QTabWidget *strip = mainStrip(w);
    QCOMPARE(strip->count(), 1);
    // The page caption is each client's caption in brackets, each followed by a space, in
    // document-list order.
    QCOMPARE(strip->tabText(0), QStringLiteral("[Document1] [Document2] [Document3] "));
    auto *host = qobject_cast<TConjoinDockHost *>(strip->widget(0));
    QVERIFY(host);
    const auto docs = w.Documents().Documents();
    QVERIFY(docs[0]->mapTo(host, QPoint()).x() < docs[1]->mapTo(host, QPoint()).x());
    QVERIFY(docs[1]->mapTo(host, QPoint()).x() < docs[2]->mapTo(host, QPoint()).x());
    // Idle passes leave it alone: it has three clients.
    QTest::qWait(50);
    QCOMPARE(strip->count(), 1);

    // Tiling again builds a new host (stacked differs from host). runIdle lets the old, emptied
    // host close, so the strip still has one page.
    windowMenuItem(w, QStringLiteral("TileHorizontal1"))->trigger();
    runIdle();
    QCOMPARE(strip->count(), 1);
    auto *stacked = qobject_cast<TConjoinDockHost *>(strip->widget(0));
    QVERIFY(stacked && stacked != host);
    QVERIFY(docs[0]->mapTo(stacked, QPoint()).y() < docs[1]->mapTo(stacked, QPoint()).y());

    // Tabbed breaks the host up so each document is again its own page, in list order.
    windowMenuItem(w, QStringLiteral("Tabbed1"))->trigger();
    runIdle();
    QCOMPARE(strip->count(), 3);
    for (int i = 0; i < 3; ++i)
      QCOMPARE(strip->widget(i), docs[i]);
  }

  void closingAHostAsksEachDocumentAndCancelKeepsTheRest() {
    TMainForm w;
    w.show();
    threeDocuments(w);
    TDockManager *m = w.Context().docking;
    const auto docs = w.Documents().Documents();
    // Only Document2 has changes, so closing the three-document host asks exactly one question.
    type(docs[1], "unsaved");
    windowMenuItem(w, QStringLiteral("TileVertical1"))->trigger();
    auto *host = qobject_cast<TConjoinDockHost *>(mainStrip(w)->widget(0));
    undockByDoubleClick(w, host);
    // The strip is left without a document, which is why Document4 appears at the next idle moment
    // and the count reaches 4.
    QVERIFY(host->isWindow());
    QVERIFY(host->isVisible());
    // The strip has no document left: the next idle moment makes one.
    runIdle();
    QCOMPARE(w.Documents().Count(), 4);

    {
      ModalScript script;
      script.then(PressButton(QMessageBox::Cancel));
      // Closing the host goes through its documents in order. Document1 has no changes and closes
      // silently. Document2 asks, and Cancel makes close() return false. Document2 and Document3
      // stay, and the count drops from 4 to 3.
      QVERIFY(!host->close());
      QVERIFY(script.waitFinished());
      QCOMPARE(script.messages.value(0), QStringLiteral("Save changes to Document2?"));
    }
    runIdle();
    QCOMPARE(w.Documents().Count(), 3);
    QVERIFY(host->isVisible());
    QCOMPARE(host->windowTitle(), QStringLiteral("[Document2] [Document3] "));
    QCOMPARE(host->LiveClients().size(), 2);

    // The QPointer becomes null once the host is deleted after its last documents go.
    QPointer<TConjoinDockHost> guard = host;
    {
      ModalScript script;
      script.then(PressButton(QMessageBox::No));
      // No discards Document2's changes and Document3 closes as well. That leaves only Document4,
      // which becomes active.
      host->close();
      QVERIFY(script.waitFinished());
    }
    runIdle();
    QVERIFY(!guard);
    QCOMPARE(w.Documents().Count(), 1);
    QCOMPARE(w.Documents().Active()->FileName(), QStringLiteral("Document4"));
    Q_UNUSED(m);
  }

  void closingOneOfTwoLeavesTheOtherFloatingWhereTheHostWas() {
    TMainForm w;
    w.show();
    w.Documents().NewUntitled();
    TDockManager *m = w.Context().docking;
    const auto docs = w.Documents().Documents();
    undockByDoubleClick(w, docs[0]);
    QVERIFY(docs[0]->isWindow());
    // A right-zone drop onto a floating document wraps both in a floating conjoin host. Its
    // geometry is saved to check where the survivor lands.
    QVERIFY(m->DropOnto(docs[1], docs[0], TDockZone::Right));
    TConjoinDockHost *host = m->ConjoinHostOf(docs[0]);
    QVERIFY(host && host->isWindow());
    const QRect where = host->geometry();
    // Closing one of two clients hides the host at once. Dissolving it waits for idle, after which
    // docs[0] floats at the host's old geometry and becomes active.
    QVERIFY(w.Documents().CloseDocument(docs[1]));
    QVERIFY(!host->isVisible());
    runIdle();
    QVERIFY(docs[0]->isWindow() && docs[0]->isVisible());
    QCOMPARE(docs[0]->geometry(), where);
    QCOMPARE(w.Documents().Active(), docs[0]);
  }

  void floatingDocumentHasItsToolbarAndTheShortcuts() {
    TMainForm w;
    w.show();
    w.Documents().NewUntitled();
    // Index 1 is the document just made; Document1 is at index 0.
    TDocumentForm *doc = w.Documents().Documents().at(1);
    QVERIFY(!doc->SideBar()->isVisible());
    undockByDoubleClick(w, doc);
    QVERIFY(doc->isWindow());
    QToolBar *bar = doc->SideBar();
    QVERIFY(bar->isVisible());
    QStringList items;
    // Actions with no text are skipped. Ampersands and ellipses are removed so that only the plain
    // captions are compared.
    for (QAction *a : bar->actions())
      if (!a->text().isEmpty())
        items << a->text().remove(QLatin1Char('&')).remove(QStringLiteral("..."));
    QCOMPARE(items, (QStringList{"Open", "Save", "Properties", "Close"}));
    QVERIFY(w.Commands().Command(QStringLiteral("FileProperties"))->isEnabled());
    auto *docking = bar->findChild<QToolButton *>(QStringLiteral("SideDocking"));
    QVERIFY(docking && docking->menu());
    QCOMPARE(docking->menu()->actions().value(0)->text(), QStringLiteral("Dock"));
    QCOMPARE(docking->menu()->actions().value(1)->text(), QStringLiteral("Dockable"));

    // The main window's shortcuts work in the floating window.
    doc->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(doc));
    doc->Editor()->setFocus();
    QCOMPARE(w.Documents().Active(), doc);
    // Ctrl+N in the floating window creates a document, taking the count from 2 to 3.
    QTest::keyClick(doc->Editor(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(w.Documents().Count(), 3);

    // Dock brings it back into the main strip; its toolbar goes.
    docking->menu()->actions().value(0)->trigger();
    QCOMPARE(mainStrip(w)->indexOf(doc) >= 0, true);
    QVERIFY(!doc->SideBar()->isVisible());
  }

  void activatingRevealsMinimisedAndHiddenPages() {
    TMainForm w;
    w.show();
    threeDocuments(w);
    const auto docs = w.Documents().Documents();
    undockByDoubleClick(w, docs[0]);
    docs[0]->showMinimized();
    // QTRY_VERIFY waits because the window system applies the minimised state asynchronously.
    QTRY_VERIFY(docs[0]->isMinimized());
    // Another document is activated first, so the second call really switches back to docs[0] and
    // restores it.
    w.Documents().Activate(docs[1]);
    w.Documents().Activate(docs[0]);
    QVERIFY(!docs[0]->isMinimized());

    // A document inside a host that is a page of the strip: that page comes to the front.
    windowMenuItem(w, QStringLiteral("TileVertical1"))->trigger();
    // The new document becomes the strip's current page, which takes the host page out of front
    // before docs[2] is activated.
    TDocumentForm *extra = w.Documents().NewUntitled();
    QCOMPARE(mainStrip(w)->currentWidget(), extra);
    w.Documents().Activate(docs[2]);
    QCOMPARE(mainStrip(w)->currentWidget(), w.Context().docking->ConjoinHostOf(docs[2]));
  }

  void afterCloseTheNextDocumentComesFromThePlaceOfTheClosedOne() {
    TMainForm w;
    w.show();
    threeDocuments(w);
    TDockManager *m = w.Context().docking;
    const auto docs = w.Documents().Documents();
    // The strip shows Document1, Document3, Document2.
    m->Float(docs[1]);
    // Floating Document2 and docking it again appends it to the strip, giving the order the
    // comment above describes.
    m->DockIntoStrip(docs[1], mainStrip(w));
    w.Documents().Activate(docs[0]);
    // The page that takes Document1's place in the strip, Document3, becomes active rather than
    // Document2, which is next in list order.
    QVERIFY(w.Documents().CloseDocument(docs[0]));
    QCOMPARE(w.Documents().Active(), docs[2]);

    // In a host: the last document the host keeps.
    TDocumentForm *d4 = w.Documents().NewUntitled();
    TDocumentForm *d5 = w.Documents().NewUntitled();
    m->Tile({docs[1], d4, d5}, Qt::Horizontal);
    w.Documents().Activate(docs[1]);
    // After docs[1] goes, the host still holds d4 and d5, and its last client, d5, becomes active.
    QVERIFY(w.Documents().CloseDocument(docs[1]));
    QCOMPARE(w.Documents().Active(), d5);
  }

  void tabHostsFollowTheTabPosition() {
    TMainForm w;
    w.show();
    w.Documents().NewUntitled();
    TDockManager *m = w.Context().docking;
    const auto docs = w.Documents().Documents();
    // True puts the tabs at the bottom (South). ApplySettings passes the value to the main strip,
    // and later to the tab host made in between.
    Options().TabPosition = true;
    w.ApplySettings();
    QCOMPARE(mainStrip(w)->tabPosition(), QTabWidget::South);
    m->Float(docs[0], QRect(100, 100, 300, 200));
    // A centre drop onto the floating docs[0] wraps both documents in a tab host. This empties the
    // main strip.
    QVERIFY(m->DropOnto(docs[1], docs[0], TDockZone::Centre));
    QTabWidget *hostTabs = m->StripOf(docs[0]);
    QVERIFY(m->TabHostOf(hostTabs));
    QCOMPARE(hostTabs->tabPosition(), QTabWidget::South);
    Options().TabPosition = false;
    w.ApplySettings();
    QCOMPARE(hostTabs->tabPosition(), QTabWidget::North);
    // Nothing is left in the main strip: the next idle moment makes a document there.
    runIdle();
    QCOMPARE(w.Documents().Count(), 3);
    QCOMPARE(m->StripOf(w.Documents().Documents().last()), mainStrip(w));
  }

  void newTabDocksIntoTheGivenHost() {
    TMainForm w;
    w.show();
    TDockManager *m = w.Context().docking;
    // Given a strip, NewTab docks the new document there instead of the main strip. It opens the
    // right panel, appends the document to the list and makes it active.
    TDocumentForm *doc = NewTab(w.Context(), QStringLiteral("Named"), m->RightPanel()->Tabs());
    QCOMPARE(m->StripOf(doc), m->RightPanel()->Tabs());
    QVERIFY(m->RightPanel()->IsOpen());
    QCOMPARE(w.Documents().Active(), doc);
    QCOMPARE(w.Documents().Documents().last(), doc);
  }
};

QTEST_MAIN(TestDockingFlows)
#include "tst_dockingflows.moc"
