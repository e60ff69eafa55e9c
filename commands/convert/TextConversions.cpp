/*
 * Holds the text transforms behind the Convert commands and a per-character code-page swap. Title,
 * sentence and clear-HTML work in two steps: one byte per character is computed over the whole
 * selection by TitleSentenceMarks or ClearHtmlMask, then ApplyCaseMarks or Without applies each
 * run's slice at its offset, so sentence starts and tags reaching across runs are still seen
 * whole. TCodePageSwap builds a 65536-entry table once in its constructor and Convert maps each
 * UTF-16 unit through it.
 */
#include "commands/convert/TextConversions.h"

#include "core/CodePage.h"
#include "editor/control/WordBreak.h"

#include <QLocale>

namespace TextConversions {
namespace {

bool IsTerminator(char16_t c) {
  // Line feed, carriage return, "!", ".", "?", 7 and 12 each start a new sentence.
  return c == 10 || c == 13 || c == '!' || c == '.' || c == '?' || c == 7 || c == 12;
}

// Structure a trim never removes.
bool IsStructure(char16_t c) { return c == 7 || c == 11 || c == 12 || c == 13; }

} // namespace

QString LocaleUpper(QStringView text) { return QLocale().toUpper(text.toString()); }
QString LocaleLower(QStringView text) { return QLocale().toLower(text.toString()); }

QByteArray TitleSentenceMarks(QStringView text, bool title) {
  enum class State { SentenceStart, AfterDelimiter, InsideWord };
  // Every character starts as 'L'; only the first non-delimiter after a sentence start, or in
  // title mode after a delimiter, becomes 'U'. In sentence mode "one.two" marks 'o' and 't' as
  // 'U'.
  QByteArray marks(text.size(), 'L');
  State state = State::SentenceStart;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // A low surrogate takes its high surrogate's mark, so the two halves of a pair always share
    // one case.
    if (c.isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()) {
      marks[i] = marks[i - 1];
      continue;
    }
    if (IsTerminator(c.unicode())) {
      state = State::SentenceStart;
    } else if (WordBreak::IsDelimiter(c)) {
      // Only a word moves to AfterDelimiter, so delimiters right after a terminator keep the
      // sentence start for the next word.
      if (state == State::InsideWord)
        state = State::AfterDelimiter;
    } else {
      if (state == State::SentenceStart || (state == State::AfterDelimiter && title))
        marks[i] = 'U';
      state = State::InsideWord;
    }
  }
  return marks;
}

QString ApplyCaseMarks(QStringView run, const QByteArray &marks, qsizetype offset) {
  const QLocale locale;
  QString out;
  out.reserve(run.size());
  // Runs of one mark go through the locale together: far fewer calls.
  for (qsizetype i = 0; i < run.size();) {
    // marks must cover offset to offset plus the run's length.
    const char mark = marks.at(offset + i);
    qsizetype j = i + 1;
    while (j < run.size() && marks.at(offset + j) == mark)
      ++j;
    // Marks "ULL" over "abc" give two locale calls: "a" to upper, "bc" to lower.
    const QString piece = run.sliced(i, j - i).toString();
    out += mark == 'U' ? locale.toUpper(piece) : locale.toLower(piece);
    i = j;
  }
  return out;
}

QString TitleSentence(QStringView text, bool title) {
  return ApplyCaseMarks(text, TitleSentenceMarks(text, title), 0);
}

QString Rot13(QStringView text) {
  // Only ASCII letters rotate and the length stays the same: "Hello" gives "Uryyb".
  QString out(text.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) {
    char16_t c = text.at(i).unicode();
    if (c >= 'A' && c <= 'Z')
      c = char16_t('A' + (c - 'A' + 13) % 26);
    else if (c >= 'a' && c <= 'z')
      c = char16_t('a' + (c - 'a' + 13) % 26);
    out[i] = QChar(c);
  }
  return out;
}

