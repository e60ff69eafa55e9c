#include "storage/formats/DocumentSizeLimit.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace {
constexpr qint64 kMaxDocumentBytes = qint64(1) << 30;

// What a document costs at its peak, per byte of its data and per paragraph.
// Measured: loading text takes 11-13 bytes per byte (the copies made on the
// way in included), RTF 5-9; a paragraph takes 130-480 bytes once laid out.
// Saving and printing add to that, so both are rounded up.
constexpr qint64 kCostPerByte = 16;
constexpr qint64 kCostPerParagraph = 512;

qint64 physicalMemory() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  return pages > 0 && pageSize > 0 ? qint64(pages) * pageSize : 0;
}

// The memory limit of this process's control group, 0 when there is none.
qint64 groupMemoryLimit() {
  QFile f(QStringLiteral("/sys/fs/cgroup/memory.max"));
  if (!f.open(QIODevice::ReadOnly))
    return 0;
  bool ok = false;
  const qint64 limit = f.readLine(32).trimmed().toLongLong(&ok);
  return ok && limit > 0 ? limit : 0;
}

qint64 machineBudget() {
  qint64 memory = physicalMemory();
  if (const qint64 group = groupMemoryLimit(); group > 0 && (memory == 0 || group < memory))
    memory = group;
  // Without a figure, a machine of 4 GiB.
  return (memory > 0 ? memory : qint64(4) << 30) / 4;
}

qint64 environmentBudget() {
  bool ok = false;
  const qint64 bytes = qEnvironmentVariable("SCRIBORA_DOCUMENT_MEMORY").toLongLong(&ok);
  return ok && bytes > 0 ? bytes : 0;
}

qint64 &chosenBudget() {
  static qint64 budget = 0;
  return budget;
}

qint64 lowerOf(qint64 budget, qint64 smaller) { return smaller > 0 ? std::min(budget, smaller) : budget; }

// Paragraph marks: CR, LF and CR LF in text; \par and \cell control words in RTF.
qint64 paragraphsIn(QByteArrayView data, TDocumentData kind) {
  const char *p = data.data();
  const char *end = p + data.size();
  qint64 count = 0;
  if (kind == TDocumentData::Text) {
    for (const char *q = p; q < end; ++q)
      if (*q == '\r' || (*q == '\n' && (q == p || q[-1] != '\r')))
        ++count;
    return count;
  }
  const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  const auto word = [&](const char *at, const char *name) {
    const size_t n = std::strlen(name);
    return qsizetype(end - at) >= qsizetype(n) && std::memcmp(at, name, n) == 0 &&
           (at + n == end || !isLetter(at[n]));
  };
  while ((p = static_cast<const char *>(std::memchr(p, '\\', size_t(end - p))))) {
    ++p;
    if (word(p, "par") || word(p, "cell"))
      ++count;
  }
  return count;
}
} // namespace

qint64 DocumentMemoryBudget() {
  static const qint64 machine = lowerOf(machineBudget(), environmentBudget());
  return lowerOf(machine, chosenBudget());
}

void SetDocumentMemoryBudget(qint64 bytes) { chosenBudget() = std::max<qint64>(bytes, 0); }

qint64 DocumentByteLimit() { return std::min(kMaxDocumentBytes, DocumentMemoryBudget() / kCostPerByte); }

qint64 EstimatedDocumentMemory(QByteArrayView data, TDocumentData kind) {
  return data.size() * kCostPerByte + paragraphsIn(data, kind) * kCostPerParagraph;
}

bool DocumentFitsInMemory(QByteArrayView data, TDocumentData kind) {
  return data.size() <= DocumentByteLimit() && EstimatedDocumentMemory(data, kind) <= DocumentMemoryBudget();
}
