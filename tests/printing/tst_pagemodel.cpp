/*
 * Tests the page model and the print engine's geometry helpers. Covered are the text area left
 * inside the paper margins, how header column items parse and place their text, text trimming with
 * FitToWidth, saving and loading through QSettings, rejection of bad stored values, and
 * conversions between twips, units and pixels. Each slot builds its own model or settings file in
 * a temporary directory.
 */
#include "printing/engine/HeaderColumns.h"
#include "printing/engine/PageGeometry.h"
#include "printing/model/PageModel.h"
#include "settings/SettingsStore.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

class TestPageModel : public QObject {
  Q_OBJECT
private slots:
  void textArea_data();
  void textArea();
  void columnFormat_data();
  void columnFormat();
  void columnPlacement_data();
  void columnPlacement();
  void fitToWidth();
  void roundTrip();
  void badStoredValues_data();
  void badStoredValues();
  void units();
};

namespace {
// A page of w × h inches at dpi with an unprintable border of b pixels on every side.
TPageGeometry page(double w, double h, int dpi, int b) {
  TPageGeometry g;
  g.dpiX = g.dpiY = dpi;
  // Rounding to the nearest pixel: A4 at 600 dpi is 210/25.4×600 ≈ 4960.6, which becomes 4961.
  g.paperWidth = int(std::lround(w * dpi));
  g.paperHeight = int(std::lround(h * dpi));
  g.offX = g.offY = b;
  g.width = g.paperWidth - 2 * b;
  g.height = g.paperHeight - 2 * b;
  return g;
}
} // namespace

// Margins are in twips (1440 per inch). The area is placed from the printable origin, so with a 50
// px border, 1440 twips at 300 dpi = 300 px gives left 300 − 50 = 250. The width still drops 2 ×
// 300 px from the paper. 72 twips is only 15 px, so left is 15 − 50 = −35. Five-inch margins (1500
// px each) leave a width of 2550 − 3000 = −450.
void TestPageModel::textArea_data() {
  QTest::addColumn<TPageGeometry>("geometry");
  QTest::addColumn<double>("margin");
  QTest::addColumn<int>("left");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  // A4 is 8.27 × 11.69 in; Letter 8.5 × 11.
  QTest::newRow("A4 portrait 1 in, no border")
      << page(210 / 25.4, 297 / 25.4, 600, 0) << 1440.0 << 600 << 4961 - 1200 << 7016 - 1200;
  QTest::newRow("A4 landscape") << page(297 / 25.4, 210 / 25.4, 600, 0) << 1440.0 << 600 << 7016 - 1200
                                << 4961 - 1200;
  QTest::newRow("Letter 300 dpi border 50")
      << page(8.5, 11, 300, 50) << 1440.0 << 250 << 2550 - 600 << 3300 - 600;
  QTest::newRow("margin inside the border")
      << page(8.5, 11, 300, 50) << 72.0 << -35 << 2550 - 30 << 3300 - 30;
  QTest::newRow("margins wider than the paper") << page(8.5, 11, 300, 0) << 1440.0 * 5 << 1500 << -450 << 300;
}

void TestPageModel::textArea() {
  QFETCH(TPageGeometry, geometry);
  QFETCH(double, margin);
  QFETCH(int, left);
  QFETCH(int, width);
  QFETCH(int, height);
  TPageModel m;
  m.MarginLeft = m.MarginRight = m.MarginTop = m.MarginBottom = margin;
  const TTextArea a = ComputeTextArea(geometry, m);
  QCOMPARE(a.left, left);
  // Top equals left because every margin and border is the same.
  QCOMPARE(a.top, left);
  QCOMPARE(a.width, width);
  QCOMPARE(a.height, height);
  QCOMPARE(a.IsValid(), width > 0 && height > 0);
  if (a.IsValid())
    QCOMPARE(PrintableLineWidthInches(geometry, m), double(width) / geometry.dpiX);
  else
    QCOMPARE(PrintableLineWidthInches(geometry, m), 6.267);
}

void TestPageModel::columnFormat_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<int>("align");
  QTest::addColumn<double>("width");
  // The first character sets the alignment: "<", "^" or ">", with any other character meaning
  // left. The rest is the width in twips. An empty, non-numeric, negative or infinite width falls
  // back to the 9000 passed in, and a huge one is clamped to 1000 inches, 1,440,000 twips.
  QTest::newRow("empty") << "" << int(caLeft) << 9000.0;
  QTest::newRow("bare right") << ">" << int(caRight) << 9000.0;
  QTest::newRow("centre 2880") << "^2880" << int(caCentre) << 2880.0;
  QTest::newRow("other character") << "x100" << int(caLeft) << 100.0;
  QTest::newRow("not a number") << "<abc" << int(caLeft) << 9000.0;
  QTest::newRow("negative") << "^-5" << int(caCentre) << 9000.0;
  QTest::newRow("infinite") << "<1e309" << int(caLeft) << 9000.0;
  QTest::newRow("huge") << ">1e300" << int(caRight) << 1440.0 * 1000;
}

