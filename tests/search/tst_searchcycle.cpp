/*
 * Tests the find-and-replace cycle. The main table runs Replace All twice on the same text and
 * query, once over TStringSearchText and once over TGapSearchText. It requires the same text and
 * count from both, and an edit list that replays to the result. The other slots drive TSearchRun
 * step by step with a shared TSearchCycle, covering wrapping, never finding one occurrence twice,
 * replace-then-select, the caret codes of a plain search, the step limit on a pathological
 * pattern, and the search history list.
 */
#include "search/SearchCycle.h"

#include <QTest>

// Texts end with the final paragraph mark, as the editor's model does.
static QString Doc(const QString &text) { return text + QChar(13); }

class TestSearchCycle : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // Replace All on the fast snapshot gives what the step-by-step algorithm
  // on a plain string gives: the same text and the same count.
  void fastMatchesLiteral_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selEnd");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("count");
    // The flag is kept as an int so rows can combine it with other option flags, as the empty
    // alternative row does.
    const int re = soRegExpr;
    // Starting after the first a, the run goes to the end, wraps, and takes the first a last; all
    // three become aa, and the inserted a's are not found again.
    QTest::newRow("a to aa after first a") << "a a a" << 1 << 1 << "a"
                                           << "aa" << 0 << false << "aa aa aa" << 3;
    QTest::newRow("a to aa up") << "a a a" << 3 << 3 << "a"
                                << "aa" << 0 << true << "aa aa aa" << 3;
    QTest::newRow("plain from middle") << "the cat the dog the" << 8 << 8 << "the"
                                       << "THE" << 0 << false << "THE cat THE dog THE" << 3;
    QTest::newRow("whole word") << "the other the" << 0 << 0 << "the"
                                << "X" << int(soWholeWord) << false << "X other X" << 2;
    QTest::newRow("match case") << "The the" << 0 << 0 << "the"
                                << "X" << int(soMatchCase) << false << "The X" << 1;
    QTest::newRow("line anchor") << "xa\rxb" << 0 << 0 << "^x"
                                 << "Y" << re << false << "Ya\rYb" << 2;
    // From offset 1 the search begins at x, but ^ sees the a before it, so x is not at a line
    // start and nothing is replaced.
    QTest::newRow("anchor sees context") << "ax" << 1 << 1 << "^x"
                                         << "Y" << re << false << "ax" << 0;
    QTest::newRow("word boundary") << "the then the" << 0 << 0 << "\\bthe\\b"
                                   << "THE" << re << false << "THE then THE" << 2;
    QTest::newRow("boundary from middle") << "the then the" << 5 << 5 << "\\bthe\\b"
                                          << "THE" << re << false << "THE then THE" << 2;
    // After the first a becomes x, \ba at offset 1 is checked against that x, a word character, so
    // there is no boundary and only one replacement is made.
    QTest::newRow("context is the replacement") << "aab" << 0 << 0 << "\\ba"
                                                << "x" << re << false << "xab" << 1;
    QTest::newRow("replacement creates match") << "ab" << 0 << 0 << "a"
                                               << "aa" << re << false << "aab" << 1;
    // Backward over ab ab ab, each ab becomes group 1 (b) followed by a.
    QTest::newRow("regex up") << "ab ab ab" << 8 << 8 << "a(b)"
                              << "$1a" << re << true << "ba ba ba" << 3;
    QTest::newRow("regex up from middle") << "ab ab ab" << 4 << 4 << "ab"
                                          << "X" << re << true << "X ab X" << 2;
    // Upward steps reuse the matches of one scan; where a replacement
    // changes what a kept match looked at, the scan is made again.
    QTest::newRow("up lookahead into replacement") << "aaa" << 3 << 3 << "a(?=a)"
                                                   << "b" << re << true << "aba" << 1;
    QTest::newRow("up lookahead kept") << "ab ab ab" << 8 << 8 << "a(?=b)"
                                       << "x" << re << true << "xb xb xb" << 3;
    // Each of the six places from 0 to 5 is replaced once: the b at 1 and at 4, and an empty match
    // at 0, 2, 3 and 5; no extra empty match is replaced beside a b.
    QTest::newRow("up empty and longer at one place") << "ab ab" << 5 << 5 << "b*"
                                                      << "-" << re << true << "-a-- -a--" << 6;
    // Both ba are replaced, the right one first, and the b left by each replacement is not counted
    // again.
    QTest::newRow("up replacement creates match") << "ba ba" << 5 << 5 << "ba"
                                                  << "b" << re << true << "b b" << 2;
    QTest::newRow("up from middle wraps") << "ab ab ab ab" << 5 << 5 << "a(b)"
                                          << "$1$1" << re << true << "bb bb bb bb" << 4;
    // ^ matches at the start of each paragraph, offsets 0 and 3; no insertion is made after the
    // final paragraph mark.
    QTest::newRow("empty matches caret") << "ab\rcd" << 0 << 0 << "^"
                                         << "-" << re << false << "-ab\r-cd" << 2;
    // x* matches empty at offsets 0 to 3, the last one just before the final paragraph mark,
    // giving four dashes.
    QTest::newRow("empty matches star") << "abc" << 0 << 0 << "x*"
                                        << "-" << re << false << "-a-b-c-" << 4;
    QTest::newRow("empty matches boundary") << "ab cd" << 0 << 0 << "\\b"
                                            << "|" << re << false << "|ab| |cd|" << 4;
    QTest::newRow("caret mid-line not an occurrence") << "ab" << 1 << 1 << "^"
                                                      << "-" << re << false << "ab" << 0;
    // The selection 1..3 covers the ab inside xab; checked in context, the x before it is a word
    // character, so it is not an occurrence and only the later ab is replaced.
    QTest::newRow("selection checked in context") << "xab ab" << 1 << 3 << "\\bab"
                                                  << "Y" << re << false << "xab Y" << 1;
    QTest::newRow("deleting") << "a-b-c" << 0 << 0 << "-"
                              << "" << 0 << false << "abc" << 2;
    // The selection 0..2 is itself an occurrence and is replaced along with the other one.
    QTest::newRow("selection is occurrence") << "ab ab" << 0 << 2 << "ab"
                                             << "X" << 0 << false << "X X" << 2;
    // Without soRegExpr, ^p stands for the paragraph mark, so the mark between a and b becomes a
    // space; the final mark is not counted.
    QTest::newRow("paragraph code") << "a\rb" << 0 << 0 << "^p"
                                    << " " << 0 << false << "a b" << 1;
    QTest::newRow("nothing found") << "abc" << 0 << 0 << "z"
                                   << "y" << 0 << false << "abc" << 0;
    // Occurrences do not overlap: aaaa gives two aa, at 0 and 2.
    QTest::newRow("overlapping") << "aaaa" << 0 << 0 << "aa"
                                 << "b" << 0 << false << "bb" << 2;
    // The first alternative matches empty; the second is what a search
    // finds after it. Each place is replaced once, and the run ends.
    QTest::newRow("empty alternative first") << QString(QChar(1)) + "b" << 0 << 0 << QString("|") + QChar(1)
                                             << "a " << (re | int(soMatchCase)) << false << "a a ba " << 3;
    // The lazy +? stops at the first >, so each bracket pair is a separate match.
    QTest::newRow("lazy swap") << "<a><b>" << 0 << 0 << "<(.+?)>"
                               << "[$1]" << re << false << "[a][b]" << 2;
  }
  void fastMatchesLiteral() {
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selEnd);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(int, options);
    QFETCH(bool, backward);
    QFETCH(QString, expected);
    QFETCH(int, count);

    // Separate queries and cycles keep the two runs from sharing any state.
    TSearchQuery q1, q2;
    QVERIFY(q1.Prepare(find, replace, options, backward, {}));
    QVERIFY(q2.Prepare(find, replace, options, backward, {}));
    TSearchCycle c1, c2;
    TStringSearchText literal(Doc(text));
    TGapSearchText fast(Doc(text));
    // Both runs start from the same selection.
    const TReplaceAllResult r1 = ReplaceAll(literal, q1, c1, {selStart, selEnd});
    const TReplaceAllResult r2 = ReplaceAll(fast, q2, c2, {selStart, selEnd});
    QCOMPARE(literal.Text(), Doc(expected));
    QCOMPARE(r1.count, count);
    QCOMPARE(fast.Text(), literal.Text());
    QCOMPARE(r2.count, r1.count);
    // A finished run leaves stopPosition at -1 in the cycle.
    QCOMPARE(c2.stopPosition, -1);

    // The recorded edits replay to the same text.
    QString replay = Doc(text);
    // Edits are applied in the order they were recorded, each one to the text that the earlier
    // ones produced.
    for (const TSearchEdit &e : fast.Edits())
      replay.replace(e.from, e.to - e.from, e.text);
    QCOMPARE(replay, literal.Text());
  }

  // Find Next from the middle: wraps to the occurrence above; the next one
  // finds nothing, and so does every further one while it stays selected.
  void findNextWraps() {
    TSearchQuery q;
    // A plain search with no replacement text and no options.
    QVERIFY(q.Prepare(QStringLiteral("cat"), {}, 0, false, {}));
    TStringSearchText text(Doc(QStringLiteral("cat and dog")));
    TSearchCycle cycle;
    TSearchRange sel{5, 5};
    bool replaced = false;
    TSearchRun run(text, q, cycle);
    // From offset 5 nothing lies below, so the step wraps and selects cat at 0..3.
    run.Begin(sel);
    QVERIFY(run.Step(sel, false, replaced));
    QCOMPARE(sel, (TSearchRange{0, 3}));
    QVERIFY(cycle.wrapped);
    for (int round = 0; round < 3; ++round) {
      TSearchRun again(text, q, cycle);
      again.Begin(sel);
      TSearchRange next = sel;
      // A new run on the same cycle finds nothing; after Reset, a run starting on the selected cat
      // also finds nothing, since the only occurrence is the selection itself.
      QVERIFY(!again.Step(next, false, replaced));
      cycle.Reset();
    }
  }

  void neverSameOccurrenceTwice() {
    TSearchQuery q;
    QVERIFY(q.Prepare(QStringLiteral("a"), {}, 0, false, {}));
    TStringSearchText text(Doc(QStringLiteral("a a")));
    TSearchCycle cycle;
    TSearchRange sel{0, 0};
    QList<int> starts;
    for (int i = 0; i < 2; ++i) {
      TSearchRun run(text, q, cycle);
      run.Begin(sel);
      bool replaced = false;
      // Each new run starts from the previous selection and the shared cycle, so the second step
      // moves past 0..1 to the a at 2.
      QVERIFY(run.Step(sel, false, replaced));
      starts << sel.start;
    }
    QCOMPARE(starts, (QList<int>{0, 2}));
  }

  void replaceSelectsNext() {
    TSearchQuery q;
    QVERIFY(q.Prepare(QStringLiteral("(\\w+) (\\w+)"), QStringLiteral("$2-$1"), soRegExpr, false, {}));
    TStringSearchText text(Doc(QStringLiteral("ab cd ef gh")));
    TSearchCycle cycle;
    TSearchRange sel{0, 5};
    TSearchRun run(text, q, cycle);
    run.Begin(sel);
    bool replaced = false;
    // With replace set, the selected ab cd at 0..5 becomes cd-ab, which has the same length, and
    // the next match, ef gh at 6..11, is selected.
    QVERIFY(run.Step(sel, true, replaced));
    QVERIFY(replaced);
    QCOMPARE(text.Text(), Doc(QStringLiteral("cd-ab ef gh")));
    QCOMPARE(sel, (TSearchRange{6, 11}));
  }

  void replaceWithNonOccurrenceOnlySelects() {
    TSearchQuery q;
    QVERIFY(q.Prepare(QStringLiteral("ab"), QStringLiteral("X"), 0, false, {}));
    TStringSearchText text(Doc(QStringLiteral("xy ab")));
    TSearchCycle cycle;
    TSearchRange sel{0, 2};
    TSearchRun run(text, q, cycle);
    run.Begin(sel);
    bool replaced = false;
    // xy at 0..2 is not an occurrence, so nothing is replaced and the step only selects ab at
    // 3..5.
    QVERIFY(run.Step(sel, true, replaced));
    QVERIFY(!replaced);
    QCOMPARE(sel, (TSearchRange{3, 5}));
  }

  void caretCodesLiteralCaret() {
    TSearchQuery q;
    // In a plain search ^^ is a literal caret and ^t a tab, so ^^t must skip the tab at 1 and find
    // ^t at 2..4.
    QVERIFY(q.Prepare(QStringLiteral("^^t"), {}, 0, false, {}));
    TStringSearchText text(Doc(QStringLiteral("a\t^t")));
    TSearchCycle cycle;
    TSearchRange sel{0, 0};
    TSearchRun run(text, q, cycle);
    run.Begin(sel);
    bool replaced = false;
    QVERIFY(run.Step(sel, false, replaced));
    QCOMPARE(sel, (TSearchRange{2, 4}));
  }

  void pathologicalReplaceAllChangesNothing() {
    TSearchQuery q;
    // Nested quantifiers over a long run of x followed by z rather than y make the match backtrack
    // heavily; the run must report limitHit.
    QVERIFY(q.Prepare(QStringLiteral("(x+x+)+y"), QStringLiteral("z"), soRegExpr, false, {}));
    const QString doc = Doc(QStringLiteral("xy ") + QString(5000, QLatin1Char('x')) + QStringLiteral("zy"));
    TSearchCycle cycle;
    TGapSearchText text(doc);
    const TReplaceAllResult r = ReplaceAll(text, q, cycle, {0, 0});
    QVERIFY(r.limitHit);
  }

  void history() {
    QStringList list;
    // Trace: a; the empty string is not added; A goes in front as a separate entry; a again moves
    // to the front, giving a, A.
    AddToHistory(list, QStringLiteral("a"));
    AddToHistory(list, QString());
    AddToHistory(list, QStringLiteral("A"));
    AddToHistory(list, QStringLiteral("a"));
    QCOMPARE(list, (QStringList{"a", "A"}));
  }
};

QTEST_GUILESS_MAIN(TestSearchCycle)
#include "tst_searchcycle.moc"
