/*
 * Tests the ruler model on its own, with no widget, through setters, hit tests and press, move and
 * release calls. The TRuler fixture builds one standard 600 by 22 model and logs every callback as
 * text such as "IndentDrag(1)", so a test can compare the exact order of events. Most tests come
 * in pairs: a _data slot lists named rows and the slot of the same name runs each row on a fresh
 * model. Expected positions are worked from the margin edge at x 35 and a quarter unit of 24
 * pixels.
 */
#include "editor/ruler/RulerModel.h"

#include <QtTest>
#include <cmath>
#include <limits>

namespace {

// A ruler 600 pixels wide and 22 high with its text area from x 35 (border 5 +
// margin 30) to x 575, a quarter inch every 24 pixels, the left indents at the
// margin, the right one at 503 (on the scale), and every event recorded.
struct TRuler {
  TRulerModel m;
  QStringList events;
  // dist is the RulerDist, the width of a quarter unit; the ticks rows build the ruler at 12 and
  // at 5 to check how the scale thins out.
  explicit TRuler(double dist = 24) {
    m.SetSize(600, 22);
    m.SetRulerDist(dist);
    m.SetIndentRight(503);
    m.SetIndentFirst(35);
    m.SetIndentLeft(35);
    // Each callback gets its own lambda that writes the name and the reported value. The names are
    // string literals, so the captured pointers stay valid for the fixture's whole life.
    const auto log = [this](const char *name) {
      return
          [this, name](int value) { events << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(value); };
    };
    m.onIndentChange = log("IndentChange");
    m.onIndentDrag = log("IndentDrag");
    m.onIndentClick = log("IndentClick");
    m.onIndentDblClick = log("IndentDblClick");
    m.onTabChange = log("TabChange");
    m.onTabAdded = log("TabAdded");
    m.onTabDblClick = log("TabDblClick");
    m.onMarginChange = log("MarginChange");
    m.onMarginDrag = log("MarginDrag");
    m.onMarginClick = log("MarginClick");
  }
  // One Move between press and release, so an accepted drag gives at most one drag event before
  // the change event.
  void Drag(QPoint from, QPoint to) {
    m.Press(from);
    m.Move(to);
    m.Release(to);
  }
  QList<double> TabPositions() const {
    QList<double> list;
    for (const TRulerTab &tab : m.Tabs())
      list << tab.position;
    return list;
  }
};

// The middle of a marker.
QPoint On(const QRect &r) { return r.center(); }

} // namespace

