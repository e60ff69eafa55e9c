/*
 * Table-driven tests of the page-field helpers: FormatPageNumber, ExpandFields,
 * FormatDateTimePicture and ExpandDivider. Each slot fetches its row and compares one call's
 * result, with no shared state, so the tests run without a GUI.
 */
#include "printing/fields/DateTimePicture.h"
#include "printing/fields/PageFields.h"
#include "printing/model/PageModel.h"

#include <QTest>

class TestPageFields : public QObject {
  Q_OBJECT
private slots:
  void pageNumbers_data();
  void pageNumbers();
  void fields_data();
  void fields();
  void pictures_data();
  void pictures();
  void divider();
};

void TestPageFields::pageNumbers_data() {
  QTest::addColumn<qint64>("number");
  QTest::addColumn<int>("style");
  QTest::addColumn<QString>("expected");
  QTest::newRow("arabic") << qint64(42) << int(pnArabicNumbers) << "42";
  QTest::newRow("arabic zero") << qint64(0) << int(pnArabicNumbers) << "0";
  QTest::newRow("A") << qint64(1) << int(pnUppercaseLetters) << "A";
  QTest::newRow("Z") << qint64(26) << int(pnUppercaseLetters) << "Z";
  QTest::newRow("AA") << qint64(27) << int(pnUppercaseLetters) << "AA";
  QTest::newRow("BB") << qint64(28) << int(pnUppercaseLetters) << "BB";
  QTest::newRow("AAA") << qint64(53) << int(pnUppercaseLetters) << "AAA";
  QTest::newRow("lower letters") << qint64(28) << int(pnLowercaseLetters) << "bb";
  QTest::newRow("letters 0") << qint64(0) << int(pnUppercaseLetters) << "?????";
  QTest::newRow("letters huge") << qint64(2147483647) << int(pnUppercaseLetters) << "?????";
  QTest::newRow("roman 1999") << qint64(1999) << int(pnUppercaseRoman) << "MCMXCIX";
  QTest::newRow("roman 4") << qint64(4) << int(pnLowercaseRoman) << "iv";
  QTest::newRow("roman 5000") << qint64(5000) << int(pnUppercaseRoman) << "MMMMM";
  QTest::newRow("roman 5001") << qint64(5001) << int(pnUppercaseRoman) << "?????";
  QTest::newRow("roman 0") << qint64(0) << int(pnUppercaseRoman) << "?????";
}

void TestPageFields::pageNumbers() {
  QFETCH(qint64, number);
  QFETCH(int, style);
  QFETCH(QString, expected);
  QCOMPARE(FormatPageNumber(number, style), expected);
}

void TestPageFields::fields_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<qint64>("page");
  QTest::addColumn<qint64>("pages");
  QTest::addColumn<int>("style");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("expected");
  // An unterminated "{$" is left as literal text.
  QTest::newRow("no fields") << "Plain {$" << qint64(1) << qint64(1) << 0 << "t"
                             << "Plain {$";
  QTest::newRow("page of pages") << "Page {$PAGE} of {$PAGES}" << qint64(3) << qint64(9) << 0 << ""
                                 << "Page 3 of 9";
  // A page count of zero is printed as it is.
  QTest::newRow("never counted") << "Page {$PAGE} of {$PAGES}" << qint64(1) << qint64(0) << 0 << ""
                                 << "Page 1 of 0";
  QTest::newRow("offset 5") << "{$PAGE}/{$PAGES}" << qint64(5) << qint64(14) << 0 << ""
                            << "5/14";
  // The numbering style applies to {$PAGE}: 27 in upper-case letters is "AA".
  QTest::newRow("letters") << "{$PAGE}" << qint64(27) << qint64(30) << int(pnUppercaseLetters) << ""
                           << "AA";
  QTest::newRow("roman zero") << "{$PAGE}" << qint64(0) << qint64(3) << int(pnUppercaseRoman) << ""
                              << "?????";
  QTest::newRow("every occurrence") << "{$PAGE}-{$PAGE}" << qint64(2) << qint64(2) << 0 << ""
                                    << "2-2";
  QTest::newRow("title") << "File: {$TITLE}" << qint64(1) << qint64(1) << 0 << "a.rtf"
                         << "File: a.rtf";
  QTest::newRow("title holding its field") << "{$TITLE}" << qint64(1) << qint64(1) << 0 << "x{$TITLE}"
                                           << "{$TITLE}";
  // The {$PAGE} inside the title stays literal, while the one in the text expands to 4.
  QTest::newRow("title holding another field")
      << "{$TITLE} {$PAGE}" << qint64(4) << qint64(4) << 0 << "{$PAGE}"
      << "{$PAGE} 4";
}

