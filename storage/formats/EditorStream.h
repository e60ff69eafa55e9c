#pragma once

#include "editor/DocumentFill.h"
#include "storage/formats/DocumentRecord.h"

class TRichEditPro;

// The editor's edge of reading and writing: the readers and writers work on
// a QTextDocument; a document window's editor takes their content and hands
// over its document through these.

// Puts read content into the editor: in place of its selection with insert,
// otherwise as the whole document (TRichEditStrings::LoadContent). False when
// the machine runs out of memory on the way.
bool LoadIntoEditor(TRichEditPro &editor, const TDocumentContent &content, bool insert);
// The part of the editor's document a writer writes: the selection when its
// stream mode holds smSelection, otherwise all of it.
TDocumentSpan EditorSpan(TRichEditPro &editor);
