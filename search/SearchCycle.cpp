/*
 * Runs find and replace over a TSearchText. TSearchQuery::Prepare turns the user's texts and
 * option bits into a ready query. TSearchRun carries out single steps of a cycle whose state
 * TSearchCycle keeps across runs. Each Step goes through Attempt, which first replaces the
 * occurrence held in the range when asked (ReplaceCurrent) and then searches on from it. When that
 * fails, the run wraps once to the far end of the text and searches again, bounded by a budget so
 * the wrapped pass stops at the cycle's stop position. Upward expression searches scan forward and
 * keep the matches they saw; later steps reuse them after checking them against the edited text.
 */
#include "search/SearchCycle.h"

#include "editor/PlainMatch.h"
#include "search/CaretCodes.h"
#include "search/ReplaceTemplate.h"

bool TSearchQuery::Prepare(const QString &findText, const QString &replaceText, int options,
                           bool backwardSearch, const std::function<QString()> &clipboard, QString *error,
                           int *errorOffset) {
  // With soRegExpr set, soWholeWord is ignored; whole-word matching applies only to plain search.
  regex = options & soRegExpr;
  matchCase = options & soMatchCase;
  wholeWord = !regex && (options & soWholeWord);
  backward = backwardSearch;
  // Dropped first, so a plain query or a failed compile leaves no expression behind.
  expression.reset();
  if (regex) {
    // An expression keeps both texts as typed; caret codes are expanded, with the clipboard
    // callback, only for plain search.
    find = findText;
    replace = replaceText;
    expression = std::make_unique<TRegex>();
    if (!expression->Compile(find, matchCase, error, errorOffset)) {
      expression.reset();
      return false;
    }
    return true;
  }
  find = CaretCodes::Expand(findText, clipboard);
  replace = CaretCodes::Expand(replaceText, clipboard);
  return true;
}

void TSearchRun::Begin(TSearchRange selection) {
  // Set only while no cycle is under way, so later runs of the same cycle keep the first stop
  // position. Searching up, the cycle ends at the selection's end; searching down, at its start.
  if (m_cycle.stopPosition == -1)
    m_cycle.stopPosition = m_query.backward ? selection.end : selection.start;
}

bool TSearchRun::Step(TSearchRange &range, bool replace, bool &replaced) {
  replaced = false;
  // Checked before any work, so a cancelled step neither replaces nor searches, and Cancelled()
  // then reports it.
  if (m_cancel && m_cancel->load(std::memory_order_relaxed)) {
    m_cancelled = true;
    return false;
  }
  if (Attempt(range, replace, replaced))
    return true;
  // A limit hit is not "not found", so no wrap follows it; a cycle wraps at most once.
  if (m_limit || m_cycle.wrapped)
    return false;
  m_cycle.wrapped = true;
  const int length = m_text.Length();
  // The wrapped pass starts at the far end with an empty range and does not replace, since the
  // held occurrence was already handled by the first Attempt.
  const int from = m_query.backward ? qMax(0, length - 1) : 0;
  TSearchRange copy{from, from};
  bool unused = false;
  if (!Attempt(copy, false, unused))
    return false;
  range = copy;
  return true;
}

bool TSearchRun::Attempt(TSearchRange &range, bool replace, bool &replaced) {
  TBudget budget;
  // Only the wrapped pass is bounded: n is the room left to the stop position, positive downward
  // and negative upward. With stop 40 and start 10, n is 30 downward; with stop 10 and end 50, n
  // is -40 upward, and the search reaches down to 10.
  if (m_cycle.wrapped) {
    budget.bounded = true;
    if (!m_query.backward) {
      if (range.start >= m_cycle.stopPosition)
        return false;
      budget.n = m_cycle.stopPosition - range.start;
    } else {
      if (m_cycle.stopPosition >= range.end)
        return false;
      budget.n = m_cycle.stopPosition - range.end;
    }
  }
  // A successful replacement turns range into an empty caret beside the new text, so the search
  // that follows starts there; replaced stays true even if that search fails.
  if (replace && ReplaceCurrent(range, budget))
    replaced = true;
  // A limit hit while checking the held occurrence ends the step before any search.
  if (m_limit)
    return false;
  return Search(range, budget);
}

