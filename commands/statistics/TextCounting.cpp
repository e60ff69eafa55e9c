#include "commands/statistics/TextCounting.h"

#include "editor/control/WordBreak.h"

#include <array>
#include <cstdint>

bool IsCountedBlank(char32_t c) {
  if ((c >= 9 && c <= 13) || c == 7 || c == 32 || c == 160)
    return true;
  return QChar::isSpace(c);
}

namespace {

enum TCharClass : uint8_t { ccWord = 0, ccDelimiter = 1, ccBlank = 3 };

// The class of every UTF-16 unit, worked out once: counting then reads one
// byte a character instead of asking Unicode's tables each time.
const std::array<uint8_t, 0x10000> &Classes() {
  static const auto table = [] {
    std::array<uint8_t, 0x10000> t{};
    for (char32_t c = 0; c < 0x10000; ++c) {
      if (IsCountedBlank(c))
        t[c] = ccBlank;
      else if (c == QChar::ObjectReplacementCharacter || WordBreak::IsDelimiter(QChar(char16_t(c))))
        t[c] = ccDelimiter;
    }
    return t;
  }();
  return table;
}

} // namespace

TTextCounts CountText(QStringView text) {
  const std::array<uint8_t, 0x10000> &classes = Classes();
  TTextCounts counts;
  bool inWord = false;
  const char16_t *p = text.utf16();
  const qsizetype size = text.size();
  qint64 pairs = 0, blanks = 0, words = 0;
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t u = p[i];
    uint8_t kind = classes[u];
    if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(p[i + 1])) {
      // Outside the basic plane only spaces would count as blanks, and there
      // are none; nothing there is a delimiter.
      const char32_t c = QChar::surrogateToUcs4(u, p[++i]);
      ++pairs;
      kind = IsCountedBlank(c) ? ccBlank : ccWord;
    }
    blanks += kind == ccBlank;
    if (kind != ccWord) {
      inWord = false;
    } else if (!inWord) {
      inWord = true;
      ++words;
    }
  }
  counts.length = size - pairs;
  counts.blanks = blanks;
  counts.words = words;
  return counts;
}
