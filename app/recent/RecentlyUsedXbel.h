#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The desktop's list of recently used files (the freedesktop bookmark format,
// $XDG_DATA_HOME/recently-used.xbel), so file choosers and other programs see
// the documents Scribora opened and saved.

// One use of a file by this program.
struct TRecentUse {
  QString fileName;    // absolute local file name
  QString mimeType;    // e.g. "text/rtf"
  QString application; // our name in the list, e.g. "Scribora"
  QString exec;        // how the desktop starts us with the file, e.g. "'scribora' %u"
  QDateTime when;      // UTC
};

enum class XbelUpdate {
  Updated,   // `out` holds the new file
  Malformed, // not XBEL we can read safely (syntax error, a DTD, entities, wrong root)
  TooLarge,  // larger than kMaxXbelSize
};

// Files larger than this are left alone: the desktop keeps the list short.
inline constexpr qsizetype kMaxXbelSize = 8 * 1024 * 1024;

// Adds or refreshes `use` in the list `existing` (empty: a new list) and
// writes the whole list to `out`. Every other bookmark, application and
// metadata block is copied as it stands.
XbelUpdate UpdateXbel(const QByteArray &existing, const TRecentUse &use, QByteArray &out);

// The list's file: $XDG_DATA_HOME/recently-used.xbel.
QString RecentlyUsedXbelPath();

enum class XbelWrite { Written, Unreadable, Refused, WriteFailed };

// Records `use` in the file at `path`. A file that is a symbolic link, not a
// regular file, not writable, too large or not readable XBEL is left
// untouched; a new file is written whole through a temporary file, readable
// and writable by the owner only.
XbelWrite RecordRecentUse(const QString &path, const TRecentUse &use);

// Records fileName as used by Scribora now, in the desktop's list.
void RecordRecentlyUsed(const QString &fileName);
