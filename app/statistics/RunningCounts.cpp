/*
 * Updates the status bar's word and character panels in a single pass. It counts again only when
 * the document, its counter's generation, the selection or the chosen panels differ from the state
 * remembered after the last count. With no selection, the document's totals are taken and also
 * stored in its window. A selection is counted over its own range.
 */
#include "app/statistics/RunningCounts.h"

#include "app/documents/DocumentForm.h"
#include "app/window/StatusPanels.h"
#include "commands/statistics/DocumentCounter.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"

#include <QTextCursor>

TRunningCounts::TRunningCounts(TStatusPanels *panels, std::function<TDocumentForm *()> activeDocument,
                               QObject *parent)
    : QObject(parent), m_panels(panels), m_activeDocument(std::move(activeDocument)) {}

void TRunningCounts::Refresh() {
  if (!m_panels)
    return;
  const TOptions &o = Options();
  // The three options are packed into bits 0 to 2; for example, words plus characters with spaces
  // gives 1 | 4 = 5. Any change to them forces a new count.
  const int bits =
      int(o.ShowWordCount) | int(o.ShowCharacterCount) << 1 | int(o.ShowCharacterCountWithSpaces) << 2;
  m_panels->SetPanelVisible(TStatusPanels::Words, o.ShowWordCount);
  m_panels->SetPanelVisible(TStatusPanels::Chars, o.ShowCharacterCount);
  m_panels->SetPanelVisible(TStatusPanels::CharsAndSpaces, o.ShowCharacterCountWithSpaces);
  // With every panel off, the remembered bits become 0, so turning any panel back on differs and
  // counts again.
  if (!bits) {
    m_optionBits = 0;
    return;
  }
  TDocumentForm *doc = m_activeDocument();
  // Without an active document the panels keep their last figures.
  if (!doc)
    return;
  QTextDocument *text = doc->Editor()->document();
  TDocumentCounter &counter = TDocumentCounter::Of(*text);
  const QTextCursor cursor = doc->Editor()->textCursor();
  const int start = cursor.selectionStart();
  const int end = cursor.selectionEnd();
  const bool textChanged = text != m_document || counter.Generation() != m_generation;
  const bool selectionChanged = start != m_selStart || end != m_selEnd || bits != m_optionBits;
  if (!textChanged && !selectionChanged)
    return;
  TTextCounts counts;
  if (start == end) {
    // Counted again only when a paragraph changed; the document window keeps the figures.
    counts = counter.Total();
    doc->WordCount = int(counts.words);
    doc->CharCount = int(counts.Characters());
    doc->ContentChanged = false;
  } else {
    counts = counter.Count(start, end);
  }
  m_document = text;
  m_generation = counter.Generation();
  m_selStart = start;
  m_selEnd = end;
  m_optionBits = bits;
  if (o.ShowWordCount)
    m_panels->SetWords(int(counts.words));
  if (o.ShowCharacterCount)
    m_panels->SetChars(int(counts.Characters()));
  if (o.ShowCharacterCountWithSpaces)
    m_panels->SetCharsAndSpaces(int(counts.CharactersAndSpaces()));
}
