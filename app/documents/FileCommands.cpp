/*
 * Wires the document commands of the command table to the document list held in the application
 * context. Each handler is a lambda that works on the active document or on the whole list, and
 * Tools ▸ Execute hands the active file to the desktop. The handlers keep a reference to the
 * context, so the context must outlive the table.
 */
#include "app/documents/FileCommands.h"

#include "app/commands/AppContext.h"
#include "app/commands/CommandTable.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "core/Messages.h"
#include "editor/control/RichEditPro.h"

#include <QMainWindow>

namespace {
// Opens the active document's file with the desktop's application for it.
void ExecuteDocument(const TAppContext &context) {
  TDocumentForm *doc = context.documents->Active();
  if (!doc)
    return;
  const QString name = doc->Record().FileName;
  // The desktop opens the file as it is on disk, so an untitled document or one with unsaved edits
  // would show something other than what the editor holds. In that case the user is told and
  // nothing opens.
  if (IsUntitled(doc) || doc->Editor()->Modified()) {
    ShowMessage(EscapeAmpersands(name) + QString::fromLatin1(kLineBreak) +
                    QLatin1String("The file must be saved before performing this operation!"),
                MsgKind::Information);
    return;
  }
  context.openExternally(QUrl::fromLocalFile(name));
}
} // namespace

void ConnectFileCommands(TCommandTable &t, TAppContext &context) {
  TDocumentList *list = context.documents;
  t.SetHandler(QStringLiteral("FileNewCmd"), [list] { list->NewUntitled()->Editor()->setFocus(); });
  t.SetHandler(QStringLiteral("FileOpenCmd"), [list, &context] {
    list->OpenFiles();
    // Opening files from a minimized window brings the window back, but only where the context
    // supplies restoreWindow.
    if (context.window->isMinimized() && context.restoreWindow)
      context.restoreWindow();
  });
  t.SetHandler(QStringLiteral("FileSaveCmd"), [list] { list->SaveDocument(list->Active()); });
  t.SetHandler(QStringLiteral("FileSaveAsCmd"), [list] { list->SaveDocumentAs(list->Active()); });
  t.SetHandler(QStringLiteral("FileSaveSelected"), [list] { list->SaveSelectionAs(list->Active()); });
  t.SetHandler(QStringLiteral("FileSaveAll"), [list] { list->SaveAll(); });
  // Several command names share one handler, so each of these aliases closes the active document.
  for (const char *close : {"FileClose", "FileClose2", "tbiMDIClose"})
    t.SetHandler(QLatin1String(close), [list] { list->CloseDocument(list->Active()); });
  t.SetHandler(QStringLiteral("FileCloseAll"), [list] { list->CloseAll(); });
  t.SetHandler(QStringLiteral("FileCloseOthers"), [list] { list->CloseOthers(); });
  t.SetHandler(QStringLiteral("FileRefreshCmd"), [list] { list->RefreshFromDisk(); });
  t.SetHandler(QStringLiteral("FileDeleteCmd"), [list] { list->DeleteDocument(); });
  for (const char *next : {"FileNext", "FileNext2"})
    t.SetHandler(QLatin1String(next), [list] { list->ActivateNext(); });
  t.SetHandler(QStringLiteral("FilePrevious"), [list] { list->ActivatePrevious(); });
  t.SetHandler(QStringLiteral("ToolsExecute"), [&context] { ExecuteDocument(context); });
}
