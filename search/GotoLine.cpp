/*
 * Parses and applies the answer of the Go to Line and Go to Page dialog. Execute proposes the
 * caret's current line or page and runs the modal dialog. It validates the text with
 * ParseWholeNumber and the 1..count range, then selects the line or moves the caret to the page
 * start.
 */
#include "search/GotoLine.h"

#include "editor/PageLayout.h"

#include "core/Messages.h"
#include "editor/control/RichEditPro.h"
#include "search/GotoLineDialog.h"

#include <QPointer>
#include <QRegularExpression>

namespace GotoLine {

std::optional<int> ParseWholeNumber(const QString &text) {
  // The regex rejects hex, exponents, inner blanks and empty text before toInt, so a failure there
  // means only overflow, e.g. "99999999999".
  static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
  const QString trimmed = text.trimmed();
  if (!whole.match(trimmed).hasMatch())
    return std::nullopt;
  bool ok = false;
  const int value = trimmed.toInt(&ok);
  if (!ok)
    return std::nullopt;
  return value;
}

void SelectLine(TRichEditPro &editor, int line) {
  // A negative start from LineIndex means no such line, so nothing is selected.
  const int start = editor.LineIndex(line - 1);
  if (start < 0)
    return;
  editor.SetSelection(start, start + editor.LineLength(start), true);
}

void GoToPage(TRichEditPro &editor, int page) {
  // PageStarts holds where pages 2 onward begin, so page 1 is always offset 0 and page n reads
  // entry n-2; a missing entry also falls back to 0.
  const int pos = page <= 1 ? 0 : editor.PageStarts.value(page - 2, 0);
  editor.SetSelection(pos, pos, true);
}

void Execute(QWidget *parent, TRichEditPro &editor, TMode mode) {
  const int count = mode == LineMode ? editor.LineCount() : int(editor.PageStarts.size());
  const int proposed =
      mode == LineMode ? editor.CaretPos().y() + 1 : PageAtPosition(editor.PageStarts, editor.SelStart());
  // The QPointer turns null if the editor is destroyed while the modal dialog runs, and then the
  // answer is dropped.
  QPointer<TRichEditPro> target(&editor);
  TfrmLine dialog(parent, mode, count, proposed);
  if (dialog.exec() != QDialog::Accepted || !target)
    return;
  const QString text = dialog.Text();
  const std::optional<int> n = ParseWholeNumber(text);
  if (!n) {
    ShowMessage(QStringLiteral("'%1' is not a valid integer value").arg(EscapeAmpersands(text)),
                MsgKind::Error);
    return;
  }
  // With a count of 0, every number fails this check.
  if (*n < 1 || *n > count) {
    ShowMessage(QStringLiteral("%1 is not within the valid range of %2..%3").arg(*n).arg(1).arg(count),
                MsgKind::Error);
    return;
  }
  if (mode == LineMode)
    SelectLine(*target, *n);
  else
    GoToPage(*target, *n);
}

} // namespace GotoLine
