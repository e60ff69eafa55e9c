/*
 * Registers command-table handlers for the Insert menu, the hyperlink commands, the table dialog
 * and toolbar grid pickers, and the character map window. Each handler finds the active editor
 * through the context when it runs and does nothing when there is none. After changing the text,
 * the handlers call the context's refreshCommandState so menus and toolbar follow the document.
 * Handlers capture the context, and the pickers also the table, by reference, so both must outlive
 * the registrations.
 */
#include "app/insert/InsertCommands.h"

#include "app/commands/AppContext.h"
#include "app/commands/CommandHelp.h"
#include "app/commands/CommandTable.h"
#include "commands/insert/CharacterMapDialog.h"
#include "commands/insert/DateTimeDialog.h"
#include "commands/insert/EquationObject.h"
#include "commands/insert/Hyperlink.h"
#include "commands/insert/HyperlinkDialog.h"
#include "commands/insert/HyperlinkOpen.h"
#include "commands/insert/PictureFile.h"
#include "commands/insert/TableDialog.h"
#include "commands/insert/TypographicCharacters.h"
#include "editor/control/RichEditPro.h"
#include "editor/widgets/GridPicker.h"
#include "settings/dialog/OptionsDialogHooks.h"
#include "storage/formats/InsertTextFile.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QTextCursor>
#include <QToolButton>

void ConnectInsertCommands(TCommandTable &table, TAppContext &context) {
  // Runs the action on the active editor, then brings the commands up to date.
  const auto onEditor = [&table, &context](const char *command, std::function<void(TRichEditPro &)> action) {
    table.SetHandler(QLatin1String(command), [&context, action] {
      if (TRichEditPro *editor = context.ActiveEditor()) {
        action(*editor);
        // Refresh follows the action, so command states reflect the edited text.
        context.refreshCommandState();
      }
    });
  };
  onEditor("InsertPageBreak", [](TRichEditPro &editor) { InsertPageBreak(editor); });
  // One handler per typographic command; each captures its own character by value.
  for (const TTypographicCommand &c : TypographicCommands())
    onEditor(c.command, [character = c.character](TRichEditPro &editor) {
      editor.InsertTextAtCaret(QString(character));
    });
  onEditor("InsertFile", [](TRichEditPro &editor) { TextFile1Click(editor); });
  onEditor("InsertPicture", [&context](TRichEditPro &editor) { InsertPictureClick(editor, context.window); });
  // No object server exists on this desktop, so the object cannot be made and
  // the download page is offered instead.
  onEditor("InsertEquation", [&context](TRichEditPro &editor) {
    // A true result means the object went in and nothing more is done.
    if (editor.InsertObjectByClass(QString::fromLatin1(kEquationClassId)))
      return;
    // The page opens only when the user agrees and the context can open external links.
    if (AskToDownloadEquationEditor() && context.openExternally)
      context.openExternally(MakerPage(QString::fromLatin1(kEquationDownloadPath)));
  });
  onEditor("InsertDate", [&context](TRichEditPro &editor) {
    TfrmDateTime dialog(context.window);
    // An accepted dialog with an empty choice inserts nothing.
    if (dialog.exec() == QDialog::Accepted && !dialog.Chosen().isEmpty())
      editor.InsertTextAtCaret(dialog.Chosen());
  });
}

void ConnectHyperlinkCommands(TCommandTable &table, TAppContext &context) {
  // Same pattern as onEditor, with a link at the caret required as well as an active editor.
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
    // The editor's selection is set to the link's span, start to end.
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
    // Without a link at the caret, the selected text prefills the display and the URL starts
    // empty.
    QString display = editor->SelText();
    QString url;
    if (const std::optional<THyperlink> link = HyperlinkAtCaret(*editor)) {
      // With a link at the caret, its whole span is selected and the dialog opens with its text
      // and URL.
      editor->SetSelection(link->start, link->end, true);
      display = link->display;
      url = link->url;
    }
    TfrmHyperlink dialog(display, url, context.window);
    // Cancelling leaves the selection as set above and the text unchanged.
    if (dialog.exec() != QDialog::Accepted)
      return;
    InsertHyperlink(*editor, dialog.Display(), dialog.Url());
    context.refreshCommandState();
  });
}

namespace {

// The screen rectangle of the toolbar button showing the command, or a
// small one at the mouse pointer when none is shown.
QRect ButtonRect(QAction *action) {
  // The first visible tool button among the action's widgets wins; its top-left corner is mapped
  // to screen coordinates.
  for (QObject *object : action->associatedObjects())
    if (auto *button = qobject_cast<QToolButton *>(object); button && button->isVisible())
      return QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
  // No visible button, for example with the toolbar hidden, falls back to the mouse position.
  return QRect(QCursor::pos(), QSize(1, 1));
}

} // namespace

