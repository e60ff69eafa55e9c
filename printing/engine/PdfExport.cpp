/*
 * Writes a PDF through the print engine into a hidden temporary file beside the target, then moves
 * it over the target only after a successful, non-empty print. QTemporaryFile still owns the
 * temporary name on every failure return and removes it; ownership is released only once the
 * rename has succeeded.
 */
#include "printing/engine/PdfExport.h"

#include "printing/engine/RichPrinter.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryFile>

#include <cstdio>
#include <sys/stat.h>

namespace {
// umask can only be read by setting it, so it is set to 0 and restored at once.
mode_t currentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}
} // namespace

bool ExportPdf(TRichPrinter &printer, const QTextDocument &doc, const QString &fileName, bool privateFile,
               QString *error) {
  const QFileInfo target(fileName);
  const auto fail = [&](const QString &why) {
    if (error)
      *error = target.absoluteFilePath() + QStringLiteral("\r\n") + why;
    return false;
  };
  // Created 0600 by QTemporaryFile; widened below for an ordinary document.
  QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                      QStringLiteral(".XXXXXX"));
  if (!temp.open())
    return fail(QStringLiteral("Cannot create the file!"));
  temp.close();

  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  pdf.setPageLayout(printer.Printer().pageLayout());
  // With zero margins the PDF page has no unprintable border, so the model's margins alone place
  // the text.
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  pdf.setDocName(printer.Title());
  pdf.setCreator(QStringLiteral("Scribora"));
  pdf.setOutputFileName(temp.fileName());
  const TPrintResult result = printer.Print(doc, TPrintRequest(), pdf);
  if (result != TPrintResult::Printed || QFileInfo(temp.fileName()).size() == 0)
    return fail(QStringLiteral("Cannot write the PDF file!"));
  if (!privateFile)
    ::chmod(QFile::encodeName(temp.fileName()).constData(), 0666 & ~currentUmask());
  if (std::rename(QFile::encodeName(temp.fileName()).constData(),
                  QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
    return fail(QStringLiteral("Cannot write the PDF file!"));
  temp.setAutoRemove(false);
  return true;
}
