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

// The first line that differs, with its number, instead of two whole texts.
QString FirstDifference(const QString &actual, const QString &expected);
// Compares a test's output with its expectation file, line by line; with
// SCRIBORA_REGENERATE=1 it rewrites the file instead, and a missing file
// skips the test.
void CompareWithGolden(const QString &actual, const QString &goldenPath);
