#include "editor/rtf/RtfReadEngine.h"

namespace {

// Splits a field instruction into words; quoted arguments keep their spaces
// and a doubled backslash inside them stands for one. `wasQuoted` tells for
// each word whether it was quoted: a quoted word is an argument even when it
// starts with a backslash, as a network path does.
QStringList FieldWords(const QString &instruction, QList<bool> &wasQuoted) {
  QStringList words;
  QString word;
  bool quoted = false, inWord = false, anyQuote = false;
  for (qsizetype i = 0; i < instruction.size(); ++i) {
    const QChar c = instruction.at(i);
    if (quoted) {
      if (c == QLatin1Char('"')) {
        quoted = false;
      } else if (c == QLatin1Char('\\') && i + 1 < instruction.size() &&
                 instruction.at(i + 1) == QLatin1Char('\\')) {
        word += c;
        ++i;
      } else {
        word += c;
      }
    } else if (c == QLatin1Char('"')) {
      quoted = inWord = anyQuote = true;
    } else if (c.isSpace()) {
      if (inWord) {
        words.append(word);
        wasQuoted.append(anyQuote);
      }
      word.clear();
      inWord = anyQuote = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) {
    words.append(word);
    wasQuoted.append(anyQuote);
  }
  return words;
}

} // namespace

void RtfReadEngine::parseField(Field &f) {
  if (f.parsed)
    return;
  f.parsed = true;
  QList<bool> quoted;
  const QStringList words = FieldWords(f.instruction, quoted);
  if (words.isEmpty() || words.first().compare(QLatin1String("HYPERLINK"), Qt::CaseInsensitive) != 0)
    return;
  QString url, location;
  for (qsizetype i = 1; i < words.size(); ++i) {
    const QString &w = words.at(i);
    if (!quoted.at(i) && w == QLatin1String("\\l") && i + 1 < words.size()) {
      location = words.at(++i);
    } else if (!quoted.at(i) && w == QLatin1String("\\o") && i + 1 < words.size()) {
      f.toolTip = words.at(++i);
    } else if (!quoted.at(i) && w == QLatin1String("\\t") && i + 1 < words.size()) {
      ++i;
    } else if ((quoted.at(i) || !w.startsWith(QLatin1Char('\\'))) && url.isEmpty()) {
      url = w;
    }
  }
  if (!location.isEmpty())
    url += QLatin1Char('#') + location;
  f.href = url;
}
