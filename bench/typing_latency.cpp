// Typing latency in a large document: loads an RTF file into a QTextEdit, puts
// the caret at the end of the longest paragraph in the last part of the
// document, and times 200 key presses, each until its change is laid out and
// painted. Prints the median and the 95th percentile.
//   typing_latency FILE [-platform offscreen]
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
#include <vector>

namespace {

QTextBlock LongParagraphNearTheEnd(const QTextDocument &doc) {
  QTextBlock best = doc.lastBlock();
  int n = 0;
  for (QTextBlock b = doc.lastBlock(); b.isValid() && n < 2000; b = b.previous(), ++n)
    if (b.length() > best.length())
      best = b;
  return best;
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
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

  const QTextBlock target = LongParagraphNearTheEnd(*doc);
  QTextCursor caret(target);
  caret.movePosition(QTextCursor::EndOfBlock);
  edit.setTextCursor(caret);
  edit.ensureCursorVisible();
  edit.viewport()->repaint();
  app.processEvents();

  std::vector<double> samples;
  for (int i = 0; i < 200; ++i) {
    const QChar ch = QChar(u'a' + i % 26);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A + i % 26, Qt::NoModifier, QString(ch));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + i % 26, Qt::NoModifier, QString(ch));
    timer.restart();
    QApplication::sendEvent(edit.viewport(), &press);
    QApplication::sendEvent(edit.viewport(), &release);
    app.processEvents();
    edit.viewport()->repaint();
    samples.push_back(timer.nsecsElapsed() / 1e6);
  }
  std::printf("chars=%d paragraph_chars=%d load_ms=%.1f key_median_ms=%.3f key_p95_ms=%.3f key_max_ms=%.3f\n",
              doc->characterCount(), target.length(), loadMs, Percentile(samples, 0.5),
              Percentile(samples, 0.95), *std::max_element(samples.begin(), samples.end()));
  return 0;
}
