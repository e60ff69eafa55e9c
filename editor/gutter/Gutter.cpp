/*
 * Draws the line-number strip beside a TRichEditPro. SetEditor links the two and filters the
 * editor viewport's events, so every viewport paint schedules a repaint of the strip. paintEvent
 * always draws the framed background. While line numbers are on, it gets the visible lines from
 * VisibleLineLabels and draws each number centred on its line. When the widest number no longer
 * fits, it asks for a new fixed width.
 */
#include "editor/gutter/Gutter.h"

#include "editor/control/RichEditPro.h"
#include "editor/gutter/GutterLabels.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTimer>

TGutter::TGutter(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Gutter"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFixedWidth(kStandardWidth);
}

void TGutter::SetEditor(TRichEditPro *editor) {
  // m_editor is a QPointer, so an editor that has already been destroyed reads as null and is not
  // touched.
  if (m_editor)
    m_editor->viewport()->removeEventFilter(this);
  m_editor = editor;
  if (editor) {
    editor->LinkedGutter = this;
    // Every paint of the text (a zoom, a new wrap width, a resize) may move the lines.
    editor->viewport()->installEventFilter(this);
  }
  update();
}

QColor TGutter::ShadowColor() const {
  return m_shadow.isValid() ? m_shadow : palette().color(QPalette::Dark);
}

void TGutter::SetShadowColor(const QColor &color) {
  if (color != m_shadow) {
    m_shadow = color;
    update();
  }
}

QFont TGutter::LabelFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(7);
  return font;
}

int TGutter::WidthFor(const QStringList &labels) {
  const QFontMetrics metrics(LabelFont());
  int widest = 0;
  for (const QString &label : labels)
    widest = qMax(widest, metrics.horizontalAdvance(label));
  // The width is the widest label plus a margin on each side, but never below the standard width.
  // For example, a 30-pixel label needs 30 + 12 = 42.
  return qMax(kStandardWidth, widest + 2 * kPictureMargin);
}

bool TGutter::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::Paint && m_editor && watched == m_editor->viewport() && isVisible())
    update();
  // The event is passed on, not eaten, so the viewport still paints itself.
  return QWidget::eventFilter(watched, event);
}

void TGutter::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  const QColor shadow = ShadowColor();
  const QColor light = palette().color(QPalette::Light);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  // The area is inset 3 pixels at the sides and 1 at the top. The light lines drawn next along its
  // bottom and right edges frame it.
  const QRect area = rect().adjusted(3, 1, -3, 0);
  painter.fillRect(area, shadow);
  painter.setPen(light);
  const int bottom = height() - 2;
  painter.drawLine(area.left(), bottom, area.right(), bottom);
  painter.drawLine(area.right(), bottom, area.right(), 0);

  if (!m_editor || !m_editor->ShowLineNumbers())
    return;
  const QList<TGutterLabel> labels = VisibleLineLabels(*m_editor);
  QStringList texts;
  // Lines count from 0, so 1 is added. Widening to qint64 keeps the largest int line from
  // overflowing.
  for (const TGutterLabel &label : labels)
    texts.append(QString::number(qint64(label.line) + 1));
  const int needed = WidthFor(texts);
  if (needed != width()) {
    // Resizing inside a paint would lay the window out again mid-paint.
    QTimer::singleShot(0, this, [this, needed] { setFixedWidth(needed); });
  }

  // The numbers' picture: the viewport's height, inside the margins.
  QWidget *viewport = m_editor->viewport();
  // This is the viewport's top relative to the strip, measured through their common window. It
  // turns the labels' viewport y into the strip's y.
  const int top = viewport->mapTo(window(), QPoint(0, 0)).y() - mapTo(window(), QPoint(0, 0)).y();
  const QRect picture(kPictureMargin, top, width() - 2 * kPictureMargin, viewport->height());
  // Clipping to both the viewport's span and the framed area keeps numbers of partly visible lines
  // off the border lines.
  painter.setClipRect(picture.intersected(rect().adjusted(3, 1, -3, -2)));
  painter.setFont(LabelFont());
  painter.setPen(light);
  const int textHeight = painter.fontMetrics().height();
  for (int i = 0; i < labels.size(); ++i) {
    const QRect box(picture.left(), top + labels[i].centreY - textHeight / 2, picture.width(), textHeight);
    painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, texts[i]);
  }
}
