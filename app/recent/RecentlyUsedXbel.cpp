#include "app/recent/RecentlyUsedXbel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {
const QString kBookmarkNs = QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks");
const QString kMimeNs = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");

QString Stamp(const QDateTime &when) { return when.toUTC().toString(Qt::ISODateWithMs); }

// A first pass that only reads: the copy below runs on a file known to be
// well formed, without a DTD (no entity of ours is ever expanded) and with
// the XBEL root.
bool SafeToRewrite(const QByteArray &bytes) {
  // XML has no place for control characters; the desktop's parser rejects
  // them even where Qt's lets them through (a NUL inside a name).
  for (const char c : bytes)
    if (uchar(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
      return false;
  QXmlStreamReader r(bytes);
  bool root = false;
  while (!r.atEnd()) {
    switch (r.readNext()) {
    case QXmlStreamReader::DTD:
    case QXmlStreamReader::EntityReference: return false;
    case QXmlStreamReader::StartElement:
      if (!root && (r.name() != u"xbel" || !r.namespaceUri().isEmpty()))
        return false;
      root = true;
      break;
    default: break;
    }
  }
  return !r.hasError() && root;
}

bool SameFile(QStringView href, const QString &fileName) {
  const QUrl url(href.toString());
  return url.isLocalFile() && url.toLocalFile() == fileName;
}

void WriteApplication(QXmlStreamWriter &w, const TRecentUse &use, int count) {
  w.writeEmptyElement(kBookmarkNs, QStringLiteral("application"));
  w.writeAttribute(QStringLiteral("name"), use.application);
  w.writeAttribute(QStringLiteral("exec"), use.exec);
  w.writeAttribute(QStringLiteral("modified"), Stamp(use.when));
  w.writeAttribute(QStringLiteral("count"), QString::number(count));
}

void WriteNewBookmark(QXmlStreamWriter &w, const TRecentUse &use) {
  const QString now = Stamp(use.when);
  w.writeStartElement(QStringLiteral("bookmark"));
  w.writeAttribute(QStringLiteral("href"),
                   QString::fromLatin1(QUrl::fromLocalFile(use.fileName).toEncoded()));
  w.writeAttribute(QStringLiteral("added"), now);
  w.writeAttribute(QStringLiteral("modified"), now);
  w.writeAttribute(QStringLiteral("visited"), now);
  w.writeStartElement(QStringLiteral("info"));
  w.writeStartElement(QStringLiteral("metadata"));
  w.writeAttribute(QStringLiteral("owner"), QStringLiteral("http://freedesktop.org"));
  w.writeEmptyElement(kMimeNs, QStringLiteral("mime-type"));
  w.writeAttribute(QStringLiteral("type"), use.mimeType);
  w.writeStartElement(kBookmarkNs, QStringLiteral("applications"));
  WriteApplication(w, use, 1);
  w.writeEndElement(); // applications
  w.writeEndElement(); // metadata
  w.writeEndElement(); // info
  w.writeEndElement(); // bookmark
}

// Copies the start element the reader is on, with `changed` attributes replaced.
void CopyStart(QXmlStreamReader &r, QXmlStreamWriter &w, const QList<std::pair<QString, QString>> &changed) {
  w.writeStartElement(r.namespaceUri().toString(), r.name().toString());
  for (const QXmlStreamNamespaceDeclaration &ns : r.namespaceDeclarations())
    w.writeNamespace(ns.namespaceUri().toString(), ns.prefix().toString());
  for (const QXmlStreamAttribute &a : r.attributes()) {
    bool replaced = false;
    for (const auto &[name, value] : changed)
      replaced = replaced || (a.namespaceUri().isEmpty() && a.name() == name);
    if (!replaced)
      w.writeAttribute(a);
  }
  for (const auto &[name, value] : changed)
    w.writeAttribute(name, value);
}
} // namespace

XbelUpdate UpdateXbel(const QByteArray &existing, const TRecentUse &use, QByteArray &out) {
  if (existing.size() > kMaxXbelSize)
    return XbelUpdate::TooLarge;
  out.clear();
  QXmlStreamWriter w(&out);
  w.setAutoFormatting(true);
  const QString now = Stamp(use.when);
  if (existing.trimmed().isEmpty()) {
    w.writeStartDocument();
    w.writeNamespace(kBookmarkNs, QStringLiteral("bookmark"));
    w.writeNamespace(kMimeNs, QStringLiteral("mime"));
    w.writeStartElement(QStringLiteral("xbel"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    WriteNewBookmark(w, use);
    w.writeEndDocument();
    return XbelUpdate::Updated;
  }
  if (!SafeToRewrite(existing))
    return XbelUpdate::Malformed;

  // The copy keeps the file's own layout; new elements come unindented.
  w.setAutoFormatting(false);
  QXmlStreamReader r(existing);
  int depth = 0;
  int oursDepth = -1;    // depth of our bookmark while inside it
  bool found = false;    // our bookmark exists
  bool appsSeen = false; // inside ours: an applications block was met
  bool appSeen = false;  // inside ours: our application was met
  while (!r.atEnd()) {
    const QXmlStreamReader::TokenType token = r.readNext();
    if (token == QXmlStreamReader::StartDocument) {
      w.writeStartDocument();
      continue;
    }
    if (token == QXmlStreamReader::StartElement) {
      ++depth;
      const bool isBookmark = depth == 2 && r.name() == u"bookmark" && r.namespaceUri().isEmpty();
      if (isBookmark && !found && SameFile(r.attributes().value(QStringLiteral("href")), use.fileName)) {
        found = true;
        oursDepth = depth;
        CopyStart(r, w, {{QStringLiteral("modified"), now}, {QStringLiteral("visited"), now}});
        continue;
      }
      if (oursDepth > 0 && r.namespaceUri() == kBookmarkNs && r.name() == u"applications")
        appsSeen = true;
      if (oursDepth > 0 && r.namespaceUri() == kBookmarkNs && r.name() == u"application" &&
          r.attributes().value(QStringLiteral("name")) == use.application && !appSeen) {
        appSeen = true;
        const int count = qBound(0, r.attributes().value(QStringLiteral("count")).toInt(), 1 << 30) + 1;
        CopyStart(r, w,
                  {{QStringLiteral("exec"), use.exec},
                   {QStringLiteral("modified"), now},
                   {QStringLiteral("count"), QString::number(count)}});
        continue;
      }
    } else if (token == QXmlStreamReader::EndElement) {
      if (oursDepth > 0 && r.namespaceUri() == kBookmarkNs && r.name() == u"applications" && !appSeen) {
        WriteApplication(w, use, 1);
        appSeen = true;
      }
      if (depth == oursDepth) {
        if (!appsSeen) {
          // A bookmark of another program without applications: ours joins it.
          w.writeStartElement(QStringLiteral("info"));
          w.writeStartElement(QStringLiteral("metadata"));
          w.writeAttribute(QStringLiteral("owner"), QStringLiteral("http://freedesktop.org"));
          w.writeStartElement(kBookmarkNs, QStringLiteral("applications"));
          WriteApplication(w, use, 1);
          w.writeEndElement();
          w.writeEndElement();
          w.writeEndElement();
        }
        oursDepth = -1;
      }
      if (depth == 1 && !found)
        WriteNewBookmark(w, use);
      --depth;
    }
    w.writeCurrentToken(r);
  }
  // What we write must read back as what we accepted.
  if (r.hasError() || !SafeToRewrite(out))
    return XbelUpdate::Malformed;
  return XbelUpdate::Updated;
}

QString RecentlyUsedXbelPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/recently-used.xbel");
}

XbelWrite RecordRecentUse(const QString &path, const TRecentUse &use) {
  const QFileInfo info(path);
  QByteArray existing;
  // A file the owner made read-only stays so, even for a user who could write it.
  const bool readOnly = !info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner);
  if (info.isSymLink() || (info.exists() && (!info.isFile() || readOnly)))
    return XbelWrite::Refused;
  if (info.exists()) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
      return XbelWrite::Refused;
    if (in.size() > kMaxXbelSize)
      return XbelWrite::Refused;
    existing = in.read(kMaxXbelSize + 1);
    // An existing file that reads empty is not ours to replace: it may be a
    // device or a file another program is writing.
    if (existing.isEmpty() && in.size() != 0)
      return XbelWrite::Refused;
  }
  QByteArray out;
  if (UpdateXbel(existing, use, out) != XbelUpdate::Updated)
    return XbelWrite::Unreadable;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return XbelWrite::WriteFailed;
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (file.write(out) != out.size() || !file.commit())
    return XbelWrite::WriteFailed;
  return XbelWrite::Written;
}

void RecordRecentlyUsed(const QString &fileName) {
  TRecentUse use;
  use.fileName = QFileInfo(fileName).absoluteFilePath();
  use.mimeType = QMimeDatabase().mimeTypeForFile(use.fileName).name();
  use.application = QCoreApplication::applicationName().isEmpty() ? QStringLiteral("Scribora")
                                                                  : QCoreApplication::applicationName();
  // The desktop splits this line as a shell would.
  QString program = QCoreApplication::applicationFilePath();
  program.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
  use.exec = QStringLiteral("'%1' %u").arg(program);
  use.when = QDateTime::currentDateTimeUtc();
  const QString path = RecentlyUsedXbelPath();
  QFileInfo(path).dir().mkpath(QStringLiteral("."));
  RecordRecentUse(path, use);
}
