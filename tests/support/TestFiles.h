#pragma once

#include <QByteArray>
#include <QString>

class QTemporaryDir;

// The bytes of a file, or "<missing>" when it cannot be read.
QByteArray ReadTestFile(const QString &path);
// Writes bytes to path; stops the test program when that fails.
void WriteTestFile(const QString &path, const QByteArray &bytes);
// Writes bytes to name in dir and gives the file's path.
QString WriteTestFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes);
