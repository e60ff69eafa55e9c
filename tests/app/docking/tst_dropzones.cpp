/*
 * Table-driven checks of pure geometry helpers. DropZoneAt maps a point in an area to a dock zone
 * using fifths of the width and height, DropZonePreview turns a zone into the rectangle to
 * highlight, and ClampSidePanelWidth bounds a stored side-panel width. Each data function lists
 * rows of inputs and expected results, and the matching test fetches them. The zone test compares
 * both helpers on every row, so the preview a row lists belongs to the zone it expects. No window
 * is shown, hence the GUI-less main.
 */
#include "app/docking/DropZones.h"
#include "app/docking/SidePanel.h"

#include <QtTest>

// Registering TDockZone as a metatype lets it serve as a QTest column type and be read back with
// QFETCH.
Q_DECLARE_METATYPE(TDockZone)

class TestDropZones : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void zones_data() {
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<TDockZone>("zone");
    QTest::addColumn<QRect>("preview");
    const QSize a(500, 300); // f = 100, g = 60
    QTest::newRow("left edge") << a << QPoint(0, 150) << TDockZone::Left << QRect(0, 0, 250, 300);
    // x = 99 is the last column below f = 100, so the point is still in the left zone.
    QTest::newRow("left fifth, last column")
        << a << QPoint(99, 150) << TDockZone::Left << QRect(0, 0, 250, 300);
    // Left is tested before top and bottom: (10, 5) lies in both the left fifth and the top fifth
    // (5 < 60), yet it yields Left.
    QTest::newRow("left wins in the top corner")
        << a << QPoint(10, 5) << TDockZone::Left << QRect(0, 0, 250, 300);
    QTest::newRow("left wins in the bottom corner")
        << a << QPoint(10, 295) << TDockZone::Left << QRect(0, 0, 250, 300);
    QTest::newRow("top") << a << QPoint(250, 0) << TDockZone::Top << QRect(0, 0, 500, 150);
    QTest::newRow("top, last row") << a << QPoint(100, 59) << TDockZone::Top << QRect(0, 0, 500, 150);
    // Right begins at x = 4 × 100 = 400, and its preview is the right half, 250 wide from x = 250.
    QTest::newRow("right fifth starts at 4f")
        << a << QPoint(400, 150) << TDockZone::Right << QRect(250, 0, 250, 300);
    QTest::newRow("right wins in the top corner")
        << a << QPoint(450, 5) << TDockZone::Right << QRect(250, 0, 250, 300);
    // Bottom begins at y = 4 × 60 = 240, and its preview is the lower half, starting at y = 150.
    QTest::newRow("bottom starts at 4g")
        << a << QPoint(250, 240) << TDockZone::Bottom << QRect(0, 150, 500, 150);
    // Centre spans x 100 to 399 and y 60 to 239, and its preview is the whole area.
    QTest::newRow("centre, first point")
        << a << QPoint(100, 60) << TDockZone::Centre << QRect(0, 0, 500, 300);
    QTest::newRow("centre, last point")
        << a << QPoint(399, 239) << TDockZone::Centre << QRect(0, 0, 500, 300);
    // x = 500 equals the width, so the area is half-open and the point lies outside; None previews
    // as an empty QRect.
    QTest::newRow("outside") << a << QPoint(500, 10) << TDockZone::None << QRect();
    QTest::newRow("above") << a << QPoint(10, -1) << TDockZone::None << QRect();
    // Integer division: 7 / 5 = 1, 7 / 2 = 3.
    QTest::newRow("odd size, right half")
        << QSize(7, 7) << QPoint(6, 3) << TDockZone::Right << QRect(3, 0, 4, 7);
    // Below five pixels the fifths are empty and the right zone takes all.
    QTest::newRow("too small for fifths")
        << QSize(4, 4) << QPoint(0, 0) << TDockZone::Right << QRect(2, 0, 2, 4);
  }
  void zones() {
    QFETCH(QSize, area);
    QFETCH(QPoint, pos);
    QFETCH(TDockZone, zone);
    QFETCH(QRect, preview);
    // The preview is computed from the expected zone, not from the point, so a wrong zone fails
    // the first comparison first.
    QCOMPARE(DropZoneAt(area, pos), zone);
    QCOMPARE(DropZonePreview(area, zone), preview);
  }

  void storedWidthsAreClamped_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("used");
    // The rows show the range: at least 40, at most the window width, and with a 10 pixel window
    // the minimum of 40 still wins.
    QTest::newRow("kept") << 225 << 800 << 225;
    QTest::newRow("below the minimum") << 12 << 800 << 40;
    QTest::newRow("negative") << -500 << 800 << 40;
    QTest::newRow("wider than the window") << 5000 << 800 << 800;
    QTest::newRow("tiny window") << 225 << 10 << 40;
  }
  void storedWidthsAreClamped() {
    QFETCH(int, stored);
    QFETCH(int, window);
    QFETCH(int, used);
    QCOMPARE(ClampSidePanelWidth(stored, window), used);
  }
};

QTEST_GUILESS_MAIN(TestDropZones)
#include "tst_dropzones.moc"
