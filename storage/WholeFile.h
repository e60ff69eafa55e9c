#pragma once

#include <QByteArray>
#include <QString>

// Reads a whole file; false (and nothing in bytes) when it cannot be read.
bool ReadWholeFile(const QString &fileName, QByteArray &bytes);
// Replaces fileName with bytes through a temporary file, so a failed save
// leaves the previous file intact.
bool WriteWholeFile(const QString &fileName, const QByteArray &bytes);
