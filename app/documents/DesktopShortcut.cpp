/*
 * Builds and writes a desktop entry file that starts this program on a given document.
 * CreateDesktopShortcut rejects names with control characters and makes sure the folder exists. It
 * then writes the text from DesktopEntryText, under the name from ShortcutFileName, through
 * QSaveFile. The File menu command supplies the active document, the user's desktop folder, this
 * executable and the chosen icon.
 */
#include "app/documents/DesktopShortcut.h"

#include "app/commands/AppContext.h"
#include "app/commands/CommandTable.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "core/Messages.h"
#include "settings/Options.h"
#include "settings/dialog/ShellIntegration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
// The string escape of desktop entry values (the key's value, not an Exec argument).
QString EscapeValue(const QString &value) {
  // Only backslashes are doubled here; the Exec line's own quoting is done before this, in
  // QuoteExecArgument.
  QString s = value;
  s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  return s;
}
} // namespace

// Traced: a"b%c\d becomes a\"b%c\\d in the loop, a\"b%%c\\d after the percent step, and
// "a\\"b%%c\\\\d" after the quotes and the string escape.
QString QuoteExecArgument(const QString &argument) {
  QString quoted;
  quoted.reserve(argument.size() + 8);
  for (const QChar c : argument) {
    if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
      quoted += QLatin1Char('\\');
    quoted += c;
  }
  quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
  return EscapeValue(QLatin1Char('"') + quoted + QLatin1Char('"'));
}

// Any character of category Cc counts, such as a newline or a tab; a newline would end an entry
// line early.
bool HasControlCharacters(const QString &name) {
  for (const QChar c : name)
    if (c.category() == QChar::Other_Control)
      return true;
  return false;
}

QString ShortcutFileName(const QString &document) {
  return QStringLiteral("Shortcut to ") + QFileInfo(document).fileName() + QStringLiteral(".desktop");
}

QString DesktopEntryText(const QString &program, const QString &document, const QString &iconName) {
  const QFileInfo info(document);
  QStringList lines = {
      QStringLiteral("[Desktop Entry]"),
      QStringLiteral("Type=Application"),
      QStringLiteral("Version=1.0"),
      QStringLiteral("Name=") + EscapeValue(info.fileName()),
      QStringLiteral("Comment=") +
          EscapeValue(QStringLiteral("Opens ") + info.absoluteFilePath() + QStringLiteral(" with Scribora")),
      QStringLiteral("Exec=") + QuoteExecArgument(program) + QLatin1Char(' ') +
          QuoteExecArgument(info.absoluteFilePath()),
      QStringLiteral("Path=") + EscapeValue(info.absolutePath()),
      QStringLiteral("Icon=") + iconName,
      QStringLiteral("Terminal=false"),
  };
  // The lines are joined with \n and one more is added, so the last line is terminated too.
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString CreateDesktopShortcut(const QString &document, const QString &desktopFolder, const QString &program,
                              const QString &iconName, QString &error) {
  const QString crlf = QString::fromLatin1(kLineBreak);
  // This is checked before the folder is touched, so a rejected name creates nothing.
  if (HasControlCharacters(document) || HasControlCharacters(program)) {
    error = QStringLiteral("The name of this document holds control characters; a desktop shortcut "
                           "cannot point to it.");
    return {};
  }
  const QFileInfo folder(desktopFolder);
  // mkpath also succeeds for a folder that already exists, so only a plain file of that name or a
  // failed creation is refused.
  if (desktopFolder.isEmpty() || (folder.exists() && !folder.isDir()) || !QDir().mkpath(desktopFolder)) {
    error = EscapeAmpersands(desktopFolder) + crlf +
            QStringLiteral("The desktop folder does not exist and cannot be created.");
    return {};
  }
  const QString target = QDir(desktopFolder).filePath(ShortcutFileName(document));
  QSaveFile file(target);
  const QByteArray text = DesktopEntryText(program, document, iconName).toUtf8();
  // If any step fails, commit is never reached and the QSaveFile is discarded, so an existing
  // shortcut of that name stays as it was. The owner may read, write and run the file; everyone
  // else may only read it.
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() ||
      !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                           QFileDevice::ReadGroup | QFileDevice::ReadOther) ||
      !file.commit()) {
    error = EscapeAmpersands(target) + crlf + QStringLiteral("The shortcut cannot be written: ") +
            file.errorString();
    return {};
  }
  // This is the full path of the written file, not only its name.
  return target;
}

void ConnectShortcutCommands(TCommandTable &table, TAppContext &context) {
  table.SetHandler(QStringLiteral("FileCreateShortcutCmd"), [&context] {
    TDocumentForm *doc = context.documents->Active();
    // Untitled documents, as IsUntitled judges them, get no shortcut and no message.
    if (!doc || IsUntitled(doc))
      return;
    // The icon the user chose for Scribora's documents in the options.
    const QStringList &icons = DocumentIconNames();
    // The stored index is clamped into the list: with three names, an Icon of 7 picks the third;
    // an empty list yields an empty name.
    const QString icon = icons.value(qBound(0, ReadShellIntegration().Icon, int(icons.size()) - 1));
    QString error;
    const QString made = CreateDesktopShortcut(
        doc->FileName(), QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
        QCoreApplication::applicationFilePath(), icon, error);
    if (made.isEmpty())
      ShowMessage(error, MsgKind::Error);
  });
}
