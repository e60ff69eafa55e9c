/*
 * Checks that each table's cells cover its rows × columns grid consistently. It recurses through
 * every child frame, so tables nested in frames or in other tables are checked too.
 */
#include "editor/rtf/RtfTableGrid.h"

#include <QTextTable>

bool TableTilesGrid(const QTextTable &table) {
  const int rows = table.rows(), columns = table.columns();
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const QTextTableCell cell = table.cellAt(r, c);
      // The cell found at (r, c) must start at or before it, extend past it and end inside the
      // grid. For example, a cell at row 1 with row span 3 in a 3-row table ends at 4, which is
      // more than 3, so the check fails.
      if (!cell.isValid() || cell.row() > r || cell.column() > c || cell.row() + cell.rowSpan() <= r ||
          cell.column() + cell.columnSpan() <= c || cell.row() + cell.rowSpan() > rows ||
          cell.column() + cell.columnSpan() > columns)
        return false;
    }
  return true;
}

bool AllTablesTileGrids(const QTextFrame &frame) {
  for (const QTextFrame *child : frame.childFrames()) {
    if (const auto *table = qobject_cast<const QTextTable *>(child); table && !TableTilesGrid(*table))
      return false;
    if (!AllTablesTileGrids(*child))
      return false;
  }
  return true;
}
