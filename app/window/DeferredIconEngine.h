#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QPainter>

// An icon engine that makes its icon the first time it is drawn or measured,
// and hands every request to it: building toolbars and menus asks for icons
// long before any is shown, and a lookup then would slow the first window.
class TDeferredIconEngine : public QIconEngine {
public:
  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return Icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }

protected:
  // Makes the icon; called once.
  virtual QIcon Resolve() = 0;
  bool Resolved() const { return m_resolved; }
  const QIcon &Icon() {
    if (!m_resolved) {
      m_resolved = true;
      m_icon = Resolve();
    }
    return m_icon;
  }

private:
  QIcon m_icon;
  bool m_resolved = false;
};
