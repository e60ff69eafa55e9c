/*
 * Tests the print preview in three layers. The free functions ZoomChoice, SheetSize, FitZoom and
 * ClampZoom turn combo choices into zoom values and sheet sizes. TRichPreviewForm is checked
 * through its keys, actions, status texts and the "Several Pages" grid picker. TPreviewPages is
 * checked by printing grouped sheets to PDF. pdfPages and pageText read the PDF back with poppler
 * tools, and printSheets skips itself when those tools are missing.
 */
#include "editor/widgets/GridPicker.h"
#include "printing/engine/PreviewPages.h"
#include "printing/engine/RichPrinter.h"
#include "printing/ui/PreviewForm.h"
#include "printing/ui/PreviewLayout.h"
#include "tests/support/PageDocuments.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>

namespace {

int pdfPages(const QString &file) {
  const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                     .match(RunTool(QStringLiteral("pdfinfo"), {file}));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString pageText(const QString &file, int page) {
  return RunTool(QStringLiteral("pdftotext"),
                 {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                  file, QStringLiteral("-")})
      .simplified();
}
} // namespace

class TestPreview : public QObject {
  Q_OBJECT
private slots:
  void zoomChoice_data();
  void zoomChoice();
  void sheetSizes();
  void sheetsAndPaging();
  void severalPagesPicker();
  void zoomClamps();
  void typedZoom();
  void printSheets_data();
  void printSheets();
};

void TestPreview::zoomChoice_data() {
  QTest::addColumn<int>("position");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("mode");
  QTest::addColumn<double>("zoom");
  // The position is the combo item's index, and -1 means typed text. Typed percentages are clamped
  // to the 0.1 to 10 range: "2000%" gives 10 and "-5" gives 0.1. Text that does not parse,
  // including "" and "1e9", falls back to 0.5.
  QTest::newRow("item 100%") << 4 << "100%" << int(zmPercent) << 1.0;
  QTest::newRow("typed 300") << -1 << "300" << int(zmPercent) << 3.0;
  QTest::newRow("typed 2000%") << -1 << "2000%" << int(zmPercent) << 10.0;
  QTest::newRow("not a number") << -1 << "abc" << int(zmPercent) << 0.5;
  QTest::newRow("empty") << -1 << "" << int(zmPercent) << 0.5;
  QTest::newRow("negative") << -1 << "-5" << int(zmPercent) << 0.1;
  QTest::newRow("exponent") << -1 << "1e9" << int(zmPercent) << 0.5;
  QTest::newRow("page width") << 9 << "Page Width" << int(zmPageWidth) << 1.0;
  QTest::newRow("whole page") << 11 << "Whole Page" << int(zmWholePage) << 1.0;
}

void TestPreview::zoomChoice() {
  QFETCH(int, position);
  QFETCH(QString, text);
  QFETCH(int, mode);
  QFETCH(double, zoom);
  const TZoomChoice z = ZoomChoice(position, text);
  QCOMPARE(int(z.mode), mode);
  // The zoom value is compared only in percent mode. The fitted modes compute their zoom from the
  // window.
  if (mode == zmPercent)
    QCOMPARE(z.zoom, zoom);
}

void TestPreview::sheetSizes() {
  TSheetMetrics m;
  m.PW = 800;
  m.PH = 1100;
  m.aspect = 1100.0 / 800;
  const QSize client(1000, 700);
  // Percent mode just scales the page: 0.5 × 800 × 1100 gives 400 × 550.
  QCOMPARE(SheetSize(zmPercent, 0.5, m, client, 1, 1), QSize(400, 550));
  // Page width: R((1000 × 0.95 − 3 + 12) ÷ 2) − 12 = 468.
  QCOMPARE(SheetSize(zmPageWidth, 1, m, client, 2, 1), QSize(468, 644));
  // Page height: R(700 × 0.95 − 3 + 12) − 12 = 662.
  QCOMPARE(SheetSize(zmPageHeight, 1, m, client, 1, 1), QSize(481, 662));
  // Whole page matches page height here. Fitting the width instead would allow a sheet about 1300
  // pixels tall, which does not fit the 700-pixel client area, so the height limits the size.
  QCOMPARE(SheetSize(zmWholePage, 1, m, client, 1, 1), QSize(481, 662));
  // Fitting 2 × 1 sheets: the width decides.
  QCOMPARE(FitZoom(m, client, 2, 1), (1000 * 0.95 - 12) / 2 / 800);
  QCOMPARE(ClampZoom(12), 10.0);
  QCOMPARE(ClampZoom(0.01), 0.1);
}

void TestPreview::sheetsAndPaging() {
  TRichPrinter printer;
  // Compact mode 2 groups four pages on each sheet, laid out in two columns, so nine pages make
  // three sheets.
  printer.Model.CompactMode = 2;
  QTextDocument doc;
  FillPages(doc, 9);
  TRichPreviewForm form(printer, doc);
  form.resize(900, 700);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QCOMPARE(form.SheetCount(), 3);
  QCOMPARE(form.Columns(), 2);
  QCOMPARE(form.StatusText(0), QStringLiteral("Page 1 of 3"));
  QVERIFY(!form.Action(QStringLiteral("previous"))->isEnabled());
  QTest::keyClick(&form, Qt::Key_PageDown);
  // CurrentPage is a zero-based page index, and the status text counts sheets from one. A single
  // PageDown from the first sheet is expected to land on index 8 and disable "next".
  QCOMPARE(form.CurrentPage(), 8);
  QCOMPARE(form.StatusText(0), QStringLiteral("Page 3 of 3"));
  QVERIFY(!form.Action(QStringLiteral("next"))->isEnabled());
  QTest::keyClick(&form, Qt::Key_Home);
  QCOMPARE(form.CurrentPage(), 0);
  QTest::keyClick(&form, Qt::Key_PageUp);
  // PageUp on the first page stays at page 0.
  QCOMPARE(form.CurrentPage(), 0);
  QTest::keyClick(&form, Qt::Key_End);
  QCOMPARE(form.CurrentPage(), 8);
  form.SetCompact(1);
  QCOMPARE(form.SheetCount(), 9);
  // Switching to one page per sheet keeps the current page, which is now sheet 9 of 9.
  QCOMPARE(form.StatusText(0), QStringLiteral("Page 9 of 9"));
}

// "Several Pages" drops a grid of page cells under its button; the block
// clicked there becomes the grid of sheets.
void TestPreview::severalPagesPicker() {
  TRichPrinter printer;
  QTextDocument doc;
  FillPages(doc, 9);
  TRichPreviewForm form(printer, doc);
  form.resize(900, 700);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QAction *several = form.Action(QStringLiteral("severalPages"));
  QVERIFY(several);
  auto *bar = form.findChild<QToolBar *>();
  QWidget *button = bar->widgetForAction(several);
  QTest::mouseClick(button, Qt::LeftButton);
  QPointer<TGridPicker> picker = form.findChild<TGridPicker *>(QStringLiteral("pagesPicker"));
  QVERIFY(picker);
  QVERIFY(QTest::qWaitForWindowExposed(picker));
  QCOMPARE(picker->GridRows(), 4);
  QCOMPARE(picker->GridColumns(), 5);
  // Before the mouse moves over it, the picker shows a 4 × 5 grid of 24-pixel cells labelled
  // "Cancel".
  QCOMPARE(picker->CellRect(0, 0).size(), QSize(24, 24));
  QCOMPARE(picker->Label(), QStringLiteral("Cancel"));
  // Under the button when there is room below it.
  QVERIFY(!picker->Above());
  // The picker's top edge is the button's bottom edge in global coordinates.
  QCOMPARE(picker->pos().y(), button->mapToGlobal(QPoint(0, button->height())).y());
  QTest::mouseMove(picker, picker->CellRect(1, 2).center());
  // Cell (1, 2) is zero-based, so hovering it reads "2 by 3 Pages". QTRY waits for the label to
  // update from the mouse move.
  QTRY_COMPARE(picker->Label(), QStringLiteral("2 by 3 Pages"));
  QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, picker->CellRect(1, 2).center());
  QCOMPARE(form.Columns(), 3);
  QCOMPARE(form.Rows(), 2);
  // The picker is deleted after the click. The QPointer turns null once that deletion runs, and
  // QTRY waits for it.
  QTRY_VERIFY(!picker);
}

