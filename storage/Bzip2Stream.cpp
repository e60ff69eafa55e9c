/*
 * Compresses and decompresses whole buffers with libbz2, passing through a 64 KiB stack buffer and
 * appending each chunk to out. Input is fed in slices because libbz2 counts in unsigned ints.
 * Decompression fails once output would pass the limit, or when input runs out with no
 * end-of-stream mark.
 */
#include "storage/Bzip2Stream.h"

#include <bzlib.h>

#include <algorithm>
#include <climits>
#include <new>

namespace {
constexpr int kBufferSize = 64 * 1024;
constexpr int kBlockSize100k = 9;

// libbz2 counts input in unsigned ints; feed it in bounded slices.
unsigned int nextSlice(qsizetype remaining) {
  // Each slice is at most 2^30 bytes; for example, 3 GiB of input is fed as three 1 GiB slices.
  return unsigned(std::min<qsizetype>(remaining, qsizetype(1) << 30));
}
} // namespace

bool Bzip2Compress(QByteArrayView data, QByteArray &out) {
  bz_stream s{};
  if (BZ2_bzCompressInit(&s, kBlockSize100k, 0, 0) != BZ_OK)
    return false;
  char buffer[kBufferSize];
  const char *next = data.data();
  qsizetype remaining = data.size();
  bool ok = true;
  for (;;) {
    if (s.avail_in == 0 && remaining > 0) {
      s.next_in = const_cast<char *>(next);
      s.avail_in = nextSlice(remaining);
      next += s.avail_in;
      remaining -= s.avail_in;
    }
    s.next_out = buffer;
    s.avail_out = kBufferSize;
    // BZ_FINISH is requested only after the last slice is consumed, and the loop then repeats
    // until BZ_STREAM_END has flushed everything.
    const int action = remaining > 0 || s.avail_in > 0 ? BZ_RUN : BZ_FINISH;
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
  char buffer[kBufferSize];
  const char *next = input.data();
  qsizetype remaining = input.size();
  qint64 produced = 0;
  bool ok = false;
  try {
    for (;;) {
      if (s.avail_in == 0 && remaining > 0) {
        s.next_in = const_cast<char *>(next);
        s.avail_in = nextSlice(remaining);
        next += s.avail_in;
        remaining -= s.avail_in;
      }
      s.next_out = buffer;
      s.avail_out = kBufferSize;
      const int rc = BZ2_bzDecompress(&s);
      const qsizetype got = kBufferSize - qsizetype(s.avail_out);
      produced += got;
      // The chunk that crosses the limit is not appended, and ok stays false.
      if (produced > limit)
        break;
      out.append(buffer, got);
      if (rc == BZ_STREAM_END) {
        ok = true;
        break;
      }
      if (rc != BZ_OK)
        break;
      // Input used up without the end-of-stream mark: the stream was cut short.
      if (s.avail_in == 0 && remaining == 0 && got == 0)
        break;
    }
  } catch (const std::bad_alloc &) {
    // Reached when out.append runs out of memory; the stream is still released below.
    ok = false;
  }
  BZ2_bzDecompressEnd(&s);
  return ok;
}
