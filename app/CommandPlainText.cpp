/*
 * Binds three commands to free functions that act on an editor. One lambda factory builds each
 * handler so that the active editor is looked up when the command fires, and nothing happens when
 * there is none.
 */
#include "app/CommandPlainText.h"

#include "app/CommandTable.h"
#include "app/commands/AppContext.h"
#include "storage/InsertTextFile.h"
#include "storage/LineEndExport.h"

void ConnectPlainTextCommands(TCommandTable &table, TAppContext &context) {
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
