// Three readers of outside data behind the Insert menu and the counts: the
// metafile header reader, the link RTF (what is written must come back as
// the same text and target) and the counting rule, held against a plain
// reference. The first byte of an input chooses which one it feeds.
#include "commands/insert/HyperlinkRtf.h"
#include "commands/insert/MetafileHeader.h"
#include "commands/statistics/TextCounting.h"
#include "editor/control/WordBreak.h"
#include "editor/rtf/RtfReader.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "insert_statistics_fuzz";
  static char *argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
  return 0;
}

namespace {

void Metafile(const QByteArray &data) {
  const std::optional<TMetafileInfo> info = ReadMetafileHeader(data);
  if (!info)
    return;
  if (info->pixels.width() < 1 || info->pixels.height() < 1 || info->pixels.width() > 32767 ||
      info->pixels.height() > 32767)
    __builtin_trap();
  const QByteArray rtf = MetafileRtf(data, *info);
  if (!rtf.startsWith("{\\rtf1") || !rtf.endsWith("}}"))
    __builtin_trap();
}

// Text a line edit can hold: no line ends or other controls, no characters
// the document keeps for its own structure.
QString Editable(const QString &s) {
  QString out;
  for (const QChar c : s) {
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7F || u == 0x2028 || u == 0x2029 || u == 0xFFFC || (u >= 0xFDD0 && u <= 0xFDEF) ||
        u >= 0xFFFE)
      continue;
    out += c;
  }
  return out;
}

void LinkRoundTrip(const QByteArray &data) {
  const qsizetype split = data.indexOf('\0');
  if (split < 0)
    return;
  const QString display = Editable(QString::fromUtf8(data.left(split)));
  const QString url = Editable(QString::fromUtf8(data.mid(split + 1))).trimmed();
  if (display.isEmpty() || url.isEmpty() || display.size() > 2000 || url.size() > 2000)
    return;
  QTextDocument doc;
  QTextCursor cursor(&doc);
  if (!ReadRtf(HyperlinkRtf(display, url), cursor))
    __builtin_trap();
  QString text, href;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isAnchor()) {
        text += it.fragment().text();
        href = it.fragment().charFormat().anchorHref();
      }
  QString expected = url;
  expected.replace(QLatin1Char('"'), QLatin1String("%22"));
  if (text != display || href != expected)
    __builtin_trap();
}

// The rule, written out the plain way over code points.
TTextCounts Naive(const QString &text) {
  TTextCounts counts;
  bool inWord = false;
  for (const char32_t c : text.toUcs4()) {
    ++counts.length;
    const bool blank = c == 7 || (c >= 9 && c <= 13) || c == 32 || c == 160 || QChar::isSpace(c);
    if (blank)
      ++counts.blanks;
    const bool delimiter =
        blank || c == 0xFFFC || (c <= 0xFFFF && WordBreak::IsDelimiter(QChar(char16_t(c))));
    if (!delimiter && !inWord)
      ++counts.words;
    inWord = !delimiter;
  }
  return counts;
}

void Counting(const QByteArray &data) {
  const QString text = QString::fromUtf8(data);
  if (!(CountText(text) == Naive(text)))
    __builtin_trap();
  // A split anywhere but inside a word or a surrogate pair adds up.
  for (qsizetype at = 1; at < text.size(); at += 7) {
    if (!IsCountedBlank(text.at(at - 1).unicode()) || text.at(at).isLowSurrogate())
      continue;
    TTextCounts sum = CountText(QStringView(text).left(at));
    sum += CountText(QStringView(text).mid(at));
    if (!(sum == CountText(text)))
      __builtin_trap();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1)
    return 0;
  const QByteArray rest(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
  switch (data[0] % 3) {
  case 0: Metafile(rest); break;
  case 1: LinkRoundTrip(rest); break;
  default: Counting(rest); break;
  }
  return 0;
}
