/*
 * Connects the command table to the dock manager and the document list. The Window-menu
 * arrangements act on every open document. The side-panel commands act on the panel last opened by
 * its popup, which is remembered in a shared guarded pointer. Each document is adopted as it
 * appears: its close goes through the list, and it gets a side toolbar. The list's activation and
 * the manager's focus are cross-connected so that each follows the other. The list asks
 * nextAfterClose which document to activate once one closes.
 */
#include "app/docking/DockingCommands.h"

#include "app/commands/AppContext.h"
#include "app/commands/CommandTable.h"
#include "app/commands/MenuBuilder.h"
#include "app/docking/DockGrip.h"
#include "app/docking/DockHosts.h"
#include "app/docking/DockManager.h"
#include "app/docking/SidePanel.h"
#include "app/docking/ToolRegistry.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {
// Copies the documents into base-class pointers, the form the manager's arrangement calls take.
QList<TCustomDockableForm *> documentForms(const TDocumentList &list) {
  QList<TCustomDockableForm *> forms;
  for (TDocumentForm *doc : list.Documents())
    forms.append(doc);
  return forms;
}

// The document to activate after doc closes: in the main strip the nearest
// page after it holding a document, else the nearest before it; in another
// host the last document it keeps; else the main strip's page in front.
TDocumentForm *nextAfterClose(const TDockManager &m, TDocumentForm *doc) {
  // Returns the page itself when it is another document; otherwise it returns a document nested
  // inside the page, skipping doc and any that are closing. It takes the last one found when last
  // is set, else the first.
  const auto documentIn = [doc](QWidget *page, bool last) -> TDocumentForm * {
    if (!page)
      return nullptr;
    if (auto *d = qobject_cast<TDocumentForm *>(page))
      return d != doc ? d : nullptr;
    QList<TDocumentForm *> inside = page->findChildren<TDocumentForm *>();
    inside.removeAll(doc);
    inside.erase(
        std::remove_if(inside.begin(), inside.end(), [](TDocumentForm *d) { return d->IsClosing(); }),
        inside.end());
    return inside.isEmpty() ? nullptr : (last ? inside.last() : inside.first());
  };
  QTabWidget *main = m.MainStrip();
  // Example: main strip pages A, doc, B; B is tried first, then A; if neither holds a document,
  // the result is null.
  if (m.StripOf(doc) == main) {
    const int at = main->indexOf(doc);
    for (int i = at + 1; i < main->count(); ++i)
      if (TDocumentForm *d = documentIn(main->widget(i), false))
        return d;
    for (int i = at - 1; i >= 0; --i)
      if (TDocumentForm *d = documentIn(main->widget(i), false))
        return d;
    return nullptr;
  }
  // The clients of its host in their order, the last one first.
  QList<QWidget *> clients;
  // A conjoin host gives its live clients; any other strip gives its pages. Prepending reverses
  // either order.
  if (TConjoinDockHost *c = m.ConjoinHostOf(doc)) {
    for (TCustomDockableForm *f : c->LiveClients())
      clients.prepend(f);
  } else if (QTabWidget *tabs = m.StripOf(doc)) {
    for (int i = 0; i < tabs->count(); ++i)
      clients.prepend(tabs->widget(i));
  }
  for (QWidget *client : clients)
    if (TDocumentForm *d = documentIn(client, true))
      return d;
  // Falls back to the main strip's current page, which is null if that page is doc or holds no
  // document.
  return documentIn(main->currentWidget(), false);
}

// The floating document's own toolbar: Open, Save, Properties, Docking, Close.
void fillSideBar(TDocumentForm *doc, TCommandTable &t, TDocumentList *list) {
  QToolBar *bar = doc->SideBar();
  bar->addWidget(new TDockGrip(Qt::Vertical));
  bar->addAction(t.Command(QStringLiteral("FileOpenCmd")));
  QAction *save = bar->addAction(t.Command(QStringLiteral("FileSaveCmd"))->icon(), QStringLiteral("Save"));
  save->setObjectName(QStringLiteral("SideSave"));
  save->setToolTip(t.Command(QStringLiteral("FileSaveCmd"))->toolTip());
  // Activates the document, then saves it, so this button saves this document whichever one was in
  // front.
  QObject::connect(save, &QAction::triggered, doc, [doc, list] {
    list->Activate(doc);
    list->SaveDocument(doc);
  });
  // Waits for the document properties dialog: the command's own item, disabled until it has a handler.
  bar->addAction(t.Command(QStringLiteral("FileProperties")));
  auto *docking = new QMenu(QStringLiteral("Docking"), bar);
  docking->addAction(doc->DockAction());
  docking->addAction(doc->DockableAction());
  // Created without a parent; addWidget places it in the toolbar, which then owns it.
  auto *dockingButton = new QToolButton;
  dockingButton->setObjectName(QStringLiteral("SideDocking"));
  dockingButton->setText(QStringLiteral("Docking"));
  dockingButton->setIcon(QIcon::fromTheme(QStringLiteral("view-restore")));
  dockingButton->setToolTip(QStringLiteral("Docking"));
  dockingButton->setMenu(docking);
  dockingButton->setPopupMode(QToolButton::InstantPopup);
  bar->addWidget(dockingButton);
  QAction *close = bar->addAction(QIcon::fromTheme(QStringLiteral("window-close")), QStringLiteral("Close"));
  close->setObjectName(QStringLiteral("SideClose"));
  close->setToolTip(QStringLiteral("Close this document"));
  QObject::connect(close, &QAction::triggered, doc, [doc, list] { list->CloseDocument(doc); });
}
} // namespace

