/*
 * Lists a linked folder's entries for the catalog and filters file names by ";"-separated wildcard
 * masks. MatchesMask and ListCatalogFolder both turn each trimmed pattern into an anchored,
 * case-insensitive regular expression through wildcardPattern; the listing compiles them once and
 * applies them to files only, not to folders.
 */
#include "organizers/catalogs/CatalogFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {
// Only "*" and "?" are wildcards: a "[" in a mask is a plain character.
QString wildcardPattern(QString p) {
  // Writing "[" as "[[]" makes the converter read it as a one-character set holding "[", so
  // "a[1].txt" matches only that literal name.
  p.replace(QLatin1String("["), QLatin1String("[[]"));
  return QRegularExpression::wildcardToRegularExpression(p); // anchored
}
} // namespace

bool MatchesMask(const QString &fileName, const QString &mask) {
  if (mask.trimmed().isEmpty())
    return true;
  // Example: the mask " *.txt ; *.rtf" tries "*.txt", then "*.rtf"; "notes.TXT" matches the first,
  // case ignored.
  for (const QString &pattern : mask.split(u';', Qt::SkipEmptyParts)) {
    const QString p = pattern.trimmed();
    if (p.isEmpty())
      continue;
    const QRegularExpression re(wildcardPattern(p), QRegularExpression::CaseInsensitiveOption);
    if (re.match(fileName).hasMatch())
      return true;
  }
  return false;
}

std::vector<TBrowsedEntry> ListCatalogFolder(const QString &path, const QString &mask) {
  std::vector<TBrowsedEntry> out;
  QDir dir(path);
  // NoSort because the entries are sorted below.
  const QFileInfoList infos =
      dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::NoSort);
  // Patterns compiled once: a folder may hold thousands of files.
  std::vector<QRegularExpression> patterns;
  for (const QString &p : mask.split(u';', Qt::SkipEmptyParts))
    if (!p.trimmed().isEmpty())
      patterns.emplace_back(wildcardPattern(p.trimmed()), QRegularExpression::CaseInsensitiveOption);
  out.reserve(size_t(infos.size()));
  for (const QFileInfo &fi : infos) {
    if (fi.isHidden())
      continue;
    const bool folder = fi.isDir();
    const QString name = fi.fileName();
    // A mask of only blanks or semicolons leaves no patterns, and then every file passes.
    if (!folder && !patterns.empty() &&
        std::none_of(patterns.begin(), patterns.end(),
                     [&](const QRegularExpression &re) { return re.match(name).hasMatch(); }))
      continue;
    out.push_back({fi.absoluteFilePath(), name, folder});
  }
  // Name order, case ignored, folders first.
  std::sort(out.begin(), out.end(), [&](const TBrowsedEntry &a, const TBrowsedEntry &b) {
    // A folder sorts before a file; two entries of the same kind compare by name.
    if (a.folder != b.folder)
      return a.folder;
    return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
  });
  return out;
}

bool FolderHasEntries(const QString &path) {
  // Hidden is included here, unlike in the listing, so a folder holding only hidden files still
  // counts as having entries.
  QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  // hasNext needs only the first entry, so a large folder is not read through.
  return it.hasNext();
}

bool IsPictureFileName(const QString &path) {
  static const QStringList kinds = {"gif", "jpg", "jpeg", "png", "bmp", "ico", "emf", "wmf"};
  // Only the suffix after the last dot counts, case ignored: "Photo.JPG" is a picture,
  // "archive.png.txt" is not.
  return kinds.contains(QFileInfo(path).suffix().toLower());
}
