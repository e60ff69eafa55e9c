// The editor on a large document: loads an RTF file through TRichEditPro's
// line list (a whole load), shows it, and times the first paint, a key press
// at the top and at the end (each until laid out and painted), the display
// line of the caret, moving the selection, and writing RTF and plain text;
// then key presses at the top, middle and end again with the line-number
// strip shown (its numbers drawn after each paint).
//   editor_bench FILE [-platform offscreen]
#include "editor/control/RichEditPro.h"
#include "editor/gutter/Gutter.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Processor time of the main thread: the machine may be shared.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double Percentile95(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, v.size() * 95 / 100)];
}

std::vector<double> KeyTimes(TRichEditPro &editor, int count, TGutter *gutter = nullptr) {
  std::vector<double> times;
  for (int i = 0; i < count; ++i) {
    const double start = ThreadCpuMs();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(&editor, &press);
    editor.viewport()->repaint();
    if (gutter)
      gutter->repaint();
    times.push_back(ThreadCpuMs() - start);
  }
  return times;
}

double TimeKeys(TRichEditPro &editor, int count) { return Median(KeyTimes(editor, count)); }

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: editor_bench FILE\n");
    return 2;
  }
  QFile file(args[1]);
  if (!file.open(QIODevice::ReadOnly))
    return 1;
  QWidget window;
  auto *layout = new QHBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto *gutter = new TGutter(&window);
  gutter->hide();
  TRichEditPro &editor = *new TRichEditPro(&window);
  layout->addWidget(gutter);
  layout->addWidget(&editor, 1);
  gutter->SetEditor(&editor);
  window.resize(1000, 700);
  editor.Lines().StreamFormat = sfRichText;

  QElapsedTimer t;
  t.start();
  if (!editor.Lines().LoadFromStream(file))
    return 1;
  const double load = t.nsecsElapsed() / 1e6;
  t.restart();
  window.show();
  editor.viewport()->repaint();
  QApplication::processEvents();
  const double show = t.nsecsElapsed() / 1e6;

  const double keyTop = TimeKeys(editor, 50);
  t.restart();
  const int topLine = editor.CaretPos().y();
  const double caretTop = t.nsecsElapsed() / 1e6;

  t.restart();
  editor.SetSelection(editor.TextLength() - 1, editor.TextLength() - 1, true);
  editor.viewport()->repaint();
  const double toEnd = t.nsecsElapsed() / 1e6;
  const double keyEnd = TimeKeys(editor, 50);
  t.restart();
  const int endLine = editor.CaretPos().y();
  const double caretEnd = t.nsecsElapsed() / 1e6;
  TimeKeys(editor, 1);
  t.restart();
  editor.CaretPos();
  const double caretAgain = t.nsecsElapsed() / 1e6;

  std::vector<double> moves;
  for (int i = 0; i < 50; ++i) {
    const double start = ThreadCpuMs();
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier);
    QApplication::sendEvent(&editor, &left);
    editor.SelectionFont().Bold();
    editor.CaretPos();
    editor.viewport()->repaint();
    moves.push_back(ThreadCpuMs() - start);
  }

  // Keys at the top, middle and end of the laid-out document, with the line
  // numbers hidden and then shown (drawn after each paint).
  const std::pair<const char *, int> places[] = {
      {"end", editor.TextLength() - 1}, {"middle", editor.TextLength() / 2}, {"top", 0}};
  for (const bool shown : {false, true}) {
    editor.SetShowLineNumbers(shown);
    gutter->setVisible(shown);
    QApplication::processEvents();
    for (const auto &[place, pos] : places) {
      editor.SetSelection(pos, pos, true);
      editor.viewport()->repaint();
      gutter->repaint();
      QApplication::processEvents();
      const std::vector<double> keys = KeyTimes(editor, 50, shown ? gutter : nullptr);
      std::printf(
          "line numbers %s, key press at %s: median %.2f ms, 95th percentile %.2f ms processor time\n",
          shown ? "shown" : "hidden", place, Median(keys), Percentile95(keys));
    }
  }
  editor.SetShowLineNumbers(false);
  gutter->hide();

  QBuffer rtf;
  rtf.open(QIODevice::WriteOnly);
  t.restart();
  editor.Lines().SaveToStream(rtf);
  const double saveRtf = t.nsecsElapsed() / 1e6;
  QBuffer text;
  text.open(QIODevice::WriteOnly);
  editor.Lines().StreamFormat = sfPlainText;
  t.restart();
  editor.Lines().SaveToStream(text);
  const double saveText = t.nsecsElapsed() / 1e6;

  std::printf("characters %d, paragraphs %d, display lines %d (caret line at top %d)\n", editor.TextLength(),
              editor.document()->blockCount(), endLine + 1, topLine);
  std::printf("load %.0f ms, show and first paint %.0f ms\n", load, show);
  std::printf("key press at top: median %.2f ms processor time; caret line there %.2f ms\n", keyTop,
              caretTop);
  std::printf("caret to the end and paint %.0f ms (lays out the whole document)\n", toEnd);
  std::printf("key press at end: median %.2f ms processor time; caret line there first %.0f ms, after a key "
              "%.2f ms\n",
              keyEnd, caretEnd, caretAgain);
  std::printf("shift+left with selection font and caret line: median %.2f ms processor time\n",
              Median(moves));
  std::printf("save RTF %.0f ms (%lld bytes), plain text %.0f ms (%lld bytes)\n", saveRtf, qint64(rtf.size()),
              saveText, qint64(text.size()));
  return 0;
}
