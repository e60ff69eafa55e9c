/*
 * Rewrites a dialect pattern into PCRE2 syntax in one left-to-right pass, copying characters
 * through TWriter. TWriter appends to the output pattern and records, for each output character,
 * the index in the input it came from. Escapes, character classes, inline option groups and
 * extended-mode comments each get their own branch; everything else is copied one character at a
 * time. The extended flag carries state across iterations so a later # starts a comment, and a
 * final entry equal to the input length lets an error at the very end map back too.
 */
#include "search/RegexDialect.h"

namespace RegexDialect {
namespace {

// Escape text, not the characters themselves: PCRE2 reads it as space, tab, LF, CR and form feed,
// which leaves out VT.
const QLatin1String kSpaceChars("\\x20\\t\\n\\r\\f");

class TWriter {
public:
  explicit TWriter(TTranslation &t) : m_t(t) {}
  // Every output character gets one sourceOffset entry, keeping pattern and sourceOffset the same
  // length; e.g. "\s" at input index 3 becomes 14 output characters, all mapped to 3.
  void Put(QStringView text, int source) {
    m_t.pattern += text;
    for (qsizetype i = 0; i < text.size(); ++i)
      m_t.sourceOffset.append(source);
  }
  void Put(QLatin1String text, int source) { Put(QString(text), source); }
  void Put(QChar c, int source) {
    m_t.pattern += c;
    m_t.sourceOffset.append(source);
  }

private:
  TTranslation &m_t;
};

bool IsOptionLetter(QChar c) {
  // The sign characters and letters allowed in an inline option group; a run of them decides
  // whether a "(?" is treated as an option group.
  return c == QLatin1Char('-') || c == QLatin1Char('^') ||
         (c.unicode() < 128 && QLatin1String("imsxgrnJU").contains(c));
}

} // namespace

TTranslation Translate(const QString &p) {
  TTranslation t;
  TWriter w(t);
  const int n = int(p.size());
  bool extended = false;
  int i = 0;
  while (i < n) {
    const QChar c = p[i];
    if (c == QLatin1Char('\\')) {
      // A lone backslash at the end is copied for the engine to report.
      if (i + 1 >= n) {
        w.Put(c, i);
        ++i;
      } else if (p[i + 1] == QLatin1Char('Q')) {
        // Quoted text runs to "\E" (or the end) untouched.
        const int end = p.indexOf(QLatin1String("\\E"), i + 2);
        // The \E itself is copied too; without one, the rest of the pattern is quoted.
        const int stop = end < 0 ? n : end + 2;
        for (int k = i; k < stop; ++k)
          w.Put(p[k], k);
        i = stop;
      } else if (p[i + 1] == QLatin1Char('s')) {
        w.Put(QLatin1String("["), i);
        w.Put(kSpaceChars, i);
        w.Put(QLatin1String("]"), i);
        i += 2;
      } else if (p[i + 1] == QLatin1Char('S')) {
        w.Put(QLatin1String("[^"), i);
        w.Put(kSpaceChars, i);
        w.Put(QLatin1String("]"), i);
        i += 2;
      } else {
        // "\cX" takes any X, even "[" or "(".
        const int len = (p[i + 1] == QLatin1Char('c') && i + 2 < n) ? 3 : 2;
        for (int k = i; k < i + len; ++k)
          w.Put(p[k], k);
        i += len;
      }
      continue;
    }
    if (c == QLatin1Char('[')) {
      const int open = i;
      ++i;
      // A leading ^ negates the class and is not part of the body.
      const bool negated = i < n && p[i] == QLatin1Char('^');
      if (negated)
        ++i;
      // The body is built separately because a \S inside calls for a different wrapper, chosen
      // only after the closing bracket is seen.
      TTranslation body;
      TWriter b(body);
      bool notSpace = false;
      bool first = true;
      bool closed = false;
      while (i < n) {
        const QChar d = p[i];
        // A ] as the first body character is a literal, as in "[]a]".
        if (d == QLatin1Char(']') && !first) {
          closed = true;
          ++i;
          break;
        }
        first = false;
        if (d == QLatin1Char('\\') && i + 1 < n) {
          const QChar e = p[i + 1];
          if (e == QLatin1Char('s')) {
            b.Put(kSpaceChars, i);
          } else if (e == QLatin1Char('S')) {
            // \S adds nothing to the body and only sets the flag that selects the wrapper below.
            notSpace = true;
          } else {
            b.Put(d, i);
            b.Put(e, i + 1);
          }
          i += 2;
        } else if (d == QLatin1Char('[') && i + 1 < n && p[i + 1] == QLatin1Char(':')) {
          // POSIX classes like "[:alpha:]" are copied whole so their ] does not close the class;
          // without a closing ":]" only "[:" is copied.
          const int end = p.indexOf(QLatin1String(":]"), i + 2);
          const int stop = end < 0 ? i + 2 : end + 2;
          for (int k = i; k < stop; ++k)
            b.Put(p[k], k);
          i = stop;
        } else {
          b.Put(d, i);
          ++i;
        }
      }
      if (!closed) {
        // Left for the engine to report.
        w.Put(QLatin1String(negated ? "[^" : "["), open);
        for (int k = 0; k < body.pattern.size(); ++k)
          w.Put(body.pattern[k], body.sourceOffset[k]);
        continue;
      }
      const auto putBody = [&] {
        for (int k = 0; k < body.pattern.size(); ++k)
          w.Put(body.pattern[k], body.sourceOffset[k]);
      };
      // Without \S, the class is rebuilt as written, with \s expanded.
      if (!notSpace) {
        w.Put(QLatin1String(negated ? "[^" : "["), open);
        putBody();
        w.Put(QLatin1String("]"), i - 1);
      } else if (body.pattern.isEmpty()) {
        // Body of \S alone: "[\S]" becomes the negated space class and "[^\S]" the plain one.
        w.Put(QLatin1String(negated ? "[" : "[^"), open);
        w.Put(kSpaceChars, open);
        w.Put(QLatin1String("]"), i - 1);
      } else if (!negated) {
        // [a\S]: a, or any character that is not white space.
        w.Put(QLatin1String("(?:["), open);
        putBody();
        w.Put(QLatin1String("]|[^"), open);
        w.Put(kSpaceChars, open);
        w.Put(QLatin1String("])"), i - 1);
      } else {
        // [^a\S]: white space other than a.
        w.Put(QLatin1String("(?:(?!["), open);
        putBody();
        w.Put(QLatin1String("])["), open);
        w.Put(kSpaceChars, open);
        w.Put(QLatin1String("])"), i - 1);
      }
      continue;
    }
    if (c == QLatin1Char('(') && i + 2 < n && p[i + 1] == QLatin1Char('?')) {
      // "(?#...)" comments are copied up to the first ), or to the end if there is none.
      if (p[i + 2] == QLatin1Char('#')) {
        const int end = p.indexOf(QLatin1Char(')'), i + 3);
        const int stop = end < 0 ? n : end + 1;
        for (int k = i; k < stop; ++k)
          w.Put(p[k], k);
        i = stop;
        continue;
      }
      int j = i + 2;
      while (j < n && IsOptionLetter(p[j]))
        ++j;
      // At least one option character followed by ) or : makes an option group; otherwise the (
      // falls through and is copied as an ordinary character.
      if (j > i + 2 && j < n && (p[j] == QLatin1Char(')') || p[j] == QLatin1Char(':'))) {
        QString on, off;
        bool negative = false;
        // g is inverted into U: "(?g)" puts U in the off list and "(?-g)" in the on list; every
        // other letter keeps its side of the -.
        for (int k = i + 2; k < j; ++k) {
          const QChar o = p[k];
          if (o == QLatin1Char('-')) {
            negative = true;
          } else if (o == QLatin1Char('g')) {
            (negative ? on : off) += QLatin1Char('U');
          } else if (o == QLatin1Char('r')) {
            // Cyrillic ranges: nothing to switch here.
          } else {
            // Only a standalone "(?x)" or "(?-x)" sets extended mode for the rest of the pattern;
            // a scoped "(?x:...)" does not change it.
            if (o == QLatin1Char('x') && p[j] == QLatin1Char(')'))
              extended = !negative;
            (negative ? off : on) += o;
          }
        }
        QString group = QStringLiteral("(?") + on;
        if (!off.isEmpty())
          group += QLatin1Char('-') + off;
        // If nothing is left, for example "(?r:", the group becomes a plain non-capturing "(?:".
        if (on.isEmpty() && off.isEmpty())
          group = QStringLiteral("(?:");
        if (p[j] == QLatin1Char(')'))
          group += on.isEmpty() && off.isEmpty() ? QStringLiteral(")") : QStringLiteral(")");
        else if (!(on.isEmpty() && off.isEmpty()))
          group += QLatin1Char(':');
        // Every character of the rewritten group maps to the ( of the original.
        w.Put(group, i);
        i = j + 1;
        continue;
      }
    }
    // In extended mode a # comment runs to the line end and is copied verbatim, so brackets or
    // backslashes inside it are not translated.
    if (extended && c == QLatin1Char('#')) {
      int k = i;
      while (k < n && p[k] != QLatin1Char('\n') && p[k] != QLatin1Char('\r'))
        w.Put(p[k], k), ++k;
      i = k;
      continue;
    }
    w.Put(c, i);
    ++i;
  }
  // The extra entry stands one past the end of the output and maps to the input length.
  t.sourceOffset.append(n);
  return t;
}

} // namespace RegexDialect
