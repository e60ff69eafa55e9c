/*
 * Creates the application's print engine and connects the print commands to it: the print dialog,
 * printing at once to the default printer, page setup, preview, header and footer options, and PDF
 * export, plus a PDF exporter for headless conversion. The engine's settings are loaded once here
 * and saved after each setup change and at quit. The engine keeps margins in twips in its model
 * while the QPrinter keeps only paper. A print passes its page range or selection to the engine in
 * a request rather than through the printer. The printable line width also feeds the page-line and
 * table-width sources.
 */
#include "app/printing/PrintCommands.h"

#include "app/commands/AppContext.h"
#include "app/commands/CommandTable.h"
#include "app/commands/MenuBuilder.h"
#include "app/documents/DocumentDisplay.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "app/printing/PageCounter.h"
#include "commands/insert/TableRtf.h"
#include "core/Messages.h"
#include "editor/control/RichEditPro.h"
#include "printing/engine/PdfExport.h"
#include "printing/engine/RichPrinter.h"
#include "printing/ui/PageOptionsDialog.h"
#include "printing/ui/PreviewForm.h"
#include "printing/ui/PrintDialogEx.h"
#include "printing/ui/PrintProgressDialog.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "storage/formats/HeadlessConvert.h"
#include "storage/ui/FileDialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>
#include <cstdio>

namespace {
const QString kNoPrinter = QStringLiteral("Before you can print, you need to install a printer.\r\n"
                                          "To do this, add a printer in your desktop's printer settings.");
const QString kNoRoom = QStringLiteral("The margins leave no room for text on this paper.\r\n"
                                       "The page setup is unchanged.");
const QString kNothing = QStringLiteral("There is nothing to print in the pages chosen.");

void saveSetup(const TRichPrinter &printer) {
  // The settings store lives only for this call.
  auto s = OpenSettings();
  printer.Save(*s);
}

// Wait cursor for the length of a job.
struct TBusyCursor {
  // Override cursors stack; the destructor removes the one pushed here, also on early return.
  TBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
};

void report(TPrintResult result) {
  // Results other than these two show no message.
  if (result == TPrintResult::NothingToPrint)
    ShowMessage(kNothing, MsgKind::Information);
  else if (result == TPrintResult::Failed)
    ShowMessage(QStringLiteral("The document could not be printed."), MsgKind::Error);
}

// Same test as TPageCounter::Enabled.
bool countingEnabled() { return Options().ShowPageCount || Options().ShowPageBorders; }

void print(TRichPrinter &printer, TDocumentForm *doc, QWidget *parent) {
  if (!doc)
    return;
  // The job title is the file name without its folder.
  printer.SetTitle(QFileInfo(doc->FileName()).fileName());
  TPrintDialogEx dialog(&printer.Printer(), parent);
  QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile |
                                                     QAbstractPrintDialog::PrintCollateCopies |
                                                     QAbstractPrintDialog::PrintShowPageSize;
  // Taken before the dialog, so the selection bounds printed are the ones it offered.
  const QTextCursor cursor = doc->Editor()->textCursor();
  if (cursor.hasSelection())
    options |= QAbstractPrintDialog::PrintSelection;
  int pageCount = 0;
  // A page range is offered only while pages are counted; with no list yet the pages are counted
  // now.
  if (countingEnabled()) {
    options |= QAbstractPrintDialog::PrintPageRange;
    pageCount = doc->PageStarts.isEmpty()
                    ? int(printer.CountPages(*doc->Editor()->document(), printer.Printer()).size())
                    : int(doc->PageStarts.size());
    // At least 1, so an empty document still gives the range 1 to 1.
    dialog.setMinMax(1, qMax(1, pageCount));
    dialog.setFromTo(1, qMax(1, pageCount));
  }
  dialog.setOptions(options);
  dialog.setPrintRange(QAbstractPrintDialog::AllPages);
  dialog.SetReverseEnabled(false);
  if (dialog.exec() != QDialog::Accepted)
    return;
  dialog.TakeOverPrinterPageSet();
  TPrintRequest request;
  request.oddEven = dialog.OddEven();
  QPrinter &p = printer.Printer();
  // The dialog's choice moves into the request: selection bounds or the from and to page numbers.
  if (p.printRange() == QPrinter::Selection) {
    request.range = prSelection;
    request.selStart = cursor.selectionStart();
    request.selEnd = cursor.selectionEnd();
  } else if (p.printRange() == QPrinter::PageRange) {
    request.range = prPageNums;
    request.fromPage = p.fromPage();
    request.toPage = p.toPage();
  }
  // The engine prints each page once; copies are the printer's.
  p.setFromTo(0, 0);
  p.setPrintRange(QPrinter::AllPages);
  // The wait cursor covers only the print call.
  TBusyCursor busy;
  report(printer.Print(*doc->Editor()->document(), request));
}

void printAtOnce(TRichPrinter &printer, TDocumentForm *doc) {
  if (!doc)
    return;
  // No default printer means nothing can be printed.
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) {
    ShowMessage(kNoPrinter, MsgKind::Warning);
    return;
  }
  printer.SetTitle(QFileInfo(doc->FileName()).fileName());
  QPrinter &p = printer.Printer();
  // Native output to the default printer, so a print-to-file choice from the dialog does not carry
  // over.
  p.setOutputFormat(QPrinter::NativeFormat);
  p.setPrinterName(info.printerName());
  printer.ApplyPaper(p);
  TBusyCursor busy;
  report(printer.Print(*doc->Editor()->document(), TPrintRequest()));
}

