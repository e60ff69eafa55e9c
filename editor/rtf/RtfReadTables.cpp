#include "editor/rtf/RtfReadEngine.h"

#include <QTextTable>

// Tables are built as their content arrives: a table (or its next row or
// cell) is opened when the first paragraph that belongs there starts, so
// that cell and row ends never create empty trailing cells.

namespace {

constexpr int kMaxColumns = 256;
constexpr double kTwipsPerPixel = 15.0;

QTextFrameFormat::BorderStyle QtBorderStyle(int style) {
  switch (style) {
  case 3: return QTextFrameFormat::BorderStyle_Double;
  case 4: return QTextFrameFormat::BorderStyle_Dotted;
  case 5: return QTextFrameFormat::BorderStyle_Dashed;
  default: return QTextFrameFormat::BorderStyle_Solid;
  }
}

} // namespace

void RtfReadEngine::closeInnerTables(int depth) {
  while (int(m_tables.size()) > depth) {
    if (QTextTable *t = m_tables.back().table)
      m_cursor.setPosition(t->lastPosition() + 1);
    m_tables.pop_back();
    m_pendingBreak = false; // the block after the table takes the next paragraph
  }
}

void RtfReadEngine::moveToCell(TableLevel &level) {
  QTextTable *t = level.table;
  if (!t)
    return;
  if (level.row >= t->rows())
    t->appendRows(level.row - t->rows() + 1);
  if (level.column >= t->columns() && t->columns() < kMaxColumns)
    t->appendColumns(qMin(level.column + 1, kMaxColumns) - t->columns());
  level.column = qMin(level.column, t->columns() - 1);
  m_cursor.setPosition(t->cellAt(level.row, level.column).firstCursorPosition().position());
  m_pendingBreak = false;
}

void RtfReadEngine::syncTables(int depth) {
  closeInnerTables(depth);
  for (int i = 0; i < depth; ++i) {
    if (i < int(m_tables.size())) {
      TableLevel &level = m_tables[size_t(i)];
      if (level.rowDone) {
        closeInnerTables(i + 1);
        ++level.row;
        level.column = 0;
        level.rowDone = level.cellDone = false;
        moveToCell(m_tables[size_t(i)]);
      } else if (level.cellDone) {
        closeInnerTables(i + 1);
        ++level.column;
        level.cellDone = false;
        moveToCell(m_tables[size_t(i)]);
      }
      continue;
    }
    const int columns = i == 0 && !m_row.cells.isEmpty() ? int(m_row.cells.size()) : 1;
    QTextTableFormat format;
    format.setCellSpacing(0);
    format.setBorderCollapse(true);
    format.setBorder(0);
    format.setCellPadding(m_row.gap / kTwipsPerPixel);
    m_pendingBreak = false; // the table begins a block of its own
    TableLevel level;
    level.table = m_cursor.insertTable(1, columns, format);
    m_tables.push_back(level);
  }
}

void RtfReadEngine::endCell(bool nested) {
  beginParagraph(nested ? 2 : 1);
  flushRun();
  applyBlockFormat();
  m_paraOpen = false;
  m_pendingBreak = false;
  if (!m_tables.empty())
    m_tables.back().cellDone = true;
}

void RtfReadEngine::endRow(bool nested) {
  if (m_paraOpen && (m_paraHasContent || !m_runText.isEmpty() || !m_runBytes.isEmpty()))
    endCell(nested);
  if (m_tables.empty() || (nested && m_tables.size() < 2))
    return;
  TableLevel &level = nested ? m_tables.back() : m_tables.front();
  applyRowDef(level);
  level.rowDone = true;
  level.cellDone = false;
  m_paraOpen = false;
}

