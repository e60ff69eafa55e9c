#pragma once

class TRichEditPro;

// Numbering of the selected paragraphs (0 none, 1 bullet, 2 arabic, 3 lower-case
// letters, 5 lower-case roman), with its indent side effects, as one undo step.
void ApplyNumbering(TRichEditPro *editor, int numbering);

// The items of the Line Spacing list: 0 "1.0", 1 "1.5", 2 "2.0", 3 "2.5", 4 "3.0".
// One undo step on the selection's paragraphs.
void ApplyLineSpacingItem(TRichEditPro *editor, int item);
// The Line Spacing button: one and a half lines when on, single when off.
void ApplyLineSpacingToggle(TRichEditPro *editor, bool on);

// The alignment of the selected paragraphs: 0 left, 1 right, 2 center, 3 justify.
void ApplyAlignment(TRichEditPro *editor, int alignment);
