#pragma once

class QTextDocument;

// True when the whole document carries one set of character properties (face,
// size, weight, slant, underline, strike-out, colours, raise) and one set of
// paragraph properties (alignment, indents, spacing, tab stops, list), so that
// saving it as plain text loses nothing but the text's one look. Properties a
// fragment leaves unset count as the document's defaults, so text typed
// after loading compares equal to the text read. Links detected in the text
// are not formatting the user gave, and do not count; a table always does.
bool HasUniformFormatting(const QTextDocument &document);
