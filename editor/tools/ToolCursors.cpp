#include "editor/tools/ToolCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QCursor PainterCursor() {
  // Drawn at 32 px with the hot spot at the brush's tip, bottom left.
  QPixmap picture(32, 32);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.2));
  // The handle.
  p.setBrush(QColor(0xC8, 0x8A, 0x3C));
  QPainterPath handle;
  handle.moveTo(18, 2);
  handle.lineTo(23, 2);
  handle.lineTo(22, 14);
  handle.lineTo(19, 14);
  handle.closeSubpath();
  p.drawPath(handle);
  // The ferrule.
  p.setBrush(QColor(0xB0, 0xB0, 0xB8));
  p.drawRect(QRectF(16.5, 14, 8, 4));
  // The bristles, ending in the tip that paints.
  p.setBrush(QColor(0x30, 0x60, 0xD0));
  QPainterPath bristles;
  bristles.moveTo(16.5, 18);
  bristles.lineTo(24.5, 18);
  bristles.lineTo(23, 25);
  bristles.quadTo(20.5, 30, 18, 25);
  bristles.closeSubpath();
  p.drawPath(bristles);
  // The I-beam beside it, so the place the click lands on stays clear.
  p.setPen(QPen(Qt::black, 1.5));
  p.drawLine(QPointF(6, 12), QPointF(6, 30));
  p.drawLine(QPointF(3, 12), QPointF(9, 12));
  p.drawLine(QPointF(3, 30), QPointF(9, 30));
  p.end();
  return QCursor(picture, 6, 21);
}
