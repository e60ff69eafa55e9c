#include "storage/RtfFile.h"

#include "editor/RichEditPro.h"
#include "storage/DocumentSizeLimit.h"
#include "storage/EditorStream.h"
#include "storage/StorageMessages.h"
#include "storage/WholeFile.h"

namespace {
// The editor shows the raw "{\rtf" text when it did not accept the data as RTF.
bool loadedAsPlainText(TRichEditPro &editor) { return editor.GetTextRange(0, 5) == QLatin1String("{\\rtf"); }
} // namespace

bool LoadRtfBytes(TDocumentRef doc, const QByteArray &rtf) {
  TRichEditPro &editor = *doc.editor;
  if (!DocumentFitsInMemory(rtf, TDocumentData::Rtf) || !StreamIntoEditor(editor, rtf, sfRichText))
    return false;
  // An insert cannot be taken back, so only a whole-document load is retried.
  if (editor.Lines().StreamMode & smSelection || !loadedAsPlainText(editor))
    return true;
  QByteArray lowered = rtf;
  lowered.replace("\\itap1", "\\itap0");
  return StreamIntoEditor(editor, lowered, sfRichText);
}

bool ReadRtfFile(TDocumentRef doc, const QString &fileName) {
  QByteArray bytes;
  if (!ReadWholeFile(fileName, bytes, DocumentByteLimit()) || !LoadRtfBytes(doc, bytes)) {
    ShowCannotOpen(fileName);
    return false;
  }
  return true;
}

bool WriteRtfFile(TDocumentRef doc, const QString &fileName) {
  QByteArray rtf;
  if (!StreamOutOfEditor(*doc.editor, rtf, sfRichText) || !WriteWholeFile(fileName, rtf)) {
    ShowCannotSave(fileName);
    return false;
  }
  return true;
}
