#pragma once

class TRichEditPro;

// Rounds to the nearest whole number, halves to the even one.
double RoundHalfEven(double value);

// The first-line indent (points from the margin) after one step right or
// left, snapped to a multiple of the default tab width `tab`. `left` is the
// indent of the other lines relative to the first; a step left never moves
// the first line, nor the other lines, left of the margin.
double IncreasedFirstIndent(double first, double tab);
double DecreasedFirstIndent(double first, double left, double tab);

// The steps on the selected paragraphs of the editor, with the editor's default tab width.
void IncreaseIndent(TRichEditPro *editor);
void DecreaseIndent(TRichEditPro *editor);
