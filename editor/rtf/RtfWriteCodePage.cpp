/*
 * Maps an encoding name to a Windows code page number and RTF charset, then opens an iconv
 * converter from UTF-16LE into that encoding and uses it to answer, per character, with its one or
 * two code page bytes. The name is matched first against a short alias table, then by a trailing
 * number of three to five digits. iconv is tried with the upper-cased name, then "CP<number>",
 * then CP1252. Each UTF-16 unit's answer is cached in a 65536-entry table, so iconv runs at most
 * once per character.
 */
#include "editor/rtf/RtfWriteCodePage.h"

#include <QRegularExpression>

#include <iconv.h>

namespace {

// Returns 0 when nothing matches. For example, "windows-1251" ends in "1251" and gives 1251, while
// "utf-8" has no three-digit tail and gives 0.
int CodePageNumber(const QString &name) {
  const QString n = name.trimmed().toLower();
  static const struct {
    const char *name;
    int number;
  } named[] = {{"shift_jis", 932}, {"sjis", 932},         {"gbk", 936},
               {"gb2312", 936},    {"euc-kr", 949},       {"big5", 950},
               {"koi8-r", 20866},  {"iso-8859-1", 28591}, {"latin1", 28591}};
  for (const auto &e : named)
    if (n == QLatin1String(e.name))
      return e.number;
  static const QRegularExpression trailingNumber(QStringLiteral("(\\d{3,5})$"));
  const auto m = trailingNumber.match(n);
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Code pages not listed give 0.
int CharsetOf(int codePage) {
  switch (codePage) {
  case 874: return 222;
  case 932: return 128;
  case 936: return 134;
  case 949: return 129;
  case 950: return 136;
  case 1250: return 238;
  case 1251: return 204;
  case 1253: return 161;
  case 1254: return 162;
  case 1255: return 177;
  case 1256: return 178;
  case 1257: return 186;
  case 1258: return 163;
  case 437:
  case 850:
  case 866: return 255;
  default: return 0;
  }
}

// A number of 0 skips the "CP" candidate; returns iconv's failure value when no candidate opens.
iconv_t OpenEncoder(const QString &name, int number) {
  QList<QByteArray> candidates{name.toLatin1().toUpper()};
  if (number > 0)
    candidates << "CP" + QByteArray::number(number);
  for (const QByteArray &c : candidates) {
    iconv_t cd = iconv_open(c.constData(), "UTF-16LE");
    if (cd != reinterpret_cast<iconv_t>(-1))
      return cd;
  }
  return reinterpret_cast<iconv_t>(-1);
}

} // namespace

// If even CP1252 fails to open, m_iconv stays null and lookUp answers 0 for every character, while
// number() still reports 1252.
RtfWriteCodePage::RtfWriteCodePage(const QString &name) : m_cache(0x10000, kUnknown) {
  int number = CodePageNumber(name);
  iconv_t cd = OpenEncoder(name, number);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    number = 1252;
    cd = iconv_open("CP1252", "UTF-16LE");
  }
  m_number = number;
  m_charset = CharsetOf(number);
  if (cd != reinterpret_cast<iconv_t>(-1))
    m_iconv = cd;
}

RtfWriteCodePage::~RtfWriteCodePage() {
  if (m_iconv)
    iconv_close(static_cast<iconv_t>(m_iconv));
}

int RtfWriteCodePage::encode(char16_t c, unsigned char out[2]) {
  uint32_t &slot = m_cache[c];
  if (slot == kUnknown)
    slot = lookUp(c);
  const int count = int(slot >> 16);
  out[0] = uchar(slot >> 8);
  out[1] = uchar(slot);
  if (count == 1)
    out[0] = uchar(slot);
  return count;
}

uint32_t RtfWriteCodePage::lookUp(char16_t c) {
  if (!m_iconv)
    return 0;
  auto cd = static_cast<iconv_t>(m_iconv);
  // Low byte first, to match the "UTF-16LE" source encoding.
  char in[2] = {char(c & 0xFF), char(c >> 8)};
  char buf[8];
  char *inp = in;
  char *outp = buf;
  size_t inLeft = 2, outLeft = sizeof buf;
  // Resets the converter's shift state, so one lookup cannot affect the next.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  const size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
  const size_t written = sizeof buf - outLeft;
  // A character that needs shift states or more than two bytes is written as \uN.
  if (r != 0 || inLeft != 0 || written == 0 || written > 2)
    return 0;
  if (written == 1)
    return (1u << 16) | uchar(buf[0]);
  return (2u << 16) | (uint32_t(uchar(buf[0])) << 8) | uchar(buf[1]);
}