QByteArray ClearHtmlMask(QStringView text) {
  const qsizetype n = text.size();
  QByteArray mask(n, 0);
  qsizetype i = 0;
  while (i < n) {
    if (text.at(i) != u'<') {
      ++i;
      continue;
    }
    const qsizetype close = text.indexOf(u'>', i);
    // A "<" with no ">" after it stops the scan, so the rest of the text keeps its characters.
    if (close < 0)
      break;
    // The tag is masked from "<" to ">" inclusive, but structure characters inside it stay, so a
    // paragraph end inside a tag survives.
    for (qsizetype k = i; k <= close; ++k)
      if (!IsStructure(text.at(k).unicode()))
        mask[k] = 1;
    i = close + 1;
  }
  const auto trimmable = [&](qsizetype k) {
    const char16_t c = text.at(k).unicode();
    return c <= 32 && !IsStructure(c);
  };
  // From each end, masked characters and blanks (codes up to 32, structure aside) are removed
  // until the first kept character: "  <b>x</b> " keeps only "x".
  for (qsizetype k = 0; k < n && (mask.at(k) || trimmable(k)); ++k)
    mask[k] = 1;
  for (qsizetype k = n - 1; k >= 0 && (mask.at(k) || trimmable(k)); --k)
    mask[k] = 1;
  return mask;
}

QString Without(QStringView text, const QByteArray &mask, qsizetype offset) {
  QString out;
  out.reserve(text.size());
  // Keeps only the characters whose mask byte is 0, found at offset plus their index.
  for (qsizetype i = 0; i < text.size(); ++i)
    if (!mask.at(offset + i))
      out.append(text.at(i));
  return out;
}

} // namespace TextConversions

TCodePageSwap::TCodePageSwap(const QString &from, const char *fromFallback, const QString &to,
                             const char *toFallback)
    : m_map(65536) {
  // Starts as the identity, so any character no byte maps stays as it is.
  for (int c = 0; c < 65536; ++c)
    m_map[c] = char16_t(c);
  // Bytes 128 to 255 first: where a code page has two bytes for one character
  // (rare), the lower one wins, as an encoder picks it.
  for (int b = 255; b >= 0; --b) {
    const char byte = char(b);
    const QString source = DecodeCodePage(QByteArrayView(&byte, 1), from, fromFallback);
    const QString target = DecodeCodePage(QByteArrayView(&byte, 1), to, toFallback);
    // Bytes that do not decode to exactly one character, or whose source reading is the
    // replacement character, add no entry.
    if (source.size() != 1 || target.size() != 1 || source.at(0) == QChar::ReplacementCharacter)
      continue;
    // Control characters (tabs, line breaks) carry no code-page meaning; some
    // DOS tables shuffle them, which must not touch the text's structure.
    const char16_t from = source.at(0).unicode();
    const char16_t into = target.at(0).unicode();
    if (from < 32 || from == 127 || into < 32 || into == 127)
      continue;
    m_map[from] = into;
  }
}

QString TCodePageSwap::Convert(QStringView text) const {
  QString out(text.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    // Surrogates belong to characters no 8-bit code page holds.
    out[i] = QChar(QChar::isSurrogate(c) ? c : m_map[c]);
  }
  return out;
}

TCodePageSwap OemToAnsiSwap(const QString &ansiCodePage, const QString &oemCodePage) {
  // Each character is taken as the ANSI reading of a byte and replaced by the OEM reading of the
  // same byte, with the named fallbacks passed to the decoding.
  return TCodePageSwap(ansiCodePage, "windows-1252", oemCodePage, "IBM437");
}

TCodePageSwap AnsiToOemSwap(const QString &ansiCodePage, const QString &oemCodePage) {
  // The reverse pairing: the OEM reading of a byte is replaced by its ANSI reading.
  return TCodePageSwap(oemCodePage, "IBM437", ansiCodePage, "windows-1252");
}
