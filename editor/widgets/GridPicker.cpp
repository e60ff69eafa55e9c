/*
 * A frameless popup grid whose size, selection and side of the button all live in this widget.
 * Popup picks above or below, Track turns mouse positions into a selected block and grows the grid
 * during a left-button drag, paintEvent draws each cell at CellRect, and a left release closes the
 * widget before calling the action. Relayout has to follow any change of m_gridRows or
 * m_gridColumns, since the fixed size comes from them. When opened above, visual rows are mirrored
 * so row 0 sits next to the button.
 */
#include "editor/widgets/GridPicker.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QScreen>

// Qt::Popup makes a click elsewhere close it; WA_DeleteOnClose deletes it once closed; mouse
// tracking lets moves without a button reach Track.
TGridPicker::TGridPicker(TSetup setup, QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), m_setup(std::move(setup)),
      m_gridRows(m_setup.rows), m_gridColumns(m_setup.columns) {
  setObjectName(QStringLiteral("GridPicker"));
  setAttribute(Qt::WA_DeleteOnClose);
  setMouseTracking(true);
  Relayout();
}

void TGridPicker::Relayout() {
  // Example with the defaults of 5 columns, 4 rows and 24 px cells: 5*27+3 = 138 wide and
  // 4*27+3+20 = 131 high.
  setFixedSize(m_gridColumns * (m_setup.cell.width() + kGap) + kGap,
               m_gridRows * (m_setup.cell.height() + kGap) + kGap + kLabelHeight);
}

void TGridPicker::Popup(const QRect &button) {
  const QScreen *screen = QGuiApplication::screenAt(button.center());
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 15, 1 << 15);
  // A rough height estimate: 4 rows of 24 px need 4*27+50 = 158, so less than 158 px below the
  // button opens the grid above.
  const int needed = m_gridRows * (m_setup.cell.height() + 3) + 50;
  m_above = area.bottom() - button.bottom() < needed;
  // Keeps the right edge inside the screen area; a grid wider than the area starts at its left
  // edge.
  const int x = qBound(area.left(), button.left(), qMax(area.left(), area.right() - width()));
  move(x, m_above ? button.top() - height() : button.bottom() + 1);
  show();
}

QRect TGridPicker::CellRect(int row, int column) const {
  // Above the button the label strip is at the top and row 0 at the bottom
  // of the grid, so that the block grows away from the button.
  const int labelTop = m_above ? kLabelHeight : 0;
  const int visualRow = m_above ? m_gridRows - 1 - row : row;
  return QRect(kGap + column * (m_setup.cell.width() + kGap),
               labelTop + kGap + visualRow * (m_setup.cell.height() + kGap), m_setup.cell.width(),
               m_setup.cell.height());
}

QString TGridPicker::Label() const {
  if (m_selRows <= 0 || m_selColumns <= 0)
    return QStringLiteral("Cancel");
  return m_setup.label ? m_setup.label(m_selRows, m_selColumns) : QString();
}

