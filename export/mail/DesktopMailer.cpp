/*
 * Hands a file or text to the desktop mail program by starting xdg-email detached with an argument
 * list. It also keeps private temporary folders with a fixed name prefix for copies of files. A
 * folder from NewDesktopMailerFolder outlives the call, and RemoveOldDesktopMailerFolders deletes
 * such folders at a later start.
 */
#include "export/mail/DesktopMailer.h"

#include "settings/Options.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

namespace {
const QString kPrefix = QStringLiteral("scribora-mailer-");

bool start(const QStringList &args) { return QProcess::startDetached(QStringLiteral("xdg-email"), args); }
} // namespace

bool SafeForDesktopMailer(const QString &path) {
  // The whole absolute path is checked, so a space in a parent folder fails as well.
  for (QChar c : QFileInfo(path).absoluteFilePath()) {
    const char16_t u = c.unicode();
    if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.' ||
          u == '_' || u == '-' || u == '/'))
      return false;
  }
  return true;
}

bool MailFileWithDesktopMailer(const QString &path) {
  return start({QStringLiteral("--utf8"), QStringLiteral("--attach"), QFileInfo(path).absoluteFilePath()});
}

bool MailTextWithDesktopMailer(const QString &text) {
  return start({QStringLiteral("--utf8"), QStringLiteral("--body"), text});
}

QString NewDesktopMailerFolder() {
  QTemporaryDir dir(Folders().Temp + kPrefix + QStringLiteral("XXXXXX"));
  if (!dir.isValid())
    return {};
  dir.setAutoRemove(false);
  return dir.path();
}

void RemoveOldDesktopMailerFolders() {
  QDir temp(Folders().Temp);
  for (const QFileInfo &info :
       temp.entryInfoList({kPrefix + QStringLiteral("*")}, QDir::Dirs | QDir::NoDotAndDotDot))
    if (info.ownerId() == uint(getuid()) && !info.isSymLink())
      QDir(info.absoluteFilePath()).removeRecursively();
}
