#pragma once

#include <QDateTime>
#include <QLocale>
#include <QStringList>

// The entries "Date and Time" offers for one moment, in the locale's formats:
// the short and narrow dates, the ISO date, the long date, the short and
// long times, each left out when it reads the same as the entry before it;
// then, always, the short date with the short time and the long date with
// the short time.
QStringList DateTimeEntries(const QDateTime &moment, const QLocale &locale = QLocale());
