#include "storage/etf/Bzip2Stream.h"

#include <bzlib.h>

#include <algorithm>
#include <climits>
#include <new>
#include <vector>

namespace {
constexpr int kBufferSize = 64 * 1024;
constexpr qsizetype kPieceSize = 4 << 20;
constexpr int kBlockSize100k = 9;

// The input not yet handed to libbz2. It counts input in unsigned ints, so
// the input goes in bounded slices.
struct TPendingInput {
  const char *next;
  qsizetype remaining;

  bool More() const { return remaining > 0; }
  void Feed(bz_stream &s) {
    if (s.avail_in != 0 || remaining == 0)
      return;
    s.next_in = const_cast<char *>(next);
    s.avail_in = unsigned(std::min<qsizetype>(remaining, qsizetype(1) << 30));
    next += s.avail_in;
    remaining -= s.avail_in;
  }
};
} // namespace

bool Bzip2Compress(QByteArrayView data, QByteArray &out) {
  bz_stream s{};
  if (BZ2_bzCompressInit(&s, kBlockSize100k, 0, 0) != BZ_OK)
    return false;
  char buffer[kBufferSize];
  TPendingInput input{data.data(), data.size()};
  bool ok = true;
  for (;;) {
    input.Feed(s);
    s.next_out = buffer;
    s.avail_out = kBufferSize;
    const int action = input.More() || s.avail_in > 0 ? BZ_RUN : BZ_FINISH;
    const int rc = BZ2_bzCompress(&s, action);
    out.append(buffer, kBufferSize - qsizetype(s.avail_out));
    if (rc == BZ_STREAM_END)
      break;
    if (rc != BZ_RUN_OK && rc != BZ_FINISH_OK) {
      ok = false;
      break;
    }
  }
  BZ2_bzCompressEnd(&s);
  return ok;
}

bool Bzip2Decompress(QByteArrayView input, QByteArray &out, qint64 limit) {
  bz_stream s{};
  if (BZ2_bzDecompressInit(&s, 0, 0) != BZ_OK)
    return false;
  // The data goes into pieces of a fixed size and is joined once complete:
  // growing one array copies it at every step and holds it twice for a
  // moment, which would double the peak of a stream running up to the limit.
  std::vector<QByteArray> pieces;
  qsizetype lastFill = kPieceSize;
  TPendingInput pending{input.data(), input.size()};
  qint64 produced = 0;
  bool ok = false;
  try {
    for (;;) {
      if (lastFill == kPieceSize) {
        pieces.emplace_back(kPieceSize, Qt::Uninitialized);
        lastFill = 0;
      }
      pending.Feed(s);
      // One byte past the limit at most, enough to tell that it was passed.
      const qint64 room = std::min<qint64>(kPieceSize - lastFill, limit + 1 - produced);
      s.next_out = pieces.back().data() + lastFill;
      s.avail_out = unsigned(room);
      const int rc = BZ2_bzDecompress(&s);
      const qsizetype got = qsizetype(room) - qsizetype(s.avail_out);
      lastFill += got;
      produced += got;
      if (produced > limit)
        break;
      if (rc == BZ_STREAM_END) {
        out.reserve(out.size() + produced);
        for (const QByteArray &piece : pieces)
          out.append(piece.constData(), &piece == &pieces.back() ? lastFill : kPieceSize);
        ok = true;
        break;
      }
      if (rc != BZ_OK)
        break;
      // Input used up without the end-of-stream mark: the stream was cut short.
      if (s.avail_in == 0 && !pending.More() && got == 0)
        break;
    }
  } catch (const std::bad_alloc &) {
    ok = false;
  }
  BZ2_bzDecompressEnd(&s);
  return ok;
}
