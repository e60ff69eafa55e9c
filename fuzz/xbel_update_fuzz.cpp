// libFuzzer target for the recently-used list updater: any bytes either are
// refused or give a list that reads back, holds our entry, and updates again.
#include "app/recent/RecentlyUsedXbel.h"

#include <QByteArray>
#include <QTimeZone>
#include <QUrl>
#include <QXmlStreamReader>

#include <cstdint>
#include <cstdlib>

namespace {
// How many top-level bookmarks name the file (any spelling of its URL).
int BookmarksOf(const QByteArray &xbel, const QString &fileName) {
  QXmlStreamReader r(xbel);
  int found = 0;
  while (!r.atEnd()) {
    if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"bookmark") {
      const QUrl url(r.attributes().value(QStringLiteral("href")).toString());
      found += url.isLocalFile() && url.toLocalFile() == fileName;
    }
  }
  return r.hasError() ? -1 : found;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
  TRecentUse use;
  use.fileName = QStringLiteral("/home/user/Documents/a & b \"c\" <d>.rtf");
  use.mimeType = QStringLiteral("text/rtf");
  use.application = QStringLiteral("Scribora");
  use.exec = QStringLiteral("'/usr/bin/scribora' %u");
  use.when = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
  QByteArray out;
  if (UpdateXbel(bytes, use, out) != XbelUpdate::Updated)
    return 0;
  const int ours = BookmarksOf(out, use.fileName);
  if (ours < 1)
    std::abort();
  QByteArray again;
  if (UpdateXbel(out, use, again) != XbelUpdate::Updated)
    std::abort();
  if (again.count("<bookmark ") != out.count("<bookmark ") || BookmarksOf(again, use.fileName) != ours)
    std::abort();
  return 0;
}
