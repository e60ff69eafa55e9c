#pragma once

#include "commands/statistics/TextCounting.h"

#include <QObject>

class QTextDocument;

// The counts of a document, kept per paragraph: a change recounts only the
// paragraphs it touched, so the running counts of a large document stay
// cheap while the user types. Paragraph ends are white space, so no word
// crosses from one paragraph into the next and the sums are exact.
class TDocumentCounter : public QObject {
  Q_OBJECT
public:
  // The counter of doc, made on first use and owned by the document.
  static TDocumentCounter &Of(QTextDocument &doc);

  explicit TDocumentCounter(QTextDocument &doc);

  // Counts of [from, to) in document positions; each paragraph end inside
  // counts as one white-space character.
  TTextCounts Count(int from, int to);
  // The whole text without the document's final paragraph mark.
  TTextCounts Total();
  // Changes with every change of the text.
  quint64 Generation() const { return m_generation; }

private:
  void ContentsChanged(int position, int removed, int added);

  QTextDocument &m_doc;
  quint64 m_generation = 0;
  quint64 m_totalGeneration = ~quint64(0);
  TTextCounts m_total;
};

// True when the document holds a picture or a kept object.
bool HasObjects(const QTextDocument &doc);
