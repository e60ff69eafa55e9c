/*
 * Keeps Scribora's file-type associations in the user's XDG files. It builds the desktop entry
 * text from a TShellIntegration state and edits the [Default Applications] section of
 * mimeapps.list line by line. It also writes a shared-mime-info package for the MIME types it
 * invents. ReadShellIntegration rebuilds the state from the Associations settings group,
 * mimeapps.list and the desktop entry. ApplyShellIntegration writes the entry, then gives removed
 * extensions their remembered default back and makes scribora.desktop the default for added ones.
 * Several extensions can map to one MIME type, so a type's default is only restored once no
 * remaining extension uses it.
 */
#include "settings/dialog/ShellIntegration.h"

#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

// Compared with each trimmed line exactly, so a header with other case or inner spacing is not
// recognised.
static const QString kDefaultSection = QStringLiteral("[Default Applications]");
// Settings group holding one value per taken-over extension: the default that extension's MIME
// type had before Scribora.
static const QString kAssociations = QStringLiteral("Associations");

QString DesktopFileId() { return QStringLiteral("scribora.desktop"); }

static QString ApplicationsFolder() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
      .filePath(QStringLiteral("applications"));
}

QString DesktopEntryPath() { return QDir(ApplicationsFolder()).filePath(DesktopFileId()); }

QString MimeAppsListPath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
      .filePath(QStringLiteral("mimeapps.list"));
}

// The order is part of the saved state: TShellIntegration::Icon indexes this list, and
// ReadShellIntegration maps the entry's Icon= name back to its position. Reordering the list
// changes which icon a stored index means.
const QStringList &DocumentIconNames() {
  static const QStringList names = {
      QStringLiteral("x-office-document"),       QStringLiteral("text-x-generic"),
      QStringLiteral("accessories-text-editor"), QStringLiteral("text-x-generic-template"),
      QStringLiteral("document-properties"),     QStringLiteral("document-open"),
      QStringLiteral("applications-office")};
  return names;
}

// "Rtf" becomes ".rtf" and ".RTF" becomes ".rtf", while blank text or a lone "." gives an empty
// string.
QString NormaliseAssociationExtension(const QString &text) {
  QString ext = text.trimmed().toLower();
  if (ext.isEmpty() || ext == QLatin1String("."))
    return {};
  if (!ext.startsWith(QLatin1Char('.')))
    ext.prepend(QLatin1Char('.'));
  return ext;
}

static bool IsOwnMimeType(const QString &type) {
  return type.startsWith(QLatin1String("application/x-scribora-"));
}

// .etf is forced to its own type before the lookup. Any other extension is looked up by extension
// alone on the dummy name "file" plus the extension. If the database only returns its default
// type, the result is an invented type, so ".xyz" becomes "application/x-scribora-xyz".
QString MimeTypeForExtension(const QString &extension) {
  const QString ext = NormaliseAssociationExtension(extension);
  if (ext == QLatin1String(".etf"))
    return QStringLiteral("application/x-scribora-etf");
  const QMimeType type =
      QMimeDatabase().mimeTypeForFile(QStringLiteral("file") + ext, QMimeDatabase::MatchExtension);
  if (type.isDefault() || !type.isValid())
    return QStringLiteral("application/x-scribora-") + ext.mid(1);
  return type.name();
}

// --- Small text files -------------------------------------------------------------

static QStringList ReadLines(const QString &path) {
  // A missing or unreadable file yields an empty list, which callers treat like an empty file. A
  // final newline leaves one trailing empty string, which WithKeyValue strips again.
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
    return {};
  return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
}

// The parent folder is created first so that the first write into a fresh XDG folder can succeed.
// QSaveFile only replaces the target on commit, so a failed write leaves the old file as it was.
static bool WriteText(const QString &path, const QString &text) {
  QDir().mkpath(QFileInfo(path).path());
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
    return false;
  f.write(text.toUtf8());
  return f.commit();
}

// Tracks whether the latest header equals section, and returns the first matching key inside it.
// Lines before any header never match, and neither do lines whose '=' is the first character. A
// missing key and an empty value both give an empty string.
static QString KeyValue(const QStringList &lines, const QString &section, const QString &key) {
  bool inside = false;
  for (const QString &raw : lines) {
    const QString line = raw.trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      inside = line == section;
      continue;
    }
    const int eq = line.indexOf(QLatin1Char('='));
    if (inside && eq > 0 && line.left(eq).trimmed() == key)
      return line.mid(eq + 1).trimmed();
  }
  return {};
}

