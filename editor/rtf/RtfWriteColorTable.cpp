/*
 * Collects distinct colours keyed by opaque RGB and writes them as {\colortbl;...}, where the
 * leading empty entry makes index 0 the automatic colour.
 */
#include "editor/rtf/RtfWriteColorTable.h"

#include "editor/rtf/RtfWriteBuffer.h"

int RtfWriteColorTable::indexOf(const QColor &color) {
  // Alpha is forced opaque, so colours that differ only in alpha share one index.
  const QRgb rgb = color.rgb() | 0xFF000000u;
  const auto it = m_index.constFind(rgb);
  if (it != m_index.constEnd())
    return *it;
  m_colors.append(rgb);
  // The size is taken after the append, so the first colour gets 1.
  const int index = int(m_colors.size());
  m_index.insert(rgb, index);
  return index;
}

void RtfWriteColorTable::write(RtfWriteBuffer &out) const {
  out.open();
  out.control("\\colortbl");
  out.raw(";");
  for (const QRgb rgb : m_colors) {
    out.control("\\red", qRed(rgb));
    out.control("\\green", qGreen(rgb));
    out.control("\\blue", qBlue(rgb));
    out.raw(";");
  }
  out.close();
  out.newline();
}
