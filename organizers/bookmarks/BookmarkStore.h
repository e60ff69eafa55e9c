#pragma once

#include <QList>
#include <QString>

// A named place in a document file: its full path and a caret position.
struct TBookmark {
  QString name;
  QString path;
  int position = 0;
};

// Bookmarks live in the settings store under the key Bookmarks, one subkey
// per bookmark holding Path and Position. A name may hold any character: "%",
// "/" and "\" are stored percent-encoded, since the store takes the last two
// for key separators.
QString BookmarkKeyName(const QString &name);
QString BookmarkNameFromKey(const QString &key);

// Every bookmark in the store's order. One without Path has an empty path; a
// Position that is not a number reads as 0.
QList<TBookmark> LoadBookmarks();
// Creates the bookmark or overwrites the one of the same name. An empty name
// adds nothing (false).
bool SaveBookmark(const TBookmark &bookmark);
void DeleteBookmark(const QString &name);
