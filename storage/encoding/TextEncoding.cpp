/*
 * Converts plain-text file bytes to and from QString using the encoding codes of TextEncoding.h.
 * Detection looks only at a byte-order mark. Decoding lets a mark in the data override the
 * requested UTF-16 byte order, and falls back from UTF-8 to ANSI. Encoding writes a mark for each
 * Unicode code. 8-bit text goes through DecodeCodePage and EncodeCodePage, with kOemFallback
 * passed for OEM. The code page names come either from a passed TCodePages or, in the four
 * wrappers at the end, from Options read on every call.
 */
#include "storage/encoding/TextEncoding.h"

#include "core/CodePage.h"
#include "settings/Options.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {
using Flag = QStringConverter::Flag;

// The OEM code page when the configured one is unknown.
constexpr char kOemFallback[] = "IBM437";

// Drops a trailing odd byte so that UTF-16 decoding sees only whole code units: 5 bytes become 4
// (5 & ~1).
QByteArrayView evenPart(QByteArrayView b) { return b.first(b.size() & ~qsizetype(1)); }

QString fromUtf16(QByteArrayView b, QStringConverter::Encoding e) {
  // ConvertInitialBom keeps any mark still left at the start, after the caller has sliced one off,
  // in the text as U+FEFF instead of swallowing it.
  QStringDecoder d(e, Flag::Stateless | Flag::ConvertInitialBom);
  return d.decode(evenPart(b));
}

QByteArray toUtf16(const QString &text, QStringConverter::Encoding e) {
  // No WriteBom flag is set, so no mark is written here; EncodePlainText prepends the mark itself.
  QStringEncoder encoder(e, Flag::Stateless);
  return encoder.encode(text);
}

// The explicit length n makes the mark compare as raw bytes instead of being read up to a
// terminator.
bool startsWith(const QByteArray &b, const char *mark, int n) {
  return b.size() >= n && b.startsWith(QByteArrayView(mark, n));
}
} // namespace

QString EncodingName(quint8 code) {
  switch (code) {
  case EncodingAuto: return QStringLiteral("Auto-select");
  case EncodingAnsi: return QStringLiteral("Windows (ANSI)");
  case EncodingOem: return QStringLiteral("MS-DOS (OEM)");
  case EncodingUtf16LE: return QStringLiteral("Unicode (UTF-16)");
  case EncodingUtf16BE: return QStringLiteral("Unicode (big-endian)");
  case EncodingUtf8: return QStringLiteral("UTF-8");
  // Any other code, EncodingPrompt included, gets an empty name.
  default: return QString();
  }
}

quint8 DetectTextEncodingBytes(const QByteArray &head) {
  // The UTF-16 marks are checked before UTF-8. A head without a mark, an empty one included, is
  // reported as ANSI.
  if (startsWith(head, "\xFF\xFE", 2))
    return EncodingUtf16LE;
  if (startsWith(head, "\xFE\xFF", 2))
    return EncodingUtf16BE;
  if (startsWith(head, "\xEF\xBB\xBF", 3))
    return EncodingUtf8;
  return EncodingAnsi;
}

quint8 DetectTextEncoding(const QString &fileName) {
  QFile f(fileName);
  // A file that cannot be opened is reported as ANSI, not as an error.
  if (!f.open(QIODevice::ReadOnly))
    return EncodingAnsi;
  // Three bytes cover the longest mark.
  return DetectTextEncodingBytes(f.read(3));
}

TCodePages ConfiguredCodePages() { return {Options().AnsiCodePage, Options().OemCodePage}; }

QString DecodePlainText(const QByteArray &bytes, quint8 &encoding, const TCodePages &codePages) {
  switch (encoding) {
  case EncodingOem: return DecodeCodePage(bytes, codePages.oem, kOemFallback);
  case EncodingUtf8: {
    // The mark counts as decoded text: a file holding only a mark is an empty UTF-8 file.
    QStringDecoder d(QStringConverter::Utf8, Flag::Stateless | Flag::ConvertInitialBom);
    QString text = d.decode(bytes);
    if (!d.hasError() && !text.isEmpty())
      return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    // encoding is in-out, so the caller learns the bytes were read as ANSI; an empty file asked
    // for as UTF-8, for example, comes back as ANSI.
    encoding = EncodingAnsi;
    return DecodeCodePage(bytes, codePages.ansi);
  }
  case EncodingUtf16LE:
  case EncodingUtf16BE: {
    const QByteArrayView b(bytes);
    // A mark in the bytes wins over the requested byte order, and sliced(2) keeps it out of the
    // text.
    if (startsWith(bytes, "\xFE\xFF", 2))
      return fromUtf16(b.sliced(2), QStringConverter::Utf16BE);
    if (startsWith(bytes, "\xFF\xFE", 2))
      return fromUtf16(b.sliced(2), QStringConverter::Utf16LE);
    // Without a mark, the requested code chooses the byte order.
    return fromUtf16(b, encoding == EncodingUtf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
  }
  // Codes 0, 1 and any unknown value decode as ANSI.
  default: return DecodeCodePage(bytes, codePages.ansi);
  }
}

QByteArray EncodePlainText(const QString &text, quint8 encoding, const TCodePages &codePages,
                           qsizetype *unmappable) {
  // The count is reset first so that it reads zero for Unicode encodings, which pass no count on.
  if (unmappable)
    *unmappable = 0;
  switch (encoding) {
  case EncodingOem: return EncodeCodePage(text, codePages.oem, unmappable, kOemFallback);
  case EncodingUtf16LE: return QByteArray("\xFF\xFE", 2) + toUtf16(text, QStringConverter::Utf16LE);
  case EncodingUtf16BE: return QByteArray("\xFE\xFF", 2) + toUtf16(text, QStringConverter::Utf16BE);
  case EncodingUtf8: return QByteArray("\xEF\xBB\xBF", 3) + text.toUtf8();
  // Codes not handled above, 0 and 6 included, are written as ANSI without a mark.
  default: return EncodeCodePage(text, codePages.ansi, unmappable);
  }
}

QString AnsiToUnicode(const QByteArray &bytes) { return DecodeCodePage(bytes, Options().AnsiCodePage); }

QByteArray UnicodeToAnsi(const QString &text, qsizetype *unmappable) {
  return EncodeCodePage(text, Options().AnsiCodePage, unmappable);
}

QString OemToUnicode(const QByteArray &bytes) {
  return DecodeCodePage(bytes, Options().OemCodePage, kOemFallback);
}

QByteArray UnicodeToOem(const QString &text, qsizetype *unmappable) {
  return EncodeCodePage(text, Options().OemCodePage, unmappable, kOemFallback);
}
