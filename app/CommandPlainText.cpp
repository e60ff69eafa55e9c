#include "app/CommandPlainText.h"

#include "app/CommandTable.h"
#include "storage/InsertTextFile.h"
#include "storage/LineEndExport.h"

void ConnectPlainTextCommands(TCommandTable &table, std::function<TRichEditPro *()> activeEditor) {
  const auto on = [activeEditor](bool (*command)(TRichEditPro &)) {
    return [activeEditor, command] {
      if (TRichEditPro *editor = activeEditor())
        command(*editor);
    };
  };
  table.SetHandler(QStringLiteral("InsertFile"), on(&TextFile1Click));
  table.SetHandler(QStringLiteral("UNIXLFonly1"), on(&UNIXLFonly1Click));
  table.SetHandler(QStringLiteral("MacintoshCROnly1"), on(&MacintoshCROnly1Click));
}
