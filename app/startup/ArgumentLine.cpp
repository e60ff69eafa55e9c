/*
 * Joins a list of file names into one line of blank-separated, double-quoted items and splits such
 * a line back, so one instance can hand its arguments to another as a single string.
 */
#include "app/startup/ArgumentLine.h"

QString BuildArgumentLine(const QStringList &arguments) {
  QString line;
  for (const QString &a : arguments)
    line += QLatin1String(" \"") + a + QLatin1Char('"');
  return line.trimmed();
}

QStringList SplitArgumentLine(const QString &line) {
  enum class State { Between, Quoted, Bare };
  QStringList items;
  State state = State::Between;
  // Traced: the line "a b" c gives two items: "a b", which keeps its blank, and c, which ends at
  // the next blank.
  for (const QChar c : line) {
    switch (state) {
    case State::Between:
      if (c == QLatin1Char(' '))
        break;
      if (c == QLatin1Char('"')) {
        items.append(QString());
        state = State::Quoted;
      } else {
        items.append(QString(c));
        state = State::Bare;
      }
      break;
    case State::Quoted:
      if (c == QLatin1Char('"'))
        state = State::Between;
      else
        items.last().append(c);
      break;
    case State::Bare:
      if (c == QLatin1Char(' '))
        state = State::Between;
      else
        items.last().append(c);
      break;
    }
  }
  return items;
}
