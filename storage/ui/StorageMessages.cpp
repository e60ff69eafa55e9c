/*
 * Shows the storage error and warning boxes through ShowMessage. The file-name messages put the
 * name, passed through EscapeAmpersands, on a first line and the text after kLineBreak.
 */
#include "storage/ui/StorageMessages.h"

#include "core/Messages.h"

namespace {
QString withName(const QString &fileName, const char *text) {
  // For a copy path P, ShowCannotOpen yields P, the line break, and then "Cannot open the
  // document!"; the autosave test compares exactly this.
  return EscapeAmpersands(fileName) + QLatin1String(kLineBreak) + QLatin1String(text);
}
} // namespace

void ShowCannotOpen(const QString &fileName) {
  ShowMessage(withName(fileName, "Cannot open the document!"), MsgKind::Error);
}

void ShowCannotSave(const QString &fileName) {
  ShowMessage(withName(fileName, "Cannot save the document!"), MsgKind::Error);
}

void ShowUnsupportedFormat(const QString &fileName) {
  ShowMessage(withName(fileName, "Unsupported file format!"), MsgKind::Error);
}

void ShowInvalidPassphrase() {
  ShowMessage(QStringLiteral("Invalid passphrase! Access denied!"), MsgKind::Warning);
}

void ShowNeedsLibreOffice(const QString &fileName) {
  ShowMessage(withName(fileName, "Opening Word 2007 documents (*.docx, *.docm) needs LibreOffice, which is "
                                 "not installed on this computer. Install LibreOffice and open the document "
                                 "again."),
              MsgKind::Error);
}
