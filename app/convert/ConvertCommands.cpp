/*
 * Gives the Convert menu's commands, Change Case and Line Sorting their handlers in the command
 * table. Each handler looks up the active editor when it runs and does nothing when there is none.
 * The fixed character conversions share one local helper that binds a command name to a conversion
 * kind.
 */
#include "app/convert/ConvertCommands.h"

#include "app/commands/AppContext.h"
#include "app/commands/CommandTable.h"
#include "commands/convert/ConvertSelection.h"
#include "commands/convert/SelectionEncryption.h"
#include "commands/sort/LineSortDialog.h"
#include "commands/sort/ReshapeCommands.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"

#include <QMainWindow>

namespace {

// Read from the options on each call, so changed code pages apply to the next conversion.
TCodePages ProgramCodePages() { return {Options().AnsiCodePage, Options().OemCodePage}; }

} // namespace

void ConnectConvertCommands(TCommandTable &table, TAppContext &context) {
  // The helper uses table only while registering. The handlers it makes keep a reference to
  // context, which must stay alive as long as they can run.
  const auto convert = [&table, &context](const char *name, TConversion conversion) {
    table.SetHandler(QString::fromLatin1(name), [&context, conversion] {
      if (TRichEditPro *editor = context.ActiveEditor())
        ConvertSelection(*editor, conversion, ProgramCodePages());
    });
  };
  convert("ConvertUp", TConversion::Upper);
  convert("ConvertDown", TConversion::Lower);
  convert("ToTitle1", TConversion::Title);
  convert("EditSentenceCase", TConversion::Sentence);
  convert("ROT131", TConversion::Rot13);
  convert("OEM1", TConversion::OemToAnsi);
  convert("ANSIOEM1", TConversion::AnsiToOem);
  convert("ClearHTML", TConversion::ClearHtml);
  // Change Case has its own handler and is not one of the fixed conversions above.
  table.SetHandler(QStringLiteral("EditChangeCaseCmd"), [&context] {
    if (TRichEditPro *editor = context.ActiveEditor())
      ChangeCaseCycle(*editor);
  });
  // Encryption and decryption are given only the ANSI code page, not the OEM one.
  table.SetHandler(QStringLiteral("Encrypt1"), [&context] {
    if (TRichEditPro *editor = context.ActiveEditor())
      EncryptSelection(*editor, Options().AnsiCodePage);
  });
  table.SetHandler(QStringLiteral("Decrypt1"), [&context] {
    if (TRichEditPro *editor = context.ActiveEditor())
      DecryptSelection(*editor, Options().AnsiCodePage);
  });
  table.SetHandler(QStringLiteral("EditLinesToParagraph"), [&context] {
    if (TRichEditPro *editor = context.ActiveEditor())
      LinesToParagraphCommand(*editor);
  });
  table.SetHandler(QStringLiteral("EditParagraphToLines"), [&context] {
    // Paragraph-to-lines and sorting are also handed the main window.
    if (TRichEditPro *editor = context.ActiveEditor())
      InsertLineBreaksCommand(*editor, context.window);
  });
  table.SetHandler(QStringLiteral("ToolsSort"), [&context] {
    if (TRichEditPro *editor = context.ActiveEditor())
      RunLineSorting(*editor, context.window);
  });
}
