/*
 * Expands a date-time picture by scanning it left to right. Quoted text is copied, and the am/pm
 * forms are matched first. Otherwise a run of one letter is measured and mapped to a field, with
 * long runs consumed in capped chunks. A flag records whether the last field was an hour, so that
 * a following m means minutes.
 */
#include "printing/fields/DateTimePicture.h"

namespace {
// Counts how many characters from i match c case-insensitively; c must be lower case.
int runLength(const QString &p, qsizetype i, QChar c) {
  int n = 0;
  while (i + n < p.size() && p.at(i + n).toLower() == c)
    ++n;
  return n;
}

QString twoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

QString longTime(const QTime &t, const QLocale &locale) {
  // The locale's long time without its time zone.
  QString f = locale.timeFormat(QLocale::LongFormat);
  // Every t is dropped, so "h:mm:ss t" becomes "h:mm:ss".
  f.remove(QLatin1Char('t'));
  return locale.toString(t, f.trimmed());
}

QString dateSeparator(const QLocale &locale) {
  // The first non-letter of the locale's short date format is taken as its separator, or "/" when
  // it has none.
  for (const QChar c : locale.dateFormat(QLocale::ShortFormat))
    if (!c.isLetter())
      return QString(c);
  return QStringLiteral("/");
}

QString timeSeparator(const QLocale &locale) {
  for (const QChar c : locale.timeFormat(QLocale::ShortFormat))
    if (!c.isLetter())
      return QString(c);
  return QStringLiteral(":");
}
} // namespace

QString FormatDateTimePicture(const QString &p, const QDateTime &moment, const QLocale &locale) {
  const QDate date = moment.date();
  const QTime time = moment.time();
  QString out;
  bool afterHour = false;
  qsizetype i = 0;
  const auto amPm = [&](const QString &am, const QString &pm) { return time.hour() < 12 ? am : pm; };
  while (i < p.size()) {
    const QChar c = p.at(i);
    const QChar lc = c.toLower();
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      const qsizetype end = p.indexOf(c, i + 1);
      const qsizetype stop = end < 0 ? p.size() : end;
      out += p.mid(i + 1, stop - i - 1);
      // An unclosed quote sets i past the end, which ends the loop.
      i = stop + 1;
      continue;
    }
    if (p.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
      // The picture's own text is output, so "AM/PM" gives "AM" or "PM" in that case.
      out += amPm(p.mid(i, 2), p.mid(i + 3, 2));
      i += 5;
      continue;
    }
    if (p.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
      out += amPm(p.mid(i, 1), p.mid(i + 2, 1));
      i += 3;
      continue;
    }
    if (p.mid(i, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0) {
      out += amPm(locale.amText(), locale.pmText());
      i += 4;
      continue;
    }
    const int n = runLength(p, i, lc);
    bool hour = false;
    switch (lc.unicode()) {
    case 'd':
      if (n == 1 || n == 2)
        out += n == 1 ? QString::number(date.day()) : twoDigits(date.day());
      else if (n == 3 || n == 4)
        out += locale.dayName(date.dayOfWeek(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
      else
        out += locale.toString(date, n == 5 ? QLocale::ShortFormat : QLocale::LongFormat);
      // Runs longer than six start a new field with the rest; seven d's give the long date
      // followed by the day number.
      i += qMin(n, 6);
      break;
    case 'm':
      // With afterHour set, "hh:mm" at 14:05 gives 14, the locale's time separator and 05, rather
      // than a month.
      if (afterHour && n <= 2) {
        out += n == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
      } else if (n <= 2) {
        out += n == 1 ? QString::number(date.month()) : twoDigits(date.month());
      } else {
        out += locale.monthName(date.month(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
      }
      i += qMin(n, 4);
      break;
    case 'y':
      out += n <= 2 ? twoDigits(date.year() % 100)
                    : QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
      // One or two y's give year % 100 in two digits; three or more give the year padded to four
      // digits.
      i += n <= 2 ? n : qMin(n, 4);
      break;
    case 'h':
      out += n == 1 ? QString::number(time.hour()) : twoDigits(time.hour());
      i += qMin(n, 2);
      hour = true;
      break;
    case 'n':
      out += n == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
      i += qMin(n, 2);
      break;
    case 's':
      out += n == 1 ? QString::number(time.second()) : twoDigits(time.second());
      i += qMin(n, 2);
      break;
    case 'z':
      out += n < 3 ? QString::number(time.msec())
                   : QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'));
      i += n < 3 ? n : 3;
      break;
    case 't':
      out += n == 1 ? locale.toString(time, QLocale::ShortFormat) : longTime(time, locale);
      i += qMin(n, 2);
      break;
    case 'c':
      out += locale.toString(date, QLocale::ShortFormat) + QLatin1Char(' ') + longTime(time, locale);
      i += 1;
      break;
    case '/':
      out += dateSeparator(locale);
      i += 1;
      // The separators continue without touching afterHour, so an hour before ":" still makes the
      // next m mean minutes.
      continue;
    case ':':
      out += timeSeparator(locale);
      i += 1;
      continue;
    default:
      out += c;
      i += 1;
      // Spaces and separators keep "h:m" reading as hours and minutes.
      afterHour = afterHour && !c.isLetter();
      continue;
    }
    // Only an hour field sets the flag, so "h m" gives minutes while "d m" gives a month.
    afterHour = hour;
  }
  return out;
}
