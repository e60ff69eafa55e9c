#pragma once

#include <QIcon>
#include <QString>

// The picture of a command or toolbar item, by its name: the desktop icon
// theme's, else that of the icon theme the program falls back on, else a
// picture of the widget style. Looked up when first drawn. Null for a name
// without a picture (its button then shows its caption).
QIcon CommandIcon(const QString &commandName);
