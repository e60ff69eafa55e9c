/*
 * Sorts characters into word, blank and punctuation kinds and moves a position over runs of one
 * kind, as word-by-word caret movement does. KindAt calls any position before 0 or at or past the
 * final paragraph mark (Length - 1) End, and End stops every loop.
 */
#include "editor/control/WordBreak.h"

#include "editor/TextModel.h"

#include <QTextDocument>

namespace WordBreak {
namespace {

// Characters that stand for the delimiters among the single-byte codes 128
// to 255 of the word table.
constexpr char16_t kTypographic[] = {
    0x201A, 0x201E, 0x2026, 0x2030, 0x2039, 0x2018, 0x201C, 0x201D, 0x2013, 0x2014, 0x2122,
    0x203A, 0x00A0, 0x00A6, 0x00A7, 0x00A9, 0x00AB, 0x00AE, 0x00B1, 0x2116, 0x00BB,
};

enum class Kind { Word, Blank, Punctuation, End };

Kind KindAt(const QTextDocument &doc, int pos) {
  if (pos < 0 || pos >= TextModel::Length(doc) - 1)
    return Kind::End;
  const QChar c = TextModel::CharAt(doc, pos);
  if (IsBlank(c))
    return Kind::Blank;
  return IsDelimiter(c) ? Kind::Punctuation : Kind::Word;
}

} // namespace

bool IsDelimiter(QChar c) {
  const char16_t u = c.unicode();
  if (u == '\'')
    return false;
  // Control codes 9 to 13 and the ASCII runs from space to slash, colon to at sign, open bracket
  // to backquote, and open brace to tilde.
  if ((u >= 9 && u <= 13) || (u >= 32 && u <= 47) || (u >= 58 && u <= 64) || (u >= 91 && u <= 96) ||
      (u >= 123 && u <= 126))
    return true;
  for (char16_t t : kTypographic)
    if (u == t)
      return true;
  // Qt's own separators and the other spaces of Unicode.
  return u == QChar::LineSeparator || u == QChar::ParagraphSeparator || u == 0xFDD0 || u == 0xFDD1 ||
         c.isSpace();
}

bool IsBlank(QChar c) {
  const char16_t u = c.unicode();
  // Bell (7) counts as a blank although IsDelimiter does not list it.
  return (u >= 9 && u <= 13) || u == 7 || c.isSpace();
}

int MoveWordRight(const QTextDocument &doc, int pos) {
  const int end = TextModel::Length(doc) - 1;
  const Kind kind = KindAt(doc, pos);
  // Already outside the text: the position is only clamped into it.
  if (kind == Kind::End)
    return qBound(0, pos, end);
  // Starting on a blank skips just the blanks; otherwise the run comes first, so in "ab  cd" a
  // move from 0 goes over "ab" to 2, then over the blanks to 4.
  if (kind != Kind::Blank)
    while (KindAt(doc, pos) == kind)
      ++pos;
  while (KindAt(doc, pos) == Kind::Blank)
    ++pos;
  return pos;
}

int MoveWordLeft(const QTextDocument &doc, int pos) {
  if (pos <= 0)
    return 0;
  while (pos > 0 && KindAt(doc, pos - 1) == Kind::Blank)
    --pos;
  if (pos == 0)
    return 0;
  const Kind kind = KindAt(doc, pos - 1);
  while (pos > 0 && KindAt(doc, pos - 1) == kind)
    --pos;
  return pos;
}

} // namespace WordBreak
