/*
 * Registers the Find, Replace, Find Next, Search in Files and Go to handlers. Each one looks up
 * the active editor when it runs, not when it is registered. Search text and options live in the
 * single TFindReplace::Instance, so Find Next repeats the dialog's last search. Double-clicks on
 * the status bar's line/column and pages panels trigger the Go to Line and Go to Page commands.
 */
#include "app/search/SearchCommands.h"

#include "app/commands/AppContext.h"
#include "app/commands/CommandTable.h"
#include "app/commands/MenuBuilder.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "app/window/StatusPanels.h"
#include "editor/control/RichEditPro.h"
#include "search/FindReplace.h"
#include "search/FindReplaceDialog.h"
#include "search/GotoLine.h"
#include "search/SearchFilesDialog.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>

void ConnectSearchCommands(TCommandTable &t, TAppContext &context) {
  TAppContext *c = &context;
  // The dialogs get this function, not an editor, so they can ask for the active editor each time
  // they need it.
  const auto active = [c] { return c->ActiveEditor(); };
  t.SetHandler(QStringLiteral("EditFindCmd"),
               [c, active] { TfrmFindReplace::Open(c->window, active, TfrmFindReplace::FindPage); });
  t.SetHandler(QStringLiteral("EditReplaceCmd"),
               [c, active] { TfrmFindReplace::Open(c->window, active, TfrmFindReplace::ReplacePage); });
  t.SetHandler(QStringLiteral("EditFindNextCmd"), [c] {
    TRichEditPro *editor = c->ActiveEditor();
    TFindReplace &state = TFindReplace::Instance();
    // Without an editor, nothing happens, not even a beep.
    if (!editor)
      return;
    if (state.findText.isEmpty()) {
      QApplication::beep();
    } else if (state.FindNext(editor) == TFindReplace::Found) {
      // The open dialog is moved out of the editor's way only when a match was found.
      if (TfrmFindReplace *window = TfrmFindReplace::Current())
        window->MoveOutOfWay(editor);
    }
    // Focus returns to the editor on every path that has an editor.
    editor->setFocus();
  });
  t.SetHandler(QStringLiteral("EditSearchInFiles"), [c, active] {
    TSearchFilesHost host;
    host.activeEditor = active;
    // The list is built on each call from the documents open at that moment. Each entry is
    // labelled with its bare file name, without folders.
    host.documents = [c] {
      QList<TOpenDocument> list;
      if (c->documents)
        for (TDocumentForm *doc : c->documents->Documents())
          list.append({doc->Editor(), QFileInfo(doc->FileName()).fileName()});
      return list;
    };
    // Activates the document whose editor matches; an editor that belongs to no document does
    // nothing.
    host.bringForward = [c](TRichEditPro *editor) {
      if (c->documents)
        for (TDocumentForm *doc : c->documents->Documents())
          if (doc->Editor() == editor)
            c->documents->Activate(doc);
    };
    TfrmSearchFiles::Open(c->window, std::move(host));
  });
  t.SetHandler(QStringLiteral("EditGotoLine"), [c] {
    if (TRichEditPro *editor = c->ActiveEditor())
      GotoLine::Execute(c->window, *editor, GotoLine::LineMode);
  });
  // Enabled only while pages are counted in the background (the command state).
  t.SetHandler(QStringLiteral("EditGotoPage"), [c] {
    if (TRichEditPro *editor = c->ActiveEditor())
      GotoLine::Execute(c->window, *editor, GotoLine::PageMode);
  });
  // The panel hookup is skipped when there is no surface or no status panels.
  if (TStatusPanels *panels = c->surface ? c->surface->statusPanels : nullptr) {
    // The actions are looked up once, after their handlers have been set above.
    QAction *gotoLine = t.Command(QStringLiteral("EditGotoLine"));
    QAction *gotoPage = t.Command(QStringLiteral("EditGotoPage"));
    QObject::connect(panels, &TStatusPanels::panelDoubleClicked, panels, [gotoLine, gotoPage](int panel) {
      QAction *action = panel == TStatusPanels::LineColumn ? gotoLine
                        : panel == TStatusPanels::Pages    ? gotoPage
                                                           : nullptr;
      // The enabled check makes a double-click follow the command state, so Go to Page does
      // nothing while pages are not being counted.
      if (action && action->isEnabled())
        action->trigger();
    });
  }
}
