/*
 * Fills the field names in header, footer and divider texts with page numbers, dates, times and
 * the title. Page numbers can be spelled as letters or Roman numerals, and numbers outside those
 * forms' ranges show as question marks.
 */
#include "printing/fields/PageFields.h"

#include "printing/fields/DateTimePicture.h"
#include "printing/model/PageModel.h"

namespace {
const QString kUnknown = QStringLiteral("?????");

QString roman(qint64 n) {
  static const char *const hundreds[] = {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"};
  static const char *const tens[] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
  static const char *const units[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
  if (n < 1 || n > 5000)
    return kUnknown;
  // Thousands are repeated M's, so 5000 gives MMMMM and 1994 gives M, CM, XC, IV.
  QString out(int(n / 1000), QLatin1Char('M'));
  out += QLatin1String(hundreds[n / 100 % 10]);
  out += QLatin1String(tens[n / 10 % 10]);
  out += QLatin1String(units[n % 10]);
  return out;
}

QString letters(qint64 n) {
  if (n < 1 || n > 26 * 100)
    return kUnknown;
  // The letter cycles through the alphabet and repeats once more each round, so 28 gives BB and
  // 2600 gives 100 Z's.
  return QString(int((n - 1) / 26 + 1), QChar(u'A' + int((n - 1) % 26)));
}

void replaceField(QString &text, const QString &name, const QString &value) {
  // A value containing the field's own name leaves that field unexpanded.
  if (!text.contains(name) || value.contains(name))
    return;
  text.replace(name, value);
}
} // namespace

QString FormatPageNumber(qint64 n, int style) {
  switch (style) {
  case pnLowercaseLetters: return letters(n).toLower();
  case pnUppercaseLetters: return letters(n);
  case pnLowercaseRoman: return roman(n).toLower();
  case pnUppercaseRoman: return roman(n);
  default: return QString::number(n);
  }
}

QString ExpandFields(const QString &text, const TFieldValues &v) {
  if (!text.contains(QLatin1String("{$")))
    return text;
  QString out = text;
  // {$PAGE} and {$PAGES} do not overlap because of the closing brace, so either order works.
  replaceField(out, QStringLiteral("{$PAGE}"), FormatPageNumber(v.page, v.numbering));
  replaceField(out, QStringLiteral("{$PAGES}"), FormatPageNumber(v.pages, v.numbering));
  // Date and time are formatted only when the text asks for them.
  if (out.contains(QLatin1String("{$DATE}")))
    replaceField(out, QStringLiteral("{$DATE}"), FormatDateTimePicture(v.dateFormat, v.now));
  if (out.contains(QLatin1String("{$TIME}")))
    replaceField(out, QStringLiteral("{$TIME}"), FormatDateTimePicture(v.timeFormat, v.now));
  replaceField(out, QStringLiteral("{$TITLE}"), v.title);
  return out;
}

QString ExpandDivider(const QString &text, const QString &dateFormat, const QString &timeFormat,
                      const QDateTime &now) {
  QString out = text;
  out.replace(QLatin1String("{$LINE BREAK}"), QStringLiteral("\r"));
  if (out.contains(QLatin1String("{$DATE}")))
    replaceField(out, QStringLiteral("{$DATE}"), FormatDateTimePicture(dateFormat, now));
  if (out.contains(QLatin1String("{$TIME}")))
    replaceField(out, QStringLiteral("{$TIME}"), FormatDateTimePicture(timeFormat, now));
  return out;
}

// Decides whether a job must count its pages before printing.
bool UsesPageTotal(const QString &text) { return text.contains(QLatin1String("{$PAGES}")); }