void TGridPicker::Track(QPoint pos, bool dragging) {
  const int pitchX = m_setup.cell.width() + kGap;
  const int pitchY = m_setup.cell.height() + kGap;
  const int gridTop = m_above ? kLabelHeight : 0;
  const int gridHeight = m_gridRows * pitchY + kGap;
  if (dragging) {
    // Growth is one column or row per mouse event past the edge, not by distance; a limit of 0
    // never stops it.
    if (pos.x() >= width() && (m_setup.maxColumns <= 0 || m_gridColumns < m_setup.maxColumns))
      ++m_gridColumns;
    const bool pastBottom = !m_above && pos.y() >= gridHeight;
    const bool pastTop = m_above && pos.y() < 0;
    if ((pastBottom || pastTop) && (m_setup.maxRows <= 0 || m_gridRows < m_setup.maxRows)) {
      ++m_gridRows;
      if (m_above)
        move(x(), y() - pitchY); // the grid grows upward, away from the button
    }
    Relayout();
  }
  // Example with 24 px cells, pitch 27: x = 30 gives (30-1)/27 = column 1. Integer division maps
  // small negative positions to 0 too, so the pos.x() >= 0 test below is what rules them out.
  const int column = (pos.x() - kGap / 2) / pitchX;
  const int visualRow = (pos.y() - gridTop - kGap / 2) / pitchY;
  const bool inside = pos.x() >= 0 && pos.y() >= gridTop && pos.y() < gridTop + gridHeight &&
                      column < m_gridColumns && visualRow < m_gridRows;
  if (inside) {
    m_selColumns = qBound(1, column + 1, m_gridColumns);
    const int row = m_above ? m_gridRows - 1 - visualRow : visualRow;
    m_selRows = qBound(1, row + 1, m_gridRows);
  } else if (dragging) {
    // Outside the grid during a drag the block never shrinks, widens to the pointer's column, and
    // takes every row once the pointer is past the far edge.
    m_selColumns = qBound(1, qMax(m_selColumns, column + 1), m_gridColumns);
    m_selRows = qBound(1, qMax(m_selRows, 1), m_gridRows);
    if ((!m_above && pos.y() >= gridHeight) || (m_above && pos.y() < 0))
      m_selRows = m_gridRows;
  } else {
    // Hovering outside without the button clears the block, so the label falls back to Cancel.
    m_selRows = m_selColumns = 0;
  }
  update();
}

void TGridPicker::mouseMoveEvent(QMouseEvent *event) {
  Track(event->position().toPoint(), event->buttons() & Qt::LeftButton);
}

void TGridPicker::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton)
    return;
  // The action runs from copies taken before close(), not through the widget being closed and
  // deleted.
  const int rows = m_selRows, columns = m_selColumns;
  const auto action = m_setup.action;
  close();
  if (rows > 0 && columns > 0 && action)
    action(rows, columns);
}

void TGridPicker::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  p.setPen(palette().mid().color());
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  for (int r = 0; r < m_gridRows; ++r)
    for (int c = 0; c < m_gridColumns; ++c) {
      const QRect cell = CellRect(r, c);
      // Selection is tested on logical rows; CellRect does the mirroring for the above case.
      const bool selected = r < m_selRows && c < m_selColumns;
      p.fillRect(cell, selected ? palette().highlight() : palette().base());
      p.setPen(palette().dark().color());
      p.drawRect(cell.adjusted(0, 0, -1, -1));
      const QColor ink = selected ? palette().highlightedText().color() : palette().text().color();
      if (m_setup.picture == TSetup::TCellPicture::Column) {
        // A column of text: a few short lines.
        p.setPen(ink);
        for (int y = cell.top() + 4; y < cell.bottom() - 2; y += 3)
          p.drawLine(cell.left() + 5, y, cell.right() - 5, y);
      } else if (m_setup.picture == TSetup::TCellPicture::Page) {
        // A sheet with its corner folded and a few lines of text.
        const QRect sheet = cell.adjusted(6, 4, -7, -5);
        // Example: a 24 px cell gives a sheet 11 px wide, so fold = max(2, 3) = 3.
        const int fold = qMax(2, sheet.width() / 3);
        p.setPen(ink);
        p.drawPolygon(
            QPolygon({sheet.topLeft(), QPoint(sheet.right() - fold, sheet.top()),
                      QPoint(sheet.right(), sheet.top() + fold), sheet.bottomRight(), sheet.bottomLeft()}));
        for (int y = sheet.top() + fold + 2; y < sheet.bottom() - 1; y += 3)
          p.drawLine(sheet.left() + 2, y, sheet.right() - 2, y);
      }
    }
  // The label strip sits on the side away from the button, matching the gridTop offset Track and
  // CellRect use.
  const QRect labelRect =
      m_above ? QRect(0, 0, width(), kLabelHeight) : QRect(0, height() - kLabelHeight, width(), kLabelHeight);
  p.setPen(palette().text().color());
  p.drawText(labelRect, Qt::AlignCenter, Label());
}
