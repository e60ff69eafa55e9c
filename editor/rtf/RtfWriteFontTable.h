#pragma once

#include <QHash>
#include <QStringList>

class RtfWriteBuffer;

// Fonts used by the written runs, numbered in order of first use; font 0 is the
// document's default font.
class RtfWriteFontTable {
public:
  explicit RtfWriteFontTable(const QString &defaultFamily);
  int indexOf(const QString &family);
  // {\fonttbl...} with every font in the code page's character set.
  void write(RtfWriteBuffer &out, int charset) const;

private:
  QStringList m_families;
  QHash<QString, int> m_index;
};
