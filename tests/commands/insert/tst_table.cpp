/*
 * Checks table insertion: default table widths taken from the printable page width, the RTF that
 * TableRtf makes from a TTableSpec, the TfrmInsertTable dialog's defaults and controls, and the
 * TGridPicker popup used to pick rows and columns. The printable width comes from a process-wide
 * source set with SetPrintableWidthSource. TPrinterScope installs a source for one test and clears
 * it when the test ends. An empty source is the state every other test expects.
 */
#include "editor/widgets/GridPicker.h"
#include "commands/insert/TableDialog.h"
#include "commands/insert/TableRtf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QtTest>

namespace {

struct TPrinterScope {
  // The width is captured by value; nullopt makes the source report that there is no printer.
  explicit TPrinterScope(std::optional<TPrintableWidth> width) {
    SetPrintableWidthSource([width] { return width; });
  }
  // The destructor also runs when a failed check returns early, so the source never leaks into the
  // next test.
  ~TPrinterScope() { SetPrintableWidthSource({}); }
};

} // namespace

class TestTable : public QObject {
  Q_OBJECT
private slots:
  // The table picker's 2 × 3 on a printer with 4800 printable pixels at 600 dpi.
  void pickerTableOnAPrinter() {
    TPrinterScope printer(TPrintableWidth{4800, 600});
    TTableSpec spec;
    spec.rows = 2;
    spec.columns = 3;
    // 4800 px at 600 dpi is 8 inches, or 11520 twips, and the table takes 80 % of that, 9216.
    spec.widthTwips = TablePickerWidthTwips();
    QCOMPARE(spec.widthTwips, 9216);
    const QByteArray border = "\\brdrw20\\brdrcf1";
    const QByteArray cell =
        "\\clbrdrl" + border + "\\clbrdrt" + border + "\\clbrdrr" + border + "\\clbrdrb" + border + " ";
    // Three columns of 9216 / 3 = 3072 give right edges at 3072, 6144 and 9216. The colour table
    // holds two entries after the empty one, but the cells carry no \clcbpat, so only entry 1 is
    // used.
    QCOMPARE(TableRtf(spec), "{\\rtf1{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green0\\blue0;}\\trowd" +
                                 cell + "\\cellx3072" + cell + "\\cellx6144" + cell + "\\cellx9216" +
                                 "\\intbl\\cell\\cell\\cell\\row\r\n\\intbl\\cell\\cell\\cell\\row\r\n}");
    // The columns picker uses the whole printable width, 11520.
    QCOMPARE(ColumnsPickerWidthTwips(), 11520);
  }

  void pickerWidthsWithoutPrinter_data() {
    QTest::addColumn<bool>("source");
    QTest::newRow("nobody tells") << false;
    QTest::newRow("no printer") << true;
  }
  void pickerWidthsWithoutPrinter() {
    QFETCH(bool, source);
    if (source)
      SetPrintableWidthSource([] { return std::optional<TPrintableWidth>(); });
    // With no width known, the columns picker falls back to 9640, and the table picker to 80 % of
    // that, 7712.
    QCOMPARE(TablePickerWidthTwips(), 7712);
    QCOMPARE(ColumnsPickerWidthTwips(), 9640);
    SetPrintableWidthSource({});
  }

  void transparentAndInvisible() {
    TTableSpec spec;
    spec.rows = 1;
    spec.columns = 2;
    spec.fill = QColor();
    spec.border = QColor();
    spec.borderTwips = 0;
    spec.widthTwips = 2000;
    // With no valid colour and a border width of zero, the RTF has no colour table and no border
    // words. Each column is 2000 / 2 = 1000 twips wide.
    QCOMPARE(TableRtf(spec), QByteArray("{\\rtf1\\trowd\\cellx1000\\cellx2000\\intbl\\cell\\cell\\row\r\n}"));
  }

  void fillAndBorderColours() {
    TTableSpec spec;
    spec.rows = 1;
    spec.columns = 1;
    spec.fill = QColor(255, 255, 0);
    spec.border = QColor(128, 0, 0);
    spec.borderTwips = 30;
    spec.widthTwips = 1440;
    const QByteArray b = "\\brdrw30\\brdrcf1";
    // The border colour is entry 1 and the fill is entry 2, which \clcbpat2 refers to. \brdrw30
    // carries borderTwips.
    QCOMPARE(TableRtf(spec), "{\\rtf1{\\colortbl ;\\red128\\green0\\blue0;\\red255\\green255\\blue0;}\\trowd"
                             "\\clcbpat2\\clbrdrl" +
                                 b + "\\clbrdrt" + b + "\\clbrdrr" + b + "\\clbrdrb" + b +
                                 " \\cellx1440\\intbl\\cell\\row\r\n}");
  }

  // The last column ends at columns × the rounded column width.
  void widthNotAMultipleOfColumns() {
    TTableSpec spec;
    spec.rows = 1;
    spec.columns = 3;
    spec.border = QColor();
    spec.borderTwips = 0;
    spec.widthTwips = 1000;
    // 1000 / 3 rounds to 333, so the edges fall at 333, 666 and 999 and the table ends at 999, not
    // 1000.
    QVERIFY(TableRtf(spec).contains("\\cellx333\\cellx666\\cellx999\\intbl"));
  }

