#include "organizers/elementtree/ElementFile.h"

#include "core/CodePage.h"
#include "core/Messages.h"
#include "organizers/elementtree/ElementFileSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

std::unique_ptr<TElementFile> LoadElementFile(const QString &path, const QString &codePage, QString *error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error)
      *error = file.errorString();
    return nullptr;
  }
  if (file.size() > kMaxElementFileSize) {
    if (error)
      *error = QStringLiteral("The file is larger than 64 MB.");
    return nullptr;
  }
  const QByteArray bytes = file.read(kMaxElementFileSize + 1);
  if (bytes.size() > kMaxElementFileSize) {
    if (error)
      *error = QStringLiteral("The file is larger than 64 MB.");
    return nullptr;
  }
  auto result = std::make_unique<TElementFile>();
  TElementReadResult read = ReadElementTree(bytes, codePage);
  result->path = path;
  result->root = std::move(read.root);
  result->clean = read.clean;
  return result;
}

bool SaveElementBytes(const QString &path, const QByteArray &bytes, QString *error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error)
      *error = file.errorString();
    return false;
  }
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    if (error)
      *error = file.errorString();
    file.cancelWriting();
    return false;
  }
  return true;
}

bool SaveElementTree(const QString &path, const TElementNode &root, const QString &codePage, QString *error) {
  return SaveElementBytes(path, WriteElementTree(root, codePage), error);
}

QStringList ElementFilesIn(const QString &folder) {
  QStringList out;
  const QDir dir(folder);
  for (const QFileInfo &fi :
       dir.entryInfoList({QStringLiteral("*.xml")}, QDir::Files | QDir::Hidden, QDir::Name))
    out.append(fi.absoluteFilePath());
  return out;
}

bool EnsureDataFolder(const QString &folder) {
  QDir dir(folder);
  if (dir.exists())
    return true;
  return dir.mkdir(dir.absolutePath(),
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

bool IsFileNameFriendly(const QString &name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(u'/') && !name.contains(QChar(0));
}

QString FreeElementFileName(const QString &folder, const QString &name) {
  const QString base = QDir(folder).filePath(name);
  QString path = base + QStringLiteral(".xml");
  for (int n = 1; QFileInfo::exists(path); ++n)
    path = base + QStringLiteral("[%1].xml").arg(n);
  return path;
}

QByteArray NewLibraryFileBytes(const QString &name, const QString &codePage) {
  TElementNode root;
  auto lib = std::make_unique<TElementNode>(QStringLiteral("library"));
  lib->SetAttribute(QStringLiteral("name"), name);
  root.Append(std::move(lib));
  // The writer's line less its " />\r\n" ending: "/>" with no space and no line end.
  QByteArray line = WriteElementTree(root, codePage);
  line.chop(5);
  return line + "/>";
}

QString CreateElementFile(const QString &folder, const QString &name, const QByteArray &bytes) {
  if (!IsFileNameFriendly(name)) {
    ShowMessage(FileMessage(QDir(folder).filePath(name + QStringLiteral(".xml")),
                            QStringLiteral("Cannot create the file!"), qt_error_string(EINVAL)),
                MsgKind::Error);
    return QString();
  }
  EnsureDataFolder(folder);
  const QString path = FreeElementFileName(folder, name);
  QString error;
  if (!SaveElementBytes(path, bytes, &error)) {
    ShowMessage(FileMessage(path, QStringLiteral("Cannot create the file!"), error), MsgKind::Error);
    return QString();
  }
  return path;
}
