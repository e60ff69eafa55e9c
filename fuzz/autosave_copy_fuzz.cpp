// libFuzzer target for the autosave copy reader: any bytes must read without
// a crash; a name that comes back is absolute and free of control characters;
// a copy written from what was read reads back the same.
#include "app/autosave/AutosaveCopy.h"
#include "storage/etf/EtfContainer.h"

#include <QByteArray>
#include <QDir>

#include <cstdint>
#include <cstdlib>

namespace {
const QString kPassphrase = QStringLiteral("fuzz passphrase");
constexpr qint64 kInflateLimit = 64 << 20;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
  const std::optional<TAutosaveCopy> copy = DecodeAutosaveCopy(bytes);
  if (!copy)
    return 0;
  if (!copy->name.isEmpty() && QDir::isRelativePath(copy->name))
    std::abort();
  for (const QChar c : copy->name)
    if (c.category() == QChar::Other_Control)
      std::abort();
  if (copy->format > FormatWord2007 || copy->encoding < 1 || copy->encoding > 5 || copy->etfMode > 3)
    std::abort();
  if (copy->Encrypted())
    (void)DecodeEtf(
        copy->body, [] { return kPassphrase; }, QStringLiteral("windows-1252"), kInflateLimit);

  if (!copy->name.isEmpty() && copy->hasRecord) {
    TDocumentRecord r;
    r.FileName = copy->name;
    r.DocumentFormat = copy->format;
    r.Encoding = copy->encoding;
    r.EtfMode = copy->etfMode;
    const std::optional<QByteArray> again = EncodeAutosaveCopy(r, copy->body, {});
    const std::optional<TAutosaveCopy> back = again ? DecodeAutosaveCopy(*again) : std::nullopt;
    if (!back || back->name != copy->name || back->body != copy->body || back->format != copy->format ||
        back->encoding != copy->encoding || back->etfMode != copy->etfMode)
      std::abort();
  }
  return 0;
}
