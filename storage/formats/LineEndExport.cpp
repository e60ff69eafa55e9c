/*
 * Writes the editor's display lines to a chosen file as 8-bit text with a fixed line end and
 * leaves the open document as it was. The save goes through QSaveFile, so a failed write does not
 * replace an existing file.
 */
#include "storage/formats/LineEndExport.h"

#include "core/Messages.h"
#include "editor/control/RichEditPro.h"
#include "storage/encoding/TextEncoding.h"
#include "storage/ui/FileDialogs.h"

#include <QSaveFile>

QByteArray DisplayLinesText(TRichEditPro &editor, TLineEnd end) {
  TRichEditStrings &lines = editor.Lines();
  QString text;
  const int count = lines.Count();
  for (int i = 0; i < count; ++i) {
    text += lines.Strings(i);
    // Every line, the last included, gets the end character that the enum's value holds, so lines
    // a and b become a, LF, b, LF for Unix.
    text += QChar(char(end));
  }
  return UnicodeToAnsi(text);
}

bool ExportLineEnds(TRichEditPro &editor, TLineEnd end) {
  TSaveDialogRequest request;
  request.title = QStringLiteral("Export to ") + (end == TLineEnd::Unix ? QStringLiteral("UNIX Format")
                                                                        : QStringLiteral("Macintosh Format"));
  request.filters = AllFilesFilter();
  const TSaveDialogResult chosen = RunSaveDialog(request);
  if (chosen.name.isEmpty())
    return false;
  const QByteArray bytes = DisplayLinesText(editor, end);
  QSaveFile f(chosen.name);
  // A short write counts as a failure. The message shows the escaped file name and QSaveFile's
  // error text, and without a commit the target file stays as it was.
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
    ShowMessage(EscapeAmpersands(chosen.name) + QLatin1String(kLineBreak) + f.errorString(), MsgKind::Error);
    return false;
  }
  return true;
}

bool UNIXLFonly1Click(TRichEditPro &editor) { return ExportLineEnds(editor, TLineEnd::Unix); }
bool MacintoshCROnly1Click(TRichEditPro &editor) { return ExportLineEnds(editor, TLineEnd::Macintosh); }
