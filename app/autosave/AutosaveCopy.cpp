/*
 * Turns a document record and its RTF into the bytes of an autosave copy and reads such bytes
 * back, and writes copies and folders with owner-only permissions. DecodeAutosaveCopy accepts the
 * layout without a record line and maps out-of-range record values to defaults. WriteAutosaveFile
 * and MakePrivateFolder are the disk side the autosave cycle uses.
 */
#include "app/autosave/AutosaveCopy.h"

#include "storage/etf/EtfContainer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {
const QByteArray kLineEnd("\r\n");

constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

bool usableName(const QString &name) {
  if (name.isEmpty() || QDir::isRelativePath(name))
    return false;
  for (const QChar c : name)
    if (c.category() == QChar::Other_Control || c == QChar::ReplacementCharacter)
      return false;
  return true;
}
} // namespace

std::optional<QByteArray> EncodeAutosaveCopy(const TDocumentRecord &record, const QByteArray &rtf,
                                             const TCodePages &codePages) {
  QByteArray out = record.FileName.toUtf8();
  out += kLineEnd;
  // The record fields are plain numbers, so Latin-1 holds them.
  out += QStringLiteral("Format=%1 Encoding=%2 EtfMode=%3")
             .arg(record.DocumentFormat)
             .arg(record.Encoding)
             .arg(record.EtfMode)
             .toLatin1();
  out += kLineEnd;
  if (record.IsEncrypted()) {
    QByteArray container;
    // When the container cannot be made, the whole copy fails rather than falling back to plain
    // RTF.
    if (!EncodeEtf(record.EtfMode, record.Passphrase, codePages.ansi, rtf, container))
      return std::nullopt;
    out += container;
  } else {
    out += rtf;
  }
  return out;
}

std::optional<TAutosaveCopy> DecodeAutosaveCopy(const QByteArray &bytes) {
  // Only the first limit plus two bytes are searched. A 4096-byte name still has its CR LF at
  // offsets 4096 and 4097, inside the window.
  const qsizetype nameEnd = bytes.left(kAutosaveNameLimit + 2).indexOf(kLineEnd);
  if (nameEnd < 0)
    return std::nullopt;
  TAutosaveCopy copy;
  const QString name = QString::fromUtf8(bytes.constData(), nameEnd);
  copy.name = usableName(name) ? name : QString();
  static const QRegularExpression untitledName(QStringLiteral("^Document([1-9][0-9]{0,8})$"));
  // Matched on the raw name line, so Document3 still yields 3 even though usableName rejected it
  // as relative.
  if (const QRegularExpressionMatch m = untitledName.match(name); m.hasMatch())
    copy.untitled = m.captured(1).toInt();
  qsizetype bodyStart = nameEnd + 2;

  static const QRegularExpression recordLine(
      QStringLiteral("^Format=(\\d{1,3}) Encoding=(\\d{1,3}) EtfMode=(\\d{1,3})$"));
  const qsizetype recordEnd = bytes.indexOf(kLineEnd, bodyStart);
  // The 64-byte cap keeps a long first RTF line from being taken for a record; when the line does
  // not match, the body starts right after the name.
  if (recordEnd >= 0 && recordEnd - bodyStart <= 64) {
    const QRegularExpressionMatch m =
        recordLine.match(QString::fromLatin1(bytes.constData() + bodyStart, recordEnd - bodyStart));
    if (m.hasMatch()) {
      copy.hasRecord = true;
      const int format = m.captured(1).toInt();
      const int encoding = m.captured(2).toInt();
      const int mode = m.captured(3).toInt();
      // A value out of range is taken as a new document's.
      copy.format = format <= FormatWord2007 ? quint8(format) : quint8(FormatRtf);
      // Example: Encoding=7 becomes 1, and EtfMode=5 becomes 1.
      copy.encoding = encoding >= 1 && encoding <= 5 ? quint8(encoding) : quint8(1);
      copy.etfMode = mode <= 3 ? quint8(mode) : quint8(1);
      bodyStart = recordEnd + 2;
    }
  }
  copy.body = bytes.mid(bodyStart);
  return copy;
}

bool WriteAutosaveFile(const QString &path, const QByteArray &bytes) {
  const QFileInfo info(path);
  // isSymLink is asked first because QFileInfo follows links for exists and isFile.
  if (info.isSymLink() || (info.exists() && !info.isFile())) {
    // Only links and files can go; a folder under the name stays and the write fails.
    if (info.isDir() && !info.isSymLink())
      return false;
    if (!QFile::remove(path))
      return false;
  }
  QSaveFile f(path);
  // Without the direct-write fallback, a temporary file that cannot be used fails the write
  // instead of overwriting the old copy in place.
  f.setDirectWriteFallback(false);
  if (!f.open(QIODevice::WriteOnly))
    return false;
  // Permissions are set before any bytes are written.
  if (!f.setPermissions(kOwnerFile) || f.write(bytes) != bytes.size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

bool MakePrivateFolder(const QString &folder) {
  if (!QDir().mkpath(folder))
    return false;
  const QFileInfo info(folder);
  // A path that turns out to be a link is refused rather than given permissions.
  if (!info.isDir() || info.isSymLink())
    return false;
  return QFile::setPermissions(folder, kOwnerFolder);
}
