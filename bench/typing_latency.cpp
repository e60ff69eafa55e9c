// Typing latency in a large document: loads an RTF file into a QTextEdit, puts
// the caret at the end of the longest paragraph in the last part of the
// document, and times 200 key presses, each until its change is laid out and
// painted. Prints the median and the 95th percentile of the wall-clock time and
// the median processor time of the main thread.
// With --counts each key is followed, as in the program's idle time, by the
// word and character counts of the whole document (kept per paragraph), and
// the time until the counts show the last key is printed too.
//   typing_latency FILE [BLOCKS_FROM_END] [--counts] [-platform offscreen]
#include "commands/statistics/DocumentCounter.h"
#include "editor/rtf/RtfReader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

QTextBlock LongParagraphNearTheEnd(const QTextDocument &doc, int within) {
  QTextBlock best = doc.lastBlock();
  int n = 0;
  for (QTextBlock b = doc.lastBlock(); b.isValid() && n < within; b = b.previous(), ++n)
    if (b.length() > best.length())
      best = b;
  return best;
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QStringList args = app.arguments();
  const bool counts = args.removeAll(QStringLiteral("--counts")) > 0;
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: typing_latency FILE\n");
    return 2;
  }
  QFile file(args[1]);
  if (!file.open(QIODevice::ReadOnly))
    return 1;

  QTextEdit edit;
  edit.resize(1000, 700);
  QTextDocument *doc = edit.document();
  doc->setUndoRedoEnabled(false);
  QTextCursor loader(doc);
  QElapsedTimer timer;
  timer.start();
  if (!ReadRtf(file.readAll(), loader))
    return 1;
  doc->setUndoRedoEnabled(true);
  const double loadMs = timer.nsecsElapsed() / 1e6;
  edit.show();
  app.processEvents();

  const int within = args.size() > 2 ? args[2].toInt() : 2000;
  const QTextBlock target = LongParagraphNearTheEnd(*doc, within);
  QTextCursor caret(target);
  caret.movePosition(QTextCursor::EndOfBlock);
  edit.setTextCursor(caret);
  edit.ensureCursorVisible();
  edit.viewport()->repaint();
  app.processEvents();

  TDocumentCounter *counter = counts ? &TDocumentCounter::Of(*doc) : nullptr;
  if (counter)
    counter->Total(); // the first count after loading
  std::vector<double> samples, cpuSamples, countSamples;
  QElapsedTimer sinceKey;
  for (int i = 0; i < 200; ++i) {
    const QChar ch = QChar(u'a' + i % 26);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A + i % 26, Qt::NoModifier, QString(ch));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + i % 26, Qt::NoModifier, QString(ch));
    timer.restart();
    const double cpu = ThreadCpuMs();
    QApplication::sendEvent(edit.viewport(), &press);
    QApplication::sendEvent(edit.viewport(), &release);
    sinceKey.start();
    app.processEvents();
    edit.viewport()->repaint();
    if (counter) {
      const TTextCounts c = counter->Total();
      Q_UNUSED(c);
      countSamples.push_back(sinceKey.nsecsElapsed() / 1e6);
    }
    samples.push_back(timer.nsecsElapsed() / 1e6);
    cpuSamples.push_back(ThreadCpuMs() - cpu);
  }
  std::printf("chars=%d paragraph=%d paragraph_chars=%d load_ms=%.1f key_median_ms=%.3f key_p95_ms=%.3f "
              "key_max_ms=%.3f key_cpu_median_ms=%.3f\n",
              doc->characterCount(), target.blockNumber(), target.length(), loadMs, Percentile(samples, 0.5),
              Percentile(samples, 0.95), *std::max_element(samples.begin(), samples.end()),
              Percentile(cpuSamples, 0.5));
  if (counter)
    std::printf("counts: words=%lld chars=%lld caught_up_median_ms=%.3f caught_up_max_ms=%.3f\n",
                counter->Total().words, counter->Total().Characters(), Percentile(countSamples, 0.5),
                *std::max_element(countSamples.begin(), countSamples.end()));
  return 0;
}
