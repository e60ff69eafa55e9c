// libFuzzer target for the .etf reader: any bytes must decode without a crash,
// and whatever was written in any mode must read back unchanged.
#include "storage/etf/EtfContainer.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {
const QString kPassphrase = QStringLiteral("fuzz passphrase");
const QString kCodePage = QStringLiteral("windows-1252");
// Small enough that a crafted stream cannot exhaust the fuzzer's memory.
constexpr qint64 kInflateLimit = 64 << 20;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
  const EtfDecoded d = DecodeEtf(
      bytes, [] { return kPassphrase; }, kCodePage, kInflateLimit);
  if (d.status != EtfStatus::Ok && !d.rtf.isEmpty())
    std::abort();

  if (size > 0) {
    const quint8 mode = data[0] & 3;
    const QByteArray rtf = bytes.mid(1);
    QByteArray file;
    if (!EncodeEtf(mode, kPassphrase, kCodePage, rtf, file))
      std::abort();
    const EtfDecoded back = DecodeEtf(
        file, [] { return kPassphrase; }, kCodePage, kInflateLimit);
    if (back.status != EtfStatus::Ok || back.rtf != rtf || back.mode != mode)
      std::abort();
  }
  return 0;
}
