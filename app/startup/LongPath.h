#pragma once

#include <QString>

// The full form of a file name: a bare name is looked for in the current
// folder; the result is absolute and clean. Linux has no short names, so
// every existing component already has its stored spelling.
QString ExpandLongPath(const QString &name);

// File names of open documents are compared in their expanded form.
bool SameFileName(const QString &a, const QString &b);
