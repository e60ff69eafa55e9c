#pragma once

#include <QPoint>
#include <QWidget>

// The handle a floating window is dragged by: a title-bar drag on X11 reports
// no drop point, so a drag that may dock starts here (or on a tab).
class TDockGrip : public QWidget {
  Q_OBJECT
public:
  explicit TDockGrip(Qt::Orientation orientation, QWidget *parent = nullptr);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  Qt::Orientation m_orientation;
  QPoint m_pressAt;
  bool m_pressed = false;
};
