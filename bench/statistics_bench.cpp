// The counts of the statistics, timed.
//   statistics_bench text FILE    counts a UTF-8 text by the counting rule:
//                                 words, characters, time; and how the words
//                                 differ from whitespace-separated tokens
//   statistics_bench rtf FILE     loads an RTF document into a document
//                                 window: the first count, a recount after
//                                 one edit, and the time Document Properties
//                                 takes to open with wrap on and off
#include "app/documents/DocumentForm.h"
#include "app/statistics/StatisticsCommands.h"
#include "commands/statistics/DocumentCounter.h"
#include "commands/statistics/DocumentPropertiesDialog.h"
#include "editor/control/RichEditPro.h"
#include "editor/rtf/RtfReader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextCursor>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Takes the samples by value so the sort leaves the caller's vector alone; for an even count it
// returns the upper of the two middle values, e.g. {1, 2, 3, 4} gives 3. The callers pass 5, 20 or
// 3 samples.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Counts the whole text five times and prints the counts of the last run with the median time,
// then splits the text at counted blanks and counts each token alone to show where the rule and
// plain token counting part.
int Text(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return 1;
  const QString text = QString::fromUtf8(file.readAll());
  std::vector<double> ms;
  TTextCounts counts;
  for (int i = 0; i < 5; ++i) {
    QElapsedTimer t;
    t.start();
    counts = CountText(text);
    ms.push_back(t.nsecsElapsed() / 1e6);
  }
  std::printf("words=%lld chars=%lld chars_no_spaces=%lld count_median_ms=%.1f\n", counts.words,
              counts.length, counts.Characters(), Median(ms));
  // Whitespace-separated tokens (what wc -w counts) against the words the
  // rule finds in each, by the reason they differ.
  qint64 tokens = 0, punctuationOnly = 0, hyphens = 0, slashes = 0, periods = 0, other = 0;
  qsizetype i = 0;
  const qsizetype n = text.size();
  // Each pass skips a run of blanks, then takes a run of non-blanks; an empty run happens only
  // when trailing blanks reach the end of the text.
  while (i < n) {
    while (i < n && IsCountedBlank(text.at(i).unicode()))
      ++i;
    const qsizetype start = i;
    while (i < n && !IsCountedBlank(text.at(i).unicode()))
      ++i;
    if (i == start)
      continue;
    ++tokens;
    const QStringView token = QStringView(text).mid(start, i - start);
    // The token is counted by the same rule as the whole text, so a token of punctuation alone
    // gives 0 words.
    const qint64 words = CountText(token).words;
    if (words == 0)
      ++punctuationOnly;
    else if (words > 1) {
      // The first character found decides, in the order hyphen, slash, period: a token holding
      // both "-" and "/" goes to hyphens. A token giving 3 words adds 2 to its bucket.
      qint64 &bucket = token.contains(u'-')   ? hyphens
                       : token.contains(u'/') ? slashes
                       : token.contains(u'.') ? periods
                                              : other;
      bucket += words - 1;
    }
  }
  std::printf(
      "tokens=%lld words-tokens=%lld: +%lld hyphens, +%lld slashes, +%lld periods inside words, +%lld "
      "other punctuation inside words, -%lld punctuation-only tokens\n",
      tokens, counts.words - tokens, hyphens, slashes, periods, other, punctuationOnly);
  return 0;
}

// Loads the RTF into a shown document window, then times the first count, 20 recounts each after a
// two-character insert in the middle, and the Document Properties dialog with wrap on and off.
int Rtf(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return 1;
  TDocumentForm form;
  form.resize(1000, 700);
  form.show();
  TRichEditPro *editor = form.Editor();
  QTextDocument *doc = editor->document();
  // With undo off while loading, the loaded text leaves no undo history behind.
  doc->setUndoRedoEnabled(false);
  QTextCursor loader(doc);
  if (!ReadRtf(file.readAll(), loader))
    return 1;
  doc->setUndoRedoEnabled(true);
  // Lets the window lay out the loaded document before anything is timed.
  QApplication::processEvents();
  TDocumentCounter &counter = TDocumentCounter::Of(*doc);
  QElapsedTimer t;
  t.start();
  const TTextCounts first = counter.Total();
  const double firstMs = t.nsecsElapsed() / 1e6;
  std::vector<double> recount;
  QTextCursor c(doc);
  c.setPosition(doc->characterCount() / 2);
  for (int i = 0; i < 20; ++i) {
    c.insertText(QStringLiteral("x "));
    t.restart();
    counter.Total();
    recount.push_back(t.nsecsElapsed() / 1e6);
  }
  std::printf("chars=%d words=%lld chars_no_spaces=%lld chars_and_spaces=%lld first_count_ms=%.1f "
              "recount_after_edit_median_ms=%.2f\n",
              doc->characterCount(), first.words, first.Characters(), first.CharactersAndSpaces(), firstMs,
              Median(recount));
  for (const TWrapMode wrap : {wmWindow, wmNoWrap}) {
    editor->SetWrapTarget(wrap);
    QApplication::processEvents();
    std::vector<double> open;
    for (int i = 0; i < 3; ++i) {
      doc->setModified(true);
      c.insertText(QStringLiteral("y")); // the counts are not cached
      t.restart();
      // The time covers gathering the facts, building the rows, creating and showing the dialog,
      // and the events that follow.
      TfrmDocumentProperties dialog(DocumentPropertyRows(GatherDocumentFacts(form)), {});
      dialog.show();
      QApplication::processEvents();
      open.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("document_properties_open_ms(wrap %s)=%.1f\n", wrap == wmNoWrap ? "off" : "on", Median(open));
  }
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  // Both the mode and the file are needed; anything shorter prints the usage and exits with 2.
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: statistics_bench text|rtf FILE\n");
    return 2;
  }
  // Any mode other than "text" takes the RTF path.
  return args[1] == QLatin1String("text") ? Text(args[2]) : Rtf(args[2]);
}
