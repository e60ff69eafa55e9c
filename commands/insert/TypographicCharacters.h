#pragma once

#include <QChar>
#include <span>

// A typographic character typed with Ctrl+Alt and a key: the long dash, ©,
// ®, ™ and the ellipsis, as the windows-1252 bytes 151, 169, 174, 153 and
// 133 stand for them.
struct TTypographicCommand {
  const char *command;
  QChar character;
};
std::span<const TTypographicCommand> TypographicCommands();

class TRichEditPro;

// Puts a manual page break in place of the selection, the caret staying
// before it. The break is the text model's page-break character, which the
// RTF writer writes as \page.
void InsertPageBreak(TRichEditPro &editor);
