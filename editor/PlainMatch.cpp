/*
 * Finds a needle inside a bounded range of text by running QStringView searches over that range.
 * When whole words are asked for, it skips each occurrence that does not have word delimiters or
 * text ends on both sides.
 */
#include "editor/PlainMatch.h"

#include "editor/control/WordBreak.h"

namespace PlainMatch {
namespace {

bool IsWholeWord(QStringView text, int at, int length) {
  // Neighbours are checked in the whole text, not the range, so an occurrence at the edge of the
  // range can still fail.
  const bool startOk = at == 0 || WordBreak::IsDelimiter(text[at - 1]);
  const bool endOk = at + length >= text.size() || WordBreak::IsDelimiter(text[at + length]);
  return startOk && endOk;
}

} // namespace

int Find(QStringView text, QStringView needle, int from, int to, TOptions options, bool backward) {
  const int m = int(needle.size());
  from = qMax(0, from);
  to = qMin(int(text.size()), to);
  if (m == 0 || to - from < m)
    return -1;
  const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
  // Searching a view of the range keeps the matcher from running past it.
  const QStringView range = text.mid(from, to - from);
  if (!backward) {
    qsizetype pos = 0;
    while (true) {
      const qsizetype k = range.indexOf(needle, pos, cs);
      if (k < 0)
        return -1;
      if (!options.wholeWord || IsWholeWord(text, from + int(k), m))
        return from + int(k);
      // Steps just one past a rejected occurrence, so overlapping ones are still tried: "aa" in
      // "aaa" is looked for at 0 and then at 1.
      pos = k + 1;
    }
  }
  // Backward search starts at the last position where the needle still fits in the range, and
  // steps back one before each rejected occurrence.
  qsizetype pos = range.size() - m;
  while (pos >= 0) {
    const qsizetype k = range.lastIndexOf(needle, pos, cs);
    if (k < 0)
      return -1;
    if (!options.wholeWord || IsWholeWord(text, from + int(k), m))
      return from + int(k);
    pos = k - 1;
  }
  return -1;
}

bool Equal(QStringView a, QStringView b, bool matchCase) {
  return a.compare(b, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

} // namespace PlainMatch
