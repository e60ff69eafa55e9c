/*
 * Inserts a text file at an editor's selection. It reads the whole file under the document size
 * limit, converts the bytes from ANSI and hands them to LoadIntoEditor as an insert.
 */
#include "storage/formats/InsertTextFile.h"

#include "editor/control/RichEditPro.h"
#include "storage/encoding/TextEncoding.h"
#include "storage/formats/DocumentSizeLimit.h"
#include "storage/formats/EditorStream.h"
#include "storage/formats/WholeFile.h"
#include "storage/ui/FileDialogs.h"
#include "storage/ui/StorageMessages.h"

bool InsertTextFileAt(TRichEditPro &editor, const QString &fileName) {
  QByteArray bytes;
  // A file that is unreadable, over the size limit or too large for memory gets the same open
  // message.
  if (!ReadWholeFile(fileName, bytes, DocumentByteLimit()) ||
      !DocumentFitsInMemory(bytes, TDocumentData::Text)) {
    ShowCannotOpen(fileName);
    return false;
  }
  const int start = editor.SelStart();
  const bool inserted = LoadIntoEditor(editor, TDocumentContent::Text(AnsiToUnicode(bytes)), true);
  // The caret returns to where the selection started, before the inserted text, whether or not the
  // insert succeeded.
  editor.SetSelection(start, start, true);
  return inserted;
}

bool TextFile1Click(TRichEditPro &editor) {
  TOpenDialogRequest request;
  request.title = QStringLiteral("Insert Text File");
  request.filters = TextFileFilters();
  request.multiSelect = false;
  const TOpenDialogResult chosen = RunOpenDialog(request);
  // A cancelled dialog gives no files and false; only the first file is used.
  if (chosen.files.isEmpty())
    return false;
  return InsertTextFileAt(editor, chosen.files.constFirst());
}