QTextTableFormat RtfReadEngine::tableFormat(QTextTableFormat format, int columns) const {
  const RowDef &r = m_row;
  const int defined = int(qMin(r.cells.size(), qsizetype(kMaxColumns)));
  if (defined > 0) {
    QList<QTextLength> widths;
    int previous = r.left;
    for (int i = 0; i < columns; ++i) {
      if (i < defined) {
        const int right = r.cells[i].right;
        widths.append(QTextLength(QTextLength::FixedLength, qMax(0, right - previous) / kTwipsPerPixel));
        previous = right;
      } else {
        widths.append(QTextLength(QTextLength::VariableLength, 0));
      }
    }
    format.setColumnWidthConstraints(widths);
  }
  int borderTwips = 0;
  QColor borderColor;
  auto consider = [&](const Border &b) {
    if (b.style != 0 && b.width >= borderTwips) {
      borderTwips = qMax(b.width, 1);
      borderColor = m_colors.at(b.color);
    }
  };
  for (const Border &b : r.borders)
    consider(b);
  for (int i = 0; i < defined; ++i)
    for (const Border &b : r.cells[i].borders)
      consider(b);
  if (borderTwips > 0) {
    format.setBorder(qMax(1.0, borderTwips / kTwipsPerPixel));
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(borderColor.isValid() ? borderColor : QColor(Qt::black));
  }
  format.setCellPadding(r.gap / kTwipsPerPixel);
  format.setAlignment(r.alignment == 2   ? Qt::AlignHCenter
                      : r.alignment == 1 ? Qt::AlignRight
                                         : Qt::AlignLeft);
  if (r.left > 0)
    format.setLeftMargin(r.left / kTwipsPerPixel);
  return format;
}

RtfReadEngine::Border *RtfReadEngine::borderTarget() {
  switch (m_borderTarget) {
  case BorderTarget::Cell: return &m_row.pending.borders[qBound(0, m_borderIndex, 3)];
  case BorderTarget::Row: return &m_row.borders[qBound(0, m_borderIndex, 5)];
  default: return nullptr;
  }
}

void RtfReadEngine::applyRowDef(TableLevel &level) {
  QTextTable *t = level.table;
  if (!t || level.row >= t->rows())
    return;
  const RowDef &r = m_row;
  const int defined = int(qMin(r.cells.size(), qsizetype(kMaxColumns)));
  if (defined > t->columns())
    t->appendColumns(defined - t->columns());

  // Widths, borders and spacing of the whole table come from its first row.
  if (!level.formatSet) {
    level.formatSet = true;
    t->setFormat(tableFormat(t->format(), t->columns()));
  }

  if (level.mergeStartRow.size() < t->columns())
    level.mergeStartRow.resize(t->columns(), -1);
  for (int i = 0; i < defined && i < t->columns(); ++i) {
    const CellDef &def = r.cells[i];
    QTextTableCell cell = t->cellAt(level.row, i);
    if (!cell.isValid())
      continue;
    QTextTableCellFormat cf = cell.format().toTableCellFormat();
    if (QColor c = m_colors.at(def.shading); def.shading > 0 && c.isValid())
      cf.setBackground(c);
    const Border &top = def.borders[0], &left = def.borders[1], &bottom = def.borders[2],
                 &right = def.borders[3];
    auto width = [](const Border &b) { return b.style == 0 ? 0.0 : qMax(1.0, b.width / kTwipsPerPixel); };
    auto brush = [this](const Border &b) {
      const QColor c = m_colors.at(b.color);
      return QBrush(c.isValid() ? c : QColor(Qt::black));
    };
    if (top.style) {
      cf.setTopBorder(width(top));
      cf.setTopBorderStyle(QtBorderStyle(top.style));
      cf.setTopBorderBrush(brush(top));
    }
    if (left.style) {
      cf.setLeftBorder(width(left));
      cf.setLeftBorderStyle(QtBorderStyle(left.style));
      cf.setLeftBorderBrush(brush(left));
    }
    if (bottom.style) {
      cf.setBottomBorder(width(bottom));
      cf.setBottomBorderStyle(QtBorderStyle(bottom.style));
      cf.setBottomBorderBrush(brush(bottom));
    }
    if (right.style) {
      cf.setRightBorder(width(right));
      cf.setRightBorderStyle(QtBorderStyle(right.style));
      cf.setRightBorderBrush(brush(right));
    }
    cell.setFormat(cf);
  }

  // Merged cells: continuation cells join the cell where the merge began.
  for (int i = 0; i < defined && i < t->columns(); ++i) {
    const CellDef &def = r.cells[i];
    if (def.verticalMerge == 1) {
      level.mergeStartRow[i] = level.row;
    } else if (def.verticalMerge == 2 && level.mergeStartRow[i] >= 0) {
      t->mergeCells(level.mergeStartRow[i], i, level.row - level.mergeStartRow[i] + 1, 1);
    } else {
      level.mergeStartRow[i] = -1;
    }
  }
  for (int i = 0; i < defined && i < t->columns(); ++i) {
    if (r.cells[i].horizontalMerge != 1)
      continue;
    int span = 1;
    while (i + span < defined && i + span < t->columns() && r.cells[i + span].horizontalMerge == 2)
      ++span;
    if (span > 1)
      t->mergeCells(level.row, i, 1, span);
  }
}