bool TSearchRun::ReplaceCurrent(TSearchRange &range, TBudget &budget) {
  const QString current = m_text.View(range.start, range.end).toString();
  QString replacement;
  if (!m_query.regex) {
    // Plain search replaces only when the held text equals the find text under the case option; an
    // empty selection is never replaced.
    if (current.isEmpty() || !PlainMatch::Equal(current, m_query.find, m_query.matchCase))
      return false;
    replacement = m_query.replace;
  } else {
    // The occurrence is checked with its neighbours, as a search sees it (an
    // empty caret in mid-line is not a match of "^"); failing that, it still
    // counts when some alternative matches exactly its text.
    const int length = m_text.Length();
    // For text "abc" and range [1,2], before and after are both 1, around is "abc", and end is 2,
    // the occurrence's end inside around.
    const int before = range.start > 0 ? 1 : 0;
    const int after = range.end < length ? 1 : 0;
    const QString around = m_text.View(range.start - before, range.end + after).toString();
    const int end = before + int(current.size());
    TRegex &re = *m_query.expression;
    TRegex::TResult r = re.Match(around, before, false, true);
    bool exact = r == TRegex::Found && re.MatchStart() == before && re.MatchEnd() == end;
    if (!exact && r != TRegex::Limit) {
      // The second try cuts around at the occurrence's end, so no match can run past it and only
      // its start has to agree.
      r = re.Match(QStringView(around).left(end), before, false, true, true);
      exact = r == TRegex::Found && re.MatchStart() == before;
    }
    if (r == TRegex::Limit)
      m_limit = true;
    if (!exact)
      return false;
    // The group offsets are relative to around, which is why around is passed as the subject.
    replacement = ReplaceTemplate::Expand(m_query.replace, around, re.Offsets(), re.GroupCount());
  }
  m_text.Replace(range.start, range.end, replacement);
  // Matches of the last upward scan that reach into the change are gone.
  if (range.start < m_backFrom)
    m_backFrom = -1;
  while (!m_backMatches.empty() && m_backMatches.back().end > range.start)
    m_backMatches.pop_back();
  // Downward, the caret lands after the new text so it is not searched again; upward, it lands at
  // the start so the search goes on above. Replacing "abc" at [5,8] with "xy" downward gives delta
  // -1 and caret 7, and a stop position of 20 moves to 19.
  const int delta = int(replacement.size()) - int(current.size());
  const int at = m_query.backward ? range.start : range.start + int(replacement.size());
  range = {at, at};
  if (range.start < m_cycle.stopPosition + delta)
    m_cycle.stopPosition += delta;
  // Keeps n equal to the room left. Downward, the start moved by the replacement's length while
  // the stop moved by delta, so n drops by the old length. Upward, the end fell to the old start,
  // so n grows by it.
  if (budget.bounded)
    budget.n += m_query.backward ? int(current.size()) : -int(current.size());
  return true;
}

bool TSearchRun::Search(TSearchRange &range, TBudget budget) {
  if (!m_query.regex)
    return SearchPlain(range, budget);
  return m_query.backward ? SearchRegexBackward(range, budget) : SearchRegexForward(range, budget);
}

