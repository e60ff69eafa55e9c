/*
 * Writes a finished page to disk through QSaveFile. It refuses directories and files the owner
 * made read-only, and can restrict the new file to its owner.
 */
#include "export/html/HtmlFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool WriteHtmlFile(const QString &fileName, const QByteArray &page, bool privateFile) {
  if (fileName.isEmpty())
    return false;
  const QFileInfo info(fileName);
  // A file its owner made read-only stays as it is.
  if (info.isDir() || (info.exists() && !info.isSymLink() &&
                       (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner))))
    return false;
  // Removing the link lets QSaveFile create an ordinary file in its place.
  if (info.isSymLink() && !QFile::remove(fileName))
    return false;
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  // The permissions are set before the page is written; cancelWriting drops the temporary file and
  // leaves any old file untouched.
  if (privateFile && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    file.cancelWriting();
    return false;
  }
  if (file.write(page) != page.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}
