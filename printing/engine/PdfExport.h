#pragma once

#include <QString>

class QTextDocument;
class TRichPrinter;

// Prints the document as PDF on the printer's paper into fileName. The pages
// go to a new file in the same folder that replaces fileName only when it is
// complete, so a failure keeps the old file; a private file (the text of an
// encrypted document) is readable by its owner only. error gets the message
// on failure.
bool ExportPdf(TRichPrinter &printer, const QTextDocument &doc, const QString &fileName, bool privateFile,
               QString *error);
