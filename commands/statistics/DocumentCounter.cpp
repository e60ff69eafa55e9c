#include "commands/statistics/DocumentCounter.h"

#include <QTextBlock>
#include <QTextDocument>

namespace {

// The counts of a paragraph's text, until the paragraph changes.
class TBlockCounts : public QTextBlockUserData {
public:
  TTextCounts counts;
  bool valid = false;
};

TTextCounts BlockTextCounts(QTextBlock block) {
  auto *data = dynamic_cast<TBlockCounts *>(block.userData());
  if (data && data->valid)
    return data->counts;
  const TTextCounts counts = CountText(block.text());
  // Another part of the program may keep its own data on a paragraph: then
  // it is counted each time instead.
  if (!data && !block.userData()) {
    data = new TBlockCounts;
    block.setUserData(data);
  }
  if (data) {
    data->counts = counts;
    data->valid = true;
  }
  return counts;
}

} // namespace

TDocumentCounter &TDocumentCounter::Of(QTextDocument &doc) {
  if (auto *counter = doc.findChild<TDocumentCounter *>(QString(), Qt::FindDirectChildrenOnly))
    return *counter;
  return *new TDocumentCounter(doc);
}

TDocumentCounter::TDocumentCounter(QTextDocument &doc) : QObject(&doc), m_doc(doc) {
  // A document reports where it changed only once it has a layout (an
  // editor's always has one).
  doc.documentLayout();
  connect(&doc, &QTextDocument::contentsChange, this, &TDocumentCounter::ContentsChanged);
}

void TDocumentCounter::ContentsChanged(int position, int, int added) {
  ++m_generation;
  const int last = qMin(position + added, m_doc.characterCount() - 1);
  for (QTextBlock block = m_doc.findBlock(position); block.isValid() && block.position() <= last;
       block = block.next())
    if (auto *data = dynamic_cast<TBlockCounts *>(block.userData()))
      data->valid = false;
}

TTextCounts TDocumentCounter::Count(int from, int to) {
  const int end = m_doc.characterCount() - 1; // the final paragraph mark is never counted
  if (to < 0 || to > end)
    to = end;
  from = qBound(0, from, end);
  TTextCounts counts;
  for (QTextBlock block = m_doc.findBlock(from); block.isValid() && block.position() < to;
       block = block.next()) {
    const int start = block.position();
    const int textLength = block.length() - 1;
    const int a = qMax(from, start) - start;
    const int b = qMin(to, start + textLength) - start;
    if (a == 0 && b == textLength)
      counts += BlockTextCounts(block);
    else if (a < b)
      counts += CountText(QStringView(block.text()).mid(a, b - a));
    const int separator = start + textLength;
    if (separator >= from && separator < to) {
      ++counts.blanks;
      ++counts.length;
    }
  }
  return counts;
}

TTextCounts TDocumentCounter::Total() {
  if (m_totalGeneration != m_generation) {
    m_total = Count(0, -1);
    m_totalGeneration = m_generation;
  }
  return m_total;
}

bool HasObjects(const QTextDocument &doc) {
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat())
        return true;
  return false;
}
