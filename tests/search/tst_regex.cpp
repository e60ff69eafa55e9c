/*
 * Tests TRegex, the compiled pattern class, and its dialect. The dialect tests check how ^, $, the
 * dot and \s treat CR, LF, VT and FF, that \w and \b match ASCII only, and the case options and
 * inline flags. The error tests check the message and the offset Compile reports for bad patterns,
 * and the limit tests check oversized or too deeply nested patterns and runaway matching.
 * FirstMatch turns each case into one comparable string.
 */
#include "search/Regex.h"
#include "search/RegexDialect.h"

#include <QTest>

// Each case: the pattern, the subject, and where the first match lies
// ("start,end" or "none").
class TestRegex : public QObject {
  Q_OBJECT
private:
  // Compiles the pattern and matches from offset 0. It returns "start,end" with an exclusive end,
  // "none" for no match, "limit" for any other result, or "error: " followed by the compiler's
  // message. Matching ignores case unless matchCase is true.
  static QString FirstMatch(const QString &pattern, const QString &subject, bool matchCase = false) {
    TRegex re;
    QString error;
    if (!re.Compile(pattern, matchCase, &error))
      return QStringLiteral("error: ") + error;
    switch (re.Match(subject, 0)) {
    case TRegex::Found: return QStringLiteral("%1,%2").arg(re.MatchStart()).arg(re.MatchEnd());
    case TRegex::NotFound: return QStringLiteral("none");
    default: return QStringLiteral("limit");
    }
  }

private Q_SLOTS:
  void dialect_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QString>("expected");
    const QString cr(QChar(13)), lf(QChar(10)), vt(QChar(11)), ff(QChar(12));
    QTest::newRow("^ after CR") << "^b"
                                << "a" + cr + "b" << false << "2,3";
    QTest::newRow("^ after LF") << "^b"
                                << "a" + lf + "b" << false << "2,3";
    // Both CR and LF end a line for ^, so $ matches before the CR of a CR LF pair.
    QTest::newRow("$ before CR LF") << "a$"
                                    << "a" + cr + lf << false << "0,1";
    QTest::newRow("^ not after VT") << "^b"
                                    << "a" + vt + "b" << false << "none";
    // VT and FF are not line ends, so the dot matches them; it does not match CR.
    QTest::newRow("dot takes VT") << "a.b"
                                  << "a" + vt + "b" << false << "0,3";
    QTest::newRow("dot takes FF") << "a.b"
                                  << "a" + ff + "b" << false << "0,3";
    QTest::newRow("dot not CR") << "a.b"
                                << "a" + cr + "b" << false << "none";
    QTest::newRow("\\s not VT") << "\\s" << vt << false << "none";
    QTest::newRow("\\s FF") << "\\s"
                            << "x" + ff << false << "1,2";
    QTest::newRow("\\s in class not VT") << "[\\s]" << vt + " " << false << "1,2";
    QTest::newRow("\\S takes VT") << "\\S"
                                  << " " + vt << false << "1,2";
    QTest::newRow("\\S in class takes VT") << "[x\\S]"
                                           << " " + vt << false << "1,2";
    // \s excludes VT even inside a class, so [^a\S] can match only whitespace other than VT. In
    // "a", VT, "b", tab, the first such character is the tab at offset 3.
    QTest::newRow("negated class with \\S") << "[^a\\S]"
                                            << "a" + vt + "b\t" << false << "3,4";
    QTest::newRow("negated class with \\s") << "[^\\s]+"
                                            << " \tab " << false << "2,4";
    // "é" is not an ASCII word character, so \w first matches the "1" and \b finds a boundary
    // before "x".
    QTest::newRow("\\w ASCII only") << "\\w" << QString::fromUtf8("é1") << false << "1,2";
    QTest::newRow("\\b ASCII only") << "\\bx" << QString::fromUtf8("éx") << false << "1,2";
    QTest::newRow("caseless") << "abc"
                              << "xABC" << false << "1,4";
    QTest::newRow("caseless accented") << QString::fromUtf8("é") << QString::fromUtf8("É") << false << "0,1";
    QTest::newRow("match case") << "abc"
                                << "xABC" << true << "none";
    QTest::newRow("inline i") << "(?i)abc"
                              << "ABC" << true << "0,3";
    // (?-g) makes quantifiers lazy and (?g) restores greedy matching. In the group form, the
    // change stays inside the group, so "(?-g:a+)a" takes one "a" and then the outer one.
    QTest::newRow("inline -g lazy") << "(?-g)a+"
                                    << "aaa" << false << "0,1";
    QTest::newRow("inline g greedy") << "(?-g)(?g)a+"
                                     << "aaa" << false << "0,3";
    QTest::newRow("inline g in group") << "(?-g:a+)a"
                                       << "aaa" << false << "0,2";
    QTest::newRow("inline r ignored") << "(?r)b"
                                      << "ab" << false << "1,2";
    // The "r" flag is accepted without effect, and inline "i" overrides a case-sensitive match.
    QTest::newRow("inline ir") << "(?ir)B"
                               << "ab" << true << "1,2";
    QTest::newRow("comment") << "a(?#note)b"
                             << "ab" << false << "0,2";
    // In extended mode, spaces and everything from "#" to the end of the line are ignored, so the
    // "[" inside the comment does not open a class.
    QTest::newRow("extended comment") << "(?x) a # [ comment\n b"
                                      << "ab" << false << "0,2";
    QTest::newRow("hex escape") << "\\x41"
                                << "zA" << true << "1,2";
    QTest::newRow("hex braces") << "\\x{5B}"
                                << "z[" << true << "1,2";
    QTest::newRow("lazy quantifier") << "a+?"
                                     << "aaa" << false << "0,1";
    QTest::newRow("quoted") << "\\Q\\s[\\E"
                            << "\\s[" << false << "0,3";
    // A "]" right after "[" is a literal member of the class.
    QTest::newRow("class with bracket first") << "[]a]+"
                                              << "x]a" << false << "1,3";
    QTest::newRow("posix class") << "[[:digit:]]+"
                                 << "ab12" << false << "2,4";
    QTest::newRow("pcre extra atomic") << "(?>a+)b"
                                       << "aab" << false << "0,3";
    QTest::newRow("pcre extra named") << "(?<n>a)\\k<n>"
                                      << "aa" << false << "0,2";
  }
  void dialect() {
    QFETCH(QString, pattern);
    QFETCH(QString, subject);
    QFETCH(bool, matchCase);
    QFETCH(QString, expected);
    QCOMPARE(FirstMatch(pattern, subject, matchCase), expected);
  }

  void compileErrors_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("offset");
    // The offset is where Compile reports the error: for "ab(c" it is 4, the end of the pattern,
    // and for "a{70000}" it is 7, the closing brace.
    QTest::newRow("unclosed group") << "ab(c" << 4;
    QTest::newRow("after a class") << "\\s\\s(?" << 6;
    QTest::newRow("quantifier too big") << "a{70000}" << 7;
    QTest::newRow("nothing to repeat") << "[\\S]*+*" << 6;
  }
  void compileErrors() {
    QFETCH(QString, pattern);
    QFETCH(int, offset);
    TRegex re;
    QString error;
    int at = -1;
    QVERIFY(!re.Compile(pattern, false, &error, &at));
    QVERIFY(!error.isEmpty());
    // Compile must set the offset through its fourth argument, since it starts at -1 here.
    QCOMPARE(at, offset);
  }

  void deepNesting() {
    TRegex re;
    QString error;
    QVERIFY(
        !re.Compile(QString(300, QLatin1Char('(')) + "a" + QString(300, QLatin1Char(')')), false, &error));
    QVERIFY(!error.isEmpty());
  }

  // 100 KB of pattern is more than the engine compiles: it says so.
  void longPattern() {
    TRegex re;
    QString error;
    QVERIFY(!re.Compile(QString(100 * 1024, QLatin1Char('a')), false, &error));
    QVERIFY(!error.isEmpty());
    // A 20 KB pattern still compiles.
    QVERIFY(re.Compile(QString(20 * 1024, QLatin1Char('a')), false, &error));
  }

  void limitToldApart() {
    TRegex re;
    QVERIFY(re.Compile(QStringLiteral("(x+x+)+y"), false));
    // Nested quantifiers over 5000 x characters, followed by "zy" so the match must fail, are
    // expected to hit the matching limit. Match returns Limit here, which callers can tell apart
    // from NotFound.
    QCOMPARE(re.Match(QString(5000, QLatin1Char('x')) + QStringLiteral("zy"), 0), TRegex::Limit);
  }
};

QTEST_GUILESS_MAIN(TestRegex)
#include "tst_regex.moc"
