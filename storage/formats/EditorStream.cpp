/*
 * Hands read content to a TRichEditPro through its Lines() and gives writers the span to write,
 * taken from the editor's text cursor.
 */
#include "storage/formats/EditorStream.h"

#include "editor/control/RichEditPro.h"

#include <new>

bool LoadIntoEditor(TRichEditPro &editor, const TDocumentContent &content, bool insert) {
  try {
    return editor.Lines().LoadContent(content, insert);
  } catch (const std::bad_alloc &) {
    return false;
  }
}

TDocumentSpan EditorSpan(TRichEditPro &editor) {
  if (!(editor.Lines().StreamMode & smSelection))
    return {};
  const QTextCursor c = editor.textCursor();
  return {c.selectionStart(), c.selectionEnd()};
}
