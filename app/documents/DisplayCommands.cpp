/*
 * Binds the wrap commands and the background command to handlers that change the global options
 * and then have the document list apply them again.
 */
#include "app/documents/DisplayCommands.h"

#include "app/commands/AppContext.h"
#include "app/commands/CommandTable.h"
#include "app/documents/DocumentList.h"
#include "core/ColourCode.h"
#include "settings/Options.h"

void ConnectDisplayCommands(TCommandTable &t, TAppContext &context) {
  TDocumentList *list = context.documents;
  t.SetHandler(QStringLiteral("tbiNoWrap"), [list] { list->SetWrapMode(0); });
  t.SetHandler(QStringLiteral("tbiWrapToWindow"), [list] { list->SetWrapMode(1); });
  t.SetHandler(QStringLiteral("tbiWrapToPage"), [list] { list->SetWrapMode(2); });
  // Word Wrap toggles: no wrap goes to wrap to window, and either wrap mode goes back to no wrap.
  t.SetHandler(QStringLiteral("EditWordWrap"), [list] { list->SetWrapMode(Options().Wrap == 0 ? 1 : 0); });
  t.SetHandler(QStringLiteral("EditBackColor"), [list, &context] {
    const QColor chosen = context.chooseColor(ColourFromCode(Options().Background));
    // An invalid colour leaves both colour settings untouched.
    if (!chosen.isValid())
      return;
    Options().Background = CodeFromColour(chosen);
    // The text keeps its contrast: the default font takes the opposite colour.
    Options().FontColor = CodeFromColour(InvertedColour(chosen));
    list->ApplySettings();
  });
}
