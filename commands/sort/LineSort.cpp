/*
 * Splits the text into lines, optionally trims them and sorts an index array through collation
 * keys built once per line, then filters while joining with CR LF. The cancel flag is polled every
 * 4096 lines and every 65536 comparisons; progress runs 0 to 40 while keys are built, is set to 70
 * after the sort and climbs to 100 while the output is joined.
 */
#include "commands/sort/LineSort.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <vector>

namespace LineSort {
namespace {

// A null flag means the run can never be cancelled.
bool Cancelled(const std::atomic_bool *cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

// Maps done/total onto from..to; for example 4096 of 8192 lines between 0 and 40 stores 20. A null
// counter or an empty total writes nothing.
void Report(std::atomic_int *progress, qsizetype done, qsizetype total, int from, int to) {
  if (progress && total > 0)
    progress->store(from + int((to - from) * double(done) / double(total)), std::memory_order_relaxed);
}

// Cuts every unit at or below 32 from both ends; a line with nothing to cut is returned as it is,
// with no slice.
QString Trimmed(const QString &line) {
  qsizetype a = 0;
  qsizetype b = line.size();
  while (a < b && line.at(a).unicode() <= 32)
    ++a;
  while (b > a && line.at(b - 1).unicode() <= 32)
    --b;
  return a == 0 && b == line.size() ? line : line.mid(a, b - a);
}

constexpr qsizetype kCheckEvery = 4096;

} // namespace

// A CR followed by LF is one break; text ending in a break gives a final empty line, and empty
// text gives one empty line.
QStringList SplitLines(QStringView text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    if (c != 13 && c != 10)
      continue;
    lines.append(text.sliced(start, i - start).toString());
    if (c == 13 && i + 1 < text.size() && text.at(i + 1).unicode() == 10)
      ++i;
    start = i + 1;
  }
  lines.append(text.sliced(start).toString());
  return lines;
}

std::optional<QString> Run(QStringView text, const TLineSortOptions &options, const std::atomic_bool *cancel,
                           std::atomic_int *progress) {
  QStringList lines = SplitLines(text);
  const qsizetype count = lines.size();
  if (options.trim)
    for (QString &line : lines)
      line = Trimmed(line);
  if (Cancelled(cancel))
    return std::nullopt;

  QCollator collator;
  collator.setCaseSensitivity(options.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
  std::vector<QCollatorSortKey> keys;
  keys.reserve(size_t(count));
  for (qsizetype i = 0; i < count; ++i) {
    keys.push_back(collator.sortKey(lines.at(i)));
    if (i % kCheckEvery == 0) {
      if (Cancelled(cancel))
        return std::nullopt;
      Report(progress, i, count, 0, 40);
    }
  }
  std::vector<qsizetype> order(static_cast<size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  bool stopped = false;
  qsizetype comparisons = 0;
  // Once cancellation is seen, comparisons fall back to index order so the sort runs out quickly;
  // its result is then dropped.
  std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
    if (stopped)
      return a < b;
    if (++comparisons % (kCheckEvery * 16) == 0 && Cancelled(cancel))
      stopped = true;
    int r = keys[size_t(a)].compare(keys[size_t(b)]);
    if (r == 0)
      r = lines.at(a).compare(lines.at(b));
    return options.descending ? r > 0 : r < 0;
  });
  if (stopped || Cancelled(cancel))
    return std::nullopt;
  keys.clear();
  Report(progress, 1, 1, 0, 70);

  QString out;
  // Room for the text plus one character a line, as a lone CR or LF may come back as CR LF.
  out.reserve(text.size() + count);
  bool first = true;
  for (qsizetype k = 0; k < count; ++k) {
    if (k % kCheckEvery == 0) {
      if (Cancelled(cancel))
        return std::nullopt;
      Report(progress, k, count, 70, 100);
    }
    const QString &line = lines.at(order[size_t(k)]);
    // Equal lines sit next to each other, so of each run only the last one passes this check.
    if (options.removeDuplicates && k + 1 < count && lines.at(order[size_t(k + 1)]) == line)
      continue;
    if (options.removeEmpty && line.isEmpty())
      continue;
    if (options.removeIfContains && !options.contains.isEmpty() && line.contains(options.contains))
      continue;
    if (options.removeIfNotContains && !options.notContains.isEmpty() && !line.contains(options.notContains))
      continue;
    if (!first)
      out += QLatin1String("\r\n");
    out += line;
    first = false;
  }
  Report(progress, 1, 1, 0, 100);
  return out;
}

} // namespace LineSort
