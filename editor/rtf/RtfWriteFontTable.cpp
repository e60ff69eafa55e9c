/*
 * Gives each font family an index in order of first use, with the constructor registering the
 * default family first so it becomes font 0, and writes {\fonttbl} giving every entry \fnil and
 * the same charset.
 */
#include "editor/rtf/RtfWriteFontTable.h"

#include "editor/rtf/RtfWriteBuffer.h"

RtfWriteFontTable::RtfWriteFontTable(const QString &defaultFamily) { indexOf(defaultFamily); }

int RtfWriteFontTable::indexOf(const QString &family) {
  const auto it = m_index.constFind(family);
  if (it != m_index.constEnd())
    return *it;
  // The size is taken before the append, so indices start at 0.
  const int index = int(m_families.size());
  m_families.append(family);
  m_index.insert(family, index);
  return index;
}

void RtfWriteFontTable::write(RtfWriteBuffer &out, int charset) const {
  out.open();
  out.control("\\fonttbl");
  for (int i = 0; i < m_families.size(); ++i) {
    out.open();
    out.control("\\f", i);
    out.control("\\fnil");
    out.control("\\fcharset", charset);
    out.text(m_families[i] + u';');
    out.close();
  }
  out.close();
  out.newline();
}
