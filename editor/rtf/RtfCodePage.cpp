/*
 * Maps RTF font charsets to code page numbers. It decodes byte runs in those code pages with
 * QStringDecoder and caches one decoder per code page. Bytes that are all ASCII, or that belong to
 * a symbol font, skip decoding and are read as Latin-1.
 */
#include "editor/rtf/RtfCodePage.h"

int RtfCharsetToCodePage(int charset, int ansiCodePage) {
  switch (charset) {
  // Charsets 0 and 1, and any charset not listed, take the document's code page.
  case 0:
  case 1: return ansiCodePage;
  case 2: return kSymbolCodePage;
  case 77: return 10000;
  case 128: return 932;
  case 129: return 949;
  case 130: return 1361;
  case 134: return 936;
  case 136: return 950;
  case 161: return 1253;
  case 162: return 1254;
  case 163: return 1258;
  case 177: return 1255;
  case 178: return 1256;
  case 186: return 1257;
  case 204: return 1251;
  case 222: return 874;
  case 238: return 1250;
  case 254: return 437;
  case 255: return 850;
  default: return ansiCodePage;
  }
}

namespace {

QByteArray CodePageName(int codePage) {
  switch (codePage) {
  case 437: return "IBM437";
  case 850: return "IBM850";
  case 932: return "windows-31j";
  case 936: return "GBK";
  case 949: return "windows-949";
  case 950: return "Big5";
  case 10000: return "macintosh";
  case 65001: return "UTF-8";
  // Any other number becomes "windows-N"; for example, 1251 gives "windows-1251".
  default: return "windows-" + QByteArray::number(codePage);
  }
}

bool IsAscii(QByteArrayView bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80)
      return false;
  return true;
}

} // namespace

QStringDecoder *RtfCodePageDecoder::decoderFor(int codePage) {
  auto it = m_decoders.constFind(codePage);
  if (it != m_decoders.constEnd())
    return it->get();
  auto decoder =
      std::make_shared<QStringDecoder>(CodePageName(codePage).constData(), QStringConverter::Flag::Stateless);
  // A name Qt cannot open falls back to windows-1252. If that fails too, null is cached and
  // callers read Latin-1. Failures are cached as well, so a code page is not retried.
  if (!decoder->isValid() && codePage != 1252)
    decoder = std::make_shared<QStringDecoder>("windows-1252", QStringConverter::Flag::Stateless);
  if (!decoder->isValid())
    decoder.reset();
  m_decoders.insert(codePage, decoder);
  return decoder.get();
}

QString RtfCodePageDecoder::decode(int codePage, QByteArrayView bytes) {
  if (codePage == kSymbolCodePage || IsAscii(bytes))
    return QString::fromLatin1(bytes);
  QStringDecoder *decoder = decoderFor(codePage);
  if (!decoder)
    return QString::fromLatin1(bytes);
  return decoder->decode(bytes);
}

void RtfCodePageDecoder::appendDecoded(int codePage, QByteArrayView bytes, QString &out) {
  QStringDecoder *decoder = codePage == kSymbolCodePage || IsAscii(bytes) ? nullptr : decoderFor(codePage);
  if (!decoder) {
    out.append(QLatin1StringView(bytes.data(), bytes.size()));
    return;
  }
  const qsizetype old = out.size();
  // requiredSpace is an upper bound. The string is grown to it, decoded into in place, then cut
  // back to the characters actually written.
  out.resize(old + decoder->requiredSpace(bytes.size()));
  QChar *end = decoder->appendToBuffer(out.data() + old, bytes);
  out.resize(end - out.constData());
}
