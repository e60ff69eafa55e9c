#pragma once

#include <QString>

class QTextDocument;

// The plain text of [from, to) for writing out (to = -1: the end, without the
// final paragraph mark): paragraph ends become CR LF, the cells of a table row
// are separated by tabs and the row ends with CR LF; line breaks stay 11 and
// page breaks 12.
QString ExportText(const QTextDocument &doc, int from = 0, int to = -1);
