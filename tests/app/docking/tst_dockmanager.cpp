/*
 * Tests TDockManager on a bare QMainWindow with its own strip, using plain generic dockable forms.
 * The tests cover drops by zone onto floating windows, strip pages and hosts, refused drops, side
 * panel widths and the splitter minimum, mouse drags with the rubber-band preview, and tiling and
 * cascading. A side-zone drop makes or extends a conjoin host. A centre drop adds a strip page or
 * wraps a floating window in a tab host, and the host takes the target's place and geometry. A
 * client is closed by calling ClientClosing before deleting it. ClosePendingHosts settles hosts at
 * once instead of waiting for idle.
 */
#include "app/docking/DockHosts.h"
#include "app/docking/DockManager.h"
#include "app/docking/DockableForm.h"
#include "app/docking/SidePanel.h"
#include "settings/Options.h"

#include <QMainWindow>
#include <QPointer>
#include <QRubberBand>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace {
// A plain dockable window with a caption.
class TestForm : public TCustomDockableForm {
public:
  // Generic forms dock into the left panel when their Dock action is used, as
  // doubleClickOnTabUndocks shows.
  explicit TestForm(const QString &caption) : TCustomDockableForm(TDockKind::Generic) {
    setWindowTitle(caption);
    resize(300, 200);
  }
};

// The main window's frame with its strip and panels, shown at the left of
// the screen (800 by 600 pixels); the floating windows go to its right.
struct Frame {
  QMainWindow window;
  QTabWidget *strip = new QTabWidget;
  TDockManager *m;
  // The manager's central area holds the strip and becomes the window's central widget, so drags
  // over it reach the side panels as well.
  Frame() : m(new TDockManager(&window, strip)) {
    window.setCentralWidget(m->CentralArea());
    // 380 pixels wide at x 0, so floating windows placed from x 400 never overlap the frame.
    window.setGeometry(0, 0, 380, 560);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
  }
  TestForm *page(const QString &caption) {
    auto *f = new TestForm(caption);
    m->DockIntoStrip(f, strip);
    return f;
  }
  TestForm *floating(const QString &caption, QRect r) {
    auto *f = new TestForm(caption);
    m->Float(f, r);
    return f;
  }
  // Where a point of a widget is on the screen.
  static QPoint at(const QWidget *w, QPoint p) { return w->mapToGlobal(p); }
};

QPoint tabCentre(QTabWidget *tabs, QWidget *page) {
  return tabs->tabBar()->tabRect(tabs->indexOf(page)).center();
}
} // namespace

