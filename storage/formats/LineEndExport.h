#pragma once

#include <QByteArray>

class TRichEditPro;

// Export to UNIX and to Macintosh format: one line of 8-bit text per display
// line of the editor, each ended by LF or by CR. The document itself (name,
// format, modified flag) does not change.
enum class TLineEnd : char { Unix = '\n', Macintosh = '\r' };

QByteArray DisplayLinesText(TRichEditPro &editor, TLineEnd end);
// Asks for a file name ("Export to UNIX Format" / "Export to Macintosh Format")
// and writes the lines; false when cancelled or when the file cannot be written.
bool ExportLineEnds(TRichEditPro &editor, TLineEnd end);
// The command handlers.
bool UNIXLFonly1Click(TRichEditPro &editor);
bool MacintoshCROnly1Click(TRichEditPro &editor);
