/*
 * Converts between file bytes and text for the ANSI, OEM, UTF-16 little-endian, UTF-16 big-endian
 * and UTF-8 encodings, and detects an encoding from a leading byte-order mark. ANSI and OEM go
 * through the code pages in Options. ToUnicodeStream and FromUnicodeStream produce and read the
 * UTF-16 little-endian form, with its mark, that is exchanged with the editor. DecodePlainText may
 * change the encoding it is given, so its callers must record that value rather than the one they
 * asked for.
 */
#include "storage/TextEncoding.h"

#include "core/CodePage.h"
#include "settings/Options.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {
using Flag = QStringConverter::Flag;

// An odd trailing byte cannot form a UTF-16 unit and is dropped. Example: 5 bytes leave 4.
QByteArrayView evenPart(QByteArrayView b) { return b.first(b.size() & ~qsizetype(1)); }

QString fromUtf16(QByteArrayView b, QStringConverter::Encoding e) {
  // ConvertInitialBom keeps a leading U+FEFF as text rather than skipping it. Callers slice off
  // the mark themselves, so a second mark survives as a character.
  QStringDecoder d(e, Flag::Stateless | Flag::ConvertInitialBom);
  return d.decode(evenPart(b));
}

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
  default: return QString();
  }
}

quint8 DetectTextEncodingBytes(const QByteArray &head) {
  if (startsWith(head, "\xFF\xFE", 2))
    return EncodingUtf16LE;
  if (startsWith(head, "\xFE\xFF", 2))
    return EncodingUtf16BE;
  if (startsWith(head, "\xEF\xBB\xBF", 3))
    return EncodingUtf8;
  // No recognised mark, including empty or short input, means ANSI.
  return EncodingAnsi;
}

quint8 DetectTextEncoding(const QString &fileName) {
  QFile f(fileName);
  // Only three bytes are read, enough for the longest mark. A file that cannot be opened counts as
  // ANSI.
  if (!f.open(QIODevice::ReadOnly))
    return EncodingAnsi;
  return DetectTextEncodingBytes(f.read(3));
}

QString DecodePlainText(const QByteArray &bytes, quint8 &encoding) {
  switch (encoding) {
  case EncodingOem: return OemToUnicode(bytes);
  case EncodingUtf8: {
    // The mark counts as decoded text: a file holding only a mark is an empty UTF-8 file.
    QStringDecoder d(QStringConverter::Utf8, Flag::Stateless | Flag::ConvertInitialBom);
    QString text = d.decode(bytes);
    if (!d.hasError() && !text.isEmpty())
      return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    encoding = EncodingAnsi;
    return AnsiToUnicode(bytes);
  }
  case EncodingUtf16LE:
  case EncodingUtf16BE: {
    const QByteArrayView b(bytes);
    // A leading mark overrides the chosen byte order. A file chosen as little-endian that starts
    // with the big-endian mark is read big-endian.
    if (startsWith(bytes, "\xFE\xFF", 2))
      return fromUtf16(b.sliced(2), QStringConverter::Utf16BE);
    if (startsWith(bytes, "\xFF\xFE", 2))
      return fromUtf16(b.sliced(2), QStringConverter::Utf16LE);
    // Without a mark, the chosen byte order is used as given.
    return fromUtf16(b, encoding == EncodingUtf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
  }
  // Auto, ANSI and unknown codes all decode as ANSI.
  default: return AnsiToUnicode(bytes);
  }
}

QByteArray EncodePlainText(const QString &text, quint8 encoding, qsizetype *unmappable) {
  // Reset first, so that encodings which cannot lose characters report 0.
  if (unmappable)
    *unmappable = 0;
  switch (encoding) {
  case EncodingOem: return UnicodeToOem(text, unmappable);
  // Little-endian output is the same as the editor stream, mark included.
  case EncodingUtf16LE: return ToUnicodeStream(text);
  case EncodingUtf16BE: {
    QStringEncoder e(QStringConverter::Utf16BE, Flag::Stateless);
    return QByteArray("\xFE\xFF", 2) + QByteArray(e.encode(text));
  }
  // UTF-8 is always written with its mark, so DetectTextEncodingBytes recognises it on the next
  // load.
  case EncodingUtf8: return QByteArray("\xEF\xBB\xBF", 3) + text.toUtf8();
  default: return UnicodeToAnsi(text, unmappable);
  }
}

QString AnsiToUnicode(const QByteArray &bytes) { return DecodeCodePage(bytes, Options().AnsiCodePage); }

QByteArray UnicodeToAnsi(const QString &text, qsizetype *unmappable) {
  return EncodeCodePage(text, Options().AnsiCodePage, unmappable);
}

QString OemToUnicode(const QByteArray &bytes) {
  return DecodeCodePage(bytes, Options().OemCodePage, "IBM437");
}

QByteArray UnicodeToOem(const QString &text, qsizetype *unmappable) {
  return EncodeCodePage(text, Options().OemCodePage, unmappable, "IBM437");
}

QByteArray ToUnicodeStream(const QString &text) {
  QStringEncoder e(QStringConverter::Utf16LE, Flag::Stateless);
  return QByteArray("\xFF\xFE", 2) + QByteArray(e.encode(text));
}

QString FromUnicodeStream(const QByteArray &stream) {
  // The first two bytes are dropped without a check, on the expectation that they are the mark.
  // Input shorter than that gives empty text.
  if (stream.size() < 2)
    return QString();
  return fromUtf16(QByteArrayView(stream).sliced(2), QStringConverter::Utf16LE);
}