bool pageSetup(TRichPrinter &printer, TDocumentList &documents, QWidget *parent) {
  QPrinter &p = printer.Printer();
  // Kept to restore the printer if the dialog is cancelled.
  const QPageLayout before = p.pageLayout();
  const QPageLayout::Unit unit =
      printer.Model.MeasureUnit == muInches ? QPageLayout::Inch : QPageLayout::Millimeter;
  const auto toUnit = [&](double twips) { return TwipsToUnit(twips, printer.Model.MeasureUnit); };
  const auto toTwips = [&](double value) { return UnitToTwips(value, printer.Model.MeasureUnit); };
  QPageLayout layout = before;
  // Full page mode lets the dialog show the engine's margins even inside the printer's unprintable
  // area.
  layout.setMode(QPageLayout::FullPageMode);
  layout.setUnits(unit);
  // The model's twips are shown in the dialog's unit; 1440 twips make an inch, so 1440 shows as 1
  // inch.
  layout.setMargins(QMarginsF(toUnit(printer.Model.MarginLeft), toUnit(printer.Model.MarginTop),
                              toUnit(printer.Model.MarginRight), toUnit(printer.Model.MarginBottom)));
  p.setPageLayout(layout);
  QPageSetupDialog dialog(&p, parent);
  const bool confirmed = dialog.exec() == QDialog::Accepted;
  const QPageLayout chosen = p.pageLayout();
  // The engine keeps its margins itself; the printer keeps only its paper.
  QPageLayout plain = chosen;
  plain.setMode(QPageLayout::StandardMode);
  plain.setUnits(QPageLayout::Point);
  plain.setMargins(plain.minimumMargins());
  // On confirm the printer keeps the chosen paper with its minimum margins in points; on cancel
  // the old layout returns.
  p.setPageLayout(confirmed ? plain : before);
  if (!confirmed)
    return false;
  // Margins are read in the dialog's unit and converted back to twips.
  const QMarginsF m = chosen.margins(unit);
  if (!printer.SetMargins(toTwips(m.left()), toTwips(m.top()), toTwips(m.right()), toTwips(m.bottom()))) {
    ShowMessage(kNoRoom, MsgKind::Warning);
  }
  printer.TakePaper(p);
  saveSetup(printer);
  // A new page setup makes every document's page list stale; page-width wrapping is reapplied to
  // match the new width.
  for (TDocumentForm *doc : documents.Documents()) {
    doc->SetNeedsPageCount(true);
    if (doc->Editor()->WrapMode() == wmPageWidth)
      ApplyWrapMode(*doc);
  }
  return true;
}

