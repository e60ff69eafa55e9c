/*
 * A grip widget that starts a docking drag. A left press records the global point; once the
 * pointer has moved the platform's drag distance, the grip hands the drag, with both points, to
 * the dock manager for the nearest dockable form above it. A release or a started drag clears the
 * pressed state, so each press starts at most one drag.
 */
#include "app/docking/DockGrip.h"

#include "app/docking/DockManager.h"
#include "app/docking/DockableForm.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

TDockGrip::TDockGrip(Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent), m_orientation(orientation) {
  setCursor(Qt::SizeAllCursor);
  setToolTip(QStringLiteral("Drag to move or dock the window"));
  // A horizontal grip stretches across its row at a fixed height; a vertical one keeps its hinted
  // size both ways.
  setSizePolicy(orientation == Qt::Horizontal ? QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed)
                                              : QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
}

QSize TDockGrip::sizeHint() const { return m_orientation == Qt::Horizontal ? QSize(24, 10) : QSize(22, 10); }

void TDockGrip::paintEvent(QPaintEvent *) {
  QPainter p(this);
  QStyleOption opt;
  opt.initFrom(this);
  // The toolbar handle draws a row of dots across the grip.
  if (m_orientation == Qt::Horizontal)
    opt.state |= QStyle::State_Horizontal;
  style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &opt, &p, this);
}

void TDockGrip::mousePressEvent(QMouseEvent *event) {
  // Other buttons go to the base handler, so only a left press arms the grip.
  if (event->button() != Qt::LeftButton)
    return QWidget::mousePressEvent(event);
  m_pressed = true;
  m_pressAt = event->globalPosition().toPoint();
  event->accept();
}

void TDockGrip::mouseMoveEvent(QMouseEvent *event) {
  if (!m_pressed)
    return;
  const QPoint now = event->globalPosition().toPoint();
  // Example: a press at (100,100) and a move to (103,104) travel 7 in Manhattan length, which
  // starts a drag only if that reaches the drag distance.
  if ((now - m_pressAt).manhattanLength() < QApplication::startDragDistance())
    return;
  // Cleared before the drag starts, so later moves during the same press do not start it again.
  m_pressed = false;
  QWidget *w = parentWidget();
  // The grip may sit deep inside the form, so parents are walked up to the first dockable form.
  while (w && !qobject_cast<TCustomDockableForm *>(w))
    w = w->parentWidget();
  if (auto *form = qobject_cast<TCustomDockableForm *>(w); form && TDockManager::Instance())
    TDockManager::Instance()->BeginDrag(form, this, m_pressAt, now);
}

void TDockGrip::mouseReleaseEvent(QMouseEvent *event) {
  m_pressed = false;
  QWidget::mouseReleaseEvent(event);
}
