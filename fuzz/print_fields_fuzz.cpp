// libFuzzer target for header and footer columns: column formats, field
// expansion, page numbers and date-time pictures. Any bytes give a finite,
// positive column width, a bounded expansion and a bounded picture.
#include "printing/engine/HeaderColumns.h"
#include "printing/fields/DateTimePicture.h"
#include "printing/fields/PageFields.h"

#include <QByteArray>
#include <QList>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 9)
    return 0;
  // The first eight bytes, in host byte order, serve as page number, day offset and second offset
  // alike.
  qint64 number;
  std::memcpy(&number, data, sizeof number);
  const int style = data[8] % 6;
  // Missing parts come back empty from value(), so short inputs still run every check.
  const QList<QByteArray> parts =
      QByteArray(reinterpret_cast<const char *>(data + 9), qsizetype(size - 9)).split('\0');
  const QString formats = QString::fromUtf8(parts.value(0));
  const QString text = QString::fromUtf8(parts.value(1));
  const QString picture = QString::fromUtf8(parts.value(2));

  for (const QString &item : SplitColumns(formats)) {
    const TColumnFormat f = ParseColumnFormat(item, 9000);
    // A width above 1440000 twips (1000 inches) counts as unbounded.
    if (!std::isfinite(f.widthTwips) || f.widthTwips <= 0 || f.widthTwips > 1440.0 * 1000)
      std::abort();
  }
  const QString n = FormatPageNumber(number, style);
  if (n.isEmpty() || n.size() > 100)
    std::abort();

  // The remainder keeps the sign of number, so the date falls within 99999 days either side of
  // 1899-12-30; addSecs wraps around midnight, so a negative remainder such as -60 gives 23:59.
  const QDateTime moment(QDate(1899, 12, 30).addDays(number % 100000),
                         QTime(0, 0).addSecs(int(number % 86400)));
  const QString pictured = FormatDateTimePicture(picture, moment, QLocale::c());
  // Each picture character may yield at most 64 characters, plus 64 more; an empty picture allows
  // 64.
  if (pictured.size() > 64 * (picture.size() + 1))
    std::abort();

  TFieldValues v;
  v.page = number;
  v.pages = number / 2;
  v.numbering = style;
  v.dateFormat = picture;
  v.timeFormat = picture;
  v.title = QString::fromUtf8(parts.value(3));
  v.now = moment;
  const QString expanded = ExpandFields(text, v);
  // The bound lets each character of the text expand to the longest field value and still count
  // itself.
  const qsizetype longest = qMax<qsizetype>(qMax<qsizetype>(100, v.title.size()), 64 * (picture.size() + 1));
  if (expanded.size() > text.size() * longest + text.size())
    std::abort();
  (void)ExpandDivider(text, picture, picture, moment);
  return 0;
}
