#pragma once

#include <QString>
#include <QStringList>

class QTextDocument;

// A document of n pages: page k holds "Body k", each after a page break.
void FillPages(QTextDocument &doc, int n);

// Runs a tool (pdftotext, pdfinfo, ...) and gives its output, or
// "<failed: ...>" with its error output when it fails or hangs.
QString RunTool(const QString &program, const QStringList &args);
