#pragma once

#include <QStringList>

// The argument line handed to a running instance: every argument between
// double quotes, separated by blanks.
QString BuildArgumentLine(const QStringList &arguments);

// Splits a handed-over line back into file names (quoted items may hold
// blanks; quotes inside a bare item belong to it; an unterminated quoted item
// ends the list with what it collected).
QStringList SplitArgumentLine(const QString &line);
