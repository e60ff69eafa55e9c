#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// Formats a moment with a date-time picture: d dd ddd dddd (day, names),
// ddddd dddddd (short and long date), m mm mmm mmmm (month, names; minutes
// right after an hour), yy yyyy, h hh, n nn (minutes), s ss, z zzz, t tt
// (short and long time), am/pm a/p ampm, c (short date and long time), "/"
// and ":" (the locale's separators) and quoted literals. Anything else is
// copied. An unclosed quote runs to the end of the picture.
QString FormatDateTimePicture(const QString &picture, const QDateTime &moment,
                              const QLocale &locale = QLocale::system());
