/*
 * Opens a link target through the open handler the caller supplies. It warns, naming the target,
 * when the target gives an empty URL, when no handler is given, or when the handler fails. A local
 * executable or .desktop file is opened only after a Yes.
 */
#include "commands/insert/HyperlinkOpen.h"

#include "core/Messages.h"
#include "editor/tools/LinkTarget.h"

#include <QFileInfo>

bool LaunchesProgram(const QUrl &url) {
  if (!url.isLocalFile())
    return false;
  const QFileInfo file(url.toLocalFile());
  return file.isFile() &&
         (file.isExecutable() || file.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0);
}

bool OpenHyperlink(const QString &target, const std::function<bool(const QUrl &)> &open) {
  const QUrl url = LinkTargetUrl(target);
  const QString shown = EscapeAmpersands(url.isEmpty() ? target : url.toDisplayString());
  if (url.isEmpty() || !open) {
    ShowMessage(QStringLiteral("No program is set up to open this link:") + QLatin1String(kLineBreak) + shown,
                MsgKind::Warning);
    return false;
  }
  // A refused confirmation returns false without the warning. A directory, or a file that is
  // neither executable nor a .desktop file, skips the question.
  if (LaunchesProgram(url) &&
      ShowMessage(QStringLiteral("The link starts a program:") + QLatin1String(kLineBreak) +
                      EscapeAmpersands(url.toLocalFile()) + QLatin1String(kLineBreak) +
                      QStringLiteral("Do you want to run it?"),
                  MsgKind::Confirmation, MsgButtons::YesNo) != MsgResult::Yes)
    return false;
  if (open(url))
    return true;
  ShowMessage(QStringLiteral("No program is set up to open this link:") + QLatin1String(kLineBreak) + shown,
              MsgKind::Warning);
  return false;
}
