#include "editor/rtf/RtfReadEngine.h"

#include <QTextTable>

#include <algorithm>

// Tables are built as their content arrives: a table (or its next row or
// cell) is opened when the first paragraph that belongs there starts, so
// that cell and row ends never create empty trailing cells.

namespace {

constexpr int kMaxColumns = 256;
constexpr double kTwipsPerPixel = 15.0;
// Cell edges this close are one grid line: writers round widths differently.
constexpr int kEdgeSnapTwips = 20;

// Index of the edge within kEdgeSnapTwips of `x`, or -1.
int FindEdge(const QList<int> &edges, int x) {
  for (int i = 0; i < edges.size(); ++i)
    if (qAbs(edges[i] - x) <= kEdgeSnapTwips)
      return i;
  return -1;
}

// Merges a block of cells only when every merged cell it touches lies wholly
// inside it and none of its cells holds a nested table: the text engine
// corrupts its tables merging across either.
void MergeWholeCells(QTextTable *t, int row, int column, int rows, int columns) {
  if (row < 0 || column < 0 || rows < 1 || columns < 1 || row + rows > t->rows() ||
      column + columns > t->columns())
    return;
  const QList<QTextFrame *> nested = t->childFrames();
  for (int r = row; r < row + rows; ++r)
    for (int c = column; c < column + columns; ++c) {
      const QTextTableCell cell = t->cellAt(r, c);
      if (!cell.isValid() || cell.row() < row || cell.column() < column ||
          cell.row() + cell.rowSpan() > row + rows || cell.column() + cell.columnSpan() > column + columns)
        return;
      for (const QTextFrame *frame : nested)
        if (frame->firstPosition() >= cell.firstPosition() && frame->lastPosition() <= cell.lastPosition())
          return;
      // Merging down and across at once goes wrong when a cell below the
      // first row is a merge other than a full-width row of the block.
      const bool topLeft = cell.row() == row && cell.column() == column;
      const bool fullRow = cell.column() == column && cell.columnSpan() == columns && cell.rowSpan() == 1;
      if (rows > 1 && columns > 1 && !topLeft && !fullRow && (cell.rowSpan() > 1 || cell.columnSpan() > 1))
        return;
    }
  t->mergeCells(row, column, rows, columns);
}

} // namespace

void RtfReadEngine::mergeDown(TableLevel &level) {
  if (QTextTable *t = level.table)
    for (const TableLevel::Merge &m : std::as_const(level.downMerges))
      MergeWholeCells(t, m.row, m.column, m.rows, m.columns);
  level.downMerges.clear();
}

// Cells are merged and their borders drawn once the whole table is known:
// a row's outer borders go on the table's edges only.
void RtfReadEngine::completeTable(TableLevel &level) {
  mergeDown(level);
  if (QTextTable *t = level.table)
    ShowRtfTableBorders(*t);
}

RtfBorder RtfReadEngine::borderOf(const Border &b) const {
  RtfBorder r;
  // A width without a style word is a single line, as rich edit controls
  // draw it (and as tables from the program's Insert Table are written).
  r.kind = b.styled ? b.kind : b.width > 0 ? RtfBorderKindOf("brdrs") : 0;
  r.twips = b.width;
  if (r.kind > 0 && b.color > 0)
    r.color = m_colors.at(b.color);
  return r;
}

