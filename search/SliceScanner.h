#pragma once

#include "editor/PlainMatch.h"

#include <QString>
#include <QStringView>
#include <atomic>
#include <functional>

// Finds every occurrence of a text in a document handed over in pieces, as
// if the whole text were searched at once: overlapping occurrences are all
// reported, in order, and whole words see their neighbours across the seams.
class TSliceScanner {
public:
  TSliceScanner(QString needle, PlainMatch::TOptions options);
  // Scans `slice`, the text following everything fed so far; `last` ends the
  // document. Returns false when `stop` cut the scan short.
  bool Feed(QStringView slice, bool last, const std::function<void(int)> &found,
            const std::atomic<bool> &stop);

private:
  QString m_needle;
  PlainMatch::TOptions m_options;
  QString m_buffer; // the unfinished tail followed by the new slice
  int m_base = 0;   // document position of m_buffer[0]
  int m_next = 0;   // first document position not yet tried as a start
};
