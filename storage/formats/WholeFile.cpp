#include "storage/formats/WholeFile.h"

#include <QFile>
#include <QSaveFile>

#include <new>

bool ReadWholeFile(const QString &fileName, QByteArray &bytes, qint64 maxSize) {
  bytes.clear();
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly))
    return false;
  try {
    // readAll() cannot tell an empty file from a read error; a sized read can.
    const qint64 size = f.size();
    if (maxSize >= 0 && size > maxSize)
      return false;
    if (f.isSequential() || size <= 0) {
      // A size the file does not report is found by reading, one byte past the limit at most.
      bytes = maxSize >= 0 ? f.read(maxSize + 1) : f.readAll();
      if (f.error() == QFileDevice::NoError && (maxSize < 0 || bytes.size() <= maxSize))
        return true;
      bytes.clear();
      return false;
    }
    bytes.resize(size);
    qint64 done = 0;
    while (done < size) {
      const qint64 n = f.read(bytes.data() + done, size - done);
      if (n <= 0)
        break;
      done += n;
    }
    if (done != size || f.error() != QFileDevice::NoError) {
      bytes.clear();
      return false;
    }
    return true;
  } catch (const std::bad_alloc &) {
    bytes.clear();
    return false;
  }
}

bool WriteWholeFile(const QString &fileName, const QByteArray &bytes) {
  QSaveFile f(fileName);
  if (!f.open(QIODevice::WriteOnly))
    return false;
  if (f.write(bytes) != bytes.size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}
