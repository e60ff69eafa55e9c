/*
 * Inserts a text file at the caret. It reads the whole file up to the document size limit and
 * checks that it fits in memory. It always decodes with the ANSI code page, whatever the
 * TextEncoding setting says, then loads the text as an insert and puts the caret back where the
 * insertion began. TextFile1Click asks for the file first and does nothing on cancel.
 */
#include "storage/InsertTextFile.h"

#include "editor/RichEditPro.h"
#include "storage/DocumentSizeLimit.h"
#include "storage/EditorStream.h"
#include "storage/FileDialogs.h"
#include "storage/StorageMessages.h"
#include "storage/TextEncoding.h"
#include "storage/WholeFile.h"

bool InsertTextFileAt(TRichEditPro &editor, const QString &fileName) {
  QByteArray bytes;
  if (!ReadWholeFile(fileName, bytes, DocumentByteLimit()) ||
      !DocumentFitsInMemory(bytes, TDocumentData::Text)) {
    ShowCannotOpen(fileName);
    return false;
  }
  // The position is captured before the load, which moves the caret, so the caret can be set back
  // to where the insertion started.
  const int start = editor.SelStart();
  const bool inserted = LoadIntoEditor(editor, TDocumentContent::Text(AnsiToUnicode(bytes)), true);
  editor.SetSelection(start, start, true);
  return inserted;
}

bool TextFile1Click(TRichEditPro &editor) {
  TOpenDialogRequest request;
  request.title = QStringLiteral("Insert Text File");
  request.filters = TextFileFilters();
  request.multiSelect = false;
  const TOpenDialogResult chosen = RunOpenDialog(request);
  if (chosen.files.isEmpty())
    return false;
  return InsertTextFileAt(editor, chosen.files.constFirst());
}