TDocumentForm *NewTab(TAppContext &context, const QString &name, QTabWidget *host) {
  TDocumentForm *doc = context.documents->New(name);
  // Without a host or a dock manager, the new document is not docked but is still activated.
  if (host && context.docking)
    context.docking->DockIntoStrip(doc, host);
  context.documents->Activate(doc);
  return doc;
}

void ConnectDockingCommands(TCommandTable &t, TAppContext &context) {
  TDockManager *m = context.docking;
  TDocumentList *list = context.documents;
  // Without both objects, no handler is set, and these commands keep whatever state they had.
  if (!m || !list)
    return;

  t.SetHandler(QStringLiteral("Tabbed1"), [m, list] { m->Tabbed(documentForms(*list)); });
  t.SetHandler(QStringLiteral("TileHorizontal1"), [m, list] { m->Tile(documentForms(*list), Qt::Vertical); });
  t.SetHandler(QStringLiteral("TileVertical1"), [m, list] { m->Tile(documentForms(*list), Qt::Horizontal); });
  t.SetHandler(QStringLiteral("Cascade1"), [m, list] { m->Cascade(documentForms(*list)); });

  // The side-panel popup acts on the panel it was opened on.
  auto popupPanel = std::make_shared<QPointer<TSidePanel>>();
  const auto activePage = [popupPanel]() -> TCustomDockableForm * {
    TSidePanel *panel = *popupPanel;
    // Null when no popup has happened yet, or when the panel's current page is not a dockable
    // form.
    return panel ? qobject_cast<TCustomDockableForm *>(panel->Tabs()->currentWidget()) : nullptr;
  };
  // Pairs of command name and registered tool name.
  const QList<std::pair<const char *, const char *>> tools = {
      {"PanelAddClipboardManager", "ClipboardManager"},
      {"PanelAddSnippets", "Snippets"},
      {"PanelAddCatalog", "Catalog"},
      {"PanelAddBrowserPreview", "WebBrowserPreview"}};
  for (const auto &[command, tool] : tools) {
    const QString name = QLatin1String(tool);
    // A tool that has not registered its window stays disabled.
    if (HasToolFactory(name))
      t.SetHandler(QLatin1String(command), [m, name, popupPanel] {
        TSidePanel *panel = *popupPanel;
        // Opens into the popup's panel, or panel 1 (left) before any popup.
        OpenToolWindow(*m, name, panel ? panel->Number() : 1);
      });
  }
  const auto moveTo = [m, activePage](int number) {
    TCustomDockableForm *form = activePage();
    // Number 1 means the left panel; any other number means the right panel.
    TSidePanel *target = number == 1 ? m->LeftPanel() : m->RightPanel();
    // A page already in the target strip is left where it is.
    if (form && m->StripOf(form) != target->Tabs())
      m->DockIntoStrip(form, target->Tabs());
  };
  t.SetHandler(QStringLiteral("PanelDockLeft"), [moveTo] { moveTo(1); });
  t.SetHandler(QStringLiteral("PanelDockRight"), [moveTo] { moveTo(2); });
  t.SetHandler(QStringLiteral("PanelUndock"), [m, activePage] {
    if (TCustomDockableForm *form = activePage())
      m->Float(form);
  });
  t.SetHandler(QStringLiteral("PanelClose"), [activePage] {
    if (TCustomDockableForm *form = activePage())
      form->RequestClose();
  });
  const TCommandSurface *surface = context.surface;
  // The command table is captured by reference, so it must outlive this connection.
  QObject::connect(m, &TDockManager::SidePanelPopupRequested, m,
                   [&t, surface, popupPanel, activePage](TSidePanel *panel, const QPoint &global) {
                     *popupPanel = panel;
                     // All four page commands are disabled on a panel with no dockable page; the
                     // check marks show which panel the popup belongs to.
                     const bool hasPage = activePage() != nullptr;
                     for (const char *name : {"PanelDockLeft", "PanelDockRight", "PanelUndock", "PanelClose"})
                       t.SetEnabled(QLatin1String(name), hasPage);
                     t.SetChecked(QStringLiteral("PanelDockLeft"), panel->Number() == 1);
                     t.SetChecked(QStringLiteral("PanelDockRight"), panel->Number() == 2);
                     // The popup opens only when the surface provides a menu for it.
                     if (surface && surface->sidePanelPopup)
                       surface->sidePanelPopup->popup(global);
                   });

  // Documents take part in docking.
  const auto adopt = [m, list, &t](TDocumentForm *doc) {
    m->Adopt(doc);
    // RequestClose now returns the list's answer, false when the document's close is refused.
    doc->CloseRequest = [list, doc] { return list->CloseDocument(doc); };
    fillSideBar(doc, t, list);
  };
  // Documents already open are adopted here; later ones arrive through DocumentAdded.
  for (TDocumentForm *doc : list->Documents())
    adopt(doc);
  QObject::connect(list, &TDocumentList::DocumentAdded, m, adopt);
  QObject::connect(list, &TDocumentList::DocumentRemoving, m,
                   [m](TDocumentForm *doc) { m->ClientClosing(doc); });
  QObject::connect(list, &TDocumentList::DocumentStateChanged, m,
                   [m](TDocumentForm *doc) { m->RefreshPage(doc); });
  QObject::connect(list, &TDocumentList::ActiveChanged, m, [m](TDocumentForm *doc) {
    // A document that is closing is not brought to the front.
    if (!doc->IsClosing())
      m->Reveal(doc);
  });
  QObject::connect(m, &TDockManager::DocumentFocused, list, [list](TCustomDockableForm *form) {
    auto *doc = qobject_cast<TDocumentForm *>(form);
    // Skips the document already active and any closing one.
    if (doc && doc != list->Active() && !doc->IsClosing())
      list->Activate(doc);
  });
  list->AfterCloseActivation = [m](TDocumentForm *doc) { return nextAfterClose(*m, doc); };
}
