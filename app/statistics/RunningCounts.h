#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QTextDocument;
class TDocumentForm;
class TStatusPanels;

// The word and character counts of the status bar. In the program's idle
// time it counts what changed since the last pass: the whole text after a
// change of the text (paragraphs that did not change keep their counts),
// the selection after a change of the selection. Moving the caret without
// a selection shows the document's counts kept in its window.
class TRunningCounts : public QObject {
  Q_OBJECT
public:
  TRunningCounts(TStatusPanels *panels, std::function<TDocumentForm *()> activeDocument, QObject *parent);

  // One idle pass: shows or hides the count panels by the options and
  // brings their figures up to date.
  void Refresh();

private:
  TStatusPanels *m_panels;
  std::function<TDocumentForm *()> m_activeDocument;
  // What the panels show now was counted for this state.
  QPointer<QTextDocument> m_document;
  quint64 m_generation = 0;
  int m_selStart = -1;
  int m_selEnd = -1;
  int m_optionBits = -1;
};
