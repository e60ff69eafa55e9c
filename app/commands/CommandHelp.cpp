/*
 * Builds addresses below the configured maker site and binds the Help menu and the download
 * commands to handlers that pass those addresses to the opener given at connect time. The
 * help-file command opens the local page instead, and shows an error message when the file is
 * missing or the opener reports failure.
 */
#include "app/commands/CommandHelp.h"

#include "app/commands/CommandTable.h"
#include "core/Messages.h"
#include "settings/Options.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

QUrl MakerPage(const QString &path) {
  // A setting that fails strict parsing, has no host, or uses another scheme gives way to the
  // default options' site. Trailing slashes are then removed, so a site ending in "/" joined with
  // "/feedback.html" keeps a single slash.
  QString site = Options().MakerWebSite.trimmed();
  const QUrl url(site, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() ||
      (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
    site = TOptions().MakerWebSite;
  while (site.endsWith(QLatin1Char('/')))
    site.chop(1);
  return QUrl(site + path);
}

QString FileVersionText(const QString &version) {
  QStringList parts;
  for (const QString &part : version.split(QLatin1Char('.'))) {
    bool ok = false;
    const uint number = part.toUInt(&ok);
    parts << QString::number(ok ? number : 0);
    if (parts.size() == 4)
      break;
  }
  while (parts.size() < 4)
    parts << QStringLiteral("0");
  return parts.join(QLatin1Char('.'));
}

QString HelpFilePath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/help/index.html"); }

void ConnectHelpCommands(TCommandTable &table, TUrlOpener open) {
  const auto page = [open](const QString &path) { return [open, path] { open(MakerPage(path)); }; };
  table.SetHandler(QStringLiteral("WebPageCmd"), page(QStringLiteral("/")));
  table.SetHandler(QStringLiteral("FileFeedbackCmd"), page(QStringLiteral("/feedback.html")));
  table.SetHandler(QStringLiteral("ToolsGetDictionaries"),
                   page(QStringLiteral("/downloads.html#spelling_dictionaries")));
  table.SetHandler(QStringLiteral("ToolsGetPlugIns"), page(QStringLiteral("/downloads.html#plugins")));
  table.SetHandler(QStringLiteral("HelpCheckForUpdates"), [open] {
    open(MakerPage(QStringLiteral("/update.html?ver=") +
                   FileVersionText(QCoreApplication::applicationVersion())));
  });
  table.SetHandler(QStringLiteral("FileHelpCmd"), [open] {
    const QString help = HelpFilePath();
    // Without the pages the browser would show its own error, or nothing at all.
    if (!QFileInfo::exists(help) || !open(QUrl::fromLocalFile(help)))
      ShowMessage(EscapeAmpersands(help) + QString::fromLatin1(kLineBreak) +
                      QStringLiteral("The help file cannot be opened."),
                  MsgKind::Error);
  });
}
