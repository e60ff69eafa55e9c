/*
 * Implements the ruler widget as a view over TRulerModel. The constructor wires the model's
 * callbacks to the widget's signals, mouse events are passed to the model, and painting reads the
 * bands, ticks, markers and tabs back from it. While a marker is dragged, a TRulerGuide placed in
 * the editor's viewport is moved to the model's guide x to draw a dotted line across the text. Tab
 * changes and additions set m_tabsEdited, and the model's onChanged turns them into a single
 * OnTabsEdited. Each repaint is drawn into a pixmap that is then copied to the widget.
 */
#include "editor/ruler/Ruler.h"

#include <QAbstractScrollArea>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QToolTip>
#include <cmath>

// The dotted line over the editor while a marker is dragged: one-pixel dots,
// three in a group, a group every 8 pixels. Qt cannot draw by inverting the
// screen, so it is a thin child of the editor's viewport that is moved and hidden.
class TRulerGuide : public QWidget {
public:
  explicit TRulerGuide(QWidget *parent) : QWidget(parent) {
    // Clicks pass through to the editor below, and Qt does not fill the guide's background before
    // it paints.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setPen(palette().color(QPalette::Text));
    // Dots fall at y = 0, 1, 2, then 8, 9, 10, and so on, all in column 0.
    for (int y = 0; y < height(); y += 8)
      for (int dot = 0; dot < 3; ++dot)
        p.drawPoint(0, y + dot);
  }
};

namespace {

QWidget *GuideHost(QWidget *editor) {
  // For a scroll area the guide goes on the viewport, so its coordinates are those of the text
  // area.
  if (auto *area = qobject_cast<QAbstractScrollArea *>(editor))
    return area->viewport();
  return editor;
}

// The short part of a "short|long" hint.
QString ShortHint(const QString &hint) { return hint.section(QLatin1Char('|'), 0, 0); }

} // namespace

TanlRuler::TanlRuler(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Ruler"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  resize(300, 25);
  QFont small = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
  // The size is fixed at 9 pixels, whatever the system font's own size.
  small.setPixelSize(9);
  setFont(small);
  // The scale is relative to 96 dpi, so 144 dpi gives 1.5.
  m_model.SetScale(logicalDpiX() / 96.0);
  m_model.SetSize(width(), height());
  m_model.onIndentChange = [this](int k) { Q_EMIT OnIndentChange(k); };
  m_model.onIndentDrag = [this](int k) { Q_EMIT OnIndentDrag(k); };
  m_model.onIndentClick = [this](int k) { Q_EMIT OnIndentClick(k); };
  m_model.onIndentDblClick = [this](int k) { Q_EMIT OnIndentDblClick(k); };
  m_model.onTabChange = [this](int i) {
    // Marks a user tab edit so the next onChanged emits OnTabsEdited.
    m_tabsEdited = true;
    Q_EMIT OnTabChange(i);
  };
  m_model.onTabAdded = [this](int i) {
    m_tabsEdited = true;
    Q_EMIT OnTabAdded(i);
  };
  m_model.onTabDblClick = [this](int i) { Q_EMIT OnTabDblClick(i); };
  m_model.onMarginChange = [this](int s) { Q_EMIT OnMarginChange(s); };
  m_model.onMarginDrag = [this](int s) { Q_EMIT OnMarginDrag(s); };
  m_model.onMarginClick = [this](int s) { Q_EMIT OnMarginClick(s); };
  m_model.onChanged = [this] {
    // Emits at most one OnTabsEdited per model change, however many tab callbacks came before it.
    if (m_tabsEdited) {
      m_tabsEdited = false;
      Q_EMIT OnTabsEdited();
    }
  };
}

// The guide is a child of the editor's viewport, not of the ruler, so the ruler deletes it itself.
TanlRuler::~TanlRuler() { delete m_guide; }

