/*
 * Builds and reads .etf files around the 16-byte header. EncodeEtf writes the mode byte, then the
 * header and RTF either stored, bzip2-compressed, enciphered, or compressed and enciphered with
 * the leading "BZh9" removed. DecodeEtf reverses these steps: decipher, restore "BZh9", inflate
 * within a limit, then slice the RTF at the header's offset. It reports the result in EtfDecoded,
 * whose status stays Damaged unless every step succeeds.
 */
#include "storage/etf/EtfContainer.h"

#include "storage/etf/Bzip2Stream.h"
#include "storage/etf/EtfCipher.h"

#include <QtEndian>

#include <new>

namespace {
const QByteArray kBzipMagic = QByteArrayLiteral("BZh9");
}

QByteArray EtfHeader::toBytes() const {
  // Fields sit little-endian at offsets 0, 4, 8 and 12, the layout fromBytes reads back.
  QByteArray b(Size, Qt::Uninitialized);
  qToLittleEndian<quint32>(Reserved1, b.data());
  qToLittleEndian<quint32>(Reserved2, b.data() + 4);
  qToLittleEndian<quint32>(RtfOffset, b.data() + 8);
  qToLittleEndian<quint32>(Reserved3, b.data() + 12);
  return b;
}

// p must point at 16 readable bytes; takeRtf checks the size before calling.
EtfHeader EtfHeader::fromBytes(const char *p) {
  EtfHeader h;
  h.Reserved1 = qFromLittleEndian<quint32>(p);
  h.Reserved2 = qFromLittleEndian<quint32>(p + 4);
  h.RtfOffset = qFromLittleEndian<quint32>(p + 8);
  h.Reserved3 = qFromLittleEndian<quint32>(p + 12);
  return h;
}

namespace {
void encrypt(const QString &passphrase, const QString &codePage, QByteArrayView data, QByteArray &file,
             const TEtfSalt *salt) {
  if (salt)
    EncryptStreamWithSalt(passphrase, codePage, *salt, data, file);
  else
    EncryptStream(passphrase, codePage, data, file);
}
} // namespace

bool EncodeEtf(quint8 mode, const QString &passphrase, const QString &codePage, const QByteArray &rtf,
               QByteArray &file, const TEtfSalt *salt) {
  // Clearing first makes the mode byte always the first byte of file.
  file.clear();
  file.append(char(mode));
  if (mode == EtfStored) {
    file.append(EtfHeader().toBytes());
    file.append(rtf);
    return true;
  }
  const QByteArray payload = EtfHeader().toBytes() + rtf;
  // Bzip2Compress appends, so the stream follows the mode byte.
  if (mode == EtfCompressed)
    return Bzip2Compress(payload, file);
  if (mode == EtfEncrypted) {
    encrypt(passphrase, codePage, payload, file, salt);
    return true;
  }
  QByteArray packed;
  // Modes above 3 fail here. The magic is checked because decoding restores exactly "BZh9", and
  // any other start could not be rebuilt.
  if (mode != EtfCompressedEncrypted || !Bzip2Compress(payload, packed) || !packed.startsWith(kBzipMagic))
    return false;
  encrypt(passphrase, codePage, QByteArrayView(packed).sliced(kBzipMagic.size()), file, salt);
  return true;
}

namespace {
// The RTF after the header; an offset past the end leaves nothing.
bool takeRtf(QByteArrayView payload, EtfDecoded &d) {
  // A payload shorter than the header is damaged. An offset at or past the end is accepted with
  // empty RTF: offset 16 on a 16-byte payload gives none.
  if (payload.size() < EtfHeader::Size)
    return false;
  const quint64 offset = EtfHeader::fromBytes(payload.data()).RtfOffset;
  if (offset < quint64(payload.size()))
    d.rtf = payload.sliced(qsizetype(offset)).toByteArray();
  return true;
}
} // namespace

EtfDecoded DecodeEtf(const QByteArray &file, const std::function<QString()> &askPassphrase,
                     const QString &codePage, qint64 inflateLimit) {
  EtfDecoded d;
  // An empty file comes back as Damaged with mode 0.
  if (file.isEmpty())
    return d;
  d.mode = quint8(file.at(0));
  // Modes 4 to 255 are Unsupported.
  if (d.mode > EtfCompressedEncrypted) {
    d.status = EtfStatus::Unsupported;
    return d;
  }
  const QByteArrayView body = QByteArrayView(file).sliced(1);
  try {
    QByteArray plain;
    QByteArrayView payload = body;
    if (EtfModeEncrypts(d.mode)) {
      d.passphrase = askPassphrase ? askPassphrase() : QString();
      // An empty answer or a missing callback cancels.
      if (d.passphrase.isEmpty()) {
        d.status = EtfStatus::Cancelled;
        return d;
      }
      if (d.mode == EtfCompressedEncrypted)
        plain = kBzipMagic;
      if (!DecryptStream(d.passphrase, codePage, body, plain)) {
        // A failed passphrase is not handed back.
        d.passphrase.clear();
        d.status = EtfStatus::WrongPassphrase;
        return d;
      }
      payload = plain;
    }
    QByteArray inflated;
    if (EtfModeCompresses(d.mode)) {
      // A damaged, cut-short or oversized stream leaves status Damaged.
      if (!Bzip2Decompress(payload, inflated, inflateLimit))
        return d;
      payload = inflated;
    }
    if (!takeRtf(payload, d))
      return d;
  } catch (const std::bad_alloc &) {
    // An allocation failure anywhere reports Damaged with no partial RTF.
    d.rtf.clear();
    return d;
  }
  d.status = EtfStatus::Ok;
  // The passphrase is returned only for encrypted modes.
  if (!EtfModeEncrypts(d.mode))
    d.passphrase.clear();
  return d;
}
