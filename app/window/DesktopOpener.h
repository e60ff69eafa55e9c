#pragma once

#include <QString>
#include <QUrl>

// Opens a link or a file with the program the desktop has set up for it
// (xdg-open). xdg-open is started without a shell and without waiting; when
// it ends reporting that nothing could open the link (no browser, an unknown
// scheme), a warning names the link then. Returns false, without a word, when
// no opener could be started at all: the caller tells the user, as it would
// for any opener.
bool OpenWithDesktop(const QUrl &url);

// The warning shown when nothing opens url.
QString NoOpenerMessage(const QUrl &url);
