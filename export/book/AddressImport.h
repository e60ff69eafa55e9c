#pragma once

#include <QStringList>

// The addresses of a text, one for every "@" in the order they occur: the
// "@" with the longest runs of letters, digits, "-", "." and "_" on either
// side (an "@" with none is taken alone). One pass over the text.
QStringList ScanAddresses(const QString &text);
