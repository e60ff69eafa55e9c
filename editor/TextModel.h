#pragma once

#include <QChar>
#include <QString>

class QTextDocument;
class QTextCursor;

// The editor's text model over QTextDocument.
//
// Positions are QTextDocument positions: every separator Qt keeps is one
// character, so a position in the model is the same number in Qt. What the
// characters read as:
// - the end of a paragraph reads as 13;
// - a line break inside a paragraph (U+2028) reads as 11;
// - a manual page break: the paragraph end before a block that starts a new
//   page (PageBreak_AlwaysBefore) reads as 12;
// - tables: the separator that ends the last paragraph of a table cell reads
//   as 7 (the cell mark); paragraph ends inside a cell read as 13. The table's
//   own start mark ends the paragraph before the table and reads as 13;
// - the final paragraph mark of the document is part of the model, so the
//   text length of an empty document is 1;
// - a picture reads as U+FFFC, as Qt stores it.
namespace TextModel {

inline constexpr QChar CellEnd{7};
inline constexpr QChar LineBreak{11};
inline constexpr QChar PageBreak{12};
inline constexpr QChar ParagraphEnd{13};

// Number of characters including the final paragraph mark.
int Length(const QTextDocument &doc);

// The model character at pos (0 past the end).
QChar CharAt(const QTextDocument &doc, int pos);

// The model text of [from, to); to = -1 means the end.
QString Text(const QTextDocument &doc, int from, int to = -1);

// Inserts model text at the cursor: 13, 10 and CR LF start a new paragraph,
// 11 a line break, 12 a paragraph that begins on a new page; 7 starts a new
// paragraph too (a cell cannot be made from text).
void InsertText(QTextCursor &cursor, const QString &text);

} // namespace TextModel
