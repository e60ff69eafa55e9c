#pragma once

#include <QByteArray>
#include <QByteArrayView>

// bzip2 through libbz2's stream interface, always at level 9 so that every
// stream begins with "BZh9" (the encrypted container relies on that).

// Appends a complete bzip2 stream of data to out; false when libbz2 fails.
bool Bzip2Compress(QByteArrayView data, QByteArray &out);

// Appends the data of the first bzip2 stream in input to out. False for a
// damaged or cut-short stream and for one inflating beyond limit bytes: a
// crafted stream of a few kilobytes can expand to gigabytes.
bool Bzip2Decompress(QByteArrayView input, QByteArray &out, qint64 limit);
