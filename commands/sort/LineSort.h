#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <atomic>
#include <optional>

// The options of "Line Sorting", with their defaults (they are not stored).
struct TLineSortOptions {
  bool caseSensitive = false;
  bool descending = false;
  bool removeDuplicates = false;
  bool removeEmpty = true;
  bool trim = true;
  bool removeIfContains = false;
  QString contains;
  bool removeIfNotContains = false;
  QString notContains;
};

// Line sorting without a window, safe to run on a worker thread.
namespace LineSort {

// Splits at CR, LF and CR LF.
QStringList SplitLines(QStringView text);

// Sorts and filters the lines of text and joins the kept ones with CR LF (no
// final CR LF). Lines are trimmed (blanks and control characters) before they
// are sorted; the sort follows the locale's collation, case-sensitive or not,
// ties broken by the exact text so equal lines end up next to each other.
// Filters, on the sorted lines: exact duplicates, empty lines, lines
// containing a text, lines not containing a text (an empty text filters
// nothing); texts are literal and case-sensitive.
// `cancel` is checked throughout: none comes back when it was set. `progress`
// (0 to 100) is written as the work advances.
std::optional<QString> Run(QStringView text, const TLineSortOptions &options,
                           const std::atomic_bool *cancel = nullptr, std::atomic_int *progress = nullptr);

} // namespace LineSort
