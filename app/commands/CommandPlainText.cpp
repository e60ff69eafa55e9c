/*
 * Binds three commands to free functions that each work on the active editor. With no active
 * document a handler does nothing, and the functions' results are ignored.
 */
#include "app/commands/CommandPlainText.h"

#include "app/commands/AppContext.h"
#include "app/commands/CommandTable.h"
#include "storage/formats/InsertTextFile.h"
#include "storage/formats/LineEndExport.h"

void ConnectPlainTextCommands(TCommandTable &table, TAppContext &context) {
  // The context is captured by reference, so it must outlive the table's handlers.
  const auto on = [&context](bool (*command)(TRichEditPro &)) {
    return [&context, command] {
      if (TRichEditPro *editor = context.ActiveEditor())
        command(*editor);
    };
  };
  table.SetHandler(QStringLiteral("InsertFile"), on(&TextFile1Click));
  table.SetHandler(QStringLiteral("UNIXLFonly1"), on(&UNIXLFonly1Click));
  table.SetHandler(QStringLiteral("MacintoshCROnly1"), on(&MacintoshCROnly1Click));
}
