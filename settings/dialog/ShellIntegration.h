#pragma once

#include <QString>
#include <QStringList>

// File types and the file manager's "open with" entry, kept in the user's XDG
// folders: a desktop entry (scribora.desktop) in the applications folder and
// the default applications of mimeapps.list. The application that owned an
// extension before is remembered in the settings key Associations (value name:
// the extension with its dot) and given back when the extension is removed.
struct TShellIntegration {
  QStringList Extensions; // ".rtf", ".txt", …
  bool OpenWith = false;  // listed for every file in the file manager's "open with"
  int Icon = 0;           // index into DocumentIconNames()

  bool operator==(const TShellIntegration &) const = default;
};

// The desktop file id and where it and mimeapps.list live.
QString DesktopFileId();
QString DesktopEntryPath();
QString MimeAppsListPath();

// The seven icons offered for Scribora's documents (freedesktop icon names).
const QStringList &DocumentIconNames();

// " TXT " -> ".txt"; empty when nothing is left.
QString NormaliseAssociationExtension(const QString &text);

// The MIME type files with this extension have; a type of our own for
// extensions the system does not know.
QString MimeTypeForExtension(const QString &extension);

// The state as found: extensions remembered under Associations that still open
// with Scribora, the open-with flag and the icon of the desktop entry.
TShellIntegration ReadShellIntegration();

// Writes the desktop entry and changes the default applications from before
// to after. Returns whether the associations changed. Failures are ignored.
bool ApplyShellIntegration(const TShellIntegration &before, const TShellIntegration &after);

// The default application of a MIME type in mimeapps.list (the whole value,
// "a.desktop;b.desktop;"), empty when none is set.
QString MimeDefault(const QString &mimeType);