QColor TanlRuler::ShadowColor() const {
  // An invalid color means none was set, and the palette's Dark role is used instead.
  return m_shadow.isValid() ? m_shadow : palette().color(QPalette::Dark);
}

void TanlRuler::SetShadowColor(const QColor &color) {
  if (color != m_shadow) {
    m_shadow = color;
    update();
  }
}

QColor TanlRuler::FaceColor() const { return m_face.isValid() ? m_face : palette().color(QPalette::Button); }

void TanlRuler::SetFaceColor(const QColor &color) {
  if (color != m_face) {
    m_face = color;
    update();
  }
}

int TanlRuler::AddTab(int alignment, int leader, double position) {
  const int index = m_model.AddTab(alignment, leader, position);
  // A negative index means the model added no tab, so no repaint is needed.
  if (index >= 0)
    update();
  return index;
}

void TanlRuler::SetTabPosition(int index, double position) {
  m_model.SetTabPosition(index, position);
  update();
}

void TanlRuler::SetTabAlignment(int index, int alignment) {
  m_model.SetTabAlignment(index, alignment);
  update();
}

// No repaint follows, since the painting below never draws leaders.
void TanlRuler::SetTabLeader(int index, int leader) { m_model.SetTabLeader(index, leader); }

void TanlRuler::DeleteTab(int index) {
  m_model.DeleteTab(index);
  update();
}

void TanlRuler::DeleteAllTabs() {
  m_model.DeleteAllTabs();
  update();
}

void TanlRuler::SetRichedit(QWidget *editor) {
  delete m_guide;
  m_richedit = editor;
  if (editor)
    m_guide = new TRulerGuide(GuideHost(editor));
}

int TanlRuler::GuideViewportX() const {
  // -1 when there is no guide or it is hidden.
  if (!m_guide || m_guide->isHidden())
    return -1;
  return m_guide->x();
}

void TanlRuler::UpdateGuide() {
  if (!m_guide)
    return;
  if (!m_model.GuideShown()) {
    m_guide->hide();
    return;
  }
  QWidget *host = m_guide->parentWidget();
  // The model's x is in ruler coordinates; it is mapped through global coordinates into the
  // host's.
  const QPoint at = host->mapFromGlobal(mapToGlobal(QPoint(int(std::lround(m_model.GuideX())), 0)));
  // One pixel wide and as tall as the host.
  m_guide->setGeometry(at.x(), 0, 1, host->height());
  m_guide->show();
  // raise() keeps the guide above the host's other children.
  m_guide->raise();
}

void TanlRuler::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  // The model takes its size from the widget on every resize.
  m_model.SetSize(width(), height());
}

void TanlRuler::changeEvent(QEvent *event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
    update();
}

// ---------------------------------------------------------------- painting

void TanlRuler::PaintMarker(QPainter &p, int kind, const QRect &r, const QColor &fill,
                            const QColor &line) const {
  p.setPen(line);
  p.setBrush(fill);
  const int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
  // For a 9 by 8 rect, mid is l + 4 and shoulder is 4.
  const int mid = l + r.width() / 2;
  const int shoulder = r.height() / 2;
  QPolygon shape;
  switch (kind) {
  case rmFirstLine: // a pentagon pointing down
    shape << QPoint(l, t) << QPoint(rt, t) << QPoint(rt, t + shoulder) << QPoint(mid, b)
          << QPoint(l, t + shoulder);
    break;
  // Drawn as a rectangle; the -1 keeps the outline inside r.
  case rmBoth: p.drawRect(r.adjusted(0, 0, -1, -1)); return;
  default: // a pentagon pointing up
    shape << QPoint(mid, t) << QPoint(rt, b - shoulder) << QPoint(rt, b) << QPoint(l, b)
          << QPoint(l, b - shoulder);
    break;
  }
  p.drawPolygon(shape);
}

