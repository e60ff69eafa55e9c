#pragma once

#include <QByteArray>
#include <QString>

// Reads a whole file; false (and nothing in bytes) when it cannot be read or
// holds more than maxSize bytes (a negative maxSize: any size).
bool ReadWholeFile(const QString &fileName, QByteArray &bytes, qint64 maxSize = -1);
// Replaces fileName with bytes through a temporary file, so a failed save
// leaves the previous file intact.
bool WriteWholeFile(const QString &fileName, const QByteArray &bytes);
