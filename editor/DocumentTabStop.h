#pragma once

class QTextDocument;

// The default tab width of a document that sets none: half an inch, in points.
inline constexpr double kStandardTabStop = 36;

// Sets the document's default tab width: kept in twips, as RTF states it, so
// that it is written back as it was given, and laid out in pixels of dpi.
// Widths of zero or less are ignored.
void SetDocumentTabStop(QTextDocument &doc, double points, double dpi);
