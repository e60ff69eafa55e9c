/*
 * Reads and writes test files and compares test output with expectation files, reporting only the
 * first differing line.
 */
#include "tests/support/TestFiles.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

QByteArray ReadTestFile(const QString &path) {
  QFile f(path);
  // The marker keeps a missing file from comparing equal to empty content.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteTestFile(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  // A short write counts as a failure, and qFatal ends the whole test program.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(path));
}

QString WriteTestFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
  const QString path = dir.filePath(name);
  WriteTestFile(path, bytes);
  return path;
}

QString FirstDifference(const QString &actual, const QString &expected) {
  const QStringList a = actual.split(u'\n'), e = expected.split(u'\n');
  for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i)
    if (a.value(i) != e.value(i))
      return QStringLiteral("line %1:\n   actual: %2\n expected: %3").arg(i + 1).arg(a.value(i), e.value(i));
  return QString();
}

void CompareWithGolden(const QString &actual, const QString &goldenPath) {
  // Only the exact value 1 regenerates. QSaveFile replaces the file only on commit, so a failed
  // write leaves the old expectation in place.
  if (qEnvironmentVariableIntValue("SCRIBORA_REGENERATE") == 1) {
    QSaveFile golden(goldenPath);
    QVERIFY(golden.open(QIODevice::WriteOnly));
    golden.write(actual.toUtf8());
    QVERIFY(golden.commit());
    return;
  }
  QFile golden(goldenPath);
  if (!golden.open(QIODevice::ReadOnly))
    QSKIP("no expectation yet: run with SCRIBORA_REGENERATE=1");
  const QString expected = QString::fromUtf8(golden.readAll());
  QVERIFY2(actual == expected, qPrintable(FirstDifference(actual, expected)));
}
