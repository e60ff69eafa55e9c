#pragma once

#include <QString>
#include <QUrl>

// The address a clicked link opens: a valid absolute URL, "www." text as an
// http address, an absolute path as a file URL. Anything else (relative
// text, text that an opener could read as an option, control characters,
// overlong text) gives an empty URL and opens nothing.
QUrl LinkTargetUrl(const QString &linkText);
