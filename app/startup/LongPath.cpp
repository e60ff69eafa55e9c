#include "app/startup/LongPath.h"

#include <QDir>
#include <QFileInfo>

QString ExpandLongPath(const QString &name) {
  if (name.isEmpty())
    return name;
  return QDir::cleanPath(QDir::current().absoluteFilePath(name));
}

bool SameFileName(const QString &a, const QString &b) {
  // Linux file names are case-sensitive: two names differing in case are two files.
  return ExpandLongPath(a) == ExpandLongPath(b);
}
