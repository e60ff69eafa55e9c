#include "app/commands/CommandEditing.h"

#include "app/commands/AppContext.h"
#include "app/commands/CommandTable.h"
#include "editor/control/RichEditPro.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMetaObject>
#include <functional>

namespace {

using TOperation = void (TRichEditPro::*)();

// The control a clipboard command goes to: the one that has the focus (the
// edit of an editable combo box rather than the box), or nothing.
QWidget *FocusedControl() {
  QWidget *focus = QApplication::focusWidget();
  if (auto *combo = qobject_cast<QComboBox *>(focus); combo && combo->lineEdit())
    return combo->lineEdit();
  return focus;
}

// Runs the editor operation on a focused document editor, the control's own
// slot on any other focused text control, and the editor operation on the
// active editor when the focus is on something that cannot take it.
void SendToFocus(const char *slot, TOperation operation,
                 const std::function<TRichEditPro *()> &activeEditor) {
  QWidget *focus = FocusedControl();
  if (auto *editor = qobject_cast<TRichEditPro *>(focus))
    return (editor->*operation)();
  if (focus && focus->metaObject()->indexOfSlot(QByteArray(slot) + "()") >= 0) {
    QMetaObject::invokeMethod(focus, slot);
    return;
  }
  if (TRichEditPro *editor = activeEditor())
    (editor->*operation)();
}

} // namespace

void ConnectEditingCommands(TCommandTable &table, TAppContext &context) {
  const std::function<TRichEditPro *()> activeEditor = [&context] { return context.ActiveEditor(); };
  const std::function<void()> refresh = [&context] { context.refreshCommandState(); };
  const auto onEditor = [&table, activeEditor, refresh](const char *command, TOperation operation) {
    table.SetHandler(QLatin1String(command), [activeEditor, refresh, operation] {
      if (TRichEditPro *editor = activeEditor())
        (editor->*operation)();
      refresh();
    });
  };
  for (const char *command : {"EditUndoCmd", "EditUndoCmd2"})
    onEditor(command, &TRichEditPro::Undo);
  for (const char *command : {"EditRedoCmd", "EditRedoCmd2"})
    onEditor(command, &TRichEditPro::Redo);
  onEditor("EditSelectAllCmd", &TRichEditPro::selectAll);

  const std::pair<const char *, std::pair<const char *, TOperation>> focused[] = {
      {"EditCutCmd", {"cut", &TRichEditPro::Cut}},
      {"EditCopyCmd", {"copy", &TRichEditPro::Copy}},
      {"EditPasteCmd", {"paste", &TRichEditPro::Paste}},
      // Every other text control pastes plain text anyway.
      {"EditPasteUnformattedCmd", {"paste", &TRichEditPro::PasteUnformatted}},
  };
  for (const auto &[command, target] : focused)
    table.SetHandler(QLatin1String(command), [activeEditor, refresh, target = target] {
      SendToFocus(target.first, target.second, activeEditor);
      refresh();
    });

  // Purge: forget the undo steps, the clipboard, or both.
  const auto purgeUndo = [activeEditor, refresh] {
    if (TRichEditPro *editor = activeEditor())
      editor->ClearUndo();
    refresh();
  };
  const auto purgeClipboard = [refresh] {
    QGuiApplication::clipboard()->clear();
    refresh();
  };
  table.SetHandler(QStringLiteral("Undo2"), purgeUndo);
  table.SetHandler(QStringLiteral("Clipboard1"), purgeClipboard);
  table.SetHandler(QStringLiteral("All1"), [purgeUndo, purgeClipboard] {
    purgeUndo();
    purgeClipboard();
  });
}
