/*
 * Reads Word documents by turning them into RTF and loading that into the editor. A .doc is
 * checked for the Word 97-2003 signature: without it the file goes to the RTF reader, and with it
 * the importer produces RTF. Word 2007 files have only their importer. When that fails and its
 * dependency is missing, a specific message replaces the generic one. Saving in Word 2007 format
 * is always refused.
 */
#include "storage/WordFile.h"

#include "core/Messages.h"
#include "storage/RtfFile.h"
#include "storage/StorageMessages.h"
#include "storage/WordImport.h"

#include <QFile>

bool HasWord97Signature(const QByteArray &head) {
  return head.startsWith(QByteArrayView("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
}

bool ReadWord97File(TDocumentRef doc, const QString &fileName) {
  QFile f(fileName);
  // A file that cannot be opened or lacks the signature goes to the RTF reader, which also shows
  // that reader's own error.
  if (!f.open(QIODevice::ReadOnly) || !HasWord97Signature(f.read(8)))
    return ReadRtfFile(doc, fileName);
  f.close();
  QByteArray rtf;
  // The importer is tried with 1 as its second argument, then with 2 if that fails. The RTF is
  // loaded only after one of them succeeds.
  if ((RunWord97Importer(fileName, 1, rtf) || RunWord97Importer(fileName, 2, rtf)) && LoadRtfBytes(doc, rtf))
    return true;
  ShowCannotOpen(fileName);
  return false;
}

bool ReadWord2007File(TDocumentRef doc, const QString &fileName) {
  QByteArray rtf;
  // The three outcomes differ. An import that succeeds but does not load shows the generic
  // message. A failed import with the dependency missing shows the specific one. A failed import
  // with it present shows the generic one.
  if (RunWord2007Importer(fileName, rtf)) {
    if (LoadRtfBytes(doc, rtf))
      return true;
  } else if (!LibreOfficeInstalled()) {
    ShowNeedsLibreOffice(fileName);
    return false;
  }
  ShowCannotOpen(fileName);
  return false;
}

bool RefuseWord2007Save() {
  ShowMessage(QStringLiteral("Scribora is unable to save documents in Word 2007 format. Please save this "
                             "document using another format."),
              MsgKind::Information);
  return false;
}
