#pragma once

#include <QDateTime>
#include <QString>

// A page number in one of the five styles (see TPageNumbering); Roman numbers
// below 1 or above 5000 and letters below 1 or beyond a hundred letters give
// "?????".
QString FormatPageNumber(qint64 number, int style);

// What the fields of a header or footer stand for on one page.
struct TFieldValues {
  qint64 page = 1;  // the page counter plus the offset
  qint64 pages = 0; // the offset plus the page count
  int numbering = 0;
  QString dateFormat = QStringLiteral("ddddd");
  QString timeFormat = QStringLiteral("tt");
  QString title;
  QDateTime now = QDateTime::currentDateTime();
};

// Replaces {$PAGE}, {$PAGES}, {$DATE}, {$TIME} and {$TITLE} in that order;
// a value that itself holds its field's name leaves that field as it is.
QString ExpandFields(const QString &text, const TFieldValues &values);

// A clipboard divider: {$LINE BREAK} becomes a carriage return, then the
// date and time fields.
QString ExpandDivider(const QString &text, const QString &dateFormat, const QString &timeFormat,
                      const QDateTime &now = QDateTime::currentDateTime());

// The job total is needed: the text uses {$PAGES}.
bool UsesPageTotal(const QString &text);