void ConnectTableCommands(TCommandTable &table, TAppContext &context) {
  table.SetHandler(QStringLiteral("InsertTable"), [&context] {
    TRichEditPro *editor = context.ActiveEditor();
    if (!editor)
      return;
    TfrmInsertTable dialog(CurrentMeasureUnit() == 1, context.window);
    if (dialog.exec() != QDialog::Accepted)
      return;
    // The dialog's spec becomes RTF and is inserted into the active editor.
    editor->InsertRtf(TableRtf(dialog.Spec()));
    context.refreshCommandState();
  });
  const auto picker = [&table, &context](const char *command, TGridPicker::TSetup setup) {
    // command is captured as a pointer; the callers pass string literals, which stay valid for the
    // program's life.
    table.SetHandler(QLatin1String(command), [&table, &context, command, setup] {
      if (!context.ActiveEditor())
        return;
      // A new picker each time, parented to the main window.
      auto *grid = new TGridPicker(setup, context.window);
      grid->Popup(ButtonRect(table.Command(QLatin1String(command))));
    });
  };
  // Shared by both pickers: focus returns to the editor after the popup.
  const auto insert = [&context](TTableSpec spec) {
    if (TRichEditPro *editor = context.ActiveEditor()) {
      editor->InsertRtf(TableRtf(spec));
      editor->setFocus();
      context.refreshCommandState();
    }
  };
  TGridPicker::TSetup tableGrid;
  // For example, 3 rows by 4 columns reads "3 by 4 Table".
  tableGrid.label = [](int rows, int columns) {
    return QStringLiteral("%1 by %2 Table").arg(rows).arg(columns);
  };
  tableGrid.action = [insert](int rows, int columns) {
    TTableSpec spec;
    spec.rows = rows;
    spec.columns = columns;
    // Width comes from the table width source rather than the grid.
    spec.widthTwips = TablePickerWidthTwips();
    insert(spec);
  };
  picker("tbiTable", tableGrid);
  // Columns are a one-row table: the grid starts at 4 cells, never grows past one row and offers
  // up to 7 columns.
  TGridPicker::TSetup columnsGrid;
  columnsGrid.rows = 1;
  columnsGrid.columns = 4;
  columnsGrid.cell = QSize(48, 24);
  columnsGrid.maxRows = 1;
  columnsGrid.maxColumns = 7;
  columnsGrid.picture = TGridPicker::TSetup::TCellPicture::Column;
  // Rows are ignored; 3 columns reads "3 column(s)".
  columnsGrid.label = [](int, int columns) { return QStringLiteral("%1 column(s)").arg(columns); };
  columnsGrid.action = [insert](int, int columns) {
    TTableSpec spec;
    spec.rows = 1;
    spec.columns = columns;
    // A default QColor is invalid, and with zero border width the columns have no visible border.
    spec.border = QColor();
    spec.borderTwips = 0;
    spec.widthTwips = ColumnsPickerWidthTwips();
    insert(spec);
  };
  picker("tbiColumns", columnsGrid);
}

void ConnectCharacterMapCommands(TCommandTable &table, TAppContext &context) {
  table.SetHandler(QStringLiteral("InsertCharacter"), [&context] {
    // One window: the command brings an open one to the front.
    static QPointer<TfrmCharMap> open;
    if (open) {
      open->raise();
      open->activateWindow();
      return;
    }
    // Called by the map window with the text to insert and the font family it shows.
    const auto insert = [&context](const QString &text, const QString &family) {
      TRichEditPro *editor = context.ActiveEditor();
      if (!editor)
        return;
      // Start is read before inserting, so start to start plus length spans exactly the new text.
      const int start = editor->SelStart();
      editor->InsertTextAtCaret(text);
      if (!family.isEmpty()) {
        // The chosen font for the inserted character, the caret after it.
        QTextCursor c(editor->document());
        c.setPosition(start);
        // For example, one character inserted at 10 spans 10 to 11.
        c.setPosition(start + int(text.size()), QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setFontFamilies({family});
        c.mergeCharFormat(format);
      }
      context.refreshCommandState();
    };
    // The family at the caret, for the map window to show; empty without an editor.
    const auto face = [&context]() -> QString {
      TRichEditPro *editor = context.ActiveEditor();
      return editor ? editor->textCursor().charFormat().font().family() : QString();
    };
    open = new TfrmCharMap(insert, face, context.window);
    // The window deletes itself when closed, which clears the pointer.
    open->setAttribute(Qt::WA_DeleteOnClose);
    open->show();
  });
}
