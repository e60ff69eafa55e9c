/*
 * Finds menu items by walking the menu bar one caption at a time, with "&" removed before
 * comparing. Walk gives the whole chain of actions. MenuItem returns the last one. ChooseMenuItem
 * announces each menu on the chain as opening, stops at any disabled step, and then triggers the
 * item.
 */
#include "tests/support/MenuPath.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

QString Plain(QString caption) { return caption.remove(QLatin1Char('&')); }

// Skips separators and returns the first match, so of two items with the same caption only the
// first is ever reached.
QAction *Find(const QList<QAction *> &actions, const QString &caption) {
  for (QAction *a : actions)
    if (!a->isSeparator() && Plain(a->text()) == Plain(caption))
      return a;
  return nullptr;
}

// The actions on the way, the last one the item.
QList<QAction *> Walk(QMenuBar *bar, const QStringList &path) {
  QList<QAction *> way;
  QList<QAction *> level = bar ? bar->actions() : QList<QAction *>();
  for (const QString &caption : path) {
    QAction *a = Find(level, caption);
    if (!a)
      return {};
    way.append(a);
    // An item without a submenu leaves an empty level, so any caption after it finds nothing and
    // the whole walk returns empty.
    level = a->menu() ? a->menu()->actions() : QList<QAction *>();
  }
  return way;
}

} // namespace

QAction *MenuItem(QMenuBar *bar, const QStringList &path) {
  const QList<QAction *> way = Walk(bar, path);
  return way.isEmpty() ? nullptr : way.last();
}

bool ChooseMenuItem(QMenuBar *bar, const QStringList &path) {
  const QList<QAction *> way = Walk(bar, path);
  if (way.isEmpty())
    return false;
  // Step i's enabled state is read after the menu holding it has emitted aboutToShow, so handlers
  // that enable items on opening count. The chain itself was found before any signal, so items
  // those handlers add are not searched.
  for (QAction *step : way) {
    if (!step->isEnabled())
      return false;
    if (QMenu *menu = step->menu())
      Q_EMIT menu->aboutToShow();
  }
  way.last()->trigger();
  return true;
}

QAction *MenuItemNamed(QMenu *menu, const char *objectName) {
  Q_EMIT menu->aboutToShow();
  for (QAction *action : menu->actions())
    if (action->objectName() == QLatin1String(objectName))
      return action;
  return nullptr;
}
