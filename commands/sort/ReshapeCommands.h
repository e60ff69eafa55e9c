#pragma once

class QWidget;
class TRichEditPro;

// "Lines to Paragraph" on the selection; one undo step, the result selected.
bool LinesToParagraphCommand(TRichEditPro &editor);

// "Paragraph to Lines...": asks "Insert Line Breaks" for the maximum number of
// characters per line (73 proposed) and breaks the selection's lines. A value
// that is not a whole number gets the conversion message and changes nothing.
bool InsertLineBreaksCommand(TRichEditPro &editor, QWidget *parent);
