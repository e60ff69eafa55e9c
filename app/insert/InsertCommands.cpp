#include "app/insert/InsertCommands.h"

#include "app/commands/AppContext.h"
#include "app/commands/CommandTable.h"
#include "commands/insert/DateTimeDialog.h"
#include "commands/insert/Hyperlink.h"
#include "commands/insert/HyperlinkDialog.h"
#include "commands/insert/HyperlinkOpen.h"
#include "commands/insert/PictureFile.h"
#include "commands/insert/TypographicCharacters.h"
#include "editor/control/RichEditPro.h"
#include "storage/formats/InsertTextFile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMainWindow>

void ConnectInsertCommands(TCommandTable &table, TAppContext &context) {
  // Runs the action on the active editor, then brings the commands up to date.
  const auto onEditor = [&table, &context](const char *command, std::function<void(TRichEditPro &)> action) {
    table.SetHandler(QLatin1String(command), [&context, action] {
      if (TRichEditPro *editor = context.ActiveEditor()) {
        action(*editor);
        context.refreshCommandState();
      }
    });
  };
  onEditor("InsertPageBreak", [](TRichEditPro &editor) { editor.InsertRtf(PageBreakRtf()); });
  for (const TTypographicCommand &c : TypographicCommands())
    onEditor(c.command, [character = c.character](TRichEditPro &editor) {
      editor.InsertTextAtCaret(QString(character));
    });
  onEditor("InsertFile", [](TRichEditPro &editor) { TextFile1Click(editor); });
  onEditor("InsertPicture", [&context](TRichEditPro &editor) { InsertPictureClick(editor, context.window); });
  onEditor("InsertDate", [&context](TRichEditPro &editor) {
    TfrmDateTime dialog(context.window);
    if (dialog.exec() == QDialog::Accepted && !dialog.Chosen().isEmpty())
      editor.InsertTextAtCaret(dialog.Chosen());
  });
}

void ConnectHyperlinkCommands(TCommandTable &table, TAppContext &context) {
  const auto onLink = [&table, &context](const char *command,
                                         std::function<void(TRichEditPro &, const THyperlink &)> action) {
    table.SetHandler(QLatin1String(command), [&context, action] {
      TRichEditPro *editor = context.ActiveEditor();
      if (!editor)
        return;
      // No link at the caret: nothing to do.
      if (const std::optional<THyperlink> link = HyperlinkAtCaret(*editor)) {
        action(*editor, *link);
        context.refreshCommandState();
      }
    });
  };
  onLink("EditSelectHyperlink", [](TRichEditPro &editor, const THyperlink &link) {
    editor.SetSelection(link.start, link.end, true);
  });
  onLink("EditOpenHyperlink", [&context](TRichEditPro &, const THyperlink &link) {
    OpenHyperlink(link.url, context.openExternally);
  });
  onLink("EditCopyHyperlinkURL",
         [](TRichEditPro &, const THyperlink &link) { QGuiApplication::clipboard()->setText(link.url); });
  onLink("EditDeleteHyperlink",
         [](TRichEditPro &editor, const THyperlink &link) { RemoveHyperlink(editor, link); });
  table.SetHandler(QStringLiteral("InsertHyperlink"), [&context] {
    TRichEditPro *editor = context.ActiveEditor();
    if (!editor)
      return;
    QString display = editor->SelText();
    QString url;
    if (const std::optional<THyperlink> link = HyperlinkAtCaret(*editor)) {
      editor->SetSelection(link->start, link->end, true);
      display = link->display;
      url = link->url;
    }
    TfrmHyperlink dialog(display, url, context.window);
    if (dialog.exec() != QDialog::Accepted)
      return;
    InsertHyperlink(*editor, dialog.Display(), dialog.Url());
    context.refreshCommandState();
  });
}
