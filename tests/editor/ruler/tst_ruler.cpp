#include "editor/ruler/Ruler.h"

#include <QImage>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A ruler over an editor, as in a document window, 600 pixels wide.
struct TRulerWindow {
  QWidget window;
  TanlRuler *ruler = new TanlRuler(&window);
  QTextEdit *editor = new QTextEdit(&window);
  TRulerWindow() {
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ruler);
    layout->addWidget(editor, 1);
    ruler->setFixedHeight(22);
    ruler->SetRichedit(editor);
    ruler->SetRulerDist(24);
    window.resize(600, 300);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
      qWarning("the window did not show");
    ruler->SetIndentRight(503);
    ruler->SetIndentFirst(35);
    ruler->SetIndentLeft(35);
  }
  QImage Picture() const { return ruler->grab().toImage(); }
};

// Antialiased text: any pixel that is not the background.
bool HasInk(const QImage &image, QRect area, const QColor &background) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixel(x, y) != background.rgb())
        return true;
  return false;
}

bool HasColour(const QImage &image, QRect area, const QColor &colour) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixel(x, y) == colour.rgb())
        return true;
  return false;
}

} // namespace

class TestRuler : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void newRulerSizeAndFont() {
    TanlRuler ruler;
    QCOMPARE(ruler.size(), QSize(300, 25));
    QCOMPARE(ruler.font().pixelSize(), 9);
  }

  // Bands and borders in the face colour, margins in the shadow colour, the
  // text area in the ruler's own, the scale's ticks in ink.
  void painting() {
    TRulerWindow w;
    w.ruler->SetFaceColor(QColor(200, 0, 0));
    w.ruler->SetShadowColor(QColor(0, 0, 200));
    const QImage image = w.Picture();
    const QColor base = w.ruler->palette().color(QPalette::Base);
    const QColor ink = w.ruler->palette().color(QPalette::WindowText);
    QCOMPARE(image.pixelColor(300, 1), QColor(200, 0, 0));         // top band
    QCOMPARE(image.pixelColor(300, 20), QColor(200, 0, 0));        // bottom band
    QCOMPARE(image.pixelColor(597, 10), QColor(200, 0, 0));        // right border
    QCOMPARE(image.pixelColor(27, 10), QColor(0, 0, 200));         // left margin
    QCOMPARE(image.pixelColor(585, 10), QColor(0, 0, 200));        // right margin
    QCOMPARE(image.pixelColor(71, 5), base);                       // text area
    QVERIFY(HasColour(image, QRect(83, (22 - 5) / 2, 1, 5), ink)); // half inch
    QVERIFY(!HasColour(image, QRect(84, 3, 10, 10), ink));         // nothing between
    QVERIFY(HasInk(image, QRect(125, 4, 12, 12), base));           // the "1"
    QVERIFY(!HasInk(image, QRect(140, 4, 12, 4), base));           // nothing beside it
    QVERIFY(HasColour(image, QRect(47, (22 - 2) / 2, 1, 2), ink)); // eighth inch
    w.ruler->SetRulerDist(12);
    QVERIFY(!HasColour(w.Picture(), QRect(41, 3, 1, 14), ink)); // no eighths at 12
  }

  // While a marker is dragged the guide line runs over the editor at the
  // marker's place; it goes on release. The old place is outlined.
  void guideLineFollowsTheDrag() {
    TRulerWindow w;
    QSignalSpy drags(w.ruler, &TanlRuler::OnIndentDrag);
    QSignalSpy changes(w.ruler, &TanlRuler::OnIndentChange);
    const QPoint viewportOrigin = w.editor->viewport()->mapTo(&w.window, QPoint(0, 0));
    QTest::mousePress(w.ruler, Qt::LeftButton, {}, QPoint(35, 3));
    QCOMPARE(w.ruler->GuideViewportX(), 35 - viewportOrigin.x());
    QTest::mouseMove(w.ruler, QPoint(72, 3));
    QCOMPARE(w.ruler->IndentFirst(), 71.0);
    QCOMPARE(w.ruler->GuideViewportX(), 71 - viewportOrigin.x());
    // The old place: the outline in the shadow colour on the top band at x 35.
    QVERIFY(HasColour(w.Picture(), QRect(36, 0, 4, 2), w.ruler->ShadowColor()));
    QTest::mouseRelease(w.ruler, Qt::LeftButton, {}, QPoint(72, 3));
    QCOMPARE(w.ruler->GuideViewportX(), -1);
    QCOMPARE(drags.size(), 1);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().first().toInt(), int(rmFirstLine));
  }

  // A click adds a tab and ends as one edit; a double-click on a marker
  // reports its kind.
  void clicksAndDoubleClicks() {
    TRulerWindow w;
    QSignalSpy edited(w.ruler, &TanlRuler::OnTabsEdited);
    QSignalSpy added(w.ruler, &TanlRuler::OnTabAdded);
    QSignalSpy dbl(w.ruler, &TanlRuler::OnIndentDblClick);
    QTest::mouseClick(w.ruler, Qt::LeftButton, {}, QPoint(300, 12));
    QTest::mouseClick(w.ruler, Qt::LeftButton, {}, QPoint(100, 12));
    QCOMPARE(w.ruler->TabsCount(), 2);
    QCOMPARE(added.size(), 2);
    QCOMPARE(edited.size(), 2);
    QTest::mouseDClick(w.ruler, Qt::LeftButton, {}, QPoint(503, 12));
    QCOMPARE(dbl.size(), 1);
    QCOMPARE(dbl.first().first().toInt(), int(rmRight));
    // Dragged below the ruler and released: gone, in one edit.
    QTest::mousePress(w.ruler, Qt::LeftButton, {}, QPoint(107, 12));
    QTest::mouseMove(w.ruler, QPoint(107, 60));
    QCOMPARE(w.ruler->GuideViewportX(), -1);
    QTest::mouseRelease(w.ruler, Qt::LeftButton, {}, QPoint(107, 60));
    QCOMPARE(w.ruler->TabsCount(), 1);
    QCOMPARE(edited.size(), 3);
  }

  void marginHandleCursor() {
    TRulerWindow w;
    w.ruler->SetIndentFirst(100);
    w.ruler->SetIndentLeft(100);
    QTest::mouseMove(w.ruler, QPoint(35, 12));
    QCOMPARE(w.ruler->cursor().shape(), Qt::SizeHorCursor);
    QTest::mouseMove(w.ruler, QPoint(200, 12));
    QCOMPARE(w.ruler->cursor().shape(), Qt::ArrowCursor);
  }
};

QTEST_MAIN(TestRuler)
#include "tst_ruler.moc"
