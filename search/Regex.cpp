/*
 * Wraps PCRE2's 16-bit API. Compile translates the dialect pattern, compiles it, sizes the match
 * data and offsets to the group count and tries JIT. Match runs the compiled code and copies the
 * ovector into m_offsets. The contexts and JIT stack in TEngine are created once and reused across
 * compiles; only the code and match data are replaced per pattern.
 */
#include "search/Regex.h"

#include "search/RegexDialect.h"

// Must come before pcre2.h so the plain pcre2_ names resolve to the 16-bit functions, matching
// QString's UTF-16 storage.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

struct TRegex::TEngine {
  pcre2_compile_context *compileContext = nullptr;
  pcre2_match_context *matchContext = nullptr;
  pcre2_match_data *matchData = nullptr;
  pcre2_jit_stack *jitStack = nullptr;
  // PCRE2's free functions ignore null, so members that were never created can be passed here.
  ~TEngine() {
    pcre2_match_data_free(matchData);
    pcre2_jit_stack_free(jitStack);
    pcre2_match_context_free(matchContext);
    pcre2_compile_context_free(compileContext);
  }
};

// Two -1 entries let MatchStart and MatchEnd return -1 before any compile or match.
TRegex::TRegex() : m_engine(std::make_unique<TEngine>()), m_offsets(2, -1) {}

TRegex::~TRegex() { pcre2_code_free(static_cast<pcre2_code *>(m_code)); }

bool TRegex::Compile(const QString &pattern, bool matchCase, QString *error, int *errorOffset) {
  // The old code is freed first, so a failed compile leaves IsValid false.
  pcre2_code_free(static_cast<pcre2_code *>(m_code));
  m_code = nullptr;
  TEngine &e = *m_engine;
  if (!e.compileContext) {
    e.compileContext = pcre2_compile_context_create(nullptr);
    // ANYCRLF makes CR, LF and CR LF the line ends seen by ^, $ and ".".
    pcre2_set_newline(e.compileContext, PCRE2_NEWLINE_ANYCRLF);
  }
  const RegexDialect::TTranslation t = RegexDialect::Translate(pattern);
  // UTF for whole characters and Unicode case folding; no UCP, so the word
  // and digit classes stay ASCII.
  uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_MULTILINE;
  if (!matchCase)
    options |= PCRE2_CASELESS;
  int code = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code *compiled =
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(t.pattern.utf16()), PCRE2_SIZE(t.pattern.size()), options,
                    &code, &offset, e.compileContext);
  if (!compiled) {
    PCRE2_UCHAR buffer[256];
    const int len = pcre2_get_error_message(code, buffer, 256);
    if (error)
      *error = len > 0 ? QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer), len) : QString();
    // The engine's offset is in the translated pattern; sourceOffset maps it back, clamped to the
    // last entry, which holds the length of the user's pattern.
    if (errorOffset)
      *errorOffset = t.sourceOffset.value(qMin<qsizetype>(qsizetype(offset), t.sourceOffset.size() - 1), 0);
    return false;
  }
  m_code = compiled;
  uint32_t captures = 0;
  pcre2_pattern_info(compiled, PCRE2_INFO_CAPTURECOUNT, &captures);
  m_groups = int(captures) + 1;
  // Offsets are reset to -1 for the new group count, e.g. two capture groups give 3 groups and 6
  // entries.
  m_offsets.assign(size_t(2 * m_groups), -1);
  pcre2_match_data_free(e.matchData);
  e.matchData = pcre2_match_data_create_from_pattern(compiled, nullptr);
  if (!e.matchContext) {
    e.matchContext = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(e.matchContext, kMatchLimit);
    pcre2_set_heap_limit(e.matchContext, kHeapLimitKiB);
    // The JIT stack starts at 32 KiB and may grow to 8 MiB; the match context carrying the limits
    // and this stack is built only once.
    e.jitStack = pcre2_jit_stack_create(32 * 1024, 8 * 1024 * 1024, nullptr);
    pcre2_jit_stack_assign(e.matchContext, nullptr, e.jitStack);
  }
  // The compiled machine code is much faster; without it the interpreter runs.
  pcre2_jit_compile(compiled, PCRE2_JIT_COMPLETE);
  return true;
}

TRegex::TResult TRegex::Match(QStringView subject, int offset, bool notEmptyHere, bool anchored, bool whole) {
  // No compiled pattern, or an offset outside 0..size, returns NotFound without calling the
  // engine.
  if (!m_code || offset < 0 || offset > subject.size())
    return NotFound;
  TEngine &e = *m_engine;
  // An empty view may have no storage; PCRE2 wants a pointer all the same.
  static const char16_t empty = 0;
  const PCRE2_SPTR data = subject.isEmpty() ? reinterpret_cast<PCRE2_SPTR>(&empty)
                                            : reinterpret_cast<PCRE2_SPTR>(subject.utf16());
  // notEmptyHere combines NOTEMPTY_ATSTART with ANCHORED, so the retry must produce a non-empty
  // match right at offset.
  const int rc =
      pcre2_match(static_cast<pcre2_code *>(m_code), data, PCRE2_SIZE(subject.size()), PCRE2_SIZE(offset),
                  (notEmptyHere ? PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED : 0) |
                      (anchored ? PCRE2_ANCHORED : 0) | (whole ? PCRE2_ANCHORED | PCRE2_ENDANCHORED : 0),
                  e.matchData, e.matchContext);
  // Partial results are treated as no match.
  if (rc == PCRE2_ERROR_NOMATCH || rc == PCRE2_ERROR_PARTIAL)
    return NotFound;
  if (rc < 0)
    return Limit; // match, depth, heap or JIT stack limit, or out of memory
  const PCRE2_SIZE *ov = pcre2_get_ovector_pointer(e.matchData);
  const int pairs = int(pcre2_get_ovector_count(e.matchData));
  for (int g = 0; g < m_groups; ++g) {
    // Groups at or beyond rc took no part; those, groups past the ovector count and groups marked
    // unset all get -1 pairs.
    const bool set = g < pairs && g < rc && ov[2 * g] != PCRE2_UNSET;
    m_offsets[size_t(2 * g)] = set ? qsizetype(ov[2 * g]) : -1;
    m_offsets[size_t(2 * g + 1)] = set ? qsizetype(ov[2 * g + 1]) : -1;
  }
  // \K can put the start after the end; such a match counts as empty.
  if (m_offsets[1] < m_offsets[0])
    m_offsets[1] = m_offsets[0];
  return Found;
}
