#include "commands/sort/LineReshape.h"

#include <climits>

namespace LineReshape {

QString LinesToParagraph(QStringView text) {
  const QString cr(QChar(13));
  const QString emptyLine = QStringLiteral("[EMPTY_LINE]");
  const QString dashLine = QStringLiteral("[DASH_LINE]");
  QString s = text.toString();
  s.replace(cr + cr, emptyLine);
  s.replace(cr + QLatin1Char('-'), dashLine);
  s.replace(QLatin1Char(' ') + cr, QStringLiteral(" "));
  s.replace(QChar(13), QLatin1Char(' '));
  s.replace(dashLine, cr + QLatin1Char('-'));
  s.replace(emptyLine, cr + cr);
  return s;
}

QString ParagraphToLines(QStringView text, qint64 maxLength) {
  if (maxLength < 2)
    return text.toString();
  const QChar cr(13);
  // The walk covers the text as it grows: `out` holds it up to the position
  // being visited (b), the rest is still `text` from `next` on.
  QString out;
  out.reserve(text.size() + text.size() / qMax<qint64>(maxLength, 2) + 16);
  qsizetype next = 0;
  qsizetype b = 0;
  qint64 n = 1;
  while (true) {
    if (b >= out.size()) {
      if (next >= text.size())
        break;
      out.append(text.at(next++));
    }
    // A line that ends at column M (or before it) already fits: breaking it
    // would only add an empty line.
    const auto endsHere = [&] {
      if (out.at(b) == cr)
        return true;
      if (b + 1 < out.size())
        return out.at(b + 1) == cr;
      return next >= text.size() || text.at(next) == cr;
    };
    if (n == maxLength && !endsHere()) {
      const qsizetype lineStart = b - (n - 1);
      qsizetype space = -1;
      for (qsizetype s = b; s >= lineStart && s >= 0; --s)
        if (out.at(s) == u' ') {
          space = s;
          break;
        }
      if (space >= 0) {
        out.insert(space + 1, cr);
      } else if (out.at(b).isHighSurrogate()) {
        // Cut before the pair rather than through it.
        out.insert(b, cr);
      } else {
        out.insert(b + 1, cr);
      }
      n = 0;
    } else if (out.at(b) == cr) {
      n = 0;
    }
    ++n;
    ++b;
  }
  return out;
}

std::optional<qint64> ParseLineLength(const QString &answer) {
  bool ok = false;
  const qint64 value = answer.trimmed().toLongLong(&ok, 10);
  if (!ok || value < INT_MIN || value > INT_MAX)
    return std::nullopt;
  return value;
}

} // namespace LineReshape