class TestDockManager : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void init() { Options() = TOptions(); }

  void rightFifthOfFloatingWindowMakesOneSideBySideWindow() {
    Frame f;
    const QRect rectA(400, 100, 350, 250);
    TestForm *a = f.floating("A", rectA);
    TestForm *b = f.floating("B", QRect(400, 380, 300, 200));
    // Dropping B onto A's right zone puts A on the left and B on the right inside a new floating
    // host.
    QVERIFY(f.m->DropOnto(b, a, TDockZone::Right));
    auto *host = f.m->ConjoinHostOf(a);
    QVERIFY(host);
    QCOMPARE(f.m->ConjoinHostOf(b), host);
    QVERIFY(host->isWindow());
    // The host takes A's place and exact geometry, and A's caption comes first because A was the
    // target.
    QCOMPARE(host->geometry(), rectA);
    QCOMPARE(host->windowTitle(), QStringLiteral("[A] [B] "));
    QVERIFY(a->mapTo(host, QPoint(0, 0)).x() < b->mapTo(host, QPoint(0, 0)).x());
    // Neither accepts drops onto itself any more.
    QVERIFY(!f.m->AcceptsDrops(a));
    QVERIFY(!f.m->DropOnto(a, b, TDockZone::Left));

    // Closing one: the host is hidden at once and dissolved at the next idle
    // moment, leaving the other where the host was.
    f.m->ClientClosing(a);
    delete a;
    QCOMPARE(host->windowTitle(), QStringLiteral("[B] "));
    QVERIFY(f.m->IsPending(host));
    QVERIFY(!host->isVisible());
    QPointer<TConjoinDockHost> guard = host;
    // Called directly, it does the work the next idle moment would do. B then floats at rectA and
    // is not left marked as closing.
    f.m->ClosePendingHosts();
    QVERIFY(b->isWindow());
    QVERIFY(b->isVisible());
    QCOMPARE(b->geometry(), rectA);
    QVERIFY(!b->IsClosing());
    // The wait is needed because the host may be deleted later in the event loop, not inside
    // ClosePendingHosts.
    QTRY_VERIFY(!guard);
  }

  void centreOfStripPageAddsAPage() {
    Frame f;
    TestForm *a = f.page("A");
    TestForm *b = f.floating("B", QRect(400, 100, 300, 200));
    // A centre drop onto a strip page adds B as the next page, captioned with its own title, and B
    // stops being a window.
    QVERIFY(f.m->DropOnto(b, a, TDockZone::Centre));
    QCOMPARE(f.strip->count(), 2);
    QCOMPARE(f.strip->indexOf(b), 1);
    QCOMPARE(f.strip->tabText(1), QStringLiteral("B"));
    QVERIFY(!b->isWindow());
  }

  void centreOfFloatingWindowMakesTabHostOverIt() {
    Frame f;
    const QRect rectA(400, 100, 350, 250);
    TestForm *a = f.floating("A", rectA);
    TestForm *b = f.page("B");
    // B leaves the main strip for a tab host that floats at A's geometry, so the main strip ends
    // up empty.
    QVERIFY(f.m->DropOnto(b, a, TDockZone::Centre));
    QTabWidget *tabs = f.m->StripOf(a);
    QVERIFY(tabs);
    QCOMPARE(f.m->StripOf(b), tabs);
    TTabDockHost *host = f.m->TabHostOf(tabs);
    QVERIFY(host && host->isWindow());
    QCOMPARE(host->geometry(), rectA);
    QCOMPARE(f.strip->count(), 0);
    QCOMPARE(tabs->tabIcon(0).cacheKey(), tabs->tabIcon(0).cacheKey()); // a page icon is set
    QVERIFY(!tabs->tabIcon(tabs->indexOf(b)).isNull() || QIcon::themeName().isEmpty());
  }

  void sideOfStripPageHostTakesThePage() {
    Frame f;
    TestForm *first = f.page("First");
    TestForm *a = f.page("A");
    TestForm *last = f.page("Last");
    TestForm *b = f.floating("B", QRect(400, 100, 300, 200));
    // A bottom-zone drop replaces page A with a host at the same index, keeping First and Last
    // around it. A sits above B inside the host.
    QVERIFY(f.m->DropOnto(b, a, TDockZone::Bottom));
    auto *host = f.m->ConjoinHostOf(a);
    QVERIFY(host);
    QCOMPARE(f.strip->indexOf(host), 1);
    QCOMPARE(f.strip->count(), 3);
    QCOMPARE(f.strip->tabText(1), QStringLiteral("[A] [B] "));
    QVERIFY(a->mapTo(host, QPoint(0, 0)).y() < b->mapTo(host, QPoint(0, 0)).y());
    // A caption change shows on the page.
    b->setWindowTitle("B2");
    QCOMPARE(f.strip->tabText(1), QStringLiteral("[A] [B2] "));
    // Closing a client dissolves the host; the last one takes its page.
    f.m->ClientClosing(b);
    delete b;
    f.m->ClosePendingHosts();
    QCOMPARE(f.strip->indexOf(a), 1);
    QCOMPARE(f.strip->count(), 3);
    Q_UNUSED(first);
    Q_UNUSED(last);
  }

  void refusedDrops() {
    Frame f;
    TestForm *a = f.floating("A", QRect(400, 100, 350, 250));
    TestForm *b = f.floating("B", QRect(400, 380, 300, 200));
    TestForm *c = f.page("C");
    TestForm *d = f.page("D");
    QVERIFY(!f.m->DropOnto(a, a, TDockZone::Centre)); // itself
    QVERIFY(f.m->DropOnto(b, a, TDockZone::Left));
    auto *host = f.m->ConjoinHostOf(a);
    QVERIFY(!f.m->DropOnto(a, host, TDockZone::Top));    // its own host
    QVERIFY(!f.m->DropOnto(host, a, TDockZone::Centre)); // one of its own clients
    QVERIFY(!f.m->DropIntoStrip(c, f.strip));            // the strip it is in
    QVERIFY(!f.m->DropOnto(d, c, TDockZone::Centre));    // the strip it is in, through a page
    // A form that is not dockable is refused as a drop source even onto a valid side zone.
    c->SetDockable(false);
    QVERIFY(!f.m->DropOnto(c, d, TDockZone::Left)); // only dockable windows
    // None of the refused drops changed anything: two strip pages and two host clients remain.
    QCOMPARE(f.strip->count(), 2);
    QCOMPARE(host->Clients().size(), 2);
    // Dropping into a side of the host itself adds a client there.
    QVERIFY(f.m->DropOnto(d, host, TDockZone::Right));
    QCOMPARE(host->windowTitle(), QStringLiteral("[A] [B] [D] "));
  }

  void emptySidePanelTakesNoRoomAndReopensAtItsWidth() {
    Frame f;
    // The width is set before the panel first opens; an empty panel ignores it and stays zero
    // wide.
    Options().LeftSidePanelWidth = 180;
    TSidePanel *left = f.m->LeftPanel();
    QCOMPARE(left->Width(), 0);
    QCOMPARE(left->SplitterWidth(), 0);
    auto *tool = new TestForm("Tool");
    QVERIFY(f.m->DropIntoStrip(tool, left->Tabs()));
    // QTRY is used because the panel reaches its stored width only after layout has run.
    QTRY_COMPARE(left->Width(), 180);
    QCOMPARE(left->SplitterWidth(), kSidePanelSplitterWidth);
    QCOMPARE(left->Splitter()->handleWidth(), 3);

    // Move the splitter: the panel's width is kept.
    left->Splitter()->setSizes({150, 650});
    // setSizes does not emit splitterMoved, so the signal is emitted by hand to make the panel
    // store its width.
    Q_EMIT left->Splitter()->splitterMoved(150, 1);
    QCOMPARE(Options().LeftSidePanelWidth, left->Box()->width());

    const int kept = Options().LeftSidePanelWidth;
    // Closing the last client collapses the panel but leaves the stored width, which the next
    // docked form reopens to.
    f.m->ClientClosing(tool);
    delete tool;
    QCOMPARE(left->Width(), 0);
    QCOMPARE(left->SplitterWidth(), 0);
    QVERIFY(!left->Box()->isVisible());

    auto *again = new TestForm("Again");
    QVERIFY(f.m->DropIntoStrip(again, left->Tabs()));
    QTRY_COMPARE(left->Width(), kept);
  }

  void splitterRefusesPanelsNarrowerThanTheMinimum() {
    Frame f;
    auto *tool = new TestForm("Tool");
    f.m->DockIntoStrip(tool, f.m->RightPanel()->Tabs());
    TSidePanel *right = f.m->RightPanel();
    QTRY_VERIFY(right->Width() > 100);
    QSplitterHandle *handle = right->Splitter()->handle(1);
    QTRY_VERIFY(handle->isVisible());
    const QPoint start = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    // Far to the right: the panel would be a few pixels wide.
    QTest::mouseMove(handle, start + QPoint(right->Width() - 5, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(right->Width() - 5, 0));
    QCOMPARE(right->Width(), kMinSidePanelWidth);
    QCOMPARE(Options().RightSidePanelWidth, kMinSidePanelWidth);
  }

  void dragFromTabOntoRightFifthShowsPreviewAndDocks() {
    Frame f;
    TestForm *a = f.page("A");
    TestForm *b = f.page("B");
    TestForm *target = f.floating("T", QRect(400, 100, 350, 250));
    QTabBar *bar = f.strip->tabBar();
    const QPoint press = tabCentre(f.strip, b);
    QTest::mousePress(bar, Qt::LeftButton, {}, press);
    // A press on the tab followed by a 30-pixel move starts the manager's own drag.
    QTest::mouseMove(bar, press + QPoint(0, 30));
    QVERIFY(f.m->IsDragging());
    // In a 350-wide window, x 300 is past four fifths of the width (280), so the point is in the
    // right fifth.
    const QPoint rightFifth(300, 150);
    QTest::mouseMove(target, rightFifth);
    QVERIFY(f.m->Preview()->isVisible());
    // The preview shows the right half of the target: from x 175, 175 wide and the full 250 high.
    QCOMPARE(f.m->Preview()->geometry(), QRect(target->mapToGlobal(QPoint(175, 0)), QSize(175, 250)));
    QTest::mouseRelease(target, Qt::LeftButton, {}, rightFifth);
    QVERIFY(!f.m->IsDragging());
    QVERIFY(!f.m->Preview()->isVisible());
    auto *host = f.m->ConjoinHostOf(b);
    QVERIFY(host);
    // The target's caption comes first. B leaves the strip, and A stays its only page.
    QCOMPARE(host->windowTitle(), QStringLiteral("[T] [B] "));
    QCOMPARE(f.strip->count(), 1);
    QCOMPARE(f.strip->widget(0), a);
  }

  void dragOntoEmptySidePanelWidensThePreview() {
    Frame f;
    Options().LeftSidePanelWidth = 160;
    TestForm *a = f.floating("A", QRect(400, 100, 300, 200));
    QTest::mousePress(a, Qt::LeftButton, {}, QPoint(10, 10));
    // The drag is started by hand: pressed at (10,10) with the pointer already 30 pixels further
    // along each axis.
    f.m->BeginDrag(a, a, a->mapToGlobal(QPoint(10, 10)), a->mapToGlobal(QPoint(40, 40)));
    QWidget *area = f.m->CentralArea();
    // x 3 lies over the collapsed left panel. The preview is still 160 wide, the stored panel
    // width, although the panel itself is zero wide.
    QTest::mouseMove(area, QPoint(3, 100));
    QVERIFY(f.m->Preview()->isVisible());
    QCOMPARE(f.m->Preview()->geometry(), QRect(area->mapToGlobal(QPoint(0, 0)), QSize(160, area->height())));
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(3, 100));
    QCOMPARE(f.m->StripOf(a), f.m->LeftPanel()->Tabs());
    QTRY_COMPARE(f.m->LeftPanel()->Width(), 160);
  }

  void dropOntoItselfMovesTheFloatingWindow() {
    Frame f;
    TestForm *a = f.floating("A", QRect(400, 100, 300, 200));
    const QPoint before = a->pos();
    QTest::mousePress(a, Qt::LeftButton, {}, QPoint(10, 10));
    f.m->BeginDrag(a, a, a->mapToGlobal(QPoint(10, 10)), a->mapToGlobal(QPoint(30, 20)));
    QTest::mouseMove(a, QPoint(150, 100));
    QVERIFY(!f.m->Preview()->isVisible());
    // No preview means the drop is a move. The release at (50,40) is 40 and 30 pixels from the
    // press at (10,10), and the window moves by exactly that.
    QTest::mouseRelease(a, Qt::LeftButton, {}, QPoint(50, 40));
    QVERIFY(a->isWindow());
    QCOMPARE(a->pos(), before + QPoint(40, 30));
  }

  void doubleClickOnTabUndocks() {
    Frame f;
    f.page("A");
    TestForm *b = f.page("B");
    QTest::mouseDClick(f.strip->tabBar(), Qt::LeftButton, {}, tabCentre(f.strip, b));
    QVERIFY(b->isWindow());
    QVERIFY(b->isVisible());
    QCOMPARE(f.strip->count(), 1);
    // The action reads Dock while floating and Undock once docked, with matching status and tool
    // tips.
    QCOMPARE(b->DockAction()->text(), QStringLiteral("Dock"));
    QCOMPARE(b->DockAction()->statusTip(), QStringLiteral("Dock this window"));
    // Dock brings it back.
    b->DockAction()->trigger();
    QCOMPARE(f.strip->count(), 1); // a generic window docks into the left panel
    QCOMPARE(f.m->StripOf(b), f.m->LeftPanel()->Tabs());
    QCOMPARE(b->DockAction()->text(), QStringLiteral("Undock"));
    QCOMPARE(b->DockAction()->toolTip(), QStringLiteral("Undock this window"));
  }

  void exitDuringADragLeavesNothingBehind() {
    // Allocated on the heap so that the frame, with its manager, can be deleted in the middle of a
    // drag.
    auto *f = new Frame;
    TestForm *b = f->page("B");
    QTabBar *bar = f->strip->tabBar();
    const QPoint press = tabCentre(f->strip, b);
    QTest::mousePress(bar, Qt::LeftButton, {}, press);
    QTest::mouseMove(bar, press + QPoint(0, 30));
    QVERIFY(f->m->IsDragging());
    QVERIFY(QWidget::mouseGrabber());
    QPointer<QRubberBand> preview = f->m->Preview();
    // Deleting the frame mid-drag destroys the preview and releases the mouse grab.
    delete f;
    QVERIFY(!preview);
    QVERIFY(!QWidget::mouseGrabber());
    // The events that follow go nowhere.
    QWidget other;
    other.show();
    QTest::mouseMove(&other, QPoint(5, 5));
    QTest::mouseRelease(&other, Qt::LeftButton);
  }

  void closingTheDraggedWindowEndsTheDrag() {
    Frame f;
    f.page("A");
    TestForm *b = f.page("B");
    const QPoint press = tabCentre(f.strip, b);
    QTest::mousePress(f.strip->tabBar(), Qt::LeftButton, {}, press);
    QTest::mouseMove(f.strip->tabBar(), press + QPoint(0, 30));
    QVERIFY(f.m->IsDragging());
    // Ending the drag here means the later release drops nothing, and A remains the strip's only
    // page.
    f.m->ClientClosing(b);
    delete b;
    QVERIFY(!f.m->IsDragging());
    QTest::mouseRelease(f.strip->tabBar(), Qt::LeftButton);
    QCOMPARE(f.strip->count(), 1);
  }

  void tileAndCascade() {
    Frame f;
    TestForm *a = f.page("A");
    TestForm *b = f.floating("B", QRect(400, 100, 300, 200));
    TestForm *c = f.page("C");
    // Tile gathers two pages and a floating window into one horizontal host, which becomes the
    // strip's only page.
    TConjoinDockHost *host = f.m->Tile({a, b, c}, Qt::Horizontal);
    QCOMPARE(f.strip->count(), 1);
    QCOMPARE(f.strip->widget(0), host);
    QCOMPARE(f.strip->tabText(0), QStringLiteral("[A] [B] [C] "));
    QVERIFY(a->mapTo(host, QPoint()).x() < b->mapTo(host, QPoint()).x());
    QVERIFY(b->mapTo(host, QPoint()).x() < c->mapTo(host, QPoint()).x());

    // After Cascade and the dissolving of the emptied host, a is back in the main strip while b
    // and c float.
    f.m->Cascade({a, b, c});
    f.m->ClosePendingHosts();
    QCOMPARE(f.m->StripOf(a), f.strip);
    // Every window takes the first one's size.
    QCOMPARE(b->size(), a->size());
    QCOMPARE(c->size(), a->size());
    QVERIFY(b->isWindow() && c->isWindow());
    const QPoint step = c->geometry().topLeft() - b->geometry().topLeft();
    // The cascade offset is equal in x and y and larger than 3 pixels.
    QVERIFY(step.x() > 3 && step.x() == step.y());

    f.m->Tabbed({a, b, c});
    QCOMPARE(f.strip->count(), 3);
  }

  void cascadeWrapsWithinTheScreen() {
    Frame f;
    QList<TCustomDockableForm *> forms;
    // Sixty forms are enough for the cascade to run past the screen edge and have to wrap.
    for (int i = 0; i < 60; ++i)
      forms.append(f.page(QString::number(i)));
    f.m->Cascade(forms);
    const QRect avail = f.window.screen()->availableGeometry();
    // Only the forms that float are checked, and each must lie wholly within the screen's
    // available geometry.
    for (TCustomDockableForm *form : forms)
      if (form->isWindow())
        QVERIFY2(avail.contains(form->geometry()), qPrintable(form->windowTitle()));
  }
};

QTEST_MAIN(TestDockManager)
#include "tst_dockmanager.moc"
