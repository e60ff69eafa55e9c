/*
 * Gathers the facts that the Document Properties window shows and wires the properties command,
 * the running status-bar counts and double clicks on the count panels. Facts come either from the
 * selection or from the whole document, through the document's shared counter. A TRunningCounts is
 * refreshed from idle processing so the panels follow edits.
 */
#include "app/statistics/StatisticsCommands.h"

#include "app/commands/AppContext.h"
#include "app/commands/CommandTable.h"
#include "app/commands/MenuBuilder.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "app/statistics/RunningCounts.h"
#include "app/window/IdleProcessing.h"
#include "app/window/StatusPanels.h"
#include "commands/statistics/DocumentCounter.h"
#include "commands/statistics/DocumentPropertiesDialog.h"
#include "editor/control/RichEditPro.h"
#include "storage/encoding/TextEncoding.h"

#include <QAction>
#include <QFileInfo>
#include <QMainWindow>
#include <QTextCursor>
#include <QUrl>

TDocumentFacts GatherDocumentFacts(TDocumentForm &doc) {
  TRichEditPro *editor = doc.Editor();
  QTextDocument &text = *editor->document();
  editor->FreezeDisplay();
  TDocumentFacts facts;
  facts.saved = !IsUntitled(&doc);
  facts.fileName = doc.FileName();
  facts.format = doc.Record().DocumentFormat;
  facts.objects = HasObjects(text);
  facts.fileSize = DocumentFileSize(text, doc.Record(), ConfiguredCodePages());
  if (facts.saved)
    facts.savedTime = QFileInfo(doc.FileName()).lastModified();
  facts.modified = text.isModified();
  const QTextCursor cursor = editor->textCursor();
  TDocumentCounter &counter = TDocumentCounter::Of(text);
  if (cursor.hasSelection()) {
    facts.selection = true;
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    facts.lines = editor->LineFromChar(end - 1) - editor->LineFromChar(start) + 1;
    facts.counts = counter.Count(start, end);
  } else {
    // A QTextDocument always keeps one closing paragraph character, so a count of 1 means empty
    // text, which is reported as 0 lines.
    facts.lines = text.characterCount() > 1 ? editor->LineCount() : 0;
    facts.counts = counter.Total();
    // Pages are given only when the window needs no new page count and already holds page starts.
    if (!doc.NeedsPageCount() && !doc.PageStarts.isEmpty())
      facts.pages = int(doc.PageStarts.size());
  }
  editor->UnfreezeDisplay();
  return facts;
}

void ConnectStatisticsCommands(TCommandTable &table, TAppContext &context) {
  const auto activeDocument = [&context]() -> TDocumentForm * {
    return context.documents ? context.documents->Active() : nullptr;
  };
  table.SetHandler(QStringLiteral("FileProperties"), [&context, activeDocument] {
    TDocumentForm *doc = activeDocument();
    if (!doc)
      return;
    const TDocumentFacts facts = GatherDocumentFacts(*doc);
    std::function<void()> more;
    // Only a saved document gets the action that opens its folder; otherwise more stays empty.
    if (facts.saved)
      more = [&context, folder = QFileInfo(facts.fileName).absolutePath()] {
        context.openExternally(QUrl::fromLocalFile(folder));
      };
    TfrmDocumentProperties dialog(DocumentPropertyRows(facts), more, context.window);
    dialog.exec();
  });

  TStatusPanels *panels = context.surface ? context.surface->statusPanels : nullptr;
  // Hidden until the first idle pass shows those the options ask for: the
  // window takes its first size and place without them.
  if (panels)
    for (int panel : {TStatusPanels::Words, TStatusPanels::Chars, TStatusPanels::CharsAndSpaces})
      panels->SetPanelVisible(panel, false);
  // counts is a child of the main window, so it lives as long as the window does.
  auto *counts = new TRunningCounts(panels, activeDocument, context.window);
  new TIdleProcessing([counts] { counts->Refresh(); }, counts);
  if (panels)
    QObject::connect(panels, &TStatusPanels::panelDoubleClicked, counts, [&table](int panel) {
      if (panel == TStatusPanels::Words || panel == TStatusPanels::Chars ||
          panel == TStatusPanels::CharsAndSpaces)
        table.Command(QStringLiteral("FileProperties"))->trigger();
    });
}
