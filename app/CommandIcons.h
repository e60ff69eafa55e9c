#pragma once

#include <QIcon>
#include <QString>

// The picture of a command: the desktop theme's icon when there is one, else a
// picture of the widget style, else none (the button then shows its caption).
QIcon CommandIcon(const QString &commandName);
