#pragma once

#include <QString>

class TRichEditPro;

// Replaces the selection by the bytes of a text file taken as ANSI text (no
// byte-order-mark test, no encoding dialog); the caret ends at the start of
// the inserted text.
bool InsertTextFileAt(TRichEditPro &editor, const QString &fileName);
// Insert ▸ Text File: asks for the file, then inserts it.
bool TextFile1Click(TRichEditPro &editor);
