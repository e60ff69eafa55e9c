/*
 * Opens Word files by turning them into RTF through installed converters and then into content
 * through RtfContent. A .doc file is first checked for the eight-byte signature. Without it, or
 * when the file cannot be opened, the file goes to ReadRtfFile, which shows its own message.
 * Saving in the newer format is always refused.
 */
#include "storage/formats/WordFile.h"

#include "core/Messages.h"
#include "storage/formats/RtfFile.h"
#include "storage/formats/WordImport.h"
#include "storage/ui/StorageMessages.h"

#include <QFile>

bool HasWord97Signature(const QByteArray &head) {
  // A head shorter than eight bytes can never match.
  return head.startsWith(QByteArrayView("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
}

std::optional<TDocumentContent> ReadWord97File(const QString &fileName, const TCodePages &codePages) {
  QFile f(fileName);
  // Only eight bytes are read for the check; an open failure also goes to ReadRtfFile, which then
  // reports the file.
  if (!f.open(QIODevice::ReadOnly) || !HasWord97Signature(f.read(8)))
    return ReadRtfFile(fileName, codePages);
  // The handle is released before the converter reads the file itself.
  f.close();
  QByteArray rtf;
  std::optional<TDocumentContent> content;
  // Variant 2 runs only when variant 1 fails, and both write into the same rtf.
  if (RunWord97Importer(fileName, 1, rtf) || RunWord97Importer(fileName, 2, rtf))
    content = RtfContent(rtf, codePages);
  if (!content)
    ShowCannotOpen(fileName);
  return content;
}

std::optional<TDocumentContent> ReadWord2007File(const QString &fileName, const TCodePages &codePages) {
  QByteArray rtf;
  if (RunWord2007Importer(fileName, rtf)) {
    if (std::optional<TDocumentContent> content = RtfContent(rtf, codePages))
      return content;
  } else if (!LibreOfficeInstalled()) {
    ShowNeedsLibreOffice(fileName);
    return std::nullopt;
  }
  ShowCannotOpen(fileName);
  return std::nullopt;
}

bool RefuseWord2007Save() {
  ShowMessage(QStringLiteral("Scribora is unable to save documents in Word 2007 format. Please save this "
                             "document using another format."),
              MsgKind::Information);
  // Always false, so a save handler can return this call's result directly.
  return false;
}
