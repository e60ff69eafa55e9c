#pragma once

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <optional>

class TRichEditPro;

// What Copy Format takes and Paste Format gives: the character format of the
// selection and, when the selection is empty or spans a paragraph end, its
// paragraph format.
struct TCopiedFormat {
  QTextCharFormat character;
  std::optional<QTextBlockFormat> paragraph;
  bool taken = false; // false until Copy Format ran
  bool IsEmpty() const { return !taken; }
};

namespace FormatTransfer {

TCopiedFormat CopyFormat(const TRichEditPro &editor);

// Applies the copied format to the selection, or with nothing selected to the
// word the caret stands strictly inside, and to the typing format; the
// paragraph format goes to the paragraphs unless the selection lies within
// one paragraph. One undo step; links, pictures and list membership of the
// target are kept. Returns whether the text changed.
bool PasteFormat(TRichEditPro &editor, const TCopiedFormat &format);

} // namespace FormatTransfer
