#pragma once

#include "search/Regex.h"
#include "search/SearchText.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// Option bits of a search.
enum TSearchOption { soWholeWord = 2, soMatchCase = 4, soRegExpr = 8 };

struct TSearchRange {
  int start = 0;
  int end = 0;
  bool operator==(const TSearchRange &) const = default;
};

// Where the current search cycle began and whether it has wrapped. A cycle
// goes from its start to the end (or the start) of the document, wraps
// once and ends where it began.
struct TSearchCycle {
  int stopPosition = -1;
  bool wrapped = false;
  void Reset() {
    stopPosition = -1;
    wrapped = false;
  }
};

// The find and replace texts of one operation, ready to run: caret codes
// expanded (plain search) or the expression compiled.
class TSearchQuery {
public:
  // False with the engine's message and the offset in the user's pattern
  // when the expression does not compile.
  bool Prepare(const QString &findText, const QString &replaceText, int options, bool backward,
               const std::function<QString()> &clipboard, QString *error = nullptr,
               int *errorOffset = nullptr);

  QString find;
  QString replace;
  bool regex = false;
  bool matchCase = false;
  bool wholeWord = false;
  bool backward = false;
  std::unique_ptr<TRegex> expression;
};

// One search of the cycle over a text, as the find and replace window runs
// it: replace the current occurrence when asked, then look for the next one,
// wrapping around once. Matching the expression gives up at the engine's
// limits; LimitHit() tells that apart from "not found".
class TSearchRun {
public:
  TSearchRun(TSearchText &text, TSearchQuery &query, TSearchCycle &cycle)
      : m_text(text), m_query(query), m_cycle(cycle) {}

  // Starts the cycle at the selection when none is under way.
  void Begin(TSearchRange selection);
  // One step on `range`: on success it becomes the occurrence found.
  // `replaced` tells whether the occurrence held in `range` was replaced.
  bool Step(TSearchRange &range, bool replace, bool &replaced);
  bool LimitHit() const { return m_limit; }
  // A flag another thread may set: the next step then fails at once.
  void SetCancelFlag(const std::atomic<bool> *cancel) { m_cancel = cancel; }
  bool Cancelled() const { return m_cancelled; }

private:
  struct TBudget {
    bool bounded = false;
    int n = 0;
  };
  bool Attempt(TSearchRange &range, bool replace, bool &replaced);
  bool ReplaceCurrent(TSearchRange &range, TBudget &budget);
  bool Search(TSearchRange &range, TBudget budget);
  bool SearchPlain(TSearchRange &range, TBudget budget);
  bool SearchRegexForward(TSearchRange &range, TBudget budget);
  bool SearchRegexBackward(TSearchRange &range, TBudget budget);
  // The next match in `view` after the one at [start, end).
  TRegex::TResult NextMatch(QStringView view, int start, int end);
  // The match an upward search takes from the matches of its last scan,
  // checked against the text as it is now: Found with `range` set,
  // NotFound, or Limit when that cannot be told without scanning again.
  TRegex::TResult CachedBackward(TSearchRange &range, QStringView view, int base, int lo, int hi);

  TSearchText &m_text;
  TSearchQuery &m_query;
  TSearchCycle &m_cycle;
  bool m_limit = false;
  // An upward search scans from the top of its range down to the caret; the
  // matches of that scan serve the following steps of the run, so Replace
  // All upward reads the text once rather than once per occurrence.
  std::vector<TSearchRange> m_backMatches;
  int m_backFrom = -1; // where that scan began; -1: nothing kept
  const std::atomic<bool> *m_cancel = nullptr;
  bool m_cancelled = false;
};

// Replace All from the selection: steps with replacing until one fails,
// counting every step that replaced. The cycle is reset afterwards.
struct TReplaceAllResult {
  int count = 0;
  bool limitHit = false;
  bool cancelled = false;
};
TReplaceAllResult ReplaceAll(TSearchText &text, TSearchQuery &query, TSearchCycle &cycle,
                             TSearchRange selection, const std::atomic<bool> *cancel = nullptr);

// The history lists of the find and replace texts: a used text is added at
// the end unless it is empty or already there.
void AddToHistory(QStringList &history, const QString &text);
