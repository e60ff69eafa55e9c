#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringDecoder>
#include <memory>

// Code page used for a font's bytes: \fcharset N (or \cpg N) of the font,
// falling back to the document's \ansicpg for the ANSI and default sets.
int RtfCharsetToCodePage(int charset, int ansiCodePage);

// Symbol fonts: bytes stand for themselves (Latin-1), no code page applies.
inline constexpr int kSymbolCodePage = 42;

// Decodes bytes of Windows code pages; unknown code pages read as windows-1252.
class RtfCodePageDecoder {
public:
  QString decode(int codePage, QByteArrayView bytes);
  // Appends the decoded bytes to `out` without a temporary string.
  void appendDecoded(int codePage, QByteArrayView bytes, QString &out);

private:
  QStringDecoder *decoderFor(int codePage);
  QHash<int, std::shared_ptr<QStringDecoder>> m_decoders;
};