// Sets (or with an empty value removes) key in section, keeping every other line.
static QStringList WithKeyValue(QStringList lines, const QString &section, const QString &key,
                                const QString &value) {
  // Trailing blank lines are dropped so that repeated writes do not pile up empty lines at the end
  // of the file.
  while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
    lines.removeLast();
  // Only the first header equal to section is edited. end is the index of the next header after
  // it, or the list size when it is the last section.
  int sectionLine = -1, end = lines.size();
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (!line.startsWith(QLatin1Char('[')))
      continue;
    if (sectionLine >= 0) {
      end = i;
      break;
    }
    if (line == section)
      sectionLine = i;
  }
  // With no such section, a removal changes nothing. A set appends a blank separator line (only if
  // the file has content), then the header and the key.
  if (sectionLine < 0) {
    if (value.isEmpty())
      return lines;
    if (!lines.isEmpty())
      lines << QString();
    lines << section << key + QLatin1Char('=') + value;
    return lines;
  }
  // Only the first matching key is replaced or removed; any later duplicate in the section stays.
  for (int i = sectionLine + 1; i < end; ++i) {
    const QString line = lines[i].trimmed();
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq > 0 && line.left(eq).trimmed() == key) {
      if (value.isEmpty())
        lines.removeAt(i);
      else
        lines[i] = key + QLatin1Char('=') + value;
      return lines;
    }
  }
  // A new key goes after the section's last non-blank line, so the blank line before the next
  // header is kept. For example, ["[A]","x=1","","[B]"] with end 3 moves at back to 2 and gives
  // ["[A]","x=1","k=v","","[B]"].
  if (!value.isEmpty()) {
    int at = end;
    while (at > sectionLine + 1 && lines[at - 1].trimmed().isEmpty())
      --at;
    lines.insert(at, key + QLatin1Char('=') + value);
  }
  return lines;
}

QString MimeDefault(const QString &mimeType) {
  return KeyValue(ReadLines(MimeAppsListPath()), kDefaultSection, mimeType);
}