void TestPageModel::columnFormat() {
  QFETCH(QString, item);
  QFETCH(int, align);
  QFETCH(double, width);
  const TColumnFormat f = ParseColumnFormat(item, 9000);
  QCOMPARE(int(f.align), align);
  QCOMPARE(f.widthTwips, width);
}

void TestPageModel::columnPlacement_data() {
  QTest::addColumn<int>("dpi");
  QTest::addColumn<int>("align");
  QTest::addColumn<int>("textWidth");
  QTest::addColumn<int>("x");
  // Column at 100, 1000 wide; the inset is (dpi div 600) × 6.
  QTest::newRow("300 left") << 300 << int(caLeft) << 200 << 100;
  QTest::newRow("300 right") << 300 << int(caRight) << 200 << 900;
  QTest::newRow("600 left") << 600 << int(caLeft) << 200 << 106;
  QTest::newRow("600 right") << 600 << int(caRight) << 200 << 894;
  QTest::newRow("1200 left") << 1200 << int(caLeft) << 200 << 112;
  QTest::newRow("1200 right") << 1200 << int(caRight) << 200 << 888;
  QTest::newRow("1200 centre") << 1200 << int(caCentre) << 200 << 500;
  // 990 of the 1000 leaves 10 spare, less than the inset of 12, so the text starts at the column
  // edge.
  QTest::newRow("1200 left, no room for the inset") << 1200 << int(caLeft) << 990 << 100;
}

void TestPageModel::columnPlacement() {
  QFETCH(int, dpi);
  QFETCH(int, align);
  QFETCH(int, textWidth);
  QFETCH(int, x);
  QCOMPARE(ColumnTextX(100, 1000, textWidth, TColumnAlign(align), dpi), x);
}

void TestPageModel::fitToWidth() {
  const QFontMetrics fm(QFont(QStringLiteral("DejaVu Sans"), 12));
  const QString text = QStringLiteral("A header far too long for its narrow column");
  const int width = fm.horizontalAdvance(QStringLiteral("A header far"));
  // The cut is the longest prefix that fits: one more character would overflow.
  const QString cut = FitToWidth(text, fm, width);
  QVERIFY(fm.horizontalAdvance(cut) <= width);
  QVERIFY(fm.horizontalAdvance(text.left(cut.size() + 1)) > width);
  // Even when nothing fits, at least the first character is kept. Text that fits comes back
  // unchanged.
  QCOMPARE(FitToWidth(text, fm, 1), QStringLiteral("A"));
  QCOMPARE(FitToWidth(QStringLiteral("ok"), fm, 1000), QStringLiteral("ok"));
}

void TestPageModel::roundTrip() {
  QTemporaryDir dir;
  QSettings s(dir.filePath(QStringLiteral("t.conf")), QSettings::IniFormat);
  TPageModel m;
  m.MarginLeft = 1000.5;
  m.MarginTop = 720;
  m.MarginRight = 2000;
  m.MarginBottom = 0;
  m.MeasureUnit = muInches;
  m.Orientation = 1;
  m.PageSize = 9;
  m.Header = QStringLiteral("a|{$PAGE}|c");
  m.HeaderFormat = QStringLiteral("<|^|>");
  m.Footer = QStringLiteral("Page {$PAGE} of {$PAGES}");
  m.FirstPageHeader = false;
  m.HeaderFont = QFont(QStringLiteral("DejaVu Serif"), 9);
  m.HeaderFont.setItalic(true);
  m.FooterColor = QColor(0x12, 0x34, 0x56);
  m.PageBorders = pbLeft | pbBottom;
  m.PageNumberOffset = 4;
  m.DateFormat = QStringLiteral("yyyy-mm-dd");
  m.TimeFormat = QStringLiteral("t");
  m.PageNumberFormat = pnLowercaseRoman;
  m.ShowPrintableArea = true;
  SavePageModel(m, s);
  TPageModel r;
  LoadPageModel(r, s);
  QCOMPARE(r.MarginLeft, 1000.5);
  QCOMPARE(r.MarginTop, 720.0);
  QCOMPARE(r.MarginRight, 2000.0);
  QCOMPARE(r.MarginBottom, 0.0);
  QCOMPARE(r.MeasureUnit, int(muInches));
  QCOMPARE(r.Orientation, 1);
  QCOMPARE(r.PageSize, 9);
  QCOMPARE(r.Header, m.Header);
  QCOMPARE(r.HeaderFormat, m.HeaderFormat);
  QCOMPARE(r.Footer, m.Footer);
  QCOMPARE(r.FirstPageHeader, false);
  // FirstPageFooter was never set, so it comes back as true.
  QCOMPARE(r.FirstPageFooter, true);
  QCOMPARE(r.HeaderFont.family(), QStringLiteral("DejaVu Serif"));
  QCOMPARE(r.HeaderFont.pointSize(), 9);
  QVERIFY(r.HeaderFont.italic());
  QCOMPARE(r.FooterColor, m.FooterColor);
  QCOMPARE(r.PageBorders, int(pbLeft | pbBottom));
  QCOMPARE(r.PageNumberOffset, 4);
  QCOMPARE(r.DateFormat, m.DateFormat);
  QCOMPARE(r.TimeFormat, m.TimeFormat);
  QCOMPARE(r.PageNumberFormat, int(pnLowercaseRoman));
  QVERIFY(r.ShowPrintableArea);
  // Stored order of the key.
  const QStringList keys = s.allKeys();
  // Page keys live in the "Print" group, and the header font is stored as its own subgroup.
  QVERIFY(keys.contains(QStringLiteral("Print/MarginLeft")));
  QVERIFY(keys.contains(QStringLiteral("Print/HeaderFont/Name")));
}

