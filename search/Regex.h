#pragma once

#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

// A compiled regular expression of the program's dialect (RegexDialect) on
// PCRE2's 16-bit API. Lines end at CR, LF and CR LF (^ and $ match there);
// "." takes every other character; \w, \d and \b know only ASCII; the
// comparison ignores case unless asked not to. Every match runs under a match
// limit and a heap limit, and a pattern that hits them is told apart from one
// that does not match. Not to be shared between threads while matching.
class TRegex {
public:
  enum TResult { Found, NotFound, Limit };

  TRegex();
  ~TRegex();
  TRegex(const TRegex &) = delete;
  TRegex &operator=(const TRegex &) = delete;

  // False with the engine's message and the offset in `pattern` where
  // compiling failed.
  bool Compile(const QString &pattern, bool matchCase, QString *error = nullptr, int *errorOffset = nullptr);
  bool IsValid() const { return m_code != nullptr; }

  // The first match in `subject` starting at `offset` or later; lookbehinds,
  // anchors and \b see the characters before `offset`.
  // With `notEmptyHere` an empty match at `offset` does not count, and the
  // match must start there (the retry after an empty match).
  // With `anchored` the match must start at `offset`; with `whole` it must
  // also end at the end of `subject`.
  TResult Match(QStringView subject, int offset, bool notEmptyHere = false, bool anchored = false,
                bool whole = false);
  // Groups 0..GroupCount()-1 of the last match as start/end pairs
  // (negative for a group that took no part).
  const qsizetype *Offsets() const { return m_offsets.data(); }
  int GroupCount() const { return m_groups; }
  int MatchStart() const { return int(m_offsets[0]); }
  int MatchEnd() const { return int(m_offsets[1]); }

  // The limits every match runs under.
  static constexpr unsigned kMatchLimit = 20'000'000;
  static constexpr unsigned kHeapLimitKiB = 64 * 1024;

private:
  struct TEngine;
  std::unique_ptr<TEngine> m_engine;
  void *m_code = nullptr;
  int m_groups = 0;
  std::vector<qsizetype> m_offsets;
};
