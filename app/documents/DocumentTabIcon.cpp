/*
 * Draws the document tab's picture with a QIconEngine instead of image files. The engine paints a
 * sheet, lines of text, an optional orange dot for unsaved changes and an optional blue clip, all
 * on a 16 by 16 grid scaled to the requested rectangle. DocumentTabIcon hands out one of four
 * icons built once and picked by the two flags. Every pixmap request runs the same paint routine
 * at the size and pixel ratio asked for.
 */
#include "app/documents/DocumentTabIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

class TDocumentIconEngine : public QIconEngine {
public:
  TDocumentIconEngine(bool modified, bool capturing) : m_modified(modified), m_capturing(capturing) {}

  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override {
    // The picture stays square and centred: with a 32 by 24 rectangle, side is 24, the origin
    // moves 4 right and 0 down, and the 16-unit grid is scaled by 1.5.
    const qreal side = qMin(rect.width(), rect.height());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
    painter->scale(side / 16.0, side / 16.0);
    // Disabled mode only swaps each colour for a paler grey; the shapes stay the same.
    const bool disabled = mode == QIcon::Disabled;
    // The sheet with its top right corner folded down.
    QPainterPath sheet;
    sheet.moveTo(3.5, 1.5);
    sheet.lineTo(9.5, 1.5);
    sheet.lineTo(12.5, 4.5);
    sheet.lineTo(12.5, 14.5);
    sheet.lineTo(3.5, 14.5);
    sheet.closeSubpath();
    const QColor line = disabled ? QColor(160, 160, 160) : QColor(90, 90, 90);
    painter->setPen(QPen(line, 1));
    painter->setBrush(Qt::white);
    painter->drawPath(sheet);
    painter->drawPolyline(QPolygonF{QPointF(9.5, 1.5), QPointF(9.5, 4.5), QPointF(12.5, 4.5)});
    // Lines of text.
    painter->setPen(QPen(disabled ? QColor(200, 200, 200) : QColor(150, 150, 150), 1));
    for (qreal y = 7.5; y < 13; y += 2)
      painter->drawLine(QPointF(5.5, y), QPointF(10.5, y));
    if (m_modified) {
      painter->setPen(Qt::NoPen);
      painter->setBrush(disabled ? QColor(180, 180, 180) : QColor(220, 90, 30));
      painter->drawEllipse(QPointF(11.5, 11.5), 3.5, 3.5);
    }
    if (m_capturing) {
      // A paper clip down the left edge.
      painter->setBrush(Qt::NoBrush);
      painter->setPen(QPen(disabled ? QColor(150, 150, 150) : QColor(30, 110, 200), 1.4));
      QPainterPath clip;
      clip.moveTo(3, 12);
      clip.lineTo(3, 3);
      clip.arcTo(QRectF(1, 1, 4, 4), 0, 180);
      clip.lineTo(1, 13);
      clip.arcTo(QRectF(1, 11, 4, 4), 180, 180);
      clip.lineTo(5, 4.5);
      painter->drawPath(clip);
    }
    painter->restore();
  }

  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }
  // Allocates size times scale device pixels and sets that ratio, so paint can work in logical
  // units: 16 by 16 at scale 2 gives a 32 by 32 pixmap still painted into a 16 by 16 rectangle.
  QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    QPixmap pixmap(size * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }
  QString key() const override { return QStringLiteral("TDocumentIconEngine"); }
  QIconEngine *clone() const override { return new TDocumentIconEngine(*this); }

private:
  bool m_modified;
  bool m_capturing;
};

} // namespace

QIcon DocumentTabIcon(bool modified, bool capturing) {
  // Built on the first call and kept for the rest of the run. The bools index 0 or 1, so [1][0] is
  // the modified icon without the clip.
  static const QIcon icons[2][2] = {
      {QIcon(new TDocumentIconEngine(false, false)), QIcon(new TDocumentIconEngine(false, true))},
      {QIcon(new TDocumentIconEngine(true, false)), QIcon(new TDocumentIconEngine(true, true))}};
  return icons[modified][capturing];
}