// The glyph of a tab kind with its corner point (the stop) at `at`: an L, an
// inverted T, a mirrored L, an inverted T with a dot.
void TanlRuler::PaintTabGlyph(QPainter &p, int alignment, QPoint at) const {
  const int x = at.x(), y = at.y();
  const QColor ink = palette().color(QPalette::WindowText);
  const auto bar = [&](int x0, int y0, int w, int h) { p.fillRect(x0, y0, w, h, ink); };
  switch (alignment) {
  // The stem stands at x with its foot running right; case 2 mirrors it to the left.
  case 0:
    bar(x, y - 6, 2, 7);
    bar(x, y - 1, 6, 2);
    break;
  case 2:
    bar(x - 1, y - 6, 2, 7);
    bar(x - 5, y - 1, 6, 2);
    break;
  default:
    bar(x, y - 6, 2, 6);
    bar(x - 4, y - 1, 10, 2);
    // Alignment 3 adds the dot to the right of the stem.
    if (alignment == 3)
      bar(x + 3, y - 4, 2, 2);
    break;
  }
}

void TanlRuler::paintEvent(QPaintEvent *) {
  const TRulerModel &m = m_model;
  // The pixmap is sized in device pixels so it stays sharp on high-density screens; with
  // WA_OpaquePaintEvent it must cover the whole widget.
  QPixmap picture(size() * devicePixelRatioF());
  picture.setDevicePixelRatio(devicePixelRatioF());
  QPainter p(&picture);
  p.setFont(font());
  const QColor face = FaceColor();
  const QColor shadow = ShadowColor();
  const int w = width(), h = height();
  // Negative band sizes from the model are treated as 0.
  const int top = qMax(0, m.TopBand());
  const int bottom = qMax(0, m.BottomBand());
  const int middle = qMax(0, h - top - bottom);

  // Bands, borders, margins and the text area.
  p.fillRect(0, 0, w, top, face);
  p.fillRect(0, h - bottom, w, bottom, face);
  p.fillRect(0, top, m.BorderLeft(), middle, face);
  p.fillRect(w - m.BorderRight(), top, m.BorderRight(), middle, face);
  p.fillRect(m.BorderLeft(), top, m.MarginLeft(), middle, shadow);
  p.fillRect(m.TextRight(), top, m.MarginRight(), middle, shadow);
  p.fillRect(m.TextLeft(), top, qMax(0, m.TextRight() - m.TextLeft()), middle,
             palette().color(QPalette::Base));
  if (m.ShowMarginHandlers) {
    // Each handle line is drawn in the face color when its margin is nonzero and in the shadow
    // color when it is zero.
    p.fillRect(m.TextLeft() - 1, top, 2, middle, m.MarginLeft() ? face : shadow);
    p.fillRect(m.TextRight() - 1, top, 2, middle, m.MarginRight() ? face : shadow);
  }

  // The scale.
  const QColor ink = palette().color(QPalette::WindowText);
  p.setPen(ink);
  const QFontMetrics metrics(font());
  for (const TRulerTick &tick : m.Ticks()) {
    switch (tick.kind) {
    case TRulerTick::Number: {
      const QString text = QString::number(tick.number);
      const int tw = metrics.horizontalAdvance(text);
      // Each number is centred on its tick, in a box 2 pixels wider than the text.
      p.drawText(QRect(tick.x - tw / 2 - 1, 0, tw + 2, h), Qt::AlignCenter, text);
      break;
    }
    // Large ticks are 5 pixels tall and small ticks 2, both centred vertically.
    case TRulerTick::Large: p.fillRect(tick.x, (h - 5) / 2, 1, 5, ink); break;
    case TRulerTick::Small: p.fillRect(tick.x, (h - 2) / 2, 1, 2, ink); break;
    }
  }
  // Default tab stops.
  for (int x : m.DefaultStops())
    p.fillRect(x, h - 5, 1, 3, shadow);

  // Indent markers, the dragged one's old place as an outline.
  if (m.ShowIndents) {
    const TRulerHit drag = m.DragTarget();
    if (drag.kind == TRulerHit::Marker) {
      // Dragging rmBoth or rmHanging moves both of them, and rmBoth also moves the first-line
      // marker, so all moved markers get an outline at their old place.
      QList<int> moved = {drag.index};
      if (drag.index == rmBoth || drag.index == rmHanging)
        moved = {rmHanging, rmBoth};
      if (drag.index == rmBoth)
        moved.append(rmFirstLine);
      for (int kind : moved)
        PaintMarker(p, kind, m.MarkerRectAt(kind, m.OldIndent(kind)), face, shadow);
    }
    for (int kind : {rmFirstLine, rmHanging, rmRight, rmBoth})
      PaintMarker(p, kind, m.MarkerRect(kind), face, ink);
  }
  // Tab markers.
  for (int i = 0; i < m.TabsCount(); ++i) {
    // The dragged tab is skipped while the model reports it hidden.
    if (m.DraggedTabHidden() && m.DragTarget().index == i)
      continue;
    const QRect r = m.TabRect(i);
    // The glyph's stop point lies 4 pixels right of the tab rect's left edge, on its bottom row.
    PaintTabGlyph(p, m.Tab(i).alignment, QPoint(r.left() + 4, r.bottom()));
  }
  // The tab-kind box.
  const QRect box = m.KindBox();
  p.fillRect(box, face);
  p.setPen(shadow);
  // Shadow on the top and left and light on the bottom and right make the box look sunken.
  p.drawLine(box.topLeft(), box.topRight());
  p.drawLine(box.topLeft(), box.bottomLeft());
  p.setPen(palette().color(QPalette::Light));
  p.drawLine(box.bottomLeft(), box.bottomRight());
  p.drawLine(box.topRight(), box.bottomRight());
  PaintTabGlyph(p, m.TabKind(), QPoint(box.center().x() - 1, box.center().y() + 3));
  p.end();

  QPainter screen(this);
  screen.drawPixmap(0, 0, picture);
}

