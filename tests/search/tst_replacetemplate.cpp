/*
 * Checks ReplaceTemplate::Expand against a table of cases. Each row compiles a pattern, matches it
 * once against a subject, and expects the given replacement to expand from the match offsets and
 * group count. The rows pin down group references written as $n or ${n}, $& and $0 for the whole
 * match, and references past the last group. They also fix which dollar and backslash forms are
 * copied as they stand.
 */
#include "search/Regex.h"
#include "search/ReplaceTemplate.h"

#include <QTest>

class TestReplaceTemplate : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void expand_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    QTest::newRow("swap") << "(\\w+) (\\w+)"
                          << "ab cd"
                          << "$2-$1"
                          << "cd-ab";
    QTest::newRow("braces") << "(a)(b)"
                            << "ab"
                            << "${2}${1}x"
                            << "bax";
    QTest::newRow("whole") << "b+"
                           << "bbb"
                           << "[$&]"
                           << "[bbb]";
    QTest::newRow("whole braces") << "b+"
                                  << "bb"
                                  << "<${&}>"
                                  << "<bb>";
    QTest::newRow("group zero") << "b+"
                                << "bb"
                                << "$0"
                                << "bb";
    // There are fourteen groups, so $14 takes the fourteenth, n, and $1 the first, a, giving na:
    // here a two-digit reference is read as one number.
    QTest::newRow("group 14") << "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)(m)(n)"
                              << "abcdefghijklmn"
                              << "$14$1"
                              << "na";
    // With one group, $15 is neither group 15 nor $1 followed by 5 (which would give a5); the
    // whole text is copied as written.
    QTest::newRow("15 stays literal") << "(a)"
                                      << "a"
                                      << "$15"
                                      << "$15";
    QTest::newRow("braced 99 literal") << "(a)"
                                       << "a"
                                       << "${99}"
                                       << "${99}";
    // Group 5 does not exist in a one-group pattern, yet it expands to nothing, unlike the $15 row
    // above.
    QTest::newRow("missing group empty") << "(a)"
                                         << "a"
                                         << "[$5]"
                                         << "[]";
    // The subject b matches through the second alternative, so group 1 took no part and expands to
    // an empty string.
    QTest::newRow("unset group empty") << "(a)|(b)"
                                       << "b"
                                       << "[$1]"
                                       << "[]";
    QTest::newRow("lone dollar") << "a"
                                 << "a"
                                 << "$"
                                 << "$";
    QTest::newRow("double dollar") << "a"
                                   << "a"
                                   << "$$"
                                   << "$$";
    QTest::newRow("open brace") << "a"
                                << "a"
                                << "${"
                                << "${";
    QTest::newRow("other dollar kept") << "a"
                                       << "a"
                                       << "$x"
                                       << "$x";
    QTest::newRow("backslash literal") << "(a)"
                                       << "a"
                                       << "\\$1\\\\"
                                       << "$1\\";
    QTest::newRow("trailing backslash") << "a"
                                        << "a"
                                        << "x\\"
                                        << "x\\";
    // Only the digits right after $ count: $1 takes a, and x9 is copied.
    QTest::newRow("digit after group") << "(a)"
                                       << "a"
                                       << "$1x9"
                                       << "ax9";
  }
  void expand() {
    QFETCH(QString, pattern);
    QFETCH(QString, subject);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    // Every row compiles with true as the second argument and matches from offset 0; Expand reads
    // that match's offsets and group count.
    TRegex re;
    QVERIFY(re.Compile(pattern, true));
    QCOMPARE(re.Match(subject, 0), TRegex::Found);
    QCOMPARE(ReplaceTemplate::Expand(replacement, subject, re.Offsets(), re.GroupCount()), expected);
  }
};

QTEST_GUILESS_MAIN(TestReplaceTemplate)
#include "tst_replacetemplate.moc"