void TestPageFields::fields() {
  QFETCH(QString, text);
  QFETCH(qint64, page);
  QFETCH(qint64, pages);
  QFETCH(int, style);
  QFETCH(QString, title);
  QFETCH(QString, expected);
  TFieldValues v;
  v.page = page;
  v.pages = pages;
  v.numbering = style;
  v.title = title;
  QCOMPARE(ExpandFields(text, v), expected);
}

void TestPageFields::pictures_data() {
  QTest::addColumn<QString>("picture");
  QTest::addColumn<QDateTime>("moment");
  QTest::addColumn<QString>("expected");
  // m falls on a Saturday. zero is the date the "day zero" rows treat as day zero.
  const QDateTime m(QDate(2026, 3, 7), QTime(14, 5, 9));
  const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
  QTest::newRow("iso") << "yyyy-mm-dd" << m << "2026-03-07";
  QTest::newRow("day zero iso") << "yyyy-mm-dd" << zero << "1899-12-30";
  // "m" is the month here, but right after an hour it means minutes. "n" always means minutes.
  QTest::newRow("m is month") << "d/m/yy" << m << "7/3/26";
  QTest::newRow("n is minutes") << "h:nn:ss" << m << "14:05:09";
  QTest::newRow("m after hour is minutes") << "hh:mm" << m << "14:05";
  QTest::newRow("names") << "dddd d mmmm" << m << "Saturday 7 March";
  QTest::newRow("short names") << "ddd mmm" << m << "Sat Mar";
  // "ddddd" and "dddddd" are the locale's short and long dates; "t" and "tt" are its short and
  // long times.
  QTest::newRow("short date") << "ddddd" << zero << "12/30/99";
  QTest::newRow("long date") << "dddddd" << m << "Saturday, March 7, 2026";
  QTest::newRow("short time") << "t" << m << "2:05 PM";
  QTest::newRow("long time") << "tt" << zero << "12:00:00 AM";
  QTest::newRow("am/pm") << "am/pm A/P" << m << "pm P";
  // Text in single or double quotes is copied as is. An unclosed quote makes the rest of the
  // picture literal.
  QTest::newRow("quoted") << "'day' d \"of\" m" << m << "day 7 of 3";
  QTest::newRow("open quote") << "d 'yyyy" << m << "7 yyyy";
  QTest::newRow("literal") << "[x]" << m << "[x]";
}

void TestPageFields::pictures() {
  QFETCH(QString, picture);
  QFETCH(QDateTime, moment);
  QFETCH(QString, expected);
  // A fixed US English locale keeps day names, month names and date/time order stable on any
  // machine.
  QCOMPARE(FormatDateTimePicture(picture, moment, QLocale(QLocale::English, QLocale::UnitedStates)),
           expected);
}

void TestPageFields::divider() {
  const QDateTime m(QDate(2026, 3, 7), QTime(14, 5, 9));
  // Each {$LINE BREAK} becomes "\r" and {$DATE} uses the date picture. The time picture goes
  // unused because the text holds no time field.
  QCOMPARE(ExpandDivider(QStringLiteral("--{$LINE BREAK}{$DATE}{$LINE BREAK}"), QStringLiteral("yyyy-mm-dd"),
                         QStringLiteral("tt"), m),
           QStringLiteral("--\r2026-03-07\r"));
}

QTEST_GUILESS_MAIN(TestPageFields)
#include "tst_pagefields.moc"
