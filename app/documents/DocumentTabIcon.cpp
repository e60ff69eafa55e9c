#include "app/documents/DocumentTabIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

class TDocumentIconEngine : public QIconEngine {
public:
  explicit TDocumentIconEngine(bool modified) : m_modified(modified) {}

  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override {
    const qreal side = qMin(rect.width(), rect.height());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
    painter->scale(side / 16.0, side / 16.0);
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
    painter->restore();
  }

  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }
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
};

} // namespace

QIcon DocumentTabIcon(bool modified) {
  static const QIcon plain(new TDocumentIconEngine(false));
  static const QIcon changed(new TDocumentIconEngine(true));
  return modified ? changed : plain;
}