void TestPageModel::badStoredValues_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QVariant>("value");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  QTest::newRow("negative margin") << "MarginLeft" << QVariant(-5.0);
  QTest::newRow("NaN margin") << "MarginTop" << QVariant(nan);
  QTest::newRow("huge margin") << "MarginRight" << QVariant(1e12);
  QTest::newRow("unknown unit") << "MeasureUnit" << QVariant(7);
  QTest::newRow("unknown orientation") << "Orientation" << QVariant(-1);
  QTest::newRow("unknown numbering") << "PageNumberFormat" << QVariant(99);
  QTest::newRow("offset near INT_MAX") << "PageNumberOffset" << QVariant(2147483600);
  QTest::newRow("megabyte header") << "Header" << QVariant(QString(1 << 20, QLatin1Char('x')));
  QTest::newRow("megabyte date format") << "DateFormat" << QVariant(QString(1 << 20, QLatin1Char('d')));
}

void TestPageModel::badStoredValues() {
  QFETCH(QString, name);
  QFETCH(QVariant, value);
  QTemporaryDir dir;
  QSettings s(dir.filePath(QStringLiteral("t.conf")), QSettings::IniFormat);
  // The writer is chosen from the variant's type, so numbers are stored as typed values, as
  // settings normally hold them.
  if (value.typeId() == QMetaType::Double)
    WriteTypedDouble(s, QStringLiteral("Print"), name, value.toDouble());
  else if (value.typeId() == QMetaType::Int)
    WriteTypedInt(s, QStringLiteral("Print"), name, value.toInt());
  else
    WriteString(s, QStringLiteral("Print"), name, value.toString());
  TPageModel m;
  // The preset header must come back as the default, so loading replaces a missing or rejected
  // value rather than keeping what the model held.
  m.Header = QStringLiteral("kept?");
  LoadPageModel(m, s);
  // In every row, each checked field, including the one given the bad value, must equal the
  // default.
  const TPageModel d;
  QCOMPARE(m.MarginLeft, d.MarginLeft);
  QCOMPARE(m.MarginTop, d.MarginTop);
  QCOMPARE(m.MarginRight, d.MarginRight);
  QCOMPARE(m.MeasureUnit, d.MeasureUnit);
  QCOMPARE(m.Orientation, d.Orientation);
  QCOMPARE(m.PageNumberFormat, d.PageNumberFormat);
  QCOMPARE(m.PageNumberOffset, d.PageNumberOffset);
  QCOMPARE(m.Header, d.Header);
  QCOMPARE(m.DateFormat, d.DateFormat);
}

void TestPageModel::units() {
  QCOMPARE(TwipsToUnit(1440, muInches), 1.0);
  // 1440 twips is one inch, or 25.4 mm.
  QCOMPARE(TwipsToUnit(1440, muMillimeters), 25.4);
  // Millimetres survive the round trip to within 0.01 mm.
  for (const double mm : {0.0, 12.34, 25.0, 31.75})
    QVERIFY(std::abs(TwipsToUnit(UnitToTwips(mm, muMillimeters), muMillimeters) - mm) < 0.01);
  QCOMPARE(TwipsToPixels(1440, 600), 600);
  // A huge twip count is clamped to 1,000,000,000 pixels.
  QCOMPARE(TwipsToPixels(1e300, 600), 1000000000);
}

QTEST_MAIN(TestPageModel)
#include "tst_pagemodel.moc"
