/*
 * Lists the sorted "*.etm" templates of a folder as names and paths, and saves a document there as
 * RTF once IsValidTemplateName accepts its name.
 */
#include "app/templates/TemplateFolder.h"

#include "storage/encoding/TextEncoding.h"
#include "storage/formats/RtfFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const QString kExtension = QStringLiteral(".etm");
}

QList<TTemplateEntry> ListTemplates(const QString &folder) {
  QDir dir(folder);
  dir.setSorting(QDir::Name | QDir::IgnoreCase);
  QList<TTemplateEntry> entries;
  const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.etm")}, QDir::Files | QDir::Hidden);
  for (const QFileInfo &f : files)
    entries.append({f.fileName().chopped(kExtension.size()), f.absoluteFilePath()});
  return entries;
}

bool IsValidTemplateName(const QString &name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

bool SaveTemplate(const QTextDocument &doc, const QString &folder, const QString &name, bool ownerOnly,
                  const TCodePages &codePages) {
  if (!IsValidTemplateName(name))
    return false;
  // The result of mkdir is not checked here; if the folder cannot be made, the open below fails
  // and the save returns false.
  QDir().mkdir(folder);
  const std::optional<QByteArray> rtf = DocumentRtf(doc, {}, codePages);
  if (!rtf)
    return false;
  // QSaveFile writes to a temporary file and renames it only on commit, so cancelWriting or a
  // failed commit keeps any earlier template of this name.
  QSaveFile f(QDir(folder).filePath(name + kExtension));
  if (!f.open(QIODevice::WriteOnly))
    return false;
  if ((ownerOnly && !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) ||
      f.write(*rtf) != rtf->size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}
