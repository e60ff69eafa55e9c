/*
 * Turns integer picks from paragraph controls into paragraph changes on the editor and ignores
 * out-of-range values. Numbering and line-spacing picks run between BeginUndoGroup and
 * EndUndoGroup, so each one undoes as a single step.
 */
#include "editor/formatting/ParagraphCommands.h"

#include "editor/control/RichEditPro.h"

namespace {

void SetSpacing(TRichEditPro *editor, int rule, double lines) {
  editor->BeginUndoGroup();
  editor->SelectionPara().SetLineSpacing(rule, lines);
  editor->EndUndoGroup();
}

} // namespace

void ApplyNumbering(TRichEditPro *editor, int numbering) {
  if (numbering < nsNone || numbering > nsUpCaseRoman)
    return;
  editor->BeginUndoGroup();
  editor->Paragraph().SetNumbering(TRxNumbering(numbering));
  editor->EndUndoGroup();
}

void ApplyLineSpacingItem(TRichEditPro *editor, int item) {
  switch (item) {
  case 0:
  case 1:
  // Items 0 to 2 have the same numbers as lsSingle, lsOneAndHalf and lsDouble, so the item itself
  // is passed as the rule, with the value 1.0.
  case 2: SetSpacing(editor, item, 1.0); break;
  // 2.5 and 3.0 lines have no rule of their own, so they use lsMultiple with that factor.
  case 3: SetSpacing(editor, lsMultiple, 2.5); break;
  case 4: SetSpacing(editor, lsMultiple, 3.0); break;
  default: break;
  }
}

void ApplyLineSpacingToggle(TRichEditPro *editor, bool on) {
  SetSpacing(editor, on ? lsOneAndHalf : lsSingle, 1.0);
}

void ApplyAlignment(TRichEditPro *editor, int alignment) {
  if (alignment >= paLeftJustify && alignment <= paJustify)
    editor->Paragraph().SetAlignment(TParaAlignment(alignment));
}
