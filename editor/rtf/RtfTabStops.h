#pragma once

#include <QList>
#include <QTextOption>

class QTextBlockFormat;

// Qt lays a paragraph's tab stops out from the start of each line, so
// QTextBlockFormat::tabPositions() holds them from the start of the first
// line (the left margin plus the first-line indent; the right side for
// right-to-left text). RTF, the program's paragraph attributes and users
// measure them from the edge of the text area: these convert, using the
// margins the format has when they are called.
QList<QTextOption::Tab> TextAreaTabStops(const QTextBlockFormat &format);
void SetTextAreaTabStops(QTextBlockFormat &format, QList<QTextOption::Tab> stops);