bool TSearchRun::SearchPlain(TSearchRange &range, TBudget budget) {
  const int length = m_text.Length();
  const int last = qMax(0, length - 1);
  const int m = int(m_query.find.size());
  int lo, hi;
  // The window [lo, hi] runs downward from the caret to the end or the budget, and upward from the
  // start or the budget to the caret.
  if (!m_query.backward) {
    lo = range.start;
    hi = budget.bounded ? qMin(last, lo + qMax(0, budget.n)) : last;
  } else {
    hi = qMin(range.end, length);
    lo = budget.bounded ? qMax(0, hi + qMin(0, budget.n)) : 0;
  }
  // An empty find text never matches, and neither does a window shorter than it.
  if (hi - lo < m || m == 0)
    return false;
  // One character on each side for whole words.
  const int base = qMax(0, lo - 1);
  const QStringView view = m_text.View(base, qMin(length, hi + 1));
  const PlainMatch::TOptions options{m_query.matchCase, m_query.wholeWord};
  int k = PlainMatch::Find(view, m_query.find, lo - base, hi - base, options, m_query.backward);
  // A hit exactly on the held occurrence is the one already selected, so the search runs again
  // past it: downward from one character after its start, upward ending one character before its
  // end.
  if (k >= 0 && base + k == range.start && base + k + m == range.end)
    k = m_query.backward ? PlainMatch::Find(view, m_query.find, lo - base, k + m - 1, options, true)
                         : PlainMatch::Find(view, m_query.find, k + 1, hi - base, options, false);
  if (k < 0)
    return false;
  // Find's result is relative to base, so base is added back.
  range = {base + k, base + k + m};
  return true;
}

TRegex::TResult TSearchRun::NextMatch(QStringView view, int start, int end) {
  TRegex &re = *m_query.expression;
  if (end > start)
    return re.Match(view, end);
  // After an empty match: a longer one at the same place, else move on.
  const TRegex::TResult r = re.Match(view, end, true);
  // At the view's end there is no next place to try, so the same-place result stands.
  if (r != TRegex::NotFound || end >= view.size())
    return r;
  return re.Match(view, end + 1);
}

bool TSearchRun::SearchRegexForward(TSearchRange &range, TBudget budget) {
  const int length = m_text.Length();
  const int last = qMax(0, length - 1);
  const int lo = range.start;
  const int hi = budget.bounded ? qMin(last, lo + qMax(0, budget.n)) : last;
  if (hi < lo)
    return false;
  // One character before lo lets a match at lo be judged with its neighbour, as ReplaceCurrent
  // does. One after is added only when bounded, since an unbounded window already reaches the last
  // position.
  const int before = lo > 0 ? 1 : 0;
  const int after = budget.bounded && hi < length ? 1 : 0;
  const int base = lo - before;
  const QStringView view = m_text.View(base, hi + after);
  TRegex &re = *m_query.expression;
  TRegex::TResult r = re.Match(view, before);
  // A first match equal to the held selection is skipped, so the same occurrence is not found
  // twice in a row.
  if (r == TRegex::Found && base + re.MatchStart() == range.start &&
      re.MatchEnd() - re.MatchStart() == range.end - range.start)
    r = NextMatch(view, re.MatchStart(), re.MatchEnd());
  if (r == TRegex::Limit)
    m_limit = true;
  // A match ending past hi lies beyond the window or past the wrapped pass's stop.
  if (r != TRegex::Found || base + re.MatchEnd() > hi)
    return false;
  range = {base + re.MatchStart(), base + re.MatchEnd()};
  return true;
}

TRegex::TResult TSearchRun::CachedBackward(TSearchRange &range, QStringView view, int base, int lo, int hi) {
  // The kept matches are usable only when the last scan began at the same lo; Limit here means
  // "scan again", not an engine limit.
  if (m_backFrom != lo)
    return TRegex::Limit;
  std::vector<TSearchRange> &kept = m_backMatches;
  // Matches ending above hi lie after the caret and cannot be taken.
  while (!kept.empty() && kept.back().end > hi)
    kept.pop_back();
  // A scan now would find the kept matches again up to the one it takes,
  // unless the engine looked past a change; the last steps of that scan are
  // repeated on today's text to make sure.
  const bool skipHeld = !kept.empty() && kept.back() == range;
  // take is the index of the match to return. With kept [2,4], [7,9], [12,15] and range [12,15],
  // skipHeld is true and take is 1. The match after [2,4] must again be [7,9], the one after that
  // must again be [12,15], and then [7,9] is returned with kept cut to two.
  const int take = int(kept.size()) - (skipHeld ? 2 : 1);
  TRegex &re = *m_query.expression;
  auto same = [&](const TSearchRange &m) {
    return base + re.MatchStart() == m.start && base + re.MatchEnd() == m.end;
  };
  TRegex::TResult r =
      take <= 0 ? re.Match(view, lo - base)
                : NextMatch(view, kept[size_t(take - 1)].start - base, kept[size_t(take - 1)].end - base);
  if (take >= 0) {
    if (r != TRegex::Found || !same(kept[size_t(take)]))
      return TRegex::Limit;
    r = NextMatch(view, kept[size_t(take)].start - base, kept[size_t(take)].end - base);
  }
  if (r == TRegex::Limit)
    return TRegex::Limit;
  const bool beyond = r != TRegex::Found || base + re.MatchEnd() > hi;
  // Without a held match, the next one must lie beyond hi, or a new match has appeared below the
  // caret; with one, it must be the held range itself.
  if (skipHeld ? beyond || !same(range) : !beyond)
    return TRegex::Limit;
  // No kept match is left to take, and the check found none on the current text, so NotFound comes
  // without a scan.
  if (take < 0) {
    kept.clear();
    return TRegex::NotFound;
  }
  kept.resize(size_t(take) + 1);
  range = kept.back();
  return TRegex::Found;
}

