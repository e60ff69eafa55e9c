/*
 * Expands a replacement template against one match. A backslash escapes the next character, "$&"
 * and "${&}" insert the whole match, and "$n", "$nn" or "${n}" insert a numbered group up to
 * kMaxGroup. Anything not recognised is copied literally.
 */
#include "search/ReplaceTemplate.h"

namespace ReplaceTemplate {
namespace {

void AppendGroup(QString &out, QStringView subject, const qsizetype *offsets, int count, int n) {
  // Groups beyond the match's count, unset groups (-1) and offsets outside the subject insert
  // nothing.
  if (n >= count)
    return;
  const qsizetype a = offsets[2 * n];
  const qsizetype b = offsets[2 * n + 1];
  if (a < 0 || b < a || b > subject.size())
    return;
  out += subject.mid(a, b - a);
}

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

QString Expand(QStringView pattern, QStringView subject, const qsizetype *offsets, int count) {
  QString out;
  const qsizetype n = pattern.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = pattern[i];
    if (c == QLatin1Char('\\')) {
      if (i + 1 < n) {
        // The escaped character is copied as is, so "\$1" gives "$1" and "\n" gives "n".
        out += pattern[i + 1];
        i += 2;
      } else {
        out += c;
        ++i;
      }
      continue;
    }
    if (c != QLatin1Char('$') || i + 1 >= n) {
      out += c;
      ++i;
      continue;
    }
    const QChar d = pattern[i + 1];
    if (d == QLatin1Char('&')) {
      AppendGroup(out, subject, offsets, count, 0);
      i += 2;
      continue;
    }
    if (d == QLatin1Char('{')) {
      const qsizetype close = pattern.indexOf(QLatin1Char('}'), i + 2);
      // Braces need at least one character inside; "${}" or a missing } leaves the $ literal.
      if (close > i + 2) {
        const QStringView inner = pattern.mid(i + 2, close - i - 2);
        if (inner == QLatin1String("&")) {
          AppendGroup(out, subject, offsets, count, 0);
          i = close + 1;
          continue;
        }
        // Only one or two digits are taken, e.g. "${7}" or "${07}"; longer contents leave the $
        // literal.
        if (inner.size() <= 2 && IsDigit(inner[0]) && (inner.size() == 1 || IsDigit(inner[1]))) {
          const int group = inner.toInt();
          if (group <= kMaxGroup) {
            AppendGroup(out, subject, offsets, count, group);
            i = close + 1;
            continue;
          }
        }
      }
      out += c;
      ++i;
      continue;
    }
    if (IsDigit(d)) {
      int group = d.digitValue();
      qsizetype used = 1;
      // Two digits are taken greedily: "$12" is group 12, not group 1 followed by "2"; if that
      // exceeds kMaxGroup, the $ is copied and the digits follow as text.
      if (i + 2 < n && IsDigit(pattern[i + 2])) {
        group = group * 10 + pattern[i + 2].digitValue();
        used = 2;
      }
      if (group <= kMaxGroup) {
        AppendGroup(out, subject, offsets, count, group);
        i += 1 + used;
        continue;
      }
    }
    out += c;
    ++i;
  }
  return out;
}

} // namespace ReplaceTemplate
