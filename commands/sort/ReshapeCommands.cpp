/*
 * Runs the two line-reshaping commands on the selection: each takes it as plain text without
 * pictures, passes it through LineReshape and writes back only a changed result, returning whether
 * the document changed.
 */
#include "commands/sort/ReshapeCommands.h"

#include "commands/sort/LineReshape.h"
#include "core/Messages.h"
#include "editor/control/RichEditPro.h"

#include <QInputDialog>

namespace {

// The selection as plain text: pictures have no place in it (the result
// replaces them, as any plain replacement does).
QString PlainSelection(const TRichEditPro &editor) {
  QString text = editor.SelText();
  text.remove(QChar::ObjectReplacementCharacter);
  return text;
}

} // namespace

bool LinesToParagraphCommand(TRichEditPro &editor) {
  if (editor.SelLength() == 0)
    return false;
  const QString text = PlainSelection(editor);
  const QString result = LineReshape::LinesToParagraph(text);
  // An unchanged result writes nothing, so no empty undo step is made.
  if (result == text)
    return false;
  editor.SetSelText(result);
  return true;
}

bool InsertLineBreaksCommand(TRichEditPro &editor, QWidget *parent) {
  if (editor.SelLength() == 0)
    return false;
  QInputDialog ask(parent);
  ask.setWindowTitle(QStringLiteral("Insert Line Breaks"));
  ask.setLabelText(QStringLiteral("Enter the maximum number of characters per line:"));
  ask.setTextValue(QStringLiteral("73"));
  if (ask.exec() != QDialog::Accepted)
    return false;
  const QString answer = ask.textValue();
  const std::optional<qint64> length = LineReshape::ParseLineLength(answer);
  // A non-number or a value outside int's range shows the error and stops; values below 2 go on
  // and leave the text as it is.
  if (!length) {
    ShowMessage(QStringLiteral("'%1' is not a valid integer value").arg(answer), MsgKind::Error);
    return false;
  }
  const QString text = PlainSelection(editor);
  const QString result = LineReshape::ParagraphToLines(text, *length);
  if (result == text)
    return false;
  editor.SetSelText(result);
  return true;
}
