/*
 * Splits a hint at its first bar into a tool-tip part and a status-bar part.
 */
#include "app/commands/CommandHint.h"

QString ShortHint(const QString &hint) { return hint.section(QLatin1Char('|'), 0, 0); }

QString LongHint(const QString &hint) {
  const qsizetype bar = hint.indexOf(QLatin1Char('|'));
  return bar < 0 ? hint : hint.mid(bar + 1);
}
