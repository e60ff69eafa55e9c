// libFuzzer target for the scanner of "Find in Open Files": the input is an
// options byte, a byte of slice lengths' seed, then the needle and the
// document separated by a NUL byte (UTF-8). Fed in slices of any lengths,
// the scanner must report exactly the occurrences a search of the whole
// text finds, overlapping ones included, in order.
#include "search/SliceScanner.h"

#include <QByteArray>
#include <QList>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 2 || size > 4096)
    return 0;
  const PlainMatch::TOptions options{bool(data[0] & 1), bool(data[0] & 2)};
  unsigned seed = data[1];
  const QList<QByteArray> parts =
      QByteArray(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2)).split('\0');
  const QString needle = QString::fromUtf8(parts.value(0));
  const QString text = QString::fromUtf8(parts.value(1));
  if (needle.isEmpty())
    return 0;

  std::vector<int> expected;
  for (int p = 0;;) {
    const int q = PlainMatch::Find(text, needle, p, int(text.size()), options);
    if (q < 0)
      break;
    expected.push_back(q);
    p = q + 1;
  }

  TSliceScanner scanner(needle, options);
  std::vector<int> got;
  const std::atomic<bool> stop{false};
  int at = 0;
  do {
    // Slice lengths from 0 to 7 drawn from the seed, so seams fall everywhere.
    seed = seed * 1103515245u + 12345u;
    const int n = qMin(int((seed >> 16) % 8), int(text.size()) - at);
    const bool last = at + n == text.size();
    if (!scanner.Feed(
            QStringView(text).mid(at, n), last, [&](int p) { got.push_back(p); }, stop))
      std::abort();
    at += n;
    if (last)
      break;
  } while (true);
  if (got != expected)
    std::abort();
  return 0;
}