void RtfReadEngine::closeInnerTables(int depth) {
  while (int(m_tables.size()) > depth) {
    completeTable(m_tables.back());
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
  if (level.row >= t->rows()) {
    t->appendRows(level.row - t->rows() + 1);
    if (level.gridded && level.column == 0)
      placeRowOnGrid(level);
  }
  int column = columnOf(level, level.column);
  if (column >= t->columns() && t->columns() < kMaxColumns)
    t->appendColumns(qMin(column + 1, kMaxColumns) - t->columns());
  column = qMin(column, t->columns() - 1);
  level.column = qMin(level.column, level.gridded ? kMaxColumns : t->columns() - 1);
  // A table broken by hostile input may have no cell there; the text then
  // stays where it is rather than going nowhere.
  const QTextTableCell cell = t->cellAt(level.row, qMax(column, 0));
  if (cell.isValid())
    m_cursor.setPosition(cell.firstCursorPosition().position());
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
    if (i == 0 && !m_row.cells.isEmpty() && !m_rowIsNested) {
      level.gridded = true;
      level.gridLeft = m_row.left;
      placeRowOnGrid(level);
    }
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

// An outer table's row keeps the definition it was placed by when a nested
// table's row definition has come since.
const RtfReadEngine::RowDef &RtfReadEngine::rowDefOf(const TableLevel &level) const {
  return level.gridded && m_rowIsNested ? level.placedRow : m_row;
}

QTextTableFormat RtfReadEngine::tableFormat(QTextTableFormat format, int columns, const RowDef &r) const {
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
  // Borders belong to the cells (ShowRtfTableBorders): a border on the table
  // would put a rule on every cell edge.
  format.setCellPadding(r.gap / kTwipsPerPixel);
  format.setAlignment(r.alignment == 2   ? Qt::AlignHCenter
                      : r.alignment == 1 ? Qt::AlignRight
                                         : Qt::AlignLeft);
  if (r.left > 0)
    format.setLeftMargin(r.left / kTwipsPerPixel);
  return format;
}

int RtfReadEngine::columnOf(const TableLevel &level, int cell) const {
  if (!level.gridded || level.cellColumn.isEmpty())
    return cell;
  if (cell < level.cellColumn.size())
    return level.cellColumn[cell];
  // Cells beyond the row's definition follow its last one.
  return level.cellColumn.last() + level.cellSpan.last() + (cell - int(level.cellColumn.size()));
}

// Fits the current row definition's cells onto the table's column grid,
// splitting columns where the row has an edge the grid lacks.
void RtfReadEngine::placeRowOnGrid(TableLevel &level) {
  QTextTable *t = level.table;
  level.cellColumn.clear();
  level.cellSpan.clear();
  if (!t)
    return;
  const RowDef row = rowDefOf(level);
  level.placedRow = row;
  const int defined = int(qMin(row.cells.size(), qsizetype(kMaxColumns)));
  bool changed = false;
  int previous = level.gridLeft;
  if (level.edges.isEmpty() && defined > 0) {
    // The first row makes the grid.
    for (int k = 0; k < defined; ++k) {
      const int right = qMax(row.cells[k].right, previous + 1);
      previous = right;
      if (FindEdge(level.edges, right) < 0)
        level.edges.append(right);
    }
    if (t->columns() > level.edges.size()) {
      // Tables still open inside the columns going away go with them.
      for (size_t i = 0; i < m_tables.size(); ++i)
        if (&m_tables[i] == &level) {
          closeInnerTables(int(i) + 1);
          break;
        }
      t->removeColumns(int(level.edges.size()), t->columns() - int(level.edges.size()));
    }
    changed = true;
    previous = level.gridLeft;
  }
  for (int k = 0; k < defined; ++k) {
    const int right = qMax(row.cells[k].right, previous + 1);
    previous = right;
    if (FindEdge(level.edges, right) >= 0 || level.edges.size() >= kMaxColumns)
      continue;
    const auto at = std::lower_bound(level.edges.begin(), level.edges.end(), right);
    const int column = int(at - level.edges.begin());
    level.edges.insert(column, right);
    changed = true;
    // The table's columns follow the grid: the column the edge splits keeps
    // its cells, and the new column after it joins them in the rows above.
    if (column >= t->columns()) {
      t->appendColumns(column - t->columns() + 1);
    } else {
      t->insertColumns(column + 1, 1);
      for (int r = 0; r < level.row && r < t->rows(); ++r) {
        const QTextTableCell cell = t->cellAt(r, column);
        if (cell.row() == r && cell.column() + cell.columnSpan() == column + 1)
          MergeWholeCells(t, r, cell.column(), cell.rowSpan(), cell.columnSpan() + 1);
      }
      for (TableLevel::Merge &m : level.downMerges) {
        if (m.column > column)
          ++m.column;
        else if (m.column + m.columns > column)
          ++m.columns;
      }
    }
    if (column < level.mergeStartRow.size())
      level.mergeStartRow.insert(column + 1, -1);
  }
  while (t->columns() < level.edges.size() && t->columns() < kMaxColumns)
    t->appendColumns(1);
  previous = level.gridLeft;
  int column = 0;
  for (int k = 0; k < defined; ++k) {
    const int right = qMax(row.cells[k].right, previous + 1);
    previous = right;
    const int last = qMax(FindEdge(level.edges, right), column);
    level.cellColumn.append(column);
    level.cellSpan.append(last - column + 1);
    column = last + 1;
  }
  if (changed) {
    QTextTableFormat format = t->format();
    QList<QTextLength> widths;
    int x = level.gridLeft;
    for (int edge : std::as_const(level.edges)) {
      widths.append(QTextLength(QTextLength::FixedLength, qMax(0, edge - x) / kTwipsPerPixel));
      x = edge;
    }
    while (widths.size() < t->columns())
      widths.append(QTextLength(QTextLength::VariableLength, 0));
    format.setColumnWidthConstraints(widths);
    t->setFormat(format);
  }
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
  const RowDef &r = rowDefOf(level);
  const int defined = int(qMin(r.cells.size(), qsizetype(kMaxColumns)));
  if (!level.gridded && defined > t->columns())
    t->appendColumns(defined - t->columns());

  // Widths, borders and spacing of the whole table come from its first row;
  // a gridded table's widths come from its grid.
  if (!level.formatSet) {
    level.formatSet = true;
    QTextTableFormat format = tableFormat(t->format(), t->columns(), r);
    if (level.gridded)
      format.setColumnWidthConstraints(t->format().columnWidthConstraints());
    t->setFormat(format);
  }
  // A row whose definition comes only at its end is placed now.
  if (level.gridded && level.cellColumn.size() != defined)
    placeRowOnGrid(level);

  if (level.mergeStartRow.size() < t->columns())
    level.mergeStartRow.resize(t->columns(), -1);
  for (int i = 0; i < defined && columnOf(level, i) < t->columns(); ++i) {
    const CellDef &def = r.cells[i];
    QTextTableCell cell = t->cellAt(level.row, columnOf(level, i));
    if (!cell.isValid())
      continue;
    QTextTableCellFormat cf = cell.format().toTableCellFormat();
    if (QColor c = m_colors.at(def.shading); def.shading > 0 && c.isValid())
      cf.setBackground(c);
    RtfCellBorders own;
    for (size_t side = 0; side < own.size(); ++side)
      own[side] = borderOf(def.borders[side]);
    RtfRowBorders row;
    for (size_t side = 0; side < row.size(); ++side)
      row[side] = borderOf(r.borders[side]);
    SetRtfTableCellBorders(cf, own, row);
    cell.setFormat(cf);
  }

  // Merged cells. Across: a cell wider than one grid column, and cells
  // continuing a merge (\clmrg), join the cell on their left; then down:
  // continuation cells join the cell where the merge began, once the table is complete.
  auto spanOf = [&level](int i) {
    return level.gridded && i < level.cellSpan.size() ? level.cellSpan[i] : 1;
  };
  std::vector<int> widths(size_t(defined),
                          0); // grid columns each cell covers after merging across, 0: merged away
  for (int i = 0; i < defined && columnOf(level, i) < t->columns(); ++i) {
    if (r.cells[i].horizontalMerge == 2 && i > 0) {
      for (int j = i - 1; j >= 0; --j)
        if (widths[size_t(j)] > 0) {
          widths[size_t(j)] += spanOf(i);
          break;
        }
      continue;
    }
    widths[size_t(i)] = spanOf(i);
  }
  for (int i = 0; i < defined; ++i) {
    const int column = columnOf(level, i);
    const int span = qMin(widths[size_t(i)], t->columns() - column);
    if (span > 1)
      MergeWholeCells(t, level.row, column, 1, span);
  }
  if (level.mergeStartRow.size() < t->columns())
    level.mergeStartRow.resize(t->columns(), -1);
  for (int i = 0; i < defined; ++i) {
    const int column = columnOf(level, i);
    if (widths[size_t(i)] == 0 || column >= t->columns())
      continue;
    const CellDef &def = r.cells[i];
    if (def.verticalMerge == 1) {
      level.mergeStartRow[column] = level.row;
    } else if (def.verticalMerge == 2 && level.mergeStartRow[column] >= 0) {
      const int start = level.mergeStartRow[column];
      const QTextTableCell top = t->cellAt(start, column);
      const int span = qMin(qMax(widths[size_t(i)], top.columnSpan()), t->columns() - column);
      const TableLevel::Merge merge{start, column, level.row - start + 1, span};
      auto same =
          std::find_if(level.downMerges.begin(), level.downMerges.end(),
                       [&](const TableLevel::Merge &m) { return m.row == start && m.column == column; });
      if (same != level.downMerges.end())
        *same = merge;
      else
        level.downMerges.append(merge);
    } else {
      level.mergeStartRow[column] = -1;
    }
  }
}
