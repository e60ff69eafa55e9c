/*
 * Steps a paragraph's first-line indent by the default tab width and snaps it to a multiple of
 * that width. The pure functions compute the new indent, and the editor functions read the current
 * paragraph and write the result back.
 */
#include "editor/formatting/IndentStep.h"

#include "editor/control/RichEditPro.h"

#include <cmath>

double RoundHalfEven(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;
  if (fraction > 0.5)
    return floor + 1;
  if (fraction < 0.5)
    return floor;
  // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

double IncreasedFirstIndent(double first, double tab) {
  if (tab <= 0)
    return first;
  // With first 30 and tab 36: 66/36 = 1.83 rounds to 2, giving 72. A tab of zero or less leaves
  // the indent unchanged.
  return tab * RoundHalfEven((first + tab) / tab);
}

double DecreasedFirstIndent(double first, double left, double tab) {
  if (tab <= 0)
    return first;
  // With first 50 and tab 36: 14/36 = 0.39 rounds to 0. The result is then clamped at 0, and
  // raised to -left when left is negative. For left -20 the result is 20.
  double result = tab * RoundHalfEven((first - tab) / tab);
  if (result < 0)
    result = 0;
  if (left + result < 0)
    result = -left;
  return result;
}

void IncreaseIndent(TRichEditPro *editor) {
  TRxParaAttributes &para = editor->Paragraph();
  para.SetFirstIndent(IncreasedFirstIndent(para.FirstIndent(), editor->DefaultTabStop()));
}

void DecreaseIndent(TRichEditPro *editor) {
  TRxParaAttributes &para = editor->Paragraph();
  para.SetFirstIndent(DecreasedFirstIndent(para.FirstIndent(), para.LeftIndent(), editor->DefaultTabStop()));
}
