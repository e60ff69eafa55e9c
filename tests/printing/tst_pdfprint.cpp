/*
 * Prints QTextDocuments through TRichPrinter into PDF files in one temporary folder, then reads
 * them back with pdfinfo, pdftotext and pdftoppm through RunTool. Each test sets the printer's
 * Model and a TPrintRequest, prints, and compares page counts and page text against the source
 * pages that FillPages labels "Body N". The tests cover header and footer fields, first-page
 * suppression, odd/even and page-range selection, printing a selection, page flow, border width at
 * two resolutions, and ExportPdf's replacement and permissions. When pdfinfo cannot be started,
 * initTestCase skips the whole test case.
 */
#include "printing/engine/PdfExport.h"
#include "printing/engine/RichPrinter.h"
#include "tests/support/PageDocuments.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <sys/stat.h>

namespace {

// Takes the count from pdfinfo's "Pages: N" line. It returns -1 when there is no such line, so a
// missing or broken file fails the page-count comparison instead of matching it.
int pdfPages(const QString &file) {
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                        .match(RunTool(QStringLiteral("pdfinfo"), {file}));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Setting -f and -l to the same number extracts a single page, and "-" sends the text to standard
// output. simplified() collapses line breaks into single spaces, so checks such as "H3 Body 3" can
// span the header and the body.
QString pageText(const QString &file, int page) {
  return RunTool(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                  QStringLiteral("-l"), QString::number(page), file, QStringLiteral("-")})
      .simplified();
}

// Prints doc as PDF with the printer's page and the request.
bool printPdf(TRichPrinter &printer, const QTextDocument &doc, const QString &file,
              const TPrintRequest &request = TPrintRequest(), TPrintResult *result = nullptr) {
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  pdf.setOutputFileName(file);
  const TPrintResult r = printer.Print(doc, request, pdf);
  if (result)
    *result = r;
  // Only Printed counts as success. Any other result is still copied out when the caller asks for
  // it.
  return r == TPrintResult::Printed;
}
} // namespace

class TestPdfPrint : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void headerPerPage();
  void firstPageSuppressed();
  void oddEven_data();
  void oddEven();
  void evenPagesOfOnePage();
  void pageRange();
  void selectionMidPage();
  void noTrailingBlankPage();
  void emptyDocument();
  void longTextFlowsOnPages();
  void tallLineAlwaysAdvances();
  void borders_data();
  void borders();
  void exportReplacesAtomically();
  void exportPrivateFile();

private:
  // One folder is shared by all tests and removed when the object is destroyed. path() builds file
  // names inside it.
  QTemporaryDir m_dir;
  QString path(const QString &name) const { return m_dir.filePath(name); }
};

void TestPdfPrint::initTestCase() {
  // QProcess::execute returns -2 when the program cannot be started and -1 when it crashes, so a
  // negative value means poppler is unusable.
  if (QProcess::execute(QStringLiteral("pdfinfo"), {QStringLiteral("-v")}) < 0)
    QSKIP("poppler-utils (pdfinfo, pdftotext) is not installed");
}

void TestPdfPrint::headerPerPage() {
  TRichPrinter printer;
  printer.Model.Header = QStringLiteral("Head {$PAGE} of {$PAGES}|{$TITLE}|R{$PAGE}");
  printer.Model.HeaderFormat = QStringLiteral("<|^|>");
  printer.Model.Footer = QStringLiteral("Foot {$PAGE}");
  // With offset 4, source page k prints as k + 4, and {$PAGES} becomes 3 + 4 = 7. Page 1 therefore
  // reads "Head 5 of 7".
  printer.Model.PageNumberOffset = 4;
  printer.SetTitle(QStringLiteral("doc.rtf"));
  QTextDocument doc;
  FillPages(doc, 3);
  const QString file = path(QStringLiteral("header.pdf"));
  QVERIFY(printPdf(printer, doc, file));
  QCOMPARE(pdfPages(file), 3);
  for (int k = 1; k <= 3; ++k) {
    const QString text = pageText(file, k);
    QVERIFY2(text.contains(QStringLiteral("Head %1 of 7").arg(k + 4)), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("doc.rtf")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("R%1").arg(k + 4)), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Foot %1").arg(k + 4)), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Body %1").arg(k)), qPrintable(text));
  }
}