void TestPreview::zoomClamps() {
  TRichPrinter printer;
  QTextDocument doc;
  FillPages(doc, 1);
  TRichPreviewForm form(printer, doc);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QCOMPARE(form.Columns(), 1);
  form.ChooseZoom(-1, QStringLiteral("900"));
  QTest::keyClick(&form, Qt::Key_Plus);
  // Plus from 900% stops at the 10× ceiling and disables zoom in.
  QCOMPARE(form.Zoom(), 10.0);
  QVERIFY(!form.Action(QStringLiteral("zoomIn"))->isEnabled());
  QVERIFY(form.Action(QStringLiteral("zoomOut"))->isEnabled());
  form.ChooseZoom(-1, QStringLiteral("10%"));
  QTest::keyClick(&form, Qt::Key_S);
  // S at 10% stays at the 0.1 floor and disables zoom out.
  QCOMPARE(form.Zoom(), 0.1);
  QVERIFY(!form.Action(QStringLiteral("zoomOut"))->isEnabled());
  form.ChooseZoom(9, QStringLiteral("Page Width"));
  QCOMPARE(form.StatusText(1), QStringLiteral("Page Width"));
  QVERIFY(!form.Action(QStringLiteral("zoomIn"))->isEnabled());
}

void TestPreview::typedZoom() {
  TRichPrinter printer;
  QTextDocument doc;
  FillPages(doc, 2);
  TRichPreviewForm form(printer, doc);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QLineEdit *edit = form.ZoomCombo()->lineEdit();
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("abc"));
  QTest::keyClick(edit, Qt::Key_Return);
  // Text that does not parse is replaced: the zoom becomes 0.5, and the combo is rewritten to show
  // "50%".
  QCOMPARE(form.Zoom(), 0.5);
  QCOMPARE(form.ZoomCombo()->currentText(), QStringLiteral("50%"));
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("300"));
  QTest::keyClick(edit, Qt::Key_Return);
  QCOMPARE(form.Zoom(), 3.0);
}

