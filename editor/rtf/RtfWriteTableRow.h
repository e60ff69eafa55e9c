#pragma once

#include <QList>

class QTextTable;
class RtfWriteBuffer;
class RtfWriteColorTable;

// Right edges of the table's columns in twips from the left margin: fixed
// widths as set, percentages of the text width, the rest shared out evenly.
QList<int> RtfColumnEdges(const QTextTable &table);

// \trowd ... \cellx N for one row: gap, alignment, and per cell the merge
// marks, vertical alignment, shading and borders.
void WriteRtfRowDefinition(RtfWriteBuffer &out, const QTextTable &table, int row, const QList<int> &edges,
                           RtfWriteColorTable &colors);