void TestPdfPrint::firstPageSuppressed() {
  TRichPrinter printer;
  printer.Model.Header = QStringLiteral("Head {$PAGE}");
  printer.Model.Footer = QStringLiteral("Foot {$PAGE}");
  // Only page 1 loses its header. Page 1 keeps its footer, and page 2 still shows "Head 2".
  printer.Model.FirstPageHeader = false;
  QTextDocument doc;
  FillPages(doc, 2);
  const QString file = path(QStringLiteral("first.pdf"));
  QVERIFY(printPdf(printer, doc, file));
  QVERIFY(!pageText(file, 1).contains(QStringLiteral("Head")));
  QVERIFY(pageText(file, 1).contains(QStringLiteral("Foot 1")));
  QVERIFY(pageText(file, 2).contains(QStringLiteral("Head 2")));
}

void TestPdfPrint::oddEven_data() {
  QTest::addColumn<int>("oddEven");
  QTest::addColumn<QList<int>>("printed");
  QTest::newRow("all") << int(oeAllPages) << QList<int>{1, 2, 3, 4, 5};
  QTest::newRow("odd") << int(oeOddPages) << QList<int>{1, 3, 5};
  QTest::newRow("even") << int(oeEvenPages) << QList<int>{2, 4};
}

void TestPdfPrint::oddEven() {
  QFETCH(int, oddEven);
  QFETCH(QList<int>, printed);
  TRichPrinter printer;
  printer.Model.Footer = QStringLiteral("Number {$PAGE}");
  QTextDocument doc;
  FillPages(doc, 5);
  TPrintRequest request;
  request.oddEven = oddEven;
  const QString file = path(QStringLiteral("oddeven%1.pdf").arg(oddEven));
  QVERIFY(printPdf(printer, doc, file, request));
  // Output pages are not renumbered: from five pages, the even choice prints two sheets whose
  // footers read "Number 2" and "Number 4".
  QCOMPARE(pdfPages(file), int(printed.size()));
  for (qsizetype i = 0; i < printed.size(); ++i) {
    const QString text = pageText(file, int(i + 1));
    QVERIFY2(text.contains(QStringLiteral("Body %1").arg(printed[i])), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Number %1").arg(printed[i])), qPrintable(text));
  }
}

void TestPdfPrint::evenPagesOfOnePage() {
  TRichPrinter printer;
  QTextDocument doc;
  FillPages(doc, 1);
  TPrintRequest request;
  request.oddEven = oeEvenPages;
  TPrintResult result;
  // Even pages of a one-page document select nothing. The result is NothingToPrint, and no file is
  // created.
  QVERIFY(!printPdf(printer, doc, path(QStringLiteral("none.pdf")), request, &result));
  QCOMPARE(result, TPrintResult::NothingToPrint);
  QVERIFY(!QFile::exists(path(QStringLiteral("none.pdf"))));
}

void TestPdfPrint::pageRange() {
  TRichPrinter printer;
  printer.Model.Header = QStringLiteral("H{$PAGE}");
  QTextDocument doc;
  FillPages(doc, 5);
  TPrintRequest request;
  request.range = prPageNums;
  request.fromPage = 3;
  request.toPage = 4;
  const QString file = path(QStringLiteral("range.pdf"));
  QVERIFY(printPdf(printer, doc, file, request));
  QCOMPARE(pdfPages(file), 2);
  // Numbering follows the document, so the first output page carries header H3.
  QVERIFY(pageText(file, 1).contains(QStringLiteral("H3 Body 3")));
  QVERIFY(pageText(file, 2).contains(QStringLiteral("H4 Body 4")));
  // A range beyond the document is clamped to it.
  request.fromPage = 4;
  // A toPage of 99 is expected to clamp to page 5, giving pages 4 and 5.
  request.toPage = 99;
  QVERIFY(printPdf(printer, doc, file, request));
  QCOMPARE(pdfPages(file), 2);
  QVERIFY(pageText(file, 2).contains(QStringLiteral("Body 5")));
}

void TestPdfPrint::selectionMidPage() {
  TRichPrinter printer;
  QTextDocument doc;
  doc.setPlainText(QStringLiteral("Alpha beta gamma delta"));
  TPrintRequest request;
  request.range = prSelection;
  // In "Alpha beta gamma delta", offset 6 is the "b" of "beta" and offset 16 is the space before
  // "delta". The end is exclusive, so the printed text is exactly "beta gamma".
  request.selStart = 6;
  request.selEnd = 16;
  const QString file = path(QStringLiteral("selection.pdf"));
  QVERIFY(printPdf(printer, doc, file, request));
  QCOMPARE(pdfPages(file), 1);
  const QString text = pageText(file, 1);
  QVERIFY2(text.startsWith(QStringLiteral("beta gamma")), qPrintable(text));
  QVERIFY(!text.contains(QStringLiteral("Alpha")));
  QVERIFY(!text.contains(QStringLiteral("delta")));
}

void TestPdfPrint::noTrailingBlankPage() {
  TRichPrinter printer;
  QTextDocument doc;
  FillPages(doc, 2);
  QTextCursor c(&doc);
  c.movePosition(QTextCursor::End);
  // Two empty blocks after two full pages must not start a third page, either in the PDF or in
  // CountPages, whose list size is the page count.
  c.insertBlock();
  c.insertBlock();
  const QString file = path(QStringLiteral("trailing.pdf"));
  QVERIFY(printPdf(printer, doc, file));
  QCOMPARE(pdfPages(file), 2);
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  QCOMPARE(printer.CountPages(doc, pdf).size(), 2);
}

void TestPdfPrint::emptyDocument() {
  TRichPrinter printer;
  printer.Model.Header = QStringLiteral("Only {$PAGE} of {$PAGES}");
  printer.Model.PageBorders = pbTop | pbBottom | pbLeft | pbRight;
  QTextDocument doc;
  const QString file = path(QStringLiteral("empty.pdf"));
  QVERIFY(printPdf(printer, doc, file));
  QCOMPARE(pdfPages(file), 1);
  // An empty document still prints one page, so {$PAGE} and {$PAGES} both become 1, with all four
  // borders requested.
  QVERIFY(pageText(file, 1).contains(QStringLiteral("Only 1 of 1")));
}

void TestPdfPrint::longTextFlowsOnPages() {
  TRichPrinter printer;
  QTextDocument doc;
  QStringList lines;
  for (int i = 1; i <= 400; ++i)
    lines << QStringLiteral("Line number %1").arg(i);
  doc.setPlainText(lines.join(QLatin1Char('\n')));
  const QString file = path(QStringLiteral("long.pdf"));
  QVERIFY(printPdf(printer, doc, file));
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  pdf.setPageSize(QPageSize(QPageSize::A4));
  const QList<int> pages = printer.CountPages(doc, pdf);
  QVERIFY(pages.size() > 3);
  QCOMPARE(pdfPages(file), int(pages.size()));
  // Every line is printed once, in order, and the pages split between lines.
  QString all;
  for (int k = 1; k <= pages.size(); ++k)
    all += pageText(file, k) + QLatin1Char(' ');
  // An exact count of 400 shows that no line is lost or repeated across page breaks. The next
  // check shows that the last two lines stay adjacent and in order.
  QCOMPARE(all.count(QStringLiteral("Line number")), 400);
  QVERIFY(all.contains(QStringLiteral("Line number 399 Line number 400")));
}

void TestPdfPrint::tallLineAlwaysAdvances() {
  TRichPrinter printer;
  QTextDocument doc;
  // At 900 pt, one line is taller than an A4 page (about 842 pt high). The printer must still
  // place it and move on, so "after" lands on page 2 and there are exactly two pages.
  doc.setHtml(QStringLiteral("<p style='font-size:900pt'>X</p><p>after</p>"));
  const QString file = path(QStringLiteral("tall.pdf"));
  QVERIFY(printPdf(printer, doc, file));
  QCOMPARE(pdfPages(file), 2);
  QVERIFY(pageText(file, 2).contains(QStringLiteral("after")));
}

void TestPdfPrint::borders_data() {
  QTest::addColumn<int>("dpi");
  QTest::newRow("300 dpi") << 300;
  QTest::newRow("1200 dpi") << 1200;
}

void TestPdfPrint::borders() {
  QFETCH(int, dpi);
  TRichPrinter printer;
  printer.Model.PageBorders = pbLeft | pbTop;
  // An offset of 0 puts the left line where the check below looks for it.
  printer.Model.BorderOffset = 0;
  QTextDocument doc;
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  pdf.setResolution(dpi);
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  const QString file = path(QStringLiteral("borders%1.pdf").arg(dpi));
  pdf.setOutputFileName(file);
  QCOMPARE(printer.Print(doc, TPrintRequest(), pdf), TPrintResult::Printed);
  // Rendered at 1200 dpi: the lines are (dpi div 600) × 2 printer pixels
  // wide, the thinnest line below 600 dpi.
  const QString png = path(QStringLiteral("borders%1").arg(dpi));
  // Renders a 2000 × 2000 pixel grayscale crop from the top-left corner at 1200 dpi. -singlefile
  // names the image png + ".png", and RunTool returning no text is treated as success.
  QVERIFY(RunTool(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QStringLiteral("1200"), QStringLiteral("-gray"),
                   QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-x"),
                   QStringLiteral("0"), QStringLiteral("-y"), QStringLiteral("0"), QStringLiteral("-W"),
                   QStringLiteral("2000"), QStringLiteral("-H"), QStringLiteral("2000"), file, png})
              .isEmpty());
  const QImage image(png + QStringLiteral(".png"));
  QVERIFY(!image.isNull());
  // The left line is at 1 inch; count the dark columns on a row below the top line.
  int dark = 0;
  // Columns 1100 to 1299 bracket 1 inch (1200 pixels at 1200 dpi). Row 1600 lies below the top
  // border, so only the left line is crossed.
  for (int x = 1100; x < 1300; ++x)
    dark += qGray(image.pixel(x, 1600)) < 128;
  // Worked values: at 1200 dpi, (1200 / 600) × 2 = 4 printer pixels, scaled by 1200 / 1200, gives
  // 4 dark columns; at 300 dpi, the expected width is 1. Either one is allowed an error of one
  // column.
  const int expected = dpi >= 600 ? (dpi / 600) * 2 * 1200 / dpi : 1;
  QVERIFY2(qAbs(dark - expected) <= 1, qPrintable(QStringLiteral("%1 dark columns").arg(dark)));
}