void TestPreview::printSheets_data() {
  QTest::addColumn<bool>("reverse");
  QTest::addColumn<int>("oddEven");
  QTest::addColumn<QStringList>("firstTexts");
  // Sheets of four pages start with Body 1, Body 5 and Body 9. Reverse order begins with the third
  // sheet, odd sheets are the first and third, and even sheets are the second only.
  QTest::newRow("all") << false << 0 << QStringList{QStringLiteral("Body 1"), QStringLiteral("Body 5")};
  QTest::newRow("reverse") << true << 0 << QStringList{QStringLiteral("Body 9"), QStringLiteral("Body 5")};
  QTest::newRow("odd sheets") << false << 1
                              << QStringList{QStringLiteral("Body 1"), QStringLiteral("Body 9")};
  QTest::newRow("even sheets") << false << 2 << QStringList{QStringLiteral("Body 5")};
}

void TestPreview::printSheets() {
  QFETCH(bool, reverse);
  QFETCH(int, oddEven);
  QFETCH(QStringList, firstTexts);
  if (QProcess::execute(QStringLiteral("pdfinfo"), {QStringLiteral("-v")}) < 0)
    QSKIP("poppler-utils is not installed");
  TRichPrinter printer;
  QTextDocument doc;
  FillPages(doc, 9);
  TPreviewPages pages(printer, doc);
  QCOMPARE(pages.Count(), 9);
  QCOMPARE(pages.SheetCount(2), 3);
  QTemporaryDir dir;
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  pdf.setOutputFileName(dir.filePath(QStringLiteral("sheets.pdf")));
  QVERIFY(pages.PrintSheets(pdf, 2, 0, 2, reverse, oddEven));
  const QString file = dir.filePath(QStringLiteral("sheets.pdf"));
  // The expected counts are 3 sheets for all, 2 for odd and 1 for even.
  const int expected = oddEven == 0 ? 3 : oddEven == 1 ? 2 : 1;
  QCOMPARE(pdfPages(file), expected);
  for (int i = 0; i < firstTexts.size(); ++i) {
    const QString text = pageText(file, i + 1);
    QVERIFY2(text.contains(firstTexts[i]), qPrintable(text));
  }
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
