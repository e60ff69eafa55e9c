// libFuzzer target for the tip file: any bytes give tips whose bold stretches
// lie inside the shown text, in order, and whose text is the line without quotes.
#include "app/help/TipFile.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
  for (const QString &line : TipLines(bytes, QStringLiteral("windows-1252"))) {
    if (line.size() > kMaxTipLength)
      std::abort();
    const TTip tip = ParseTip(line);
    QString plain = line;
    plain.remove(QLatin1Char('"'));
    if (tip.text != plain)
      std::abort();
    qsizetype last = 0;
    for (const TTipStretch &s : tip.bold) {
      if (s.start < last || s.end <= s.start || s.end > tip.text.size())
        std::abort();
      last = s.end;
    }
  }
  (void)TipIndex(qint64(size) - 1000, 7);
  return 0;
}
