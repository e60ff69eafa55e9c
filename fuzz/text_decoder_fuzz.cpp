// libFuzzer target for the plain-text decoders: every encoding takes any
// bytes, and text written in a Unicode encoding reads back unchanged.
#include "storage/encoding/TextEncoding.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
  const TCodePages codePages;
  for (quint8 code = EncodingAnsi; code <= EncodingUtf8; ++code) {
    quint8 encoding = code;
    const QString text = DecodePlainText(bytes, encoding, codePages);
    if (encoding < EncodingAnsi || encoding > EncodingUtf8)
      std::abort();
    if (code >= EncodingUtf16LE && encoding == code && text.isValidUtf16()) {
      quint8 again = encoding;
      const QString back = DecodePlainText(EncodePlainText(text, encoding, codePages), again, codePages);
      // An empty document written as UTF-8 is a bare mark, which reads back empty.
      if (back != text || again != encoding)
        std::abort();
    }
  }
  (void)DetectTextEncodingBytes(bytes);
  return 0;
}
