#include "commands/statistics/TextCounting.h"

#include "editor/control/WordBreak.h"

bool IsCountedBlank(char32_t c) {
  if ((c >= 9 && c <= 13) || c == 7 || c == 32 || c == 160)
    return true;
  return QChar::isSpace(c);
}

TTextCounts CountText(QStringView text) {
  TTextCounts counts;
  bool inWord = false;
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i) {
    char32_t c = text[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate())
      c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
    ++counts.length;
    bool delimiter;
    if (IsCountedBlank(c)) {
      ++counts.blanks;
      delimiter = true;
    } else if (c == QChar::ObjectReplacementCharacter) {
      delimiter = true;
    } else {
      delimiter = c <= 0xFFFF && WordBreak::IsDelimiter(QChar(char16_t(c)));
    }
    if (delimiter) {
      inWord = false;
    } else if (!inWord) {
      inWord = true;
      ++counts.words;
    }
  }
  return counts;
}
