// The worker of "Find in Open Files": text handed over in slices finds what
// one search over the whole text finds, and a stop ends it.
#include "search/SearchThread.h"

#include <QtTest>

namespace {
// Every occurrence, as repeated searches over the whole text give them.
std::vector<int> WholeText(const QString &text, const QString &needle, PlainMatch::TOptions options) {
  std::vector<int> out;
  // p moves one past each hit, so overlapping occurrences are all listed.
  for (int p = 0;; ++p) {
    // Searches from p to the end of the text; a negative result means there are no more hits.
    p = PlainMatch::Find(text, needle, p, int(text.size()), options);
    if (p < 0)
      return out;
    out.push_back(p);
  }
}

std::vector<int> Sliced(const QString &text, const QString &needle, PlainMatch::TOptions options, int slice) {
  // One scanner keeps its state across all the slices of the text.
  TSliceScanner scanner(needle, options);
  std::vector<int> out;
  std::atomic<bool> stop{false};
  // The last slice may be shorter; last tells the scanner that no more text follows.
  for (int at = 0; at < text.size(); at += slice) {
    const bool last = at + slice >= text.size();
    // Reported positions are compared with WholeText, so they must count from the start of the
    // whole text; the stop flag is never set here.
    scanner.Feed(
        QStringView(text).mid(at, qMin(slice, int(text.size()) - at)), last, [&](int p) { out.push_back(p); },
        stop);
  }
  return out;
}
} // namespace

class TestSearchThread : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void slicesFindWhatTheWholeTextFinds_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<std::vector<int>>("expected");
    // Overlapping hits at 0, 1 and 2, as WholeText counts them.
    QTest::newRow("overlapping") << "aaaa"
                                 << "aa" << false << false << std::vector<int>{0, 1, 2};
    QTest::newRow("case folded") << "Word word WORD"
                                 << "word" << false << false << std::vector<int>{0, 5, 10};
    QTest::newRow("match case") << "Word word WORD"
                                << "Word" << true << false << std::vector<int>{0};
    QTest::newRow("capital not in lower case") << "a word"
                                               << "Word" << true << false << std::vector<int>{};
    // Whole word drops concat and cats, keeping 0 and 16.
    QTest::newRow("whole word not inside longer") << "cat concat cats cat"
                                                  << "cat" << false << true << std::vector<int>{0, 16};
    // Paragraph marks are ordinary characters here, so the needle can span them.
    QTest::newRow("paragraph ends searchable") << "a\rb\rc\r"
                                               << "\rb\r" << false << false << std::vector<int>{1};
    QTest::newRow("none") << "abc"
                          << "abcd" << false << false << std::vector<int>{};
  }
  void slicesFindWhatTheWholeTextFinds() {
    QFETCH(QString, text);
    QFETCH(QString, needle);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(std::vector<int>, expected);
    const PlainMatch::TOptions options{matchCase, wholeWord};
    QCOMPARE(WholeText(text, needle, options), expected);
    // Every slice length puts a seam inside, before and after each occurrence.
    for (int slice = 1; slice <= text.size() + 1; ++slice)
      QCOMPARE(Sliced(text, needle, options, slice), expected);
  }

  void seamsOnLongTextMatchWholeText() {
    QString text;
    // Three thousand short words, every seventh of them the, give a long text with many seams.
    for (int i = 0; i < 3000; ++i)
      text += (i % 7 == 0) ? QStringLiteral("the ")
                           : (i % 5 == 0 ? QStringLiteral("other ") : QStringLiteral("x "));
    for (bool whole : {false, true}) {
      const PlainMatch::TOptions options{false, whole};
      const std::vector<int> expected = WholeText(text, QStringLiteral("the"), options);
      QVERIFY(!expected.empty());
      // Slice lengths from 2 to 1000 place seams at many offsets relative to each the.
      for (int slice : {2, 3, 17, 64, 1000})
        QCOMPARE(Sliced(text, QStringLiteral("the"), options, slice), expected);
    }
  }

  void threadReportsEachDocumentsHits() {
    TSearchThread thread(QStringLiteral("ab"), {});
    thread.start();
    // Document 0 arrives as xa then bab; the hit at 1 spans the seam, the hit at 3 lies in the
    // second slice, and both count from the document's start.
    thread.Offer(0, QStringLiteral("xa"), false);
    thread.Offer(0, QStringLiteral("bab"), true);
    thread.Offer(1, QString(), true); // a document that closed
    thread.Offer(2, QStringLiteral("ab"), true);
    // EndOfInput lets the thread finish, so wait returns.
    thread.EndOfInput();
    QVERIFY(thread.wait(5000));
    // Hits are compared as document and position pairs, in the order offered.
    QCOMPARE(thread.TakeHits(), (std::vector<TSearchHit>{{0, 1}, {0, 3}, {2, 0}}));
  }

  void stopEndsAWaitingThread() {
    TSearchThread thread(QStringLiteral("a"), {});
    thread.start();
    thread.Offer(0, QString(100000, QLatin1Char('a')), false);
    // Once the slice is done the thread waits for more; the stop wakes it.
    size_t found = 0;
    // TakeHits drains what has been found so far; the sum must reach 99999, one below the text
    // length, with the slice not marked last.
    QTRY_COMPARE((found += thread.TakeHits().size()), size_t(100000 - 1));
    // Stop wakes the thread while it waits for the next slice, so wait returns within the timeout.
    thread.Stop();
    QVERIFY(thread.wait(5000));
  }
};

QTEST_GUILESS_MAIN(TestSearchThread)
#include "tst_searchthread.moc"
