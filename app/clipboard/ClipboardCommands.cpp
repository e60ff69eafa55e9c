/*
 * Wires clipboard capture and the Clipboard Manager tool window into the command table. One
 * TClipboardCapture, parented to the main window, is shared by the Capture handler, the
 * document-list hooks, the clipboard watcher and every manager window the registered factory
 * builds. Its StateChanged signal marks the target document's tab and refreshes the menus and the
 * manager. The lambdas keep the context by pointer, so the context must outlive the capture, which
 * is returned to the caller.
 */
#include "app/clipboard/ClipboardCommands.h"

#include "app/clipboard/ClipboardManagerForm.h"
#include "app/commands/AppContext.h"
#include "app/commands/CommandTable.h"
#include "app/docking/DockManager.h"
#include "app/docking/ToolRegistry.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "editor/control/RichEditPro.h"
#include "organizers/clipboard/ClipboardCapture.h"
#include "printing/engine/RichPrinter.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMimeData>

namespace {

// Finds the document form owning an editor by linear search. A null list, a null editor, or an
// editor belonging to no document yields nullptr.
TDocumentForm *documentOf(TDocumentList *list, TRichEditPro *editor) {
  if (list && editor)
    for (TDocumentForm *doc : list->Documents())
      if (doc->Editor() == editor)
        return doc;
  return nullptr;
}

// Refreshes the manager's buttons only if the window is open. Without docking, or with no such
// window, nothing happens.
void refreshManager(TAppContext &context) {
  if (context.docking)
    if (auto *form =
            qobject_cast<TfrmClip *>(FindToolWindow(*context.docking, QStringLiteral("ClipboardManager"))))
      form->RefreshButtons();
}

} // namespace

TClipboardCapture *ConnectClipboardCommands(TCommandTable &t, TAppContext &context) {
  TAppContext *c = &context;
  auto *capture = new TClipboardCapture(context.window);
  // Uses the date and time formats of the main window's print engine page model when one exists,
  // otherwise the page model's defaults.
  capture->DateTimeFormats = [c] {
    if (auto *printer = c->window ? c->window->findChild<TRichPrinter *>() : nullptr)
      return std::pair{printer->Model.DateFormat, printer->Model.TimeFormat};
    const TPageModel defaults;
    return std::pair{defaults.DateFormat, defaults.TimeFormat};
  };

  // The target's tab shows that it collects clips; the menus and the
  // manager's button show the state.
  QObject::connect(capture, &TClipboardCapture::StateChanged, capture,
                   [c](TRichEditPro *previous, TRichEditPro *current) {
                     // Both editors are visited, so the old target's flag is cleared and the new
                     // one's set in one pass. Either may be null, which documentOf skips.
                     for (TRichEditPro *editor : {previous, current})
                       if (TDocumentForm *doc = documentOf(c->documents, editor)) {
                         doc->CaptureTarget = editor == current;
                         Q_EMIT c->documents->DocumentStateChanged(doc);
                       }
                     if (c->refreshCommandState)
                       c->refreshCommandState();
                     refreshManager(*c);
                   });

  // Starting needs an active editor. With none, only the refresh below runs, which undoes the
  // checkmark the click flipped.
  t.SetHandler(QStringLiteral("ToolsClipboardCapture"), [c, capture] {
    if (capture->IsOn()) {
      capture->Stop();
    } else if (TRichEditPro *editor = c->ActiveEditor()) {
      capture->Start(editor);
    }
    // A click on a checkable item flips its mark; the state decides it.
    if (c->refreshCommandState)
      c->refreshCommandState();
  });

  if (TDocumentList *list = context.documents) {
    // Closing the target ends capture.
    QObject::connect(list, &TDocumentList::DocumentRemoving, capture, [capture](TDocumentForm *doc) {
      // Editors are compared, so closing any document other than the target leaves capture
      // running.
      if (capture->Target() == doc->Editor())
        capture->Stop();
    });
    QObject::connect(list, &TDocumentList::ActiveChanged, capture, [c] { refreshManager(*c); });
  }

  // Only the CLIPBOARD selection: text merely selected (PRIMARY) is no clip.
  QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, capture, [c, capture] {
    refreshManager(*c);
    // The manager is refreshed before this check, so its buttons follow every clipboard change
    // even while capture is off or reports Busy.
    if (!capture->IsOn() || capture->Busy())
      return;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data)
      return;
    // The capture receives whether the program has focus and whether its target is the active
    // document, and makes the decision itself.
    const bool programActive = QGuiApplication::applicationState() == Qt::ApplicationActive;
    capture->ClipboardChanged(*data, programActive, c->ActiveEditor() == capture->Target());
  });

  // The Clipboard Manager window.
  QAction *options = t.Command(QStringLiteral("ToolsClipOptions"));
  QAction *captureCommand = t.Command(QStringLiteral("ToolsClipboardCapture"));
  // Each window gets a fresh host whose lambdas read the active editor at call time, so Paste goes
  // to whichever document is active then. canPaste also refuses read-only editors.
  RegisterToolFactory(QStringLiteral("ClipboardManager"),
                      [c, capture, options, captureCommand]() -> TToolForm * {
                        TClipboardManagerHost host;
                        host.canPaste = [c] {
                          TRichEditPro *editor = c->ActiveEditor();
                          return editor && !editor->isReadOnly() && editor->canPaste();
                        };
                        host.paste = [c] {
                          if (TRichEditPro *editor = c->ActiveEditor()) {
                            editor->Paste();
                            editor->setFocus();
                          }
                        };
                        // Toggling triggers the command rather than the capture, so the same
                        // handler and refresh run as from the menu.
                        host.toggleCapture = [captureCommand] {
                          if (captureCommand)
                            captureCommand->trigger();
                        };
                        host.captureOn = [capture] { return capture->IsOn(); };
                        host.options = options;
                        return new TfrmClip(std::move(host));
                      });
  t.SetHandler(QStringLiteral("ToolsClipboardManager"), [c] {
    if (c->docking)
      OpenToolWindow(*c->docking, QStringLiteral("ClipboardManager"));
  });
  return capture;
}
