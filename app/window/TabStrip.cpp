/*
 * Filters mouse and tooltip events on a tab widget and on its bar. TabAt sorts each point into a
 * tab, the strip's empty area or the page. Middle clicks on tabs and double clicks on the empty
 * area go to the callbacks given at construction.
 */
#include "app/window/TabStrip.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QToolTip>

namespace {
// Kept apart from -1, which QTabBar::tabAt returns for a point on no tab, so that the empty strip
// and the page stay distinct.
constexpr int kOutsideStrip = -2;
}

TTabStrip::TTabStrip(QTabWidget *tabs, std::function<void(int)> closeTab, std::function<void()> newDocument)
    : QObject(tabs), m_tabs(tabs), m_closeTab(std::move(closeTab)), m_newDocument(std::move(newDocument)) {
  // Both objects get the filter, because points in the tab row beside the bar reach the tab
  // widget, not the bar.
  tabs->installEventFilter(this);
  tabs->tabBar()->installEventFilter(this);
}

QString TTabStrip::TabHint() {
  return QStringLiteral("Middle-click the tab to close; double-click or drag to undock");
}

QString TTabStrip::EmptyAreaHint() {
  return QStringLiteral(
      "Click and drag the empty space to move the window; double-click to create a new tab");
}

int TTabStrip::TabAt(QObject *watched, const QPoint &pos) const {
  QTabBar *bar = m_tabs->tabBar();
  if (watched == bar)
    return bar->tabAt(pos);
  // The tab widget itself: only the row of the tabs belongs to the strip.
  const QRect barRect = bar->geometry();
  if (!bar->isVisible() || pos.y() < barRect.top() || pos.y() > barRect.bottom())
    return kOutsideStrip;
  // A point in the tab row but beyond the bar's own rectangle counts as empty strip; a point
  // inside the rectangle is first mapped into bar coordinates.
  return barRect.contains(pos) ? bar->tabAt(bar->mapFrom(m_tabs, pos)) : -1;
}

bool TTabStrip::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
  case QEvent::MouseButtonRelease: {
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::MiddleButton)
      break;
    const int index = TabAt(watched, mouse->position().toPoint());
    if (index >= 0) {
      m_closeTab(index);
      return true;
    }
    break;
  }
  case QEvent::MouseButtonDblClick: {
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() == Qt::LeftButton && TabAt(watched, mouse->position().toPoint()) == -1) {
      m_newDocument();
      return true;
    }
    break;
  }
  case QEvent::ToolTip: {
    auto *help = static_cast<QHelpEvent *>(event);
    const int index = TabAt(watched, help->pos());
    // Over the page the event goes on unhandled, so widgets there keep their own tooltips.
    if (index == kOutsideStrip)
      break;
    QToolTip::showText(help->globalPos(), index >= 0 ? TabHint() : EmptyAreaHint(),
                       static_cast<QWidget *>(watched));
    return true;
  }
  default: break;
  }
  return QObject::eventFilter(watched, event);
}
