#pragma once

#include <QString>
#include <QStringList>

class QFontMetrics;
class QSettings;

// The File menu's list of recently used documents: full file names, most
// recent first, at most `limit` of them (the RecentFiles setting, 0 to 20;
// 0 switches the list off).

// Puts name first unless the list already holds it (then the order stays).
// Returns true when the list changed.
bool AddRecentName(QStringList &list, const QString &name, int limit);
// Cuts the list to limit entries; true when it changed.
bool LimitRecentNames(QStringList &list, int limit);

// Names longer than this are not file names we stored.
inline constexpr qsizetype kMaxRecentNameLength = 4096;

// Reads "File1", "File2", … of the key Documents until limit names are read
// or a value is missing or empty; relative and overlong values are skipped.
QStringList LoadRecentNames(const QSettings &s, int limit);
void SaveRecentNames(QSettings &s, const QStringList &list);

// The menu item of entry i: "&", i + 1, a blank, and the name shortened to
// maxWidth pixels (first the middle of the path, then the end), "&" doubled.
QString RecentItemCaption(int i, const QString &name, const QFontMetrics &metrics, int maxWidth = 157);
// "Open this document: " and the full name.
QString RecentItemHint(const QString &name);

// The name shortened to maxWidth: the folders are cut with an ellipsis and the
// file name kept; when even that is too wide, the end gives way too.
QString ElidePath(const QString &name, const QFontMetrics &metrics, int maxWidth);