// The whole file is reread, edited and rewritten ending in a newline; an empty value removes the
// key.
static bool SetMimeDefault(const QString &mimeType, const QString &value) {
  const QStringList lines = WithKeyValue(ReadLines(MimeAppsListPath()), kDefaultSection, mimeType, value);
  return WriteText(MimeAppsListPath(), lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

// Only the first desktop id of the list counts. "scribora.desktop;x.desktop;" opens with Scribora,
// but "x.desktop;scribora.desktop;" does not.
static bool OpensWithScribora(const QString &mimeType) {
  return MimeDefault(mimeType).split(QLatin1Char(';')).value(0).trimmed() == DesktopFileId();
}

// --- Desktop entry ------------------------------------------------------------------

// A command-line argument as the desktop entry format wants it: double quotes
// with ", `, $ and \ escaped, % doubled, then \ doubled for the string value itself.
static QString QuotedExecArgument(const QString &argument) {
  // Example: a"b%c first becomes a\"b%%c, is then wrapped to "a\"b%%c", and finally has its
  // backslash doubled to "a\\"b%%c".
  QString quoted;
  for (const QChar c : argument) {
    if (c == QLatin1Char('%'))
      quoted += QLatin1Char('%');
    if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
      quoted += QLatin1Char('\\');
    quoted += c;
  }
  quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
  return quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
}

// Types are gathered without duplicates, in extension order. With OpenWith on, text/plain and
// application/octet-stream are added so the entry is offered for those types too. The MimeType
// line is left out when no type remains, and Exec ends in %F so the file manager passes a list of
// files.
static QString DesktopEntryText(const TShellIntegration &state) {
  QStringList types;
  for (const QString &ext : state.Extensions) {
    const QString type = MimeTypeForExtension(ext);
    if (!types.contains(type))
      types << type;
  }
  if (state.OpenWith)
    for (const QString &type : {QStringLiteral("text/plain"), QStringLiteral("application/octet-stream")})
      if (!types.contains(type))
        types << type;
  // An out-of-range index is clamped to the list: Icon 9 uses the last name and -1 the first.
  const int icon = qBound(0, state.Icon, int(DocumentIconNames().size()) - 1);
  QStringList lines = {
      QStringLiteral("[Desktop Entry]"),
      QStringLiteral("Type=Application"),
      QStringLiteral("Name=Scribora"),
      QStringLiteral("GenericName=Word Processor"),
      QStringLiteral("Comment=Scribora Document"),
      QStringLiteral("Exec=") + QuotedExecArgument(QCoreApplication::applicationFilePath()) +
          QStringLiteral(" %F"),
      QStringLiteral("Icon=") + DocumentIconNames().at(icon),
      QStringLiteral("Terminal=false"),
      QStringLiteral("Categories=Office;WordProcessor;"),
      QStringLiteral("X-Scribora-OpenWith=") +
          (state.OpenWith ? QStringLiteral("true") : QStringLiteral("false")),
  };
  if (!types.isEmpty())
    lines << QStringLiteral("MimeType=") + types.join(QLatin1Char(';')) + QLatin1Char(';');
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Our own MIME types (as for .etf) need a package so that the system knows
// their extensions.
static void WriteOwnMimeTypes(const QStringList &extensions) {
  // The package is rebuilt from the given extensions on each call and lists only invented types,
  // each with a "*" plus extension glob. With no invented types an empty mime-info is still
  // written, replacing earlier ones. The database update runs detached without being waited for,
  // and is skipped when the write fails or the tool is not found.
  const QString base = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                           .filePath(QStringLiteral("mime"));
  QString xml =
      QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n");
  for (const QString &ext : extensions) {
    const QString type = MimeTypeForExtension(ext);
    if (!IsOwnMimeType(type))
      continue;
    // The extension comes from user text and ends up in an XML attribute, so it is escaped.
    const QString glob = (QStringLiteral("*") + ext).toHtmlEscaped();
    xml += QStringLiteral("  <mime-type type=\"%1\">\n    <comment>Scribora Document</comment>\n"
                          "    <glob pattern=\"%2\"/>\n  </mime-type>\n")
               .arg(type.toHtmlEscaped(), glob);
  }
  xml += QStringLiteral("</mime-info>\n");
  if (!WriteText(QDir(base).filePath(QStringLiteral("packages/scribora.xml")), xml))
    return;
  const QString update = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
  if (!update.isEmpty())
    QProcess::startDetached(update, {base});
}

// --- Reading and applying -------------------------------------------------------------

TShellIntegration ReadShellIntegration() {
  // An extension only counts if it is both remembered under Associations and its type still opens
  // with Scribora first, so a type another program has taken over drops out. Keys without a
  // leading dot are ignored. OpenWith needs the exact value "true", and a missing or unknown icon
  // name gives index -1, which qMax turns into 0.
  TShellIntegration state;
  const auto s = OpenSettings();
  s->beginGroup(kAssociations);
  const QStringList names = s->childKeys();
  s->endGroup();
  for (const QString &name : names)
    if (name.startsWith(QLatin1Char('.')) && OpensWithScribora(MimeTypeForExtension(name)))
      state.Extensions << name;
  const QStringList entry = ReadLines(DesktopEntryPath());
  const QString section = QStringLiteral("[Desktop Entry]");
  state.OpenWith = KeyValue(entry, section, QStringLiteral("X-Scribora-OpenWith")) == QLatin1String("true");
  state.Icon = qMax(0, int(DocumentIconNames().indexOf(KeyValue(entry, section, QStringLiteral("Icon")))));
  return state;
}

// The desktop entry is rewritten on every call. changed starts from the icon alone, so a change of
// OpenWith by itself leaves it false.
bool ApplyShellIntegration(const TShellIntegration &before, const TShellIntegration &after) {
  WriteText(DesktopEntryPath(), DesktopEntryText(after));
  bool changed = before.Icon != after.Icon;
  const auto s = OpenSettings();
  // True when an extension of after other than except still maps to type.
  auto typeStillUsed = [&](const QString &type, const QString &except) {
    for (const QString &ext : after.Extensions)
      if (ext != except && MimeTypeForExtension(ext) == type)
        return true;
    return false;
  };
  // For a removed extension, the remembered default is read before its key is deleted. It is
  // written back only if no remaining extension shares the type and the type still opens with
  // Scribora, so a default another program set meanwhile is kept. An empty remembered value
  // removes the type's line from mimeapps.list.
  for (const QString &ext : before.Extensions) {
    if (after.Extensions.contains(ext))
      continue;
    const QString previous = ReadString(*s, kAssociations, ext);
    s->remove(kAssociations + QLatin1Char('/') + ext);
    const QString type = MimeTypeForExtension(ext);
    if (!typeStillUsed(type, ext) && OpensWithScribora(type))
      SetMimeDefault(type, previous);
    changed = true;
  }
  // For an added extension, the current default is remembered. If Scribora already owns the type,
  // the value is copied from a sibling extension's key. For example, .txt and .text share
  // text/plain with default other.desktop: .txt remembers other.desktop, then .text finds Scribora
  // owning the type and copies other.desktop from .txt. With no remembered sibling, the value
  // stays empty.
  for (const QString &ext : after.Extensions) {
    if (before.Extensions.contains(ext))
      continue;
    const QString type = MimeTypeForExtension(ext);
    QString previous = MimeDefault(type);
    if (OpensWithScribora(type)) {
      // Another extension of the same type was taken over first: share its memory.
      previous.clear();
      for (const QString &other : after.Extensions)
        if (other != ext && MimeTypeForExtension(other) == type &&
            s->contains(kAssociations + QLatin1Char('/') + other))
          previous = ReadString(*s, kAssociations, other);
    }
    WriteString(*s, kAssociations, ext, previous);
    // Replaces the whole list for the type, so earlier alternatives survive only in the remembered
    // value.
    SetMimeDefault(type, DesktopFileId() + QLatin1Char(';'));
    changed = true;
  }
  s->sync();
  // The invented-type package is only rebuilt when something counted as changed.
  if (changed)
    WriteOwnMimeTypes(after.Extensions);
  return changed;
}
