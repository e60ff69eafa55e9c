/*
 * Reads the hexadecimal code before the caret for Alt+X, maps keypad keys to digits whether Num
 * Lock sends digits or navigation keys, and turns a decimal Alt code into a character of an 8-bit
 * code page. The editor collects the keypad digits itself and passes them to AltDigitsCharacter
 * when Alt is released.
 */
#include "editor/control/CharacterCodeKeys.h"

#include "core/CodePage.h"

#include <QKeyEvent>

namespace CharacterCodeKeys {
namespace {

constexpr int kMaxHexDigits = 6;
constexpr char32_t kLastCodePoint = 0x10FFFF;

int HexValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9')
    return u - '0';
  if (u >= 'a' && u <= 'f')
    return u - 'a' + 10;
  if (u >= 'A' && u <= 'F')
    return u - 'A' + 10;
  return -1;
}

bool IsCharacter(char32_t code) {
  return code > 0 && code <= kLastCodePoint && !(code >= 0xD800 && code <= 0xDFFF);
}

} // namespace

THexCode HexCodeBefore(const QString &before) {
  const qsizetype end = before.size();
  qsizetype start = end;
  // Walks back from the end over at most six hexadecimal digits.
  while (start > 0 && end - start < kMaxHexDigits && HexValue(before.at(start - 1)) >= 0)
    --start;
  // Leading digits that would pass the last code point are left as text.
  char32_t code = 0;
  // Drops leading digits one at a time until the value fits: the digits 110000 are too large, so
  // the leading 1 is dropped and 10000 gives U+10000.
  for (;;) {
    code = 0;
    for (qsizetype i = start; i < end; ++i)
      code = code * 16 + char32_t(HexValue(before.at(i)));
    if (code <= kLastCodePoint || start == end)
      break;
    ++start;
  }
  // Zero, surrogates and a text without trailing digits give an empty result, meaning nothing to
  // replace.
  if (start == end || !IsCharacter(code))
    return {};
  THexCode result;
  result.length = int(end - start);
  // A U+ or u+ directly in front of the digits is added to the length, so it is replaced along
  // with them.
  if (start >= 2 && before.at(start - 1) == QLatin1Char('+') &&
      before.at(start - 2).toUpper() == QLatin1Char('U'))
    result.length += 2;
  result.character = QString::fromUcs4(&code, 1);
  return result;
}

THexCode HexCodeOf(const QString &selection) {
  const THexCode code = HexCodeBefore(selection);
  // Valid only when the code, with any prefix, covers the whole selection; any other text in it
  // makes the result empty.
  return code.length == selection.size() ? code : THexCode{};
}

int KeypadDigit(const QKeyEvent &event) {
  // Without the keypad flag, digits from the main row do not count as an Alt code.
  if (!(event.modifiers() & Qt::KeypadModifier))
    return -1;
  switch (event.key()) {
  case Qt::Key_0:
  case Qt::Key_Insert: return 0;
  case Qt::Key_1:
  case Qt::Key_End: return 1;
  case Qt::Key_2:
  case Qt::Key_Down: return 2;
  case Qt::Key_3:
  case Qt::Key_PageDown: return 3;
  case Qt::Key_4:
  case Qt::Key_Left: return 4;
  case Qt::Key_5:
  case Qt::Key_Clear: return 5;
  case Qt::Key_6:
  case Qt::Key_Right: return 6;
  case Qt::Key_7:
  case Qt::Key_Home: return 7;
  case Qt::Key_8:
  case Qt::Key_Up: return 8;
  case Qt::Key_9:
  case Qt::Key_PageUp: return 9;
  default: return -1;
  }
}

bool IsHexToCharacterKey(const QKeyEvent &event) {
  const Qt::KeyboardModifiers mods =
      event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  return event.key() == Qt::Key_X && mods == Qt::AltModifier;
}

QString AltDigitsCharacter(const QString &digits, const QString &codePage) {
  if (digits.isEmpty())
    return {};
  // Only the low byte counts, so the running number is kept below 256.
  int value = 0;
  // Taking the remainder at every step leaves the low byte of the whole number: the digits 3, 2, 1
  // give 3, 32, then 321 mod 256 = 65.
  for (const QChar c : digits)
    value = (value * 10 + c.digitValue()) % 256;
  if (value == '\t')
    return QStringLiteral("\t");
  // Tab is the only control byte let through; the others type nothing.
  if (value < 32)
    return {};
  const char byte = char(value);
  const QString s = DecodeCodePage(QByteArrayView(&byte, 1), codePage);
  // A byte that does not decode to exactly one UTF-16 unit types nothing.
  if (s.size() != 1)
    return {};
  const char16_t u = s.at(0).unicode();
  // DEL, the C1 control range and the replacement character are refused as well.
  if (u == 0x7F || (u >= 0x80 && u <= 0x9F) || u == 0xFFFD)
    return {};
  return s;
}

} // namespace CharacterCodeKeys
