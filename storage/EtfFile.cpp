#include "storage/EtfFile.h"

#include "editor/RichEditPro.h"
#include "storage/DocumentSizeLimit.h"
#include "storage/EditorStream.h"
#include "storage/EtfContainer.h"
#include "storage/PassphraseDialog.h"
#include "storage/RtfFile.h"
#include "storage/StorageMessages.h"
#include "storage/WholeFile.h"

namespace {
// What the container adds to the RTF at most: the mode byte, the header, and
// the random block and digest of an encrypted file.
constexpr qint64 kContainerBytes = 1 + EtfHeader::Size + 8 + 20;
} // namespace

qint64 EtfInflateLimit() { return DocumentByteLimit() + EtfHeader::Size; }

bool ReadEtfFile(TDocumentRef doc, const QString &fileName, bool insert) {
  QByteArray file;
  if (!ReadWholeFile(fileName, file, DocumentByteLimit() + kContainerBytes)) {
    ShowCannotOpen(fileName);
    return false;
  }
  EtfDecoded d = DecodeEtf(file, &AskPassphrase, EtfInflateLimit());
  file.clear();
  switch (d.status) {
  case EtfStatus::Cancelled: return false;
  case EtfStatus::WrongPassphrase: ShowInvalidPassphrase(); return false;
  case EtfStatus::Unsupported: ShowUnsupportedFormat(fileName); return false;
  case EtfStatus::Damaged: ShowCannotOpen(fileName); return false;
  case EtfStatus::Ok: break;
  }
  if (!LoadRtfBytes(doc, d.rtf)) {
    ShowCannotOpen(fileName);
    return false;
  }
  if (!insert) {
    doc.record->EtfMode = d.mode;
    doc.record->Passphrase = d.passphrase;
  }
  return true;
}

bool WriteEtfFile(TDocumentRef doc, const QString &fileName) {
  const quint8 mode = doc.record->EtfMode;
  // A file enciphered under an empty passphrase could never be opened again.
  const bool keyless = EtfModeEncrypts(mode) && doc.record->Passphrase.isEmpty();
  QByteArray rtf;
  QByteArray file;
  if (mode > EtfCompressedEncrypted || keyless || !StreamOutOfEditor(*doc.editor, rtf, sfRichText) ||
      !EncodeEtf(mode, doc.record->Passphrase, rtf, file) || !WriteWholeFile(fileName, file)) {
    ShowCannotSave(fileName);
    return false;
  }
  return true;
}
