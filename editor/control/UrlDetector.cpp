/*
 * Scans text with one case-insensitive expression and returns the start and length of each match,
 * with trailing punctuation trimmed off.
 */
#include "editor/control/UrlDetector.h"

#include <QRegularExpression>

QList<TUrlSpan> FindUrls(const QString &text) {
  static const QRegularExpression url(
      QStringLiteral(R"((?:\b(?:https?|ftp|file|news|telnet|gopher|nntp|wais|prospero)://|)"
                     R"(\bmailto:|\b(?:www|ftp)\.)[^\s<>"\x{2028}\x{2029}]+)"),
      QRegularExpression::CaseInsensitiveOption);
  QList<TUrlSpan> spans;
  // Every match holds a colon or a dot, so text with neither skips the expression entirely.
  if (!text.contains(QLatin1Char(':')) && !text.contains(QLatin1Char('.')))
    return spans;
  for (auto it = url.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    int length = int(m.capturedLength());
    // Closing punctuation after a URL belongs to the sentence.
    while (length > 0 && QStringLiteral(".,;:!?)]}'").contains(text.at(m.capturedStart() + length - 1)))
      --length;
    if (length > 0)
      spans.append({int(m.capturedStart()), length});
  }
  return spans;
}
