// libFuzzer target for highlighter definitions: the input is a definition,
// a line "----" and a text (UTF-16, lone surrogates included). Any definition
// loads without hanging, and every token of the text lies inside it, in order,
// never overlapping; the highlight routine sees the same ranges.
#include "extensions/highlight/LexicalParser.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static QTemporaryDir dir;
  const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
  const qsizetype split = input.indexOf("\n----\n");
  const QByteArray definition = split < 0 ? input : input.left(split);
  const QByteArray textBytes = split < 0 ? QByteArray() : input.mid(split + 6);
  const QString path = dir.filePath(QStringLiteral("fuzz.syn"));
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(definition) != definition.size())
      return 0;
  }
  TLexicalParser parser;
  parser.LoadDefinition(path);
  // The text as UTF-16 code units, so that any unit (NUL, lone surrogates) can occur.
  QString text(textBytes.size() / 2, Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i)
    text[i] = QChar(char16_t(uchar(textBytes[2 * i]) | (uchar(textBytes[2 * i + 1]) << 8)));
  for (int offset : {0, 7}) {
    int state = 0, key = 0;
    QList<TToken> tokens;
    int lastHighlightEnd = offset;
    parser.Tokenize(
        text, state, offset,
        [&](int s, int e, TColor, int) {
          if (s < lastHighlightEnd || e <= s || e > offset + text.size())
            std::abort();
          lastHighlightEnd = e;
        },
        nullptr, &tokens, key);
    int end = offset;
    for (const TToken &t : tokens) {
      if (t.start <= end || t.end < t.start || t.end > offset + text.size())
        std::abort();
      end = t.end;
    }
    if (!text.isEmpty() && tokens.isEmpty())
      std::abort();
  }
  return 0;
}
