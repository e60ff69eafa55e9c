/*
 * Streams an editor's document in and out as RTF or local 8-bit text, and passes the editor's
 * modified, undo and clear calls on to its QTextDocument.
 */
#include "editor/RichEditPro.h"

#include "editor/rtf/RtfReader.h"
#include "editor/rtf/RtfWriter.h"

#include <QIODevice>
#include <QTextCursor>
#include <QTextDocument>

bool TRichEditStrings::LoadFromStream(QIODevice &stream) {
  const QByteArray bytes = stream.readAll();
  QTextCursor c(m_editor->document());
  // Without smSelection the document is cleared first. Either way, the cursor was made at the
  // document's start, so the content goes in there.
  if (!(StreamMode & smSelection))
    m_editor->Clear();
  // Unless plain text is asked for, RTF is tried first. When ReadRtf returns false, the bytes go
  // in as local 8-bit text, so loading always returns true.
  if (StreamFormat != sfPlainText && ReadRtf(bytes, c))
    return true;
  c.insertText(QString::fromLocal8Bit(bytes));
  return true;
}

bool TRichEditStrings::SaveToStream(QIODevice &stream) {
  QByteArray out = StreamFormat == sfPlainText ? m_editor->toPlainText().toLocal8Bit()
                                               : WriteRtf(*m_editor->document());
  // True only when every byte was written.
  return stream.write(out) == out.size();
}

TRichEditPro::TRichEditPro(QWidget *parent) : QTextEdit(parent), m_lines(this) {}
TRichEditPro::~TRichEditPro() = default;

bool TRichEditPro::Modified() const { return document()->isModified(); }
void TRichEditPro::SetModified(bool modified) { document()->setModified(modified); }
void TRichEditPro::ClearUndo() { document()->clearUndoRedoStacks(); }
void TRichEditPro::Clear() { document()->clear(); }
