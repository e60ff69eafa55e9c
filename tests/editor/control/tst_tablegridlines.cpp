#include "editor/control/RichEditPro.h"
#include "editor/control/TableGridlinePainter.h"

#include <QImage>
#include <QPainter>
#include <QTextTable>
#include <QtTest>

// Tables show the borders their document gives them and nothing more; cell
// edges without a border are shown as light grid lines on screen, never on
// paper.
namespace {

const QByteArray kOneRule =
    "{\\rtf1\\ansi\\trowd\\trgaph108\\clbrdrb\\brdrs\\brdrw15\\cellx2880"
    "\\clbrdrb\\brdrs\\brdrw15\\cellx5760\\pard\\intbl\\cell\\cell\\row"
    "\\trowd\\trgaph108\\cellx2880\\cellx5760\\pard\\intbl\\cell\\cell\\row\\pard\\par}";
const QByteArray kBorderless =
    "{\\rtf1\\ansi\\trowd\\trgaph108\\cellx2880\\cellx5760\\pard\\intbl\\cell\\cell\\row"
    "\\trowd\\trgaph108\\cellx2880\\cellx5760\\pard\\intbl\\cell\\cell\\row\\pard\\par}";

QTextTable *FirstTable(QTextDocument *doc) {
  for (QTextFrame *f : doc->rootFrame()->childFrames())
    if (auto *t = qobject_cast<QTextTable *>(f))
      return t;
  return nullptr;
}

enum Ink { Dark, Light };

bool IsInk(QRgb pixel, Ink ink) {
  const int gray = qGray(pixel);
  return ink == Dark ? gray < 100 : gray >= 150 && gray < 235;
}

// Rows and columns of the image that hold at least `least` pixels of the ink.
QList<int> InkedRows(const QImage &image, Ink ink, int least) {
  QList<int> rows;
  for (int y = 0; y < image.height(); ++y) {
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
      n += IsInk(image.pixel(x, y), ink);
    if (n >= least)
      rows.append(y);
  }
  return rows;
}

QList<int> InkedColumns(const QImage &image, Ink ink, int least) {
  return InkedRows(image.transformed(QTransform().rotate(90)), ink, least);
}

QImage Screen(TRichEditPro &editor) {
  editor.resize(520, 200);
  editor.show();
  if (!QTest::qWaitForWindowExposed(&editor))
    return {};
  editor.setCursorWidth(0); // the caret is no line of the table
  return editor.viewport()->grab().toImage();
}

QImage Printed(TRichEditPro &editor) {
  QImage page(520, 200, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  TFormatRange range;
  range.painter = &painter;
  range.textTwips = QRect(150, 150, 7200, 2400);
  range.pageTwips = QRect(0, 0, 7800, 3000);
  editor.FormatRange(&range, true);
  return page;
}

} // namespace

class TestTableGridlines : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void cellBoxesTileTheTable();
  void borderlessTableShowsGridlinesOnScreenOnly();
  void oneRuleTableDrawsThatRuleOnly();
  void gridlinesCanBeSwitchedOff();
};

// The cells' rectangles, taken from the layout, meet edge to edge.
void TestTableGridlines::cellBoxesTileTheTable() {
  TRichEditPro editor;
  editor.SetRtfText(
      "{\\rtf1\\ansi\\trowd\\trgaph108\\cellx1440\\cellx4320\\pard\\intbl a\\cell b\\par c\\cell\\row"
      "\\trowd\\trgaph108\\cellx1440\\cellx4320\\pard\\intbl d\\cell e\\cell\\row}");
  Screen(editor);
  QTextTable *t = FirstTable(editor.document());
  QVERIFY(t);
  const QList<TCellBox> boxes = TableCellBoxes(*t, 0, 1);
  QCOMPARE(boxes.size(), 4);
  const QRectF a = boxes[0].rect, b = boxes[1].rect, d = boxes[2].rect, e = boxes[3].rect;
  // Widths include the cells' padding, as \cellx does; the layout rounds
  // to 1/64 pixel.
  const auto near = [](double a, double b) { return qAbs(a - b) < 0.1; };
  QVERIFY(near(a.width(), 1440 / 15.0));
  QVERIFY(near(b.width(), 2880 / 15.0));
  QVERIFY(near(a.right(), b.left()));
  QVERIFY(near(a.bottom(), d.top()));
  QVERIFY(near(b.bottom(), e.top()));
  QVERIFY(near(a.height(), b.height())); // the taller cell sets the row's height
  QVERIFY(b.height() > d.height());
  for (const TCellBox &box : boxes)
    for (bool bordered : box.bordered)
      QVERIFY(!bordered);
}

void TestTableGridlines::borderlessTableShowsGridlinesOnScreenOnly() {
  TRichEditPro editor;
  editor.SetRtfText(kBorderless);
  QVERIFY(editor.ShowTableGridlines());
  const QImage screen = Screen(editor);
  // Three horizontal lines (top, between the rows, bottom) and three vertical ones.
  QCOMPARE(InkedRows(screen, Light, 300).size(), 3);
  QCOMPARE(InkedColumns(screen, Light, 20).size(), 3);
  QCOMPARE(InkedRows(screen, Dark, 1).size(), 0);
  // Nothing at all is printed of an empty borderless table.
  const QImage page = Printed(editor);
  QCOMPARE(InkedRows(page, Light, 1).size(), 0);
  QCOMPARE(InkedRows(page, Dark, 1).size(), 0);
}

void TestTableGridlines::oneRuleTableDrawsThatRuleOnly() {
  TRichEditPro editor;
  editor.SetRtfText(kOneRule);
  // On paper: one horizontal rule across the table and no other line.
  const QImage page = Printed(editor);
  const QList<int> ruled = InkedRows(page, Dark, 100);
  QVERIFY(!ruled.isEmpty());
  QVERIFY2(ruled.last() - ruled.first() <= 2, "one rule");
  QCOMPARE(InkedRows(page, Dark, 1), ruled);
  QCOMPARE(InkedColumns(page, Dark, 20).size(), 0);

  // On screen: the rule dark, the other edges light.
  const QImage screen = Screen(editor);
  const QList<int> rule = InkedRows(screen, Dark, 300);
  QVERIFY(!rule.isEmpty());
  QVERIFY(rule.last() - rule.first() <= 2);
  QCOMPARE(InkedColumns(screen, Dark, 20).size(), 0);
  const QList<int> light = InkedRows(screen, Light, 300);
  QCOMPARE(light.size(), 2); // the top and the bottom of the table
  QVERIFY(light.first() < rule.first() && light.last() > rule.last());
  QCOMPARE(InkedColumns(screen, Light, 20).size(), 3);
}

void TestTableGridlines::gridlinesCanBeSwitchedOff() {
  TRichEditPro editor;
  editor.SetRtfText(kBorderless);
  editor.SetShowTableGridlines(false);
  const QImage screen = Screen(editor);
  QCOMPARE(InkedRows(screen, Light, 1).size(), 0);
}

QTEST_MAIN(TestTableGridlines)
#include "tst_tablegridlines.moc"
