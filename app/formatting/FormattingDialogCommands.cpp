/*
 * Binds each formatting command to a handler that opens one modal dialog over the active editor.
 * Each Run function does nothing when there is no active editor, centres its dialog on the main
 * window, refreshes the selection and then gives the editor back its focus. Font, Tabs, Numbering
 * and AutoFormat act only when their dialog is accepted; Paragraph refreshes on every change and
 * can lead on into Tabs. The handlers capture context by reference, so the context must outlive
 * the command table's use of them.
 */
#include "app/formatting/FormattingDialogCommands.h"

#include "app/commands/AppContext.h"
#include "app/commands/CommandTable.h"
#include "editor/control/RichEditPro.h"
#include "editor/formatting/AutoFormat.h"
#include "editor/formatting/FormatTarget.h"
#include "editor/formatting/dialogs/AutoFormatDialog.h"
#include "editor/formatting/dialogs/FontDialog.h"
#include "editor/formatting/dialogs/NumberingDialog.h"
#include "editor/formatting/dialogs/ParagraphDialog.h"
#include "editor/formatting/dialogs/TabsDialog.h"
#include "settings/dialog/OptionsDialogHooks.h"
#include "storage/ui/DialogPlacement.h"

#include <QMainWindow>

namespace {

void RunFontDialog(TAppContext &context) {
  TRichEditPro *editor = context.ActiveEditor();
  if (!editor)
    return;
  // The dialog starts from the target's current font, and ApplyTo is given that same starting font
  // together with the editor.
  const TFormatTarget target(editor);
  TfrmFontDlg dialog(context.window);
  TTextFont font = target.Font();
  dialog.LoadFrom(font);
  CentreOnMainWindow(&dialog);
  if (dialog.exec() == QDialog::Accepted) {
    dialog.ApplyTo(editor, font);
    target.CarryToSelection();
    RefreshSelection(editor);
  }
  editor->setFocus();
}

void RunTabsDialog(TAppContext &context) {
  TRichEditPro *editor = context.ActiveEditor();
  if (!editor)
    return;
  TfrmTabs dialog(editor, CurrentMeasureUnit(), context.window);
  CentreOnMainWindow(&dialog);
  if (dialog.exec() == QDialog::Accepted)
    RefreshSelection(editor);
  editor->setFocus();
}

void RunParagraphDialog(TAppContext &context) {
  TRichEditPro *editor = context.ActiveEditor();
  if (!editor)
    return;
  TParaFormatDlg dialog(editor, CurrentMeasureUnit(), context.window);
  // The document, the Format bar and the ruler show each change at once.
  dialog.onChange = [editor] { RefreshSelection(editor); };
  CentreOnMainWindow(&dialog);
  // The result of exec is not checked: the selection is refreshed however the dialog was closed.
  dialog.exec();
  RefreshSelection(editor);
  // Tabs opens only after the Paragraph dialog has closed, so the two dialogs are never open at
  // the same time; it works on the same active editor.
  if (dialog.TabsChosen())
    RunTabsDialog(context);
  editor->setFocus();
}

void RunNumberingDialog(TAppContext &context) {
  TRichEditPro *editor = context.ActiveEditor();
  if (!editor)
    return;
  TfrmNumbering dialog(editor, CurrentMeasureUnit(), context.window);
  CentreOnMainWindow(&dialog);
  if (dialog.exec() == QDialog::Accepted)
    RefreshSelection(editor);
  editor->setFocus();
}

void RunAutoFormatDialog(TAppContext &context) {
  TRichEditPro *editor = context.ActiveEditor();
  if (!editor)
    return;
  TfrmFormat dialog(context.window);
  CentreOnMainWindow(&dialog);
  if (dialog.exec() != QDialog::Accepted)
    return;
  // The dialog's RichText choice picks the pass: the rich-text AutoFormat or the plain-text one.
  if (dialog.RichText())
    AutoFormatRich(editor);
  else
    AutoFormatPlain(editor);
  RefreshSelection(editor);
  editor->setFocus();
}

} // namespace

void ConnectFormattingDialogCommands(TCommandTable &table, TAppContext &context) {
  table.SetHandler(QStringLiteral("EditFontCmd"), [&context] { RunFontDialog(context); });
  // Two command names share the Paragraph handler; each gets its own lambda calling the same
  // function.
  for (const char *name : {"EditParagraph", "tbiSpacingMore"})
    table.SetHandler(QLatin1String(name), [&context] { RunParagraphDialog(context); });
  table.SetHandler(QStringLiteral("Tabs1"), [&context] { RunTabsDialog(context); });
  table.SetHandler(QStringLiteral("tbiMoreNumberingStyles"), [&context] { RunNumberingDialog(context); });
  table.SetHandler(QStringLiteral("EditAutoformatCmd"), [&context] { RunAutoFormatDialog(context); });
}