class TestRulerModel : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Values of a model that has no setter calls at all. The other tests work them into their
  // numbers; for example, the default indents at 45 are border 5 plus left margin 30 plus 10.
  void defaults() {
    TRulerModel m;
    QCOMPARE(m.Width(), 300);
    QCOMPARE(m.Height(), 25);
    QCOMPARE(m.RulerDist(), 10.0);
    QCOMPARE(m.SnapStep(), 5.0);
    QCOMPARE(m.MinIndentDist(), 50);
    QCOMPARE(m.Factor(), 1);
    QCOMPARE(m.DefaultTabPos(), 24.0);
    QCOMPARE(m.MarginLeft(), 30);
    QCOMPARE(m.MarginRight(), 20);
    QCOMPARE(m.BorderLeft(), 5);
    QCOMPARE(m.BorderRight(), 5);
    QCOMPARE(m.IndentFirst(), 45.0);
    QCOMPARE(m.IndentLeft(), 45.0);
    QCOMPARE(m.IndentRight(), 250.0);
    QCOMPARE(m.TabsCount(), 0);
    QCOMPARE(m.TabKind(), 0);
  }

  // On the default ruler (300 wide, right indent 250, the others 45, least
  // distance 50).
  void indentAcceptance_data() {
    // The limits work out as follows. First-line and left indents need a distance of more than 50
    // from the right indent at 250, so 199 is accepted (distance 51) and 200 is refused (exactly
    // 50). The right indent needs more than 50 from the left ones at 45, and it must stay below
    // the width of 300.
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("accepted");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("first 0") << int(rmFirstLine) << 0.0 << true;
    QTest::newRow("first negative") << int(rmFirstLine) << -1.0 << false;
    QTest::newRow("first 51 from right") << int(rmFirstLine) << 199.0 << true;
    QTest::newRow("first 50 from right") << int(rmFirstLine) << 200.0 << false;
    QTest::newRow("first NaN") << int(rmFirstLine) << nan << false;
    QTest::newRow("left 51 from right") << int(rmHanging) << 199.0 << true;
    QTest::newRow("left 50 from right") << int(rmHanging) << 200.0 << false;
    QTest::newRow("left -inf") << int(rmHanging) << -inf << false;
    QTest::newRow("right 51 from left") << int(rmRight) << 96.0 << true;
    QTest::newRow("right 50 from left") << int(rmRight) << 95.0 << false;
    QTest::newRow("right last pixel") << int(rmRight) << 299.0 << true;
    QTest::newRow("right at width") << int(rmRight) << 300.0 << false;
    QTest::newRow("right inf") << int(rmRight) << inf << false;
  }
  // Each row calls only the setter for its kind. The return value must match the accepted flag.
  void indentAcceptance() {
    QFETCH(int, kind);
    QFETCH(double, x);
    QFETCH(bool, accepted);
    TRulerModel m;
    const double before = kind == rmFirstLine ? m.IndentFirst()
                          : kind == rmRight   ? m.IndentRight()
                                              : m.IndentLeft();
    const bool changed = kind == rmFirstLine ? m.SetIndentFirst(x)
                         : kind == rmRight   ? m.SetIndentRight(x)
                                             : m.SetIndentLeft(x);
    QCOMPARE(changed, accepted);
    const double after = kind == rmFirstLine ? m.IndentFirst()
                         : kind == rmRight   ? m.IndentRight()
                                             : m.IndentLeft();
    // A refused value leaves the indent as it was, even NaN and infinity.
    QCOMPARE(after, accepted ? x : before);
  }

  // A margin moves the indents on its side so they keep their place in the text.
  void margins_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("right");
    // Moving a margin shifts the indents on that side by the same amount. A left margin of 40 is
    // 10 more than 30, so 45 becomes 55; a margin of 0 gives 45 - 30 = 15.
    QTest::newRow("left wider") << 0 << 40 << true << 55.0 << 250.0;
    QTest::newRow("left 0") << 0 << 0 << true << 15.0 << 250.0;
    QTest::newRow("left negative") << 0 << -1 << false << 45.0 << 250.0;
    // Border 5 plus margin 270, then margin 20 plus border 5 on the right, makes exactly the width
    // of 300. At 271 the sum is 301, so the row below is refused.
    QTest::newRow("left fills the ruler") << 0 << 270 << true << 285.0 << 250.0;
    QTest::newRow("left past the ruler") << 0 << 271 << false << 45.0 << 250.0;
    QTest::newRow("right wider") << 1 << 30 << true << 45.0 << 240.0;
    QTest::newRow("right negative") << 1 << -5 << false << 45.0 << 250.0;
    // 5 + 30 + 261 + 5 = 301, more than the width, so the margin is refused. At 30, the right
    // indent moves in by 10, from 250 to 240.
    QTest::newRow("right past the ruler") << 1 << 261 << false << 45.0 << 250.0;
  }
  void margins() {
    QFETCH(int, side);
    QFETCH(int, value);
    QFETCH(bool, accepted);
    QFETCH(double, first);
    QFETCH(double, right);
    TRulerModel m;
    QCOMPARE(side == 0 ? m.SetMarginLeft(value) : m.SetMarginRight(value), accepted);
    QCOMPARE(m.IndentFirst(), first);
    QCOMPARE(m.IndentLeft(), first);
    QCOMPARE(m.IndentRight(), right);
  }

  // The scale from the left margin edge (x 35): i counts eighths of the unit.
  void ticks_data() {
    QTest::addColumn<double>("dist");
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("mark");
    // RulerDist 24: an inch is 96 pixels.
    QTest::newRow("24: no 0 at the margin") << 24.0 << 35 << QString();
    QTest::newRow("24: 1 at an inch") << 24.0 << 131 << QStringLiteral("1");
    QTest::newRow("24: 3 at three inches") << 24.0 << 323 << QStringLiteral("3");
    QTest::newRow("24: half inch") << 24.0 << 83 << QStringLiteral("large");
    QTest::newRow("24: quarter inch") << 24.0 << 59 << QStringLiteral("small");
    QTest::newRow("24: eighth inch") << 24.0 << 47 << QStringLiteral("small");
    QTest::newRow("24: eighth left of the margin") << 24.0 << 23 << QStringLiteral("small");
    QTest::newRow("24: quarter left of the margin") << 24.0 << 11 << QStringLiteral("small");
    // RulerDist 12 (50 %): the eighths go.
    QTest::newRow("12: 1 at an inch") << 12.0 << 83 << QStringLiteral("1");
    QTest::newRow("12: half inch") << 12.0 << 59 << QStringLiteral("large");
    QTest::newRow("12: quarter inch") << 12.0 << 47 << QStringLiteral("small");
    QTest::newRow("12: no eighth") << 12.0 << 41 << QString();
    // RulerDist 5: no quarters either.
    QTest::newRow("5: no quarter") << 5.0 << 40 << QString();
    QTest::newRow("5: half") << 5.0 << 45 << QStringLiteral("large");
  }
  void ticks() {
    QFETCH(double, dist);
    QFETCH(int, x);
    QFETCH(QString, mark);
    TRuler r(dist);
    QString found;
    // If several ticks share an x, the last one found decides the mark. An x with no tick leaves
    // the string empty, which matches the rows that expect no mark.
    for (const TRulerTick &t : r.m.Ticks())
      if (t.x == x)
        found = t.kind == TRulerTick::Number  ? QString::number(t.number)
                : t.kind == TRulerTick::Large ? QStringLiteral("large")
                                              : QStringLiteral("small");
    QCOMPARE(found, mark);
  }

  void ticksFollowTheSwitchesAndFactor() {
    TRuler r;
    r.m.ShowNumbers = false;
    r.m.ShowSmallLines = false;
    r.m.SetFactor(2);
    int large = 0;
    for (const TRulerTick &t : r.m.Ticks()) {
      QVERIFY(t.kind == TRulerTick::Large);
      // With numbers and small lines both off, every tick is Large. The margin edge at 35 and the
      // one-inch place at 131 both get a large line.
      large += t.x == 35 || t.x == 131;
    }
    QCOMPARE(large, 2);
    r.m.ShowNumbers = true;
    QList<int> numbers;
    for (const TRulerTick &t : r.m.Ticks())
      if (t.kind == TRulerTick::Number)
        numbers << t.number;
    // Factor 2 doubles the printed numbers: the first three read 2, 4 and 6.
    QCOMPARE(numbers.mid(0, 3), (QList<int>{2, 4, 6}));
  }

  void defaultStopsStartRightOfTheLastTab() {
    TRuler r;
    r.m.SetDefaultTabPos(48);
    // Text area 540 pixels wide: 11 stops.
    QCOMPARE(r.m.DefaultStops().size(), 11);
    // The first stop is one default step of 48 past the margin edge: 35 + 48 = 83.
    QCOMPARE(r.m.DefaultStops().first(), 83);
    r.m.AddTab(0, 0, 200);
    // The tab at 200 is 165 from the margin. The next multiple of 48 after it is 192, so the stops
    // start at 35 + 192 = 227.
    QCOMPARE(r.m.DefaultStops().first(), 227);
  }

  // Markers at 96 and at 192 pixels per inch on a ruler 22 high.
  void markerGeometry_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QRect>("rect");
    // At scale 1 a marker is 9 pixels wide and starts 4 left of its indent (100 - 4 = 96). The
    // both-marker takes the 5 rows from y 17 to the bottom of the 22-pixel ruler.
    QTest::newRow("first 96") << 1.0 << int(rmFirstLine) << QRect(96, 0, 9, 8);
    QTest::newRow("hanging 96") << 1.0 << int(rmHanging) << QRect(96, 9, 9, 8);
    QTest::newRow("right 96") << 1.0 << int(rmRight) << QRect(396, 9, 9, 8);
    QTest::newRow("both 96") << 1.0 << int(rmBoth) << QRect(96, 17, 9, 5);
    // At scale 2 the marker is 17 wide and starts 8 left of the indent (100 - 8 = 92).
    QTest::newRow("first 192") << 2.0 << int(rmFirstLine) << QRect(92, 0, 17, 16);
    QTest::newRow("hanging 192") << 2.0 << int(rmHanging) << QRect(92, 0, 17, 16);
    QTest::newRow("both 192") << 2.0 << int(rmBoth) << QRect(92, 16, 17, 10);
  }
  void markerGeometry() {
    QFETCH(double, scale);
    QFETCH(int, kind);
    QFETCH(QRect, rect);
    TRuler r;
    r.m.SetScale(scale);
    r.m.SetIndentRight(400);
    r.m.SetIndentFirst(100);
    r.m.SetIndentLeft(100);
    QCOMPARE(r.m.MarkerRect(kind), rect);
  }

  // Dragging snaps to half a RulerDist from the margin edge; each accepted
  // step is a drag event, the release a change event.
  void indentDrags_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("dx");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::addColumn<QStringList>("events");
    // The drag snaps to steps of 12 from x 35: 35 + 13 = 48 lands on 47.
    QTest::newRow("first by 13 moves 12")
        << int(rmFirstLine) << 13 << 47.0 << 35.0 << 503.0
        << QStringList{"IndentClick(0)", "IndentDrag(0)", "IndentChange(0)"};
    // 35 + 20 = 55 lands on 59, two steps of 12 from the margin.
    QTest::newRow("hanging by 20 moves 24")
        << int(rmHanging) << 20 << 35.0 << 59.0 << 503.0
        << QStringList{"IndentClick(1)", "IndentDrag(1)", "IndentChange(1)"};
    // 35 + 30 = 65 lands on 71, and both indents follow. The drags report the left indent, then
    // the first line; click and change report kind 3.
    QTest::newRow("both move together")
        << int(rmBoth) << 30 << 71.0 << 71.0 << 503.0
        << QStringList{"IndentClick(3)", "IndentDrag(1)", "IndentDrag(0)", "IndentChange(3)"};
    // 498 snaps back to 503, which is 39 steps of 12 from 35. The place is unchanged, so the log
    // has no drag event.
    QTest::newRow("right by -5 stays on its step")
        << int(rmRight) << -5 << 35.0 << 35.0 << 503.0 << QStringList{"IndentClick(2)", "IndentChange(2)"};
    // 35 + 440 snaps to 479, only 24 short of the right indent at 503, so the step is refused and
    // the indent stays.
    QTest::newRow("first stops 50 short of the right") << int(rmFirstLine) << 440 << 35.0 << 35.0 << 503.0
                                                       << QStringList{"IndentClick(0)", "IndentChange(0)"};
    // The target -65 is negative, so it is refused like any negative indent.
    QTest::newRow("first dragged past the left end") << int(rmFirstLine) << -100 << 35.0 << 35.0 << 503.0
                                                     << QStringList{"IndentClick(0)", "IndentChange(0)"};
  }
  void indentDrags() {
    QFETCH(int, kind);
    QFETCH(int, dx);
    QFETCH(double, first);
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(QStringList, events);
    TRuler r;
    // The centre of the marker rect is the indent itself. For the first-line marker (31, 0, 9, 8),
    // that is (35, 3), so dx moves the indent by exactly dx before snapping.
    const QPoint from = On(r.m.MarkerRect(kind));
    QCOMPARE(r.m.HitTest(from).kind, TRulerHit::Marker);
    QCOMPARE(r.m.HitTest(from).index, kind);
    r.m.Press(from);
    QVERIFY(r.m.GuideShown());
    r.m.Move(from + QPoint(dx, 0));
    // The old place stays for the outline.
    QCOMPARE(r.m.OldIndent(rmFirstLine), 35.0);
    r.m.Release(from + QPoint(dx, 0));
    QVERIFY(!r.m.GuideShown());
    QCOMPARE(r.m.IndentFirst(), first);
    QCOMPARE(r.m.IndentLeft(), left);
    QCOMPARE(r.m.IndentRight(), right);
    QCOMPARE(r.events, events);
  }

  void doubleClicks() {
    TRuler r;
    r.m.AddTab(0, 0, 200);
    // The last double-click falls on empty scale and must add nothing to the log.
    r.m.DoubleClick(On(r.m.MarkerRect(rmRight)));
    r.m.DoubleClick(On(r.m.TabRect(0)));
    r.m.DoubleClick(QPoint(300, 12));
    QCOMPARE(r.events, (QStringList{"IndentDblClick(2)", "TabDblClick(0)"}));
  }

  // Four clicks on the kind box come back to a left tab; a click on the
  // scale adds one at the nearest quarter unit.
  void kindBoxAndClickAddsTab() {
    TRuler r;
    QList<int> kinds;
    for (int i = 0; i < 4; ++i) {
      r.m.Press(QPoint(5, 10));
      r.m.Release(QPoint(5, 10));
      kinds << r.m.TabKind();
    }
    QCOMPARE(kinds, (QList<int>{1, 2, 3, 0}));
    // This press, like the four before it, falls on the kind box and adds no tab. The log ends
    // with a single TabAdded.
    r.m.Press(QPoint(2, 10));
    r.m.Press(QPoint(140, 12)); // 105 from the margin: nearer 4 quarters (96) than 5
    QCOMPARE(r.TabPositions(), (QList<double>{131}));
    QCOMPARE(r.m.Tab(0).alignment, 1);
    QCOMPARE(r.m.Tab(0).leader, 0);
    QCOMPARE(r.events, QStringList{"TabAdded(0)"});
  }

  void addingKeepsOrderAndLimits() {
    TRuler r;
    // 300 - 35 = 265 snaps to 11 quarters, x 299. 100 - 35 = 65 snaps to 3 quarters, x 107.
    r.m.Press(QPoint(300, 12));
    r.m.Press(QPoint(100, 12));
    QCOMPARE(r.TabPositions(), (QList<double>{107, 299}));
    // The new tab went last and was bubbled to the front.
    QCOMPARE(r.events, (QStringList{"TabAdded(0)", "TabChange(0)", "TabChange(1)", "TabAdded(0)"}));
    // A tab already there, a click left of the text area.
    QCOMPARE(r.m.AddTab(0, 0, 107.4), -1);
    // -13 from the margin rounds to -1 quarter, x 11, which is outside the text area, so no tab is
    // added.
    r.m.Press(QPoint(22, 12)); // snaps left of the text area
    QCOMPARE(r.m.TabsCount(), 2);
    // The 33rd is refused like a paragraph's 33rd stop.
    for (int i = 2; i < TRulerModel::kMaxTabs; ++i)
      QVERIFY(r.m.AddTab(0, 0, 320 + 6 * i) >= 0);
    r.events.clear();
    QCOMPARE(r.m.AddTab(0, 0, 590), -1);
    // 70 snaps to 59, a free place, so this refusal can only come from the full count.
    r.m.Press(QPoint(70, 12));
    QCOMPARE(r.m.TabsCount(), TRulerModel::kMaxTabs);
    QVERIFY(r.events.isEmpty());
  }

  void deletingRaisesChangesForTheMovedTabs_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("events");
    // Deleting the first tab shifts the two behind it down, and each reports its new index.
    QTest::newRow("first") << 0 << QStringList{"TabChange(0)", "TabChange(1)"};
    QTest::newRow("middle") << 1 << QStringList{"TabChange(1)"};
    QTest::newRow("last") << 2 << QStringList{"TabChange(0)"};
  }
  void deletingRaisesChangesForTheMovedTabs() {
    QFETCH(int, index);
    QFETCH(QStringList, events);
    TRuler r;
    // Direct AddTab calls put nothing in the log, so only the deletion's events are compared.
    for (double x : {100.0, 200.0, 300.0})
      r.m.AddTab(0, 0, x);
    r.m.DeleteTab(index);
    QCOMPARE(r.m.TabsCount(), 2);
    QCOMPARE(r.events, events);
  }

  void tabDrags_data() {
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QList<double>>("positions");
    QTest::addColumn<QStringList>("events");
    // 130 - 35 = 95 rounds to 4 quarters, x 131.
    QTest::newRow("along, snapped") << QPoint(130, 12) << QList<double>{131, 200}
                                    << QStringList{"TabChange(0)"};
    // 250 snaps to 251, past the tab at 200. The dragged tab ends at index 1, and both tabs report
    // their moves.
    QTest::newRow("past the next one") << QPoint(250, 12) << QList<double>{200, 251}
                                       << QStringList{"TabChange(0)", "TabChange(1)", "TabChange(1)"};
    // A release off the ruler's height deletes the tab; the tab left over is reported at index 0.
    QTest::newRow("below deletes") << QPoint(100, 40) << QList<double>{200} << QStringList{"TabChange(0)"};
    QTest::newRow("above deletes") << QPoint(100, -3) << QList<double>{200} << QStringList{"TabChange(0)"};
    // The tab is held at the margin edge, x 35.
    QTest::newRow("past the left end")
        << QPoint(-50, 12) << QList<double>{35, 200} << QStringList{"TabChange(0)"};
  }
  void tabDrags() {
    QFETCH(QPoint, to);
    QFETCH(QList<double>, positions);
    QFETCH(QStringList, events);
    TRuler r;
    r.m.AddTab(0, 0, 107);
    r.m.AddTab(2, 1, 200);
    r.m.Press(QPoint(107, 12));
    r.m.Move(to);
    // The ruler is 22 high, so rows 0 to 21 count as on it. Off it, the tab is hidden and the
    // guide line goes.
    const bool off = to.y() < 0 || to.y() >= 22;
    QCOMPARE(r.m.DraggedTabHidden(), off);
    QCOMPARE(r.m.GuideShown(), !off);
    r.m.Release(to);
    QCOMPARE(r.TabPositions(), positions);
    QCOMPARE(r.events, events);
    // The right tab keeps its alignment and leader wherever it went.
    const int right = positions.indexOf(200);
    QCOMPARE(r.m.Tab(right).alignment, 2);
    QCOMPARE(r.m.Tab(right).leader, 1);
  }

  void marginHandles() {
    TRuler r;
    r.m.SetIndentFirst(100);
    r.m.SetIndentLeft(100);
    // Each handle covers its margin edge from 2 pixels left to 3 right: 33 to 38 for the left edge
    // at 35, and 573 to 578 exclusive for the right edge at 575.
    QCOMPARE(r.m.HitTest(QPoint(33, 12)).kind, TRulerHit::MarginHandle);
    QCOMPARE(r.m.HitTest(QPoint(32, 12)).kind, TRulerHit::Scale);
    QCOMPARE(r.m.HitTest(QPoint(38, 12)).index, 0);
    QCOMPARE(r.m.HitTest(QPoint(39, 12)).kind, TRulerHit::Scale);
    QCOMPARE(r.m.HitTest(QPoint(577, 12)).index, 1);
    QCOMPARE(r.m.HitTest(QPoint(578, 12)).kind, TRulerHit::Scale);
    // A move of 29 would give margin 59, but it lands on 60, a multiple of 12. The indents move
    // with it by 30, from 100 to 130.
    r.Drag(QPoint(35, 12), QPoint(64, 12));
    QCOMPARE(r.m.MarginLeft(), 60);
    QCOMPARE(r.m.IndentFirst(), 130.0);
    // A move of 24 would give margin 44, but it lands on 48. The right indent moves in by 28, from
    // 503 to 475.
    r.Drag(QPoint(575, 12), QPoint(551, 12));
    QCOMPARE(r.m.MarginRight(), 48);
    QCOMPARE(r.m.IndentRight(), 475.0);
    QCOMPARE(r.events, (QStringList{"MarginClick(0)", "MarginDrag(0)", "MarginChange(0)", "MarginClick(1)",
                                    "MarginDrag(1)", "MarginChange(1)"}));
  }

  // A ruler narrower than its margins, absurd values, presses everywhere:
  // nothing breaks and nothing changes beyond the rules.
  void narrowAndAbsurd() {
    TRuler r;
    // Borders and margins together are wider than 10, so the text area has no room. The model must
    // give no default stops and no tick past the margin edge.
    r.m.SetSize(10, 5);
    QVERIFY(r.m.DefaultStops().isEmpty());
    const auto ticks = r.m.Ticks();
    for (const TRulerTick &t : ticks)
      QVERIFY(t.x <= 35);
    QVERIFY(!r.m.SetRulerDist(0));
    QVERIFY(!r.m.SetRulerDist(std::numeric_limits<double>::quiet_NaN()));
    QVERIFY(!r.m.SetDefaultTabPos(std::numeric_limits<double>::infinity()));
    QCOMPARE(r.m.AddTab(0, 0, std::numeric_limits<double>::quiet_NaN()), -1);
    // Presses over the whole small ruler and some way outside it, each dragged 400 to the right.
    // Only the margins' sign is checked afterwards.
    for (int x = -5; x < 15; ++x)
      for (int y = -2; y < 8; ++y) {
        r.m.Press(QPoint(x, y));
        r.m.Move(QPoint(x + 400, y));
        r.m.Release(QPoint(x + 400, y));
      }
    QVERIFY(r.m.MarginLeft() >= 0);
    QVERIFY(r.m.MarginRight() >= 0);
  }
};

QTEST_GUILESS_MAIN(TestRulerModel)
#include "tst_rulermodel.moc"