// ---------------------------------------------------------------- the mouse

void TanlRuler::mousePressEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  // The floating-point position is rounded to whole pixels.
  m_model.Press(event->position().toPoint());
  UpdateGuide();
  update();
}

void TanlRuler::mouseMoveEvent(QMouseEvent *event) {
  const QPoint p = event->position().toPoint();
  if (m_model.Dragging()) {
    m_model.Move(p);
    UpdateGuide();
    update();
    return;
  }
  const TRulerHit hit = m_model.HitTest(p);
  // When not dragging, the cursor shows only whether a margin handle is under the mouse.
  if (hit.kind == TRulerHit::MarginHandle)
    setCursor(Qt::SizeHorCursor);
  else
    unsetCursor();
}

void TanlRuler::mouseReleaseEvent(QMouseEvent *event) {
  // A release that ends no drag is ignored.
  if (event->button() != Qt::LeftButton || !m_model.Dragging())
    return;
  m_model.Release(event->position().toPoint());
  UpdateGuide();
  update();
}

void TanlRuler::mouseDoubleClickEvent(QMouseEvent *event) {
  // The second press of a double-click starts nothing.
  if (event->button() == Qt::LeftButton)
    m_model.DoubleClick(event->position().toPoint());
}

bool TanlRuler::event(QEvent *event) {
  if (event->type() == QEvent::ToolTip) {
    auto *help = static_cast<QHelpEvent *>(event);
    const TRulerHit hit = m_model.HitTest(help->pos());
    QString hint;
    if (hit.kind == TRulerHit::Marker) {
      const QString *hints[] = {&FirstIndentHint, &LeftIndentHint, &RightIndentHint, &BothIndentHint};
      // The marker hit's index picks the hint from this array.
      hint = *hints[hit.index];
    } else if (hit.kind == TRulerHit::Tab) {
      hint = TabHint;
    }
    if (hint.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), ShortHint(hint), this);
    // The event is consumed even without a hint, so the base class never shows a tooltip here.
    return true;
  }
  return QWidget::event(event);
}