  void dialogDefaultsAndToggles_data() {
    QTest::addColumn<bool>("inches");
    QTest::addColumn<bool>("printer");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("twips");
    // 14 cm is 14 / 2.54 × 1440 = 7937 twips, and 5 inches is 7200.
    QTest::newRow("cm, no printer") << false << false << 14.0 << 7937;
    QTest::newRow("inches, no printer") << true << false << 5.0 << 7200;
    // 4800 px at 600 dpi: 8 inches, 80 % = 6.4 → 6; in cm 20.32 × 0.8 = 16.3 → 16.
    QTest::newRow("cm, printer") << false << true << 16.0 << 9071;
    // 6 inches is 8640 twips, and 16 cm is 16 / 2.54 × 1440 = 9070.9, rounded to 9071.
    QTest::newRow("inches, printer") << true << true << 6.0 << 8640;
  }
  void dialogDefaultsAndToggles() {
    QFETCH(bool, inches);
    QFETCH(bool, printer);
    QFETCH(double, width);
    QFETCH(int, twips);
    TPrinterScope scope(printer ? std::optional(TPrintableWidth{4800, 600}) : std::nullopt);
    TfrmInsertTable dialog(inches);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Insert Table"));
    QCOMPARE(dialog.Rows()->value(), 4);
    QCOMPARE(dialog.Columns()->value(), 5);
    QCOMPARE(dialog.Rows()->maximum(), 500);
    QCOMPARE(dialog.Columns()->maximum(), 100);
    QCOMPARE(dialog.Width()->value(), width);
    QCOMPARE(dialog.Width()->suffix(), inches ? QStringLiteral("''") : QStringLiteral(" cm"));
    // Transparent starts ticked, so the fill button is disabled and spec.fill is invalid.
    QVERIFY(dialog.Transparent()->isChecked());
    QVERIFY(!dialog.FillColour()->isEnabled());
    TTableSpec spec = dialog.Spec();
    QCOMPARE(spec.widthTwips, twips);
    QVERIFY(!spec.fill.isValid());
    QCOMPARE(spec.border, QColor(Qt::black));
    QCOMPARE(spec.borderTwips, 20);
    dialog.Transparent()->setChecked(false);
    QVERIFY(dialog.FillColour()->isEnabled());
    // Unticking Transparent gives a white fill.
    QCOMPARE(dialog.Spec().fill, QColor(Qt::white));
    dialog.BorderWidth()->setValue(2.25);
    // The border width is in points: 2.25 × 20 = 45 twips. The default of 20 twips is one point.
    QCOMPARE(dialog.Spec().borderTwips, 45);
    // Invisible borders give an invalid colour and a width of 0, which TableRtf turns into no
    // border words.
    dialog.Invisible()->setChecked(true);
    QVERIFY(!dialog.BorderColour()->isEnabled());
    spec = dialog.Spec();
    QVERIFY(!spec.border.isValid());
    QCOMPARE(spec.borderTwips, 0);
    dialog.Invisible()->setChecked(false);
    // Unticking Invisible brings black back.
    QCOMPARE(dialog.Spec().border, QColor(Qt::black));
  }

  void pickerSelectsGrowsAndRuns() {
    int gotRows = 0, gotColumns = 0;
    TGridPicker::TSetup setup;
    // The labels are built from counts that start at one.
    setup.label = [](int r, int c) { return QStringLiteral("%1 by %2 Table").arg(r).arg(c); };
    setup.action = [&](int r, int c) {
      gotRows = r;
      gotColumns = c;
    };
    // A QPointer is used because the picker deletes itself after a choice, and the final
    // QTRY_VERIFY waits for that.
    QPointer<TGridPicker> picker = new TGridPicker(setup);
    picker->Popup(QRect(100, 100, 24, 24));
    QVERIFY(QTest::qWaitForWindowExposed(picker));
    // Above is false when the popup opened below the given rectangle.
    QVERIFY(!picker->Above());
    // The label reads Cancel until the mouse is over a cell.
    QCOMPARE(picker->Label(), QStringLiteral("Cancel"));
    // CellRect takes a zero-based row and column, so (1, 2) is labelled 2 by 3.
    QTest::mouseMove(picker, picker->CellRect(1, 2).center());
    QTRY_COMPARE(picker->Label(), QStringLiteral("2 by 3 Table"));
    // Dragging past the right edge adds a column.
    const int before = picker->GridColumns();
    // The left button is held but none changes state, which the picker takes as a drag.
    QMouseEvent drag(QEvent::MouseMove, QPointF(picker->width() + 5, picker->CellRect(1, 0).center().y()),
                     QPointF(), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picker, &drag);
    QCOMPARE(picker->GridColumns(), before + 1);
    QTest::mouseMove(picker, picker->CellRect(2, 5).center());
    QTRY_COMPARE(picker->Label(), QStringLiteral("3 by 6 Table"));
    // The click passes the counts 3 and 6 to the action.
    QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, picker->CellRect(2, 5).center());
    QCOMPARE(gotRows, 3);
    QCOMPARE(gotColumns, 6);
    QTRY_VERIFY(!picker);
  }

  void columnsPickerStopsAtItsLimit() {
    TGridPicker::TSetup setup;
    setup.rows = 1;
    setup.columns = 4;
    setup.cell = QSize(48, 24);
    setup.maxRows = 1;
    setup.maxColumns = 7;
    QPointer<TGridPicker> picker = new TGridPicker(setup);
    picker->Popup(QRect(100, 100, 24, 24));
    // Ten drags past the bottom-right corner each try to grow the grid. Columns stop at
    // maxColumns, 7, starting from 4, and rows stay at 1.
    for (int i = 0; i < 10; ++i) {
      QMouseEvent drag(QEvent::MouseMove, QPointF(picker->width() + 5, picker->height() + 40), QPointF(),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(picker, &drag);
    }
    QCOMPARE(picker->GridColumns(), 7);
    QCOMPARE(picker->GridRows(), 1);
    // No choice is made here, so the picker is closed by hand.
    picker->close();
  }
};

QTEST_MAIN(TestTable)
#include "tst_table.moc"
