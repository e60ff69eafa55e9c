/*
 * Lists each typographic insert command with the character it inserts, and inserts a page break
 * character. After the page break is inserted, the caret goes back to where it was inserted, so it
 * sits before the break.
 */
#include "commands/insert/TypographicCharacters.h"

#include "editor/TextModel.h"
#include "editor/control/RichEditPro.h"

std::span<const TTypographicCommand> TypographicCommands() {
  static const TTypographicCommand commands[] = {
      {"InsertLongDashCmd", QChar(0x2014)},   {"InsertCopyrightCmd", QChar(0x00A9)},
      {"InsertRegisteredCmd", QChar(0x00AE)}, {"InsertTrademarkCmd", QChar(0x2122)},
      {"InsertDotsCmd", QChar(0x2026)},
  };
  return commands;
}

void InsertPageBreak(TRichEditPro &editor) {
  const int start = editor.SelStart();
  editor.InsertTextAtCaret(QString(TextModel::PageBreak));
  editor.SetSelection(start, start, true);
}
