#pragma once

class QTextFrame;
class QTextTable;

// Whether every place of the table's grid lies in the cell found there and no
// cell reaches past the last row or column. A table failing this is broken:
// the text engine writes outside its grid laying it out.
bool TableTilesGrid(const QTextTable &table);

// TableTilesGrid for every table inside `frame`, nested ones included.
bool AllTablesTileGrids(const QTextFrame &frame);
