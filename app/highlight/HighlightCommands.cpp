/*
 * Wires syntax highlighting into the application: a hook applies a named highlighter to whichever
 * document owns a given editor, the editor's line hook re-colours the caret line, and the status
 * bar's language panel follows the active document. A double click on that panel opens the Select
 * Highlighter dialog. Every lambda keeps a pointer to the context passed in, so that context must
 * outlive the hooks and connections made here.
 */
#include "app/highlight/HighlightCommands.h"

#include "app/commands/AppContext.h"
#include "app/commands/MenuBuilder.h"
#include "app/documents/DocumentEditorEvents.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "app/highlight/DocumentHighlighting.h"
#include "app/highlight/SelectHighlighterDialog.h"
#include "app/window/StatusPanels.h"
#include "settings/Options.h"
#include "storage/formats/FormatDispatch.h"

#include <QFileInfo>
#include <QMainWindow>

namespace {

// Linear search of the open documents for the one whose editor this is; null when there is no
// document list or no match, and callers then do nothing.
TDocumentForm *DocumentOf(const TAppContext &c, const TRichEditPro *editor) {
  if (c.documents)
    for (TDocumentForm *doc : c.documents->Documents())
      if (doc->Editor() == editor)
        return doc;
  return nullptr;
}

// Null when the context has no window surface, so every status bar update here is skipped.
TStatusPanels *Panels(const TAppContext &c) { return c.surface ? c.surface->statusPanels : nullptr; }

// The long pass shows its caption in the hint panel, which takes the whole bar.
DocumentHighlighting::TProgressCaption Progress(const TAppContext &c) {
  TStatusPanels *panels = Panels(c);
  // Without status panels an empty callback is returned.
  if (!panels)
    return {};
  return [panels](const QString &caption) {
    panels->SetHint(caption);
    // repaint paints at once, where update would wait for the event loop; a hidden bar is not
    // painted.
    if (panels->isVisible())
      panels->repaint();
  };
}

// With no active document the panel is given an empty string.
void ShowLanguage(const TAppContext &c) {
  if (TStatusPanels *panels = Panels(c))
    panels->SetHighlighting(c.documents && c.documents->Active()
                                ? DocumentHighlighting::Language(*c.documents->Active())
                                : QString());
}

void Apply(const TAppContext &c, TDocumentForm &doc, const QString &name) {
  // The language panel is refreshed after the change, so it shows the new highlighter.
  DocumentHighlighting::SetHighlighter(doc, name, Progress(c));
  ShowLanguage(c);
}

void SelectHighlighter(const TAppContext &c) {
  TDocumentForm *doc = c.documents ? c.documents->Active() : nullptr;
  if (!doc)
    return;
  // An untitled or suffix-less file gives an empty extension, which disables the dialog's
  // association box.
  const QString extension = QFileInfo(doc->FileName()).suffix();
  TfrmSelectHighlighter dialog(c.window, Folders().Highlighting, DocumentHighlighting::HighlighterName(*doc),
                               extension);
  if (dialog.exec() != QDialog::Accepted)
    return;
  const QString chosen = dialog.Chosen();
  // The choice is applied as returned; "(None)" arrives as an empty name.
  Apply(c, *doc, chosen);
  if (dialog.Associate())
    AssociateHighlighter(extension, chosen);
}

} // namespace

// The command table is not used.
void ConnectHighlightCommands(TCommandTable &, TAppContext &context) {
  TAppContext *c = &context;
  SetHighlightingHook([c](TDocumentRef ref, const QString &name) {
    if (TDocumentForm *doc = DocumentOf(*c, ref.editor))
      Apply(*c, *doc, name);
  });
  // The line number is ignored.
  EditorChangeHooks().highlightLine = [c](TRichEditPro &editor, int) {
    if (TDocumentForm *doc = DocumentOf(*c, &editor))
      DocumentHighlighting::HighlightCaretLine(*doc);
  };
  if (c->documents)
    QObject::connect(c->documents, &TDocumentList::ActiveChanged, c->documents, [c] { ShowLanguage(*c); });
  if (TStatusPanels *panels = Panels(*c))
    QObject::connect(panels, &TStatusPanels::panelDoubleClicked, panels, [c](int panel) {
      if (panel == TStatusPanels::Highlighting)
        SelectHighlighter(*c);
    });
}
