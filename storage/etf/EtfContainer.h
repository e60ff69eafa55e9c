#pragma once

#include <QByteArray>
#include <QString>

#include "storage/etf/EtfCipher.h"

#include <functional>

// The .etf container: a mode byte (bit 0 compress, bit 1 encrypt), then the
// payload (a 16-byte header and the RTF) stored, bzip2-compressed, enciphered,
// or compressed and enciphered with the stream's "BZh9" left out.

enum : quint8 { EtfStored = 0, EtfCompressed = 1, EtfEncrypted = 2, EtfCompressedEncrypted = 3 };

// The 16 bytes before the RTF; all fields little-endian.
struct EtfHeader {
  quint32 Reserved1 = 0;
  quint32 Reserved2 = 0;
  quint32 RtfOffset = 16; // counted from the start of the header
  quint32 Reserved3 = 0xFFFFFFFF;

  static constexpr int Size = 16;
  QByteArray toBytes() const;
  static EtfHeader fromBytes(const char *sixteen);
};

inline bool EtfModeEncrypts(quint8 mode) { return mode & 2; }
inline bool EtfModeCompresses(quint8 mode) { return mode & 1; }

// Builds the whole file for rtf; false when compression fails. Encrypted
// modes draw a random R unless salt is given. The passphrase is taken in the
// ANSI code page codePage (EtfCipher.h).
bool EncodeEtf(quint8 mode, const QString &passphrase, const QString &codePage, const QByteArray &rtf,
               QByteArray &file, const TEtfSalt *salt = nullptr);

enum class EtfStatus { Ok, Cancelled, WrongPassphrase, Unsupported, Damaged };

struct EtfDecoded {
  EtfStatus status = EtfStatus::Damaged;
  quint8 mode = 0;
  QString passphrase;
  QByteArray rtf;
};

// Reads a whole file. askPassphrase is called only for encrypted modes; an
// empty answer cancels. The passphrase is taken in the code page codePage.
EtfDecoded DecodeEtf(const QByteArray &file, const std::function<QString()> &askPassphrase,
                     const QString &codePage, qint64 inflateLimit);
