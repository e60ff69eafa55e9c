#pragma once

#include "storage/encoding/TextEncoding.h"
#include "storage/formats/DocumentRecord.h"

#include <QByteArray>
#include <QString>

#include <optional>

// An autosave copy "Autosave[n].tmp", as bytes:
//   the document's file name (UTF-8), CR LF;
//   the record line "Format=f Encoding=e EtfMode=m", CR LF;
//   the body: the document as RTF, or for an encrypted document an .etf
//   container in the document's own mode and passphrase, so no decrypted
//   text reaches the disk.
// A copy without the record line (the name, then the RTF) is read too.

struct TAutosaveCopy {
  // The document's name; empty when the copy's name cannot be a file's
  // (relative, control characters): the document comes back untitled.
  QString name;
  // The number n of an untitled document's name "Documentn", else 0.
  int untitled = 0;
  // What the record line said; without one the format follows the name.
  bool hasRecord = false;
  quint8 format = FormatRtf;
  quint8 encoding = 1;
  quint8 etfMode = 1;
  QByteArray body;

  // The body is an encrypted container.
  bool Encrypted() const { return hasRecord && (etfMode == 2 || etfMode == 3); }
};

// The longest name line accepted, in bytes.
constexpr int kAutosaveNameLimit = 4096;

// The bytes of a copy of a document with record, whose RTF is rtf. Nothing
// when the container cannot be made.
std::optional<QByteArray> EncodeAutosaveCopy(const TDocumentRecord &record, const QByteArray &rtf,
                                             const TCodePages &codePages);
// Reads the bytes of a copy; nothing when they are no copy at all (empty, no
// line end within the name limit).
std::optional<TAutosaveCopy> DecodeAutosaveCopy(const QByteArray &bytes);

// Writes a copy: through a temporary file renamed into place, readable by
// the owner only. A link or special file under the name is removed first,
// never written through. False on any failure, the previous copy kept.
bool WriteAutosaveFile(const QString &path, const QByteArray &bytes);
// Makes folder (and its parents) and gives it to the owner only (0700).
bool MakePrivateFolder(const QString &folder);
