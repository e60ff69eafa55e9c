#pragma once

#include "core/ColourCode.h"

#include <QString>
#include <functional>

class TDocumentForm;
class TRichEditPro;

// Colouring a document by its highlighter: the whole text when a highlighter
// is chosen, the caret's line after typing. The colours are the document's
// own character formatting (bold, italic, text colour), joined to the last
// undo step so that highlighting is never an edit of its own.
namespace DocumentHighlighting {

// What a long pass shows: its caption with the part done; an empty text
// when it ends.
using TProgressCaption = std::function<void(const QString &caption)>;

// Empty name: the document's highlighter goes (its colours stay). Otherwise
// the file of that name in the Highlighting folder is loaded (errors shown)
// and the whole document coloured.
void SetHighlighter(TDocumentForm &doc, const QString &name, const TProgressCaption &progress = {});

// The file name of the document's highlighter, empty without one.
QString HighlighterName(const TDocumentForm &doc);
// The "Language" property of the document's highlighter, empty without one.
QString Language(const TDocumentForm &doc);

// Re-colours after typing: the caret's paragraph is tokenized from its start
// up to the end of the caret's display line, and the tokens on that display
// line are formatted.
void HighlightCaretLine(TDocumentForm &doc);

// Formats [start, end) of the editor as a token of that colour and style:
// bold and italic on or off, the colour (none: the automatic text colour).
void HighlightToken(TRichEditPro &editor, int start, int end, TColor colour, int style);

} // namespace DocumentHighlighting
