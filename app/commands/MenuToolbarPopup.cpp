/*
 * Ties the toolbar popup to the toolbars and the status panels. A right-click on one of them first
 * records that widget on the popup and sets whether Customize is enabled, then opens the popup at
 * the click. The Customize handler later reads the recorded widget back through
 * ToolbarPopupTarget.
 */
#include "app/commands/MenuToolbarPopup.h"

#include "app/commands/CommandTable.h"
#include "app/commands/MenuBuilder.h"
#include "app/window/StatusPanels.h"

#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>

namespace {
// Dynamic property on the popup holding a QPointer, so the recorded widget reads back as null once
// that widget is destroyed.
const char *const kTargetProperty = "popupTarget";
}

void PrepareToolbarPopup(TCommandTable &table, QMenu *popup, QWidget *openedOn) {
  const bool onBar = qobject_cast<QToolBar *>(openedOn) || qobject_cast<QStatusBar *>(openedOn);
  table.SetEnabled(QStringLiteral("tbiCustomize"), onBar);
  // Any widget that is neither a toolbar nor a status bar stores null, so a target from an earlier
  // opening never carries over.
  popup->setProperty(kTargetProperty, QVariant::fromValue(QPointer<QObject>(onBar ? openedOn : nullptr)));
}

QWidget *ToolbarPopupTarget(const QMenu *popup) {
  return qobject_cast<QWidget *>(popup->property(kTargetProperty).value<QPointer<QObject>>().data());
}

void ConnectToolbarPopup(TCommandTable &table, const TCommandSurface &surface) {
  QMenu *popup = surface.toolbarPopup;
  for (QWidget *bar :
       std::initializer_list<QWidget *>{surface.standardBar, surface.formatBar, surface.insertBar,
                                        surface.mailBar, surface.advancedBar, surface.statusPanels}) {
    // Without the custom policy the widget never emits customContextMenuRequested.
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(bar, &QWidget::customContextMenuRequested, popup,
                     [&table, popup, bar](const QPoint &pos) {
                       PrepareToolbarPopup(table, popup, bar);
                       // pos arrives in the bar's own coordinates, and popup() needs global ones.
                       popup->popup(bar->mapToGlobal(pos));
                     });
  }
}
