#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// "Open Hyperlink": opens the link's target with the desktop's handler
// (open). A local file that would run as a program (an executable or a
// .desktop launcher) is opened only after the user agrees; a target nothing
// opens is named in a warning. False when nothing was opened.
bool OpenHyperlink(const QString &target, const std::function<bool(const QUrl &)> &open);

// True for a local file the desktop would run rather than show.
bool LaunchesProgram(const QUrl &url);
