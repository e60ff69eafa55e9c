#include "editor/TextRange.h"
#include "editor/control/RichEditPro.h"
#include "editor/control/TabLeaderPainter.h"
#include "editor/formatting/ParaAttributes.h"
#include "editor/rtf/RtfFormatProperties.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

// Tab stops of every kind put the text where they say, and a stop with a
// leader fills the gap before it, on screen and on paper.
namespace {

constexpr double kTwipsPerPixel = 15.0;

// The editor shows the document unscrolled and unzoomed, so that document
// coordinates are the viewport's.
struct ShownEditor {
  TRichEditPro editor;
  explicit ShownEditor(const QByteArray &rtf) {
    editor.resize(640, 240);
    editor.SetRtfText(rtf);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
  }
  QTextBlock Block(int number) const { return editor.document()->findBlockByNumber(number); }
  // Where character `offset` of a block begins, in document coordinates,
  // measured from the block's layout (the left edge of the text area).
  double X(const QTextBlock &block, int offset) const {
    const QTextLine line = block.layout()->lineForTextPosition(offset);
    return line.cursorToX(offset);
  }
  QImage Screen() { return editor.viewport()->grab().toImage(); }
};

// Dark pixels in a band of the image: x from x0 to x1, y from y0 to y1.
int DarkPixels(const QImage &image, int x0, int x1, int y0, int y1) {
  int dark = 0;
  for (int y = qMax(0, y0); y < qMin(image.height(), y1); ++y)
    for (int x = qMax(0, x0); x < qMin(image.width(), x1); ++x)
      dark += qGray(image.pixel(x, y)) < 160;
  return dark;
}

QByteArray Paragraph(const QByteArray &stops, const QByteArray &text) {
  return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}\\pard" + stops + " " + text + "\\par}";
}

} // namespace

class TestTabStops : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void stopsPlaceTheText_data();
  void stopsPlaceTheText();
  void gapsEndAtStopsWithLeaders();
  void paragraphAttributesMeasureFromTheTextArea();
  void indentsLeaveTabStopsInPlace();
  void leadersAreDrawnOnScreen_data();
  void leadersAreDrawnOnScreen();
  void leadersArePrinted();
};

// Positions are measured from the left edge of the text area, whatever the
// paragraph's indents: the page number of a contents line at any level ends
// at the same place.
void TestTabStops::stopsPlaceTheText_data() {
  QTest::addColumn<QByteArray>("stops");
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<int>("from"); // offset in the paragraph text
  QTest::addColumn<int>("to");
  QTest::addColumn<int>("where"); // 0 text starts, 1 text ends, 2 text is centred at the stop
  QTest::addColumn<int>("stopTwips");
  QTest::newRow("left") << QByteArray("\\tx2880") << QByteArray("ab\\tab cd") << 3 << 5 << 0 << 2880;
  QTest::newRow("right") << QByteArray("\\tqr\\tldot\\tx5760") << QByteArray("Chapter\\tab 12") << 8 << 10
                         << 1 << 5760;
  QTest::newRow("right, indented contents level")
      << QByteArray("\\li720\\tqr\\tldot\\tx5760") << QByteArray("Section\\tab 127") << 8 << 11 << 1 << 5760;
  QTest::newRow("right, hanging indent") << QByteArray("\\fi-360\\li1080\\tqr\\tldot\\tx5760")
                                         << QByteArray("Part\\tab 9") << 5 << 6 << 1 << 5760;
  QTest::newRow("centre") << QByteArray("\\tqc\\tx4320") << QByteArray("x\\tab middle") << 2 << 8 << 2
                          << 4320;
  QTest::newRow("second of two stops")
      << QByteArray("\\tx1440\\tqr\\tx7200") << QByteArray("a\\tab b\\tab 345") << 4 << 7 << 1 << 7200;
}

void TestTabStops::stopsPlaceTheText() {
  QFETCH(QByteArray, stops);
  QFETCH(QByteArray, text);
  QFETCH(int, from);
  QFETCH(int, to);
  QFETCH(int, where);
  QFETCH(int, stopTwips);
  ShownEditor shown(Paragraph(stops, text));
  const QTextBlock block = shown.Block(0);
  QCOMPARE(block.layout()->lineCount(), 1);
  const double start = shown.X(block, from), end = shown.X(block, to);
  const double at = where == 0 ? start : where == 1 ? end : (start + end) / 2;
  QVERIFY2(
      qAbs(at - stopTwips / kTwipsPerPixel) <= 1.5,
      qPrintable(QStringLiteral("text at %1..%2, stop at %3").arg(start).arg(end).arg(stopTwips / 15.0)));
}

void TestTabStops::gapsEndAtStopsWithLeaders() {
  ShownEditor shown(Paragraph("\\tx1440\\tqr\\tldot\\tx5760", "a\\tab b\\tab 12\\tab past the stops"));
  const QList<TTabLeaderGap> gaps = TabLeaderGaps(shown.Block(0));
  // The first tab's stop has no leader, the last one goes past every stop.
  QCOMPARE(gaps.size(), 1);
  QCOMPARE(gaps[0].position, 3);
  QCOMPARE(gaps[0].leader, int(RtfTabLeader::Dots));
  QVERIFY(gaps[0].x0 < gaps[0].x1);
  QCOMPARE(gaps[0].x0, shown.X(shown.Block(0), 3));
  QCOMPARE(gaps[0].x1, shown.X(shown.Block(0), 4));
}

