/*
 * Connects the settings and Options-dialog subsystems to the window's context. Applying settings
 * routes to context.applySettings, the storage pages see the active document, and the toolbar
 * hooks index a fixed list of five bars. The context is captured by reference, so it must outlive
 * every hook installed here.
 */
#include "app/Wiring.h"

#include "app/commands/AppContext.h"
#include "app/commands/MenuBuilder.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "app/window/StatusPanels.h"
#include "settings/dialog/OptionsDialogHooks.h"
#include "settings/dialog/SettingsOptionsPages.h"
#include "storage/StorageOptionsPages.h"

#include <QToolBar>

void InstallProgramHooks(TAppContext &context) {
  SetApplySettingsHandler([&context] { context.applySettings(); });

  // Every subsystem registers its pages of the Options dialog.
  RegisterSettingsOptionsPages();
  TDocumentList *documents = context.documents;
  RegisterStorageOptionsPages([documents] {
    TDocumentForm *doc = documents->Active();
    // With no active document, the storage pages get an empty TDocumentRef.
    return doc ? doc->Ref() : TDocumentRef{};
  });

  TOptionsDialogHooks hooks;
  const TCommandSurface &s = *context.surface;
  // The index order is 0 standard, 1 format, 2 insert, 3 mail, 4 advanced. An index out of range
  // or a missing bar reads as hidden, and setting it does nothing.
  const QList<QToolBar *> bars = {s.standardBar, s.formatBar, s.insertBar, s.mailBar, s.advancedBar};
  hooks.ToolbarVisible = [bars](int i) {
    return i >= 0 && i < bars.size() && bars[i] && bars[i]->isVisible();
  };
  hooks.SetToolbarVisible = [bars](int i, bool visible) {
    if (i >= 0 && i < bars.size() && bars[i])
      bars[i]->setVisible(visible);
  };
  hooks.LimitRecentFiles = [documents](int limit) { documents->LimitRecentFiles(limit); };
  SetOptionsDialogHooks(hooks);

  if (TStatusPanels *panels = s.statusPanels)
    QObject::connect(documents, &TDocumentList::StatusNote, panels, &TStatusPanels::SetHint);
}
