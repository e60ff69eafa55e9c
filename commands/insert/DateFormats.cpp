/*
 * Lists one moment's date and time in the given locale's formats for the Date and Time dialog.
 */
#include "commands/insert/DateFormats.h"

QStringList DateTimeEntries(const QDateTime &moment, const QLocale &locale) {
  const QDate date = moment.date();
  const QTime time = moment.time();
  const QString shortDate = locale.toString(date, QLocale::ShortFormat);
  const QString longDate = locale.toString(date, QLocale::LongFormat);
  const QString shortTime = locale.toString(time, QLocale::ShortFormat);
  const QStringList formatted = {
      shortDate,
      locale.toString(date, QLocale::NarrowFormat),
      date.toString(QStringLiteral("yyyy-MM-dd")),
      longDate,
      shortTime,
      locale.toString(time, QLocale::LongFormat),
  };
  QStringList entries;
  // Each entry is compared only with the last one kept, so a narrow date that reads like the short
  // date is dropped, but equal entries that are not adjacent both stay.
  for (const QString &text : formatted)
    if (entries.isEmpty() || entries.last() != text)
      entries.append(text);
  // The two combined entries are appended without that check.
  entries.append(shortDate + QLatin1Char(' ') + shortTime);
  entries.append(longDate + QLatin1Char(' ') + shortTime);
  return entries;
}