// The paragraph attributes give and take stops as the document does, from the
// edge of the text area, whatever the paragraph's indents.
void TestTabStops::paragraphAttributesMeasureFromTheTextArea() {
  ShownEditor shown(
      Paragraph("\\li720\\tqr\\tldot\\tx5760", "Section\\tab 12\\par\\pard\\li1440 Deeper\\tab 13"));
  TRxParaAttributes &p = shown.editor.Paragraph();
  QCOMPARE(p.TabCount(), 1);
  QCOMPARE(p.Tab(0), 288.0);
  QCOMPARE(p.TabAlignment(0), int(taRight));
  QCOMPARE(p.TabLeader(0), int(tlDots));
  QCOMPARE(shown.editor.SelectionPara().TabCount(), 1);
  // One stop set on both paragraphs, each indented differently.
  shown.editor.SetSelection(0, shown.editor.TextLength() - 1, false);
  p.SetTabStop(0, 288, taRight, tlDots);
  for (int n = 0; n < 2; ++n) {
    const QTextBlock block = shown.Block(n);
    const double end = shown.X(block, block.length() - 1);
    QVERIFY2(qAbs(end - 384) <= 1.5, qPrintable(QStringLiteral("paragraph %1 ends at %2").arg(n).arg(end)));
  }
  QVERIFY(shown.editor.GetRtfText().contains("\\tqr\\tx5760"));
}

void TestTabStops::indentsLeaveTabStopsInPlace() {
  ShownEditor shown(Paragraph("\\li720\\tqr\\tldot\\tx5760", "Section\\tab 12"));
  TRxParaAttributes &p = shown.editor.Paragraph();
  p.SetLeftIndent(36);
  p.SetFirstIndent(18);
  p.SetRightIndent(10);
  QCOMPARE(p.Tab(0), 288.0);
  shown.editor.SelectionPara().SetIndents(0, 54, tomUndefined);
  QCOMPARE(p.Tab(0), 288.0);
  const QTextBlock block = shown.Block(0);
  QVERIFY(qAbs(shown.X(block, block.length() - 1) - 384) <= 1.5);
}

void TestTabStops::leadersAreDrawnOnScreen_data() {
  QTest::addColumn<QByteArray>("leader");
  QTest::addColumn<bool>("drawn");
  QTest::newRow("none") << QByteArray() << false;
  QTest::newRow("dots") << QByteArray("\\tldot") << true;
  QTest::newRow("hyphens") << QByteArray("\\tlhyph") << true;
  QTest::newRow("underline") << QByteArray("\\tlul") << true;
  QTest::newRow("thick line") << QByteArray("\\tlth") << true;
  QTest::newRow("equals") << QByteArray("\\tleq") << true;
  QTest::newRow("middle dots") << QByteArray("\\tlmdot") << true;
}

void TestTabStops::leadersAreDrawnOnScreen() {
  QFETCH(QByteArray, leader);
  QFETCH(bool, drawn);
  ShownEditor shown(Paragraph("\\tqr" + leader + "\\tx5760", "Introduction\\tab 1"));
  const QTextBlock block = shown.Block(0);
  const QRectF rect = shown.editor.document()->documentLayout()->blockBoundingRect(block);
  const QTextLine line = block.layout()->lineAt(0);
  // The gap between the title and the page number, inside by a few pixels.
  const int x0 = int(rect.x() + shown.X(block, 12)) + 4, x1 = int(rect.x() + shown.X(block, 13)) - 4;
  QVERIFY(x1 - x0 > 100);
  const int y0 = int(rect.y() + line.y()), y1 = int(rect.y() + line.y() + line.height());
  const int dark = DarkPixels(shown.Screen(), x0, x1, y0, y1);
  if (drawn)
    QVERIFY2(dark > 20, qPrintable(QString::number(dark)));
  else
    QCOMPARE(dark, 0);
}

// Printed through the same path as pages are: the dots stand between the
// title and its page number, which ends at the stop.
void TestTabStops::leadersArePrinted() {
  auto print = [](const QByteArray &rtf) {
    TRichEditPro editor;
    editor.SetRtfText(rtf);
    QImage page(600, 100, QImage::Format_RGB32);
    page.fill(Qt::white);
    page.setDotsPerMeterX(3780); // 96 DPI: the page's pixels are the layout's
    page.setDotsPerMeterY(3780);
    QPainter painter(&page);
    TFormatRange range;
    range.painter = &painter;
    range.textTwips = QRect(0, 0, 8640, 1440);
    range.pageTwips = range.textTwips;
    editor.FormatRange(&range, true);
    return page;
  };
  const QImage with = print(Paragraph("\\tqr\\tldot\\tx5760", "Introduction\\tab 1"));
  const QImage without = print(Paragraph("\\tqr\\tx5760", "Introduction\\tab 1"));
  // Between the end of the title (well under 150 px) and the number (at 384 px).
  const int dotsWith = DarkPixels(with, 150, 370, 0, 40), dotsWithout = DarkPixels(without, 150, 370, 0, 40);
  QCOMPARE(dotsWithout, 0);
  QVERIFY2(dotsWith > 20, qPrintable(QString::number(dotsWith)));
  // The number itself stands just left of the stop on both.
  QVERIFY(DarkPixels(with, 370, 386, 0, 40) > 0);
  QCOMPARE(DarkPixels(with, 388, 600, 0, 40), 0);
}

QTEST_MAIN(TestTabStops)
#include "tst_tabstops.moc"
