// libFuzzer target for search: the input is an options byte, then the find
// text, the replace text and the document separated by NUL bytes (UTF-8).
// Every pattern compiles or reports an offset inside it; matching runs under
// the engine's limits; the template and the caret codes expand; and Replace
// All on the gap-buffer snapshot gives the same text and count as the
// step-by-step algorithm on a plain string, from every start and both ways.
#include "search/CaretCodes.h"
#include "search/Regex.h"
#include "search/ReplaceTemplate.h"
#include "search/SearchCycle.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1 || size > 4096)
    return 0;
  const int options = data[0] & (soWholeWord | soMatchCase | soRegExpr);
  const bool backward = data[0] & 1;
  const QList<QByteArray> parts =
      QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)).split('\0');
  const QString find = QString::fromUtf8(parts.value(0));
  const QString replace = QString::fromUtf8(parts.value(1));
  const QString body = QString::fromUtf8(parts.value(2)).left(200);

  const QString clip = QStringLiteral("c^p");
  const QString expanded = CaretCodes::Expand(find, [&] { return clip; });
  if (expanded.size() > find.size() * qsizetype(clip.size()) + 1)
    std::abort();

  TRegex re;
  QString error;
  int offset = -1;
  if (!re.Compile(find, options & soMatchCase, &error, &offset)) {
    if (offset < 0 || offset > find.size() || error.isEmpty())
      std::abort();
  } else if (re.Match(body, 0) == TRegex::Found) {
    if (re.MatchStart() < 0 || re.MatchEnd() < re.MatchStart() || re.MatchEnd() > body.size())
      std::abort();
    (void)ReplaceTemplate::Expand(replace, body, re.Offsets(), re.GroupCount());
  }

  if (find.isEmpty())
    return 0;
  const QString doc = body + QChar(13);
  for (int start : {0, int(body.size() / 2), int(body.size())}) {
    TSearchQuery literalQuery, fastQuery;
    if (!literalQuery.Prepare(find, replace, options, backward, [&] { return clip; }) ||
        !fastQuery.Prepare(find, replace, options, backward, [&] { return clip; }))
      return 0;
    TSearchCycle literalCycle, fastCycle;
    TStringSearchText literal(doc);
    TGapSearchText fast(doc);
    const TReplaceAllResult a = ReplaceAll(literal, literalQuery, literalCycle, {start, start});
    const TReplaceAllResult b = ReplaceAll(fast, fastQuery, fastCycle, {start, start});
    if (a.limitHit != b.limitHit)
      std::abort();
    if (!a.limitHit && (a.count != b.count || literal.Text() != fast.Text()))
      std::abort();
  }
  return 0;
}
