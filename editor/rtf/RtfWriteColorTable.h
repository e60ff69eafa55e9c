#pragma once

#include <QColor>
#include <QHash>
#include <QList>

class RtfWriteBuffer;

// Colours used by the written runs, numbered from 1 in order of first use;
// index 0 stands for the automatic colour.
class RtfWriteColorTable {
public:
  int indexOf(const QColor &color);
  void write(RtfWriteBuffer &out) const;

private:
  QList<QRgb> m_colors;
  QHash<QRgb, int> m_index;
};
