/*
 * Wires View > Ruler and every document's ruler. The command flips Options().Ruler and reapplies
 * the settings. Each ruler, whether already open or added later, runs table commands on
 * double-clicks and shows the shared toolbar popup on a right click.
 */
#include "app/ruler/RulerCommands.h"

#include "app/commands/AppContext.h"
#include "app/commands/CommandTable.h"
#include "app/commands/MenuBuilder.h"
#include "app/commands/MenuToolbarPopup.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "editor/ruler/Ruler.h"
#include "settings/Options.h"

#include <QAction>
#include <QMenu>

namespace {

void Run(TCommandTable &table, const char *command) {
  // Going through the command's action means a disabled command does nothing, as it would from the
  // menu. An unknown name also does nothing.
  QAction *action = table.Command(QLatin1String(command));
  if (action && action->isEnabled())
    action->trigger();
}

void WireRuler(TCommandTable &table, TAppContext &context, TDocumentForm *doc) {
  TanlRuler *ruler = doc->Ruler();
  // The ruler is the connection context, so these handlers end with it. The table and context are
  // captured by reference and must outlive every ruler.
  QObject::connect(ruler, &TanlRuler::OnIndentDblClick, ruler, [&table] { Run(table, "EditParagraph"); });
  QObject::connect(ruler, &TanlRuler::OnTabDblClick, ruler, [&table] { Run(table, "Tabs1"); });
  ruler->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(ruler, &QWidget::customContextMenuRequested, ruler, [&table, &context, ruler](QPoint pos) {
    QMenu *popup = context.surface ? context.surface->toolbarPopup : nullptr;
    if (!popup)
      return;
    // The one shared popup is prepared again for this ruler on each right click.
    PrepareToolbarPopup(table, popup, ruler);
    popup->popup(ruler->mapToGlobal(pos));
  });
}

} // namespace

void ConnectRulerCommands(TCommandTable &table, TAppContext &context) {
  table.SetHandler(QStringLiteral("ViewRuler"), [&context] {
    Options().Ruler = !Options().Ruler;
    context.applySettings();
  });
  // Documents open now are wired here; later ones are wired through DocumentAdded.
  for (TDocumentForm *doc : context.documents->Documents())
    WireRuler(table, context, doc);
  QObject::connect(context.documents, &TDocumentList::DocumentAdded, context.documents,
                   [&table, &context](TDocumentForm *doc) { WireRuler(table, context, doc); });
}

std::function<void(bool visible)> RulerVisibilityHook(TAppContext &context) {
  // The hook sets a given state rather than toggling it.
  return [&context](bool visible) {
    Options().Ruler = visible;
    context.applySettings();
  };
}
