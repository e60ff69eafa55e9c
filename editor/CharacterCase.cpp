/*
 * Maps text one code point at a time through a case function, and the output always has as many
 * UTF-16 units as the input. TitleEach carries its word-start state across calls through
 * atWordStart, so text handed over in pieces is titled as if it were one piece.
 */
#include "editor/CharacterCase.h"

#include "editor/control/WordBreak.h"

namespace CharacterCase {
namespace {

template <typename Map> QString EachCodePoint(QStringView text, Map map) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size();) {
    char32_t cp = text.at(i).unicode();
    qsizetype n = 1;
    // An unpaired surrogate is not combined and goes through the map as a single unit.
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      cp = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
      n = 2;
    }
    char32_t mapped = map(cp, i);
    // Keep the length: a mapping into or out of the supplementary planes is not taken.
    if (QChar::requiresSurrogates(mapped) != (n == 2))
      mapped = cp;
    if (n == 2) {
      out.append(QChar::highSurrogate(mapped));
      out.append(QChar::lowSurrogate(mapped));
    } else {
      out.append(QChar(char16_t(mapped)));
    }
    i += n;
  }
  return out;
}

} // namespace

QString UpperEach(QStringView text) {
  return EachCodePoint(text, [](char32_t c, qsizetype) { return QChar::toUpper(c); });
}

QString LowerEach(QStringView text) {
  return EachCodePoint(text, [](char32_t c, qsizetype) { return QChar::toLower(c); });
}

QString TitleEach(QStringView text, bool *atWordStart) {
  bool start = atWordStart ? *atWordStart : true;
  QString out = EachCodePoint(text, [&](char32_t c, qsizetype i) {
    // Delimiters keep their case and make the next character a word start. The test looks at the
    // UTF-16 unit at i, which is the high surrogate for a pair. For example, "o'neil-smith"
    // becomes "O'neil-Smith".
    if (WordBreak::IsDelimiter(text.at(i))) {
      start = true;
      return c;
    }
    const bool first = start;
    start = false;
    return first ? QChar::toUpper(c) : QChar::toLower(c);
  });
  if (atWordStart)
    *atWordStart = start;
  return out;
}

} // namespace CharacterCase