void TestPdfPrint::exportReplacesAtomically() {
  TRichPrinter printer;
  QTextDocument doc;
  doc.setPlainText(QStringLiteral("Fresh text"));
  const QString file = path(QStringLiteral("export.pdf"));
  {
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // An existing file with other content must be replaced by the export.
    old.write("old");
  }
  QString error;
  QVERIFY(ExportPdf(printer, doc, file, false, &error));
  QVERIFY(pageText(file, 1).contains(QStringLiteral("Fresh text")));
  // The test expects no hidden file whose name starts with ".export.pdf" to be left in the folder
  // after the export.
  QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral(".export.pdf*")}, QDir::Hidden | QDir::Files).size(),
           0);
  // Into a folder that does not exist: a message, and nothing half written.
  QVERIFY(!ExportPdf(printer, doc, path(QStringLiteral("missing/x.pdf")), false, &error));
  QVERIFY(error.contains(QStringLiteral("x.pdf")));
}

void TestPdfPrint::exportPrivateFile() {
  TRichPrinter printer;
  QTextDocument doc;
  doc.setPlainText(QStringLiteral("Secret text"));
  const QString file = path(QStringLiteral("private.pdf"));
  QString error;
  QVERIFY(ExportPdf(printer, doc, file, true, &error));
  struct stat st;
  QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
  // With the fourth argument true, the test expects POSIX mode 0600: read and write for the owner
  // only.
  QCOMPARE(int(st.st_mode & 0777), 0600);
}

QTEST_MAIN(TestPdfPrint)
#include "tst_pdfprint.moc"
