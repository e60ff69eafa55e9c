#pragma once

#include <QString>

class QKeyEvent;

// Typing a character by its code: Alt+X turns the hexadecimal code before the
// caret into its character, and Alt held while digits are typed on the keypad
// types the 8-bit code page character with that number on Alt's release.
namespace CharacterCodeKeys {

// What Alt+X replaces: the last `length` characters of the text before the caret.
struct THexCode {
  int length = 0;
  QString character;
};

// The code ending `before`: up to six hexadecimal digits (fewer when more would
// pass U+10FFFF), with a "U+" in front taken along. Nothing for 0, a surrogate
// or no digits at all.
THexCode HexCodeBefore(const QString &before);

// The text of a selection that is itself a code, or nothing.
THexCode HexCodeOf(const QString &selection);

// The digit a keypad key stands for while Alt is held (with Num Lock off the
// keypad sends its navigation keys), or -1.
int KeypadDigit(const QKeyEvent &event);

// Alt+X with no other modifier.
bool IsHexToCharacterKey(const QKeyEvent &event);

// The character typed by Alt and `digits` on the keypad: the number's low byte
// read in `codePage`; nothing for a control byte other than tab, or an undefined one.
QString AltDigitsCharacter(const QString &digits, const QString &codePage);

} // namespace CharacterCodeKeys
