#pragma once

#include <QHash>
#include <QMap>
#include <QTextListFormat>

class QTextBlock;
class QTextDocument;
class QTextList;
class RtfWriteBuffer;

// The document's lists as RTF list tables (\listtable, \listoverridetable, with
// \ls and \ilvl on the paragraphs), plus the older \pn numbering and \pntext
// item text for readers that know only that.
class RtfWriteLists {
public:
  explicit RtfWriteLists(const QTextDocument &doc);

  struct Place {
    int override = 0; // \ls
    int level = 0;    // \ilvl
  };
  Place placeOf(const QTextList *list);

  // {\*\pn ...}: the list's numbering in the older model.
  void writeLegacyNumbering(RtfWriteBuffer &out, const QTextList *list) const;
  // {\pntext ...\tab}: the item's number or bullet as text; call once per
  // item, in document order.
  void writeItemText(RtfWriteBuffer &out, const QTextList *list, const QTextBlock &block);
  // {\*\listtable ...}{\*\listoverridetable ...} for the lists placed so far.
  void writeTables(RtfWriteBuffer &out) const;
  bool isEmpty() const { return m_lists.isEmpty(); }

private:
  struct RtfList {
    QTextListFormat levels[9];
    bool used[9] = {};
  };
  QString itemLabel(const QTextListFormat &format, int number) const;

  int m_nextOverride = 1;
  QHash<const QTextList *, Place> m_places;
  QHash<const QTextList *, int> m_nextNumber;
  QMap<int, RtfList> m_lists; // by \ls
};
