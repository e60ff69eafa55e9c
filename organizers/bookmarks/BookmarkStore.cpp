/*
 * Stores bookmarks in the settings store, one group per bookmark under Bookmarks holding Path and
 * Position. BookmarkKeyName turns a name into a group key and BookmarkNameFromKey turns it back,
 * so Save and Delete reach the same group that Load lists.
 */
#include "organizers/bookmarks/BookmarkStore.h"

#include "settings/SettingsStore.h"

namespace {
const QString kKey = QStringLiteral("Bookmarks");
const QString kPath = QStringLiteral("Path");
const QString kPosition = QStringLiteral("Position");
} // namespace

QString BookmarkKeyName(const QString &name) {
  QString key;
  key.reserve(name.size());
  // Example: "a/b%c" becomes "a%2Fb%25c". Encoding "%" as well keeps a literal "%2F" in a name
  // from decoding into "/" on the way back.
  for (const QChar c : name) {
    if (c == u'%')
      key += QLatin1String("%25");
    else if (c == u'/')
      key += QLatin1String("%2F");
    else if (c == u'\\')
      key += QLatin1String("%5C");
    else
      key += c;
  }
  return key;
}

QString BookmarkNameFromKey(const QString &key) {
  QString name;
  name.reserve(key.size());
  for (qsizetype i = 0; i < key.size(); ++i) {
    // Near the end of the key fewer than two characters follow, so a trailing "%" or "%2" is
    // copied as it stands.
    const QStringView code = QStringView(key).mid(i + 1, 2);
    if (key[i] == u'%' && code.size() == 2) {
      // Codes are compared in upper case, so "%2f" also decodes to "/"; any other code, such as
      // "%41", stays literal.
      const QString upper = code.toString().toUpper();
      const QChar decoded = upper == QLatin1String("25")   ? QChar(u'%')
                            : upper == QLatin1String("2F") ? QChar(u'/')
                            : upper == QLatin1String("5C") ? QChar(u'\\')
                                                           : QChar();
      if (!decoded.isNull()) {
        name += decoded;
        i += 2;
        continue;
      }
    }
    name += key[i];
  }
  return name;
}

QList<TBookmark> LoadBookmarks() {
  const auto s = OpenSettings();
  s->beginGroup(kKey);
  // Each child group is one encoded bookmark name.
  const QStringList keys = s->childGroups();
  s->endGroup();
  QList<TBookmark> list;
  for (const QString &key : keys) {
    const QString group = kKey + u'/' + key;
    list.append({BookmarkNameFromKey(key), ReadString(*s, group, kPath), ReadInt(*s, group, kPosition, 0)});
  }
  return list;
}

bool SaveBookmark(const TBookmark &bookmark) {
  if (bookmark.name.isEmpty())
    return false;
  const auto s = OpenSettings();
  const QString group = kKey + u'/' + BookmarkKeyName(bookmark.name);
  WriteString(*s, group, kPath, bookmark.path);
  WriteInt(*s, group, kPosition, bookmark.position);
  // sync writes the store out before the status is read, so the result is true only when the write
  // reported no error.
  s->sync();
  return s->status() == QSettings::NoError;
}

void DeleteBookmark(const QString &name) {
  if (name.isEmpty())
    return;
  const auto s = OpenSettings();
  // Removing the group removes Path and Position with it; a name with no group removes nothing.
  s->remove(kKey + u'/' + BookmarkKeyName(name));
}
