// The editor on a large document: loads an RTF file through TRichEditPro's
// line list (a whole load), shows it, and times the first paint, a key press
// at the top and at the end (each until laid out and painted), the display
// line of the caret, moving the selection, and writing RTF and plain text;
// then key presses at the top, middle and end again with the line-number
// strip shown (its numbers drawn after each paint); last a drag of the
// ruler's first-line marker over the caret paragraph (each step painted with
// its guide line, the release written to the paragraph and laid out).
//   editor_bench FILE [-platform offscreen]
#include "app/documents/DocumentRuler.h"
#include "editor/control/RichEditPro.h"
#include "editor/gutter/Gutter.h"
#include "editor/ruler/Ruler.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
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

void SendMouse(QWidget *target, QEvent::Type type, QPoint at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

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
  auto *layout = new QGridLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto *gutter = new TGutter(&window);
  gutter->hide();
  TRichEditPro &editor = *new TRichEditPro(&window);
  auto *ruler = new TanlRuler(&window);
  ruler->setFixedHeight(22);
  ruler->hide();
  layout->addWidget(ruler, 0, 1);
  layout->addWidget(gutter, 1, 0);
  layout->addWidget(&editor, 1, 1);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(1, 1);
  gutter->SetEditor(&editor);
  ruler->SetRichedit(&editor);
  TDocumentRuler binding(ruler, &editor, &window);
  binding.MeasureUnit = [] { return 1; };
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

  // Key presses at the top with the ruler shown (refreshed on each caret
  // move), then a drag of the first-line marker there.
  ruler->show();
  editor.SetSelection(0, 0, true);
  QApplication::processEvents();
  {
    std::vector<double> keys;
    for (int i = 0; i < 50; ++i) {
      const double start = ThreadCpuMs();
      QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
      QApplication::sendEvent(&editor, &press);
      editor.viewport()->repaint();
      ruler->repaint();
      keys.push_back(ThreadCpuMs() - start);
    }
    std::printf("ruler shown, key press at top: median %.2f ms, 95th percentile %.2f ms processor time\n",
                Median(keys), Percentile95(keys));
  }
  {
    const QPoint marker = ruler->Model().MarkerRect(rmFirstLine).center();
    SendMouse(ruler, QEvent::MouseButtonPress, marker);
    std::vector<double> steps;
    for (int i = 1; i <= 40; ++i) {
      const double start = ThreadCpuMs();
      SendMouse(ruler, QEvent::MouseMove, marker + QPoint(3 * i, 0));
      ruler->repaint();
      editor.viewport()->repaint();
      steps.push_back(ThreadCpuMs() - start);
    }
    const double start = ThreadCpuMs();
    SendMouse(ruler, QEvent::MouseButtonRelease, marker + QPoint(120, 0));
    editor.viewport()->repaint();
    ruler->repaint();
    const double release = ThreadCpuMs() - start;
    std::printf("ruler drag step: median %.2f ms, 95th percentile %.2f ms processor time; release (written "
                "and laid out) %.2f ms\n",
                Median(steps), Percentile95(steps), release);
  }
  ruler->hide();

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