bool TSearchRun::SearchRegexBackward(TSearchRange &range, TBudget budget) {
  const int length = m_text.Length();
  const int hi = qMin(range.end, length);
  const int lo = budget.bounded ? qMax(0, hi + qMin(0, budget.n)) : 0;
  const int before = lo > 0 ? 1 : 0;
  const int after = hi < length ? 1 : 0;
  const int base = lo - before;
  const QStringView view = m_text.View(base, hi + after);
  const TRegex::TResult cached = CachedBackward(range, view, base, lo, hi);
  if (cached != TRegex::Limit)
    return cached == TRegex::Found;
  TRegex &re = *m_query.expression;
  m_backMatches.clear();
  m_backFrom = -1;
  TRegex::TResult r = re.Match(view, before);
  // Collects every match ending no later than hi; the last one collected is the nearest above the
  // caret.
  while (r == TRegex::Found && base + re.MatchEnd() <= hi) {
    m_backMatches.push_back({base + re.MatchStart(), base + re.MatchEnd()});
    r = NextMatch(view, re.MatchStart(), re.MatchEnd());
  }
  if (r == TRegex::Limit) {
    m_limit = true;
    // A partial list is not kept.
    m_backMatches.clear();
    return false;
  }
  // Recorded only after a complete scan, so CachedBackward only ever reuses complete lists.
  m_backFrom = lo;
  // The held selection is not taken again; the match before it is.
  if (!m_backMatches.empty() && m_backMatches.back() == range)
    m_backMatches.pop_back();
  if (m_backMatches.empty())
    return false;
  range = m_backMatches.back();
  return true;
}

TReplaceAllResult ReplaceAll(TSearchText &text, TSearchQuery &query, TSearchCycle &cycle,
                             TSearchRange selection, const std::atomic<bool> *cancel) {
  TReplaceAllResult result;
  TSearchRun run(text, query, cycle);
  run.SetCancelFlag(cancel);
  run.Begin(selection);
  TSearchRange range = selection;
  // Every character of the text, and every place between two, can be
  // replaced once; an expression with empty and lookahead alternatives could
  // otherwise keep inserting at one place for ever.
  const qint64 most = 2 * (qint64(text.Length()) + 1);
  while (true) {
    bool replaced = false;
    const bool found = run.Step(range, true, replaced);
    // A step can replace and still find no next occurrence; that last replacement is counted
    // before the loop ends.
    if (replaced)
      ++result.count;
    if (!found || result.count > most)
      break;
  }
  result.limitHit = run.LimitHit();
  result.cancelled = run.Cancelled();
  // Reset so the next search starts a new cycle from its own selection.
  cycle.Reset();
  return result;
}

void AddToHistory(QStringList &history, const QString &text) {
  // Entries keep the order of first use; a duplicate leaves the list unchanged.
  if (!text.isEmpty() && !history.contains(text))
    history.append(text);
}
