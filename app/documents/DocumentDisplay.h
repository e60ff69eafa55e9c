#pragma once

#include <functional>

class TDocumentForm;

// Brings a document's editor in line with the display settings: colours, link
// detection, nonprinting symbols, page borders, line numbers, the ruler, gridlines, smart
// quotes and the default font.
void ApplyDisplaySettings(TDocumentForm &doc);

// Wraps a document's lines the way its record says (none, window or page).
void ApplyWrapMode(TDocumentForm &doc);

// Where "wrap to page" takes the printable line width in twips from (the
// page setup); without one it is 6.267 inches.
void SetPageLineWidthSource(std::function<int()> twips);
