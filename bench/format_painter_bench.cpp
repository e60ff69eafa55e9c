// Paste Format over a whole large document: loads an RTF file into the editor,
// selects everything, applies a copied character and paragraph format and
// times it (wall clock and processor), then checks that one Undo takes it back.
//   format_painter_bench FILE [-platform offscreen]
#include "editor/control/RichEditPro.h"
#include "editor/tools/FormatTransfer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdio>
#include <ctime>

namespace {
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: format_painter_bench FILE\n");
    return 2;
  }
  QFile file(args[1]);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot open %s\n", qPrintable(args[1]));
    return 1;
  }
  TRichEditPro editor;
  editor.resize(900, 700);
  editor.Lines().StreamFormat = sfRichText;
  if (!editor.Lines().LoadFromStream(file))
    return 1;
  editor.show();
  app.processEvents();

  // The format a user would pick up with the painter: bold italic 14 pt serif, centred.
  TCopiedFormat copied;
  copied.character.setFontFamilies({QStringLiteral("Liberation Serif")});
  copied.character.setFontPointSize(14);
  copied.character.setFontWeight(QFont::Bold);
  copied.character.setFontItalic(true);
  QTextBlockFormat paragraph;
  paragraph.setAlignment(Qt::AlignHCenter);
  copied.paragraph = paragraph;
  copied.taken = true;

  const int chars = editor.TextLength();
  editor.SetSelection(0, chars, false);
  const int stepsBefore = editor.document()->availableUndoSteps();
  QElapsedTimer timer;
  timer.start();
  const double cpu = CpuMs();
  const bool changed = FormatTransfer::PasteFormat(editor, copied);
  editor.viewport()->repaint();
  const double ms = timer.nsecsElapsed() / 1e6;
  const double cpuMs = CpuMs() - cpu;
  const bool bold = editor.Range(chars / 2, chars / 2 + 1).Font().Bold() == tomTrue;
  // One Undo must bring back the document as it was.
  editor.Undo();
  const bool undone = editor.document()->availableUndoSteps() == stepsBefore && !editor.CanUndo();
  std::printf("paste_format_ms %.1f\npaste_format_cpu_ms %.1f\ncharacters %d\nparagraphs %d\n"
              "applied %s\nundone_in_one_step %s\n",
              ms, cpuMs, chars, editor.document()->blockCount(), changed && bold ? "yes" : "no",
              undone ? "yes" : "no");
  return changed && bold && undone ? 0 : 1;
}
