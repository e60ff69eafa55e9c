#pragma once

#include <QByteArray>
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

// The RTF of a manual page break.
QByteArray PageBreakRtf();
