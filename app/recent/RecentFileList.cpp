/*
 * Keeps the File menu's recent-document list with plain string operations. Adding skips names that
 * SameFileName already finds in the list and trims to the limit. Loading reads the numbered File
 * values under the Documents key, and saving replaces that key's values with File1 onward. Menu
 * captions come from ElidePath, which keeps the file name and shortens the folders first.
 */
#include "app/recent/RecentFileList.h"

#include "app/startup/LongPath.h"
#include "core/Messages.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFontMetrics>
#include <QSettings>
#include <algorithm>

namespace {
const QString kKey = QStringLiteral("Documents");
const QChar kEllipsis(0x2026);
} // namespace

bool AddRecentName(QStringList &list, const QString &name, int limit) {
  // A zero or negative limit or an empty name adds nothing, but the list is still cut, and the
  // result only reports that cut.
  if (limit <= 0 || name.isEmpty())
    return LimitRecentNames(list, limit);
  // A name already listed keeps its place; it is not moved to the front.
  for (const QString &entry : std::as_const(list))
    if (SameFileName(entry, name))
      return LimitRecentNames(list, limit);
  list.prepend(name);
  // The list has changed whatever the cut does. For example, with limit 3 and three entries, the
  // prepend makes four and the oldest is dropped.
  LimitRecentNames(list, limit);
  return true;
}

bool LimitRecentNames(QStringList &list, int limit) {
  // A negative limit counts as 0, which empties the list.
  const qsizetype keep = qMax(0, limit);
  if (list.size() <= keep)
    return false;
  list.resize(keep);
  return true;
}

QStringList LoadRecentNames(const QSettings &s, int limit) {
  QStringList list;
  // The first missing or empty value ends the reading, so later numbers behind a gap are never
  // read.
  for (int n = 1; list.size() < limit; ++n) {
    const QString name = ReadString(s, kKey, QStringLiteral("File%1").arg(n));
    if (name.isEmpty())
      break;
    // Skipped values do not count toward the limit.
    if (name.size() > kMaxRecentNameLength || !QDir::isAbsolutePath(name))
      continue;
    if (std::none_of(list.cbegin(), list.cend(), [&](const QString &e) { return SameFileName(e, name); }))
      list.append(name);
  }
  return list;
}

void SaveRecentNames(QSettings &s, const QStringList &list) {
  // The key is cleared first so that File values beyond the new count do not survive from a longer
  // list.
  s.remove(kKey);
  for (int i = 0; i < list.size(); ++i)
    WriteString(s, kKey, QStringLiteral("File%1").arg(i + 1), list.at(i));
}

QString ElidePath(const QString &name, const QFontMetrics &metrics, int maxWidth) {
  if (metrics.horizontalAdvance(name) <= maxWidth)
    return name;
  // A slash only at index 0 (as in "/x") falls through to plain elision.
  const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
  if (slash > 0) {
    // The file part keeps its leading slash, so the cut folders join it directly.
    const QString file = name.mid(slash);
    const QString folders = name.left(slash);
    const int room = maxWidth - metrics.horizontalAdvance(file);
    if (room >= metrics.horizontalAdvance(kEllipsis)) {
      const QString cut = metrics.elidedText(folders, Qt::ElideRight, room);
      // elidedText can return an empty string when not even the ellipsis fits.
      if (!cut.isEmpty())
        return cut + file;
    }
    return metrics.elidedText(kEllipsis + file, Qt::ElideRight, maxWidth);
  }
  return metrics.elidedText(name, Qt::ElideRight, maxWidth);
}

QString RecentItemCaption(int i, const QString &name, const QFontMetrics &metrics, int maxWidth) {
  // Elision measures the raw name, and the "&" characters are doubled only afterwards. The digit,
  // one more than the 0-based index, becomes the mnemonic.
  return QStringLiteral("&%1 ").arg(i + 1) + EscapeAmpersands(ElidePath(name, metrics, maxWidth));
}

QString RecentItemHint(const QString &name) {
  // The status bar shows hints as they are: no "&" is taken for a mnemonic.
  return QStringLiteral("Open this document: ") + name;
}
