/*
 * Reads and writes .etf containers that wrap RTF. Reading loads the whole file under a size bound
 * and decodes it with DecodeEtf. It then turns the RTF into document content and, for a load,
 * copies the container's mode and passphrase into the record. Writing renders the span as RTF and
 * wraps it with EncodeEtf under the record's mode and passphrase.
 */
#include "storage/formats/EtfFile.h"

#include "storage/etf/EtfContainer.h"
#include "storage/formats/DocumentSizeLimit.h"
#include "storage/formats/RtfFile.h"
#include "storage/formats/WholeFile.h"
#include "storage/ui/StorageMessages.h"

namespace {
// What the container adds to the RTF at most: the mode byte, the header, and
// the random block and digest of an encrypted file.
constexpr qint64 kContainerBytes = 1 + EtfHeader::Size + 8 + 20;
} // namespace

qint64 EtfInflateLimit() { return DocumentByteLimit() + EtfHeader::Size; }

std::optional<TDocumentContent> ReadEtfFile(TDocumentRecord &record, const QString &fileName, bool insert,
                                            const TFileSettings &settings) {
  QByteArray file;
  // The raw file may exceed the document limit by the container's own bytes at most, so an
  // encrypted file holding a full-size document still reads.
  if (!ReadWholeFile(fileName, file, DocumentByteLimit() + kContainerBytes)) {
    ShowCannotOpen(fileName);
    return std::nullopt;
  }
  EtfDecoded d = DecodeEtf(file, settings.askPassphrase, settings.codePages.ansi, EtfInflateLimit());
  // The encoded bytes are dropped once decoded, and the RTF likewise once converted.
  file.clear();
  switch (d.status) {
  // Only a cancelled prompt returns nothing without a message; each other failure shows its own
  // message first.
  case EtfStatus::Cancelled: return std::nullopt;
  case EtfStatus::WrongPassphrase: ShowInvalidPassphrase(); return std::nullopt;
  case EtfStatus::Unsupported: ShowUnsupportedFormat(fileName); return std::nullopt;
  case EtfStatus::Damaged: ShowCannotOpen(fileName); return std::nullopt;
  case EtfStatus::Ok: break;
  }
  std::optional<TDocumentContent> content = RtfContent(d.rtf, settings.codePages);
  d.rtf.clear();
  if (!content) {
    ShowCannotOpen(fileName);
    return std::nullopt;
  }
  // An insert leaves the receiving document's mode and passphrase as they were.
  if (!insert) {
    record.EtfMode = d.mode;
    record.Passphrase = d.passphrase;
  }
  return content;
}

bool WriteEtfFile(const QTextDocument &doc, TDocumentSpan span, const TDocumentRecord &record,
                  const QString &fileName, const TCodePages &codePages) {
  const quint8 mode = record.EtfMode;
  // A file enciphered under an empty passphrase could never be opened again.
  const bool keyless = EtfModeEncrypts(mode) && record.Passphrase.isEmpty();
  std::optional<QByteArray> rtf;
  QByteArray file;
  // The chain stops at its first failure. A mode above EtfCompressedEncrypted or a keyless
  // encrypting mode is refused before any RTF is made. A failed render, encoding or write all end
  // in the same save message.
  if (mode > EtfCompressedEncrypted || keyless || !(rtf = DocumentRtf(doc, span, codePages)) ||
      !EncodeEtf(mode, record.Passphrase, codePages.ansi, *rtf, file) || !WriteWholeFile(fileName, file)) {
    ShowCannotSave(fileName);
    return false;
  }
  return true;
}
