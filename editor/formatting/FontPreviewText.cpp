/*
 * Builds the font list's sample text. Code points up to 32 are trimmed from both ends, and
 * carriage returns become blanks.
 */
#include "editor/formatting/FontPreviewText.h"

QString FontPreviewText(const QString &targetText) {
  auto blankOrControl = [](QChar c) { return c.unicode() <= 32; };
  qsizetype a = 0;
  qsizetype b = targetText.size();
  while (a < b && blankOrControl(targetText.at(a)))
    ++a;
  while (b > a && blankOrControl(targetText.at(b - 1)))
    --b;
  QString text = targetText.mid(a, b - a);
  text.replace(QChar(13), QChar(32));
  return text.isEmpty() ? QStringLiteral("AaBbYyZz") : text;
}
