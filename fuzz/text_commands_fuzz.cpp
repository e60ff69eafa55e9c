// The text commands on arbitrary text: the Decrypt reader and the cipher,
// Clear HTML, the case walks, line reshaping and line sorting. Every routine
// must end; ROT-13 twice must give the text back, Decrypt(Encrypt(x)) must be
// x, and Paragraph to Lines may only add paragraph ends.
#include "commands/convert/SelectionCipher.h"
#include "commands/convert/TextConversions.h"
#include "commands/sort/LineReshape.h"
#include "commands/sort/LineSort.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool ok, const char *what) {
  if (!ok) {
    fprintf(stderr, "broken: %s\n", what);
    abort();
  }
}

bool OnlyParagraphEndsAdded(const QString &before, const QString &after) {
  qsizetype i = 0;
  for (qsizetype j = 0; j < after.size(); ++j) {
    if (i < before.size() && after.at(j) == before.at(i))
      ++i;
    else if (after.at(j) != QChar(13))
      return false;
  }
  return i == before.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 2)
    return 0;
  const uint8_t flags = data[0];
  const int maxLength = data[1] % 90 - 5;
  data += 2;
  size -= 2;
  // Odd flags read the bytes as UTF-16 (lone surrogates included), even ones as UTF-8.
  const QString text = (flags & 1)
                           ? QString::fromUtf16(reinterpret_cast<const char16_t *>(data), qsizetype(size / 2))
                           : QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
  using namespace TextConversions;

  Check(Rot13(Rot13(text)) == text, "ROT-13 twice");
  Check(Without(text, ClearHtmlMask(text)).size() <= text.size(), "Clear HTML grew");
  Check(TitleSentenceMarks(text, flags & 2).size() == text.size(), "case marks");
  TitleSentence(text, flags & 4);

  const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
  const QByteArray key = bytes.left(flags % 9);
  const QByteArray sealed =
      SelectionCipher::ToBase64(SelectionCipher::Cfb8(key, bytes, SelectionCipher::TDirection::Encrypt));
  Check(SelectionCipher::Cfb8(key, SelectionCipher::FromBase64Groups(QString::fromLatin1(sealed)),
                              SelectionCipher::TDirection::Decrypt) == bytes,
        "Decrypt(Encrypt(x))");
  SelectionCipher::FromBase64Groups(text);

  LineReshape::LinesToParagraph(text);
  Check(OnlyParagraphEndsAdded(text, LineReshape::ParagraphToLines(text, maxLength)), "Paragraph to Lines");

  TLineSortOptions options;
  options.caseSensitive = flags & 8;
  options.descending = flags & 16;
  options.removeDuplicates = flags & 32;
  options.removeEmpty = flags & 64;
  options.trim = flags & 128;
  options.removeIfContains = flags & 2;
  options.contains = text.left(2);
  options.removeIfNotContains = flags & 4;
  options.notContains = text.mid(2, 1);
  const std::optional<QString> sorted = LineSort::Run(text, options);
  Check(sorted.has_value(), "sort without cancel");
  Check(sorted->size() <= text.size() + LineSort::SplitLines(text).size(), "sort grew");
  return 0;
}
