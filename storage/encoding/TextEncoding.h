#pragma once

#include <QByteArray>
#include <QString>

// Plain-text encoding codes. The document keeps 1 to 5; the TextEncoding
// setting adds 0 (detect on load, keep on save) and 6 (ask every time).
enum : quint8 {
  EncodingAuto = 0,
  EncodingAnsi = 1,
  EncodingOem = 2,
  EncodingUtf16LE = 3,
  EncodingUtf16BE = 4,
  EncodingUtf8 = 5,
  EncodingPrompt = 6
};

// The names shown for codes 0 to 5.
QString EncodingName(quint8 code);

// Code 3, 4 or 5 from a byte-order mark at the start of head, else 1.
quint8 DetectTextEncodingBytes(const QByteArray &head);
// The same for the first bytes of a file; 1 when it cannot be read.
quint8 DetectTextEncoding(const QString &fileName);

// The 8-bit code pages of text a file holds as ANSI or as OEM.
struct TCodePages {
  QString ansi = QStringLiteral("windows-1252");
  QString oem = QStringLiteral("IBM437");
};
// The code pages the settings name.
TCodePages ConfiguredCodePages();

// The text a file's bytes stand for in encoding (1 to 5). A byte-order mark
// in the file wins over a UTF-16 code; UTF-8 that cannot be decoded (or that
// decodes to nothing) is taken as ANSI and encoding becomes 1. A leading
// mark is not part of the text; a last odd byte of UTF-16 is dropped.
QString DecodePlainText(const QByteArray &bytes, quint8 &encoding, const TCodePages &codePages);

// The bytes to write for text in encoding: Unicode encodings get their mark,
// ANSI and OEM none. Characters ANSI or OEM cannot hold become "?", counted
// in `unmappable` when given.
QByteArray EncodePlainText(const QString &text, quint8 encoding, const TCodePages &codePages,
                           qsizetype *unmappable = nullptr);

// 8-bit text of the configured ANSI and OEM code pages.
QString AnsiToUnicode(const QByteArray &bytes);
QByteArray UnicodeToAnsi(const QString &text, qsizetype *unmappable = nullptr);
QString OemToUnicode(const QByteArray &bytes);
QByteArray UnicodeToOem(const QString &text, qsizetype *unmappable = nullptr);