void exportPdf(TRichPrinter &printer, TDocumentForm *doc) {
  if (!doc)
    return;
  TSaveDialogRequest request;
  request.title = QStringLiteral("Export to PDF");
  // For example "Report.rtf" gives "Report.pdf".
  request.initialName = QFileInfo(doc->FileName()).completeBaseName() + QStringLiteral(".pdf");
  // An untitled document has no folder to start in.
  if (!IsUntitled(doc))
    request.folder = QFileInfo(doc->FileName()).absolutePath();
  request.filters = {{QStringLiteral("PDF Files (*.pdf)"), QStringLiteral("*.pdf")}};
  request.defaultSuffix = QStringLiteral("pdf");
  const TSaveDialogResult chosen = RunSaveDialog(request);
  if (chosen.name.isEmpty())
    return;
  printer.SetTitle(QFileInfo(doc->FileName()).fileName());
  QString error;
  bool done;
  {
    TBusyCursor busy;
    // The document's encryption flag goes to the exporter with the output path.
    done = ExportPdf(printer, *doc->Editor()->document(), chosen.name, doc->Record().IsEncrypted(), &error);
  }
  if (!done)
    ShowMessage(EscapeAmpersands(error), MsgKind::Error);
}
} // namespace

TPrintingParts ConnectPrintCommands(TCommandTable &t, TAppContext &context) {
  // Parented to the main window, which owns it from here on.
  auto *printer = new TRichPrinter(context.window);
  {
    const auto s = OpenSettings();
    printer->Load(*s);
  }
  // Saved again at quit so changes made elsewhere are kept.
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, printer, [printer] { saveSetup(*printer); });
  TRichPrntProgDlg::Follow(printer, context.window);
  // The printable width is scaled by 1440 and rounded; a width of 6.5 gives 9360.
  SetPageLineWidthSource([printer] { return int(std::lround(printer->PrintableLineWidth() * 1440)); });
  // Insert Table and the grid pickers size tables to the page the printer prints.
  SetPrintableWidthSource([printer] {
    return std::optional<TPrintableWidth>(
        TPrintableWidth{int(std::lround(printer->PrintableLineWidth() * 1440)), 1440});
  });
  TDocumentList *list = context.documents;
  QWidget *window = context.window;
  // Handlers capture pointers; a null active document is rejected inside each helper.
  t.SetHandler(QStringLiteral("FilePrintCmd"),
               [printer, list, window] { print(*printer, list->Active(), window); });
  t.SetHandler(QStringLiteral("tbiPrint"), [printer, list] { printAtOnce(*printer, list->Active()); });
  t.SetHandler(QStringLiteral("PrintSetup1"),
               [printer, list, window] { pageSetup(*printer, *list, window); });
  t.SetHandler(QStringLiteral("FilePrintPreviewCmd"), [printer, list, window] {
    TDocumentForm *doc = list->Active();
    // No preview while a print job is running.
    if (!doc || printer->JobRunning())
      return;
    printer->SetTitle(QFileInfo(doc->FileName()).fileName());
    ExecutePreview(*printer, *doc->Editor()->document(), window);
    // The preview's "Settings..." may have changed the page setup.
    saveSetup(*printer);
  });
  t.SetHandler(QStringLiteral("ToolsHeaderFooter"), [printer, window] {
    // Saved only when the options dialog reports a change.
    if (!printer->JobRunning() && ExecutePageOptions(printer->Model, window))
      saveSetup(*printer);
  });
  t.SetHandler(QStringLiteral("ToolsExportPDF"), [printer, list] { exportPdf(*printer, list->Active()); });
  // The counter gets null panels when the window has no surface.
  auto *counter = new TPageCounter(*printer, *list, context.surface ? context.surface->statusPanels : nullptr,
                                   context.window);
  return {printer, counter};
}

void InstallPdfConvertExporter() {
  // Each conversion uses its own engine loaded from the saved settings, with no progress window;
  // the conversion options are not used.
  SetConvertExporter(QStringLiteral("pdf"),
                     [](const QTextDocument &document, const TDocumentRecord &record, const QString &output,
                        const TConvertOptions &) {
                       TRichPrinter printer;
                       {
                         const auto s = OpenSettings();
                         printer.Load(*s);
                       }
                       printer.Model.ShowProgress = false;
                       printer.SetTitle(QFileInfo(record.FileName).fileName());
                       QString error;
                       if (ExportPdf(printer, document, output, record.IsEncrypted(), &error))
                         return true;
                       // Errors go to standard error with line feeds instead of CRLF.
                       error.replace(QLatin1String("\r\n"), QLatin1String("\n"));
                       std::fputs(qPrintable(error + QLatin1Char('\n')), stderr);
                       return false;
                     });
}
