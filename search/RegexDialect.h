#pragma once

#include <QList>
#include <QString>

// Turns the program's regular-expression dialect into a PCRE2 pattern:
// - "\s" and "\S" mean exactly space, tab, LF, CR and form feed (PCRE2's
//   own "\s" also takes VT, which is the editor's line break), inside
//   character classes too;
// - the inline modifier "g" switches greediness, so "(?-g)" becomes
//   "(?U)" and "(?g)" "(?-U)"; "r" is accepted and dropped;
// - everything else, PCRE2's own syntax included, passes through.
// The line rules (CR, LF and CR LF end lines), case and the ASCII word
// characters are compile options, set where the pattern is compiled.
namespace RegexDialect {

struct TTranslation {
  QString pattern;
  // For every character of `pattern` (and one past its end) the offset in
  // the user's pattern it came from, so an engine error points at what
  // the user typed.
  QList<int> sourceOffset;
};

TTranslation Translate(const QString &pattern);

} // namespace RegexDialect
