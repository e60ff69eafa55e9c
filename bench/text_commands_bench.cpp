// The text commands on a selection of a whole large document, each timed until
// the document holds the result, then one Undo timed and checked against the
// RTF from before the command.
//   text_commands_bench FILE.rtf [-platform offscreen]
// Prints one line per command: name, seconds, undo seconds, undo ok.
#include "commands/convert/ConvertSelection.h"
#include "commands/sort/LineReshape.h"
#include "commands/sort/LineSort.h"
#include "editor/control/RichEditPro.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <functional>

namespace {

// Reloads the RTF for each command, so every command starts from the same document whatever the
// one before did; prepare may reshape it first. Clearing the undo history after prepare makes the
// one Undo below take back the command only, and the RTF is captured after prepare and the
// select-all, so it is the state the command saw.
void Measure(TRichEditPro &editor, const QByteArray &rtf, const char *name,
             const std::function<void(TRichEditPro &)> &prepare,
             const std::function<void(TRichEditPro &)> &command) {
  editor.SetRtfText(rtf);
  if (prepare)
    prepare(editor);
  editor.ClearUndo();
  // Selection 0 to -1 selects the whole document.
  editor.SetSelection(0, -1, false);
  const QByteArray before = editor.GetRtfText();
  QElapsedTimer timer;
  timer.start();
  command(editor);
  const double seconds = timer.nsecsElapsed() / 1e9;
  timer.restart();
  editor.Undo();
  const double undo = timer.nsecsElapsed() / 1e9;
  const bool same = editor.GetRtfText() == before;
  std::printf("%s\t%.3f\t%.3f\t%s\n", name, seconds, undo, same ? "yes" : "NO");
  // Flushed after each command, so each line shows as soon as it is done even when the output is
  // piped.
  std::fflush(stdout);
}

void SortWith(TRichEditPro &editor, const TLineSortOptions &options) {
  // The sorted lines replace the whole selection in one SetSelText.
  editor.SetSelText(*LineSort::Run(editor.SelText(), options));
}

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: text_commands_bench FILE.rtf\n");
    return 2;
  }
  QFile file(args[1]);
  if (!file.open(QIODevice::ReadOnly))
    return 1;
  // The file is read once and the same bytes reload the editor before every command.
  const QByteArray rtf = file.readAll();
  TRichEditPro editor;
  editor.resize(1000, 700);

  Measure(editor, rtf, "sort-default", {}, [](TRichEditPro &e) { SortWith(e, TLineSortOptions()); });
  // Case-sensitive sort that drops duplicate lines but keeps empty lines and the lines'
  // surrounding blanks.
  TLineSortOptions unique;
  unique.caseSensitive = true;
  unique.removeDuplicates = true;
  unique.removeEmpty = false;
  unique.trim = false;
  Measure(editor, rtf, "sort-unique", {}, [&](TRichEditPro &e) { SortWith(e, unique); });
  Measure(editor, rtf, "paragraph-to-lines", {},
          [](TRichEditPro &e) { e.SetSelText(LineReshape::ParagraphToLines(e.SelText(), 73)); });
  // Prepare first breaks the document into lines of 73 characters, untimed, so the command joins
  // lines that were just split and the undo check compares against that split state.
  Measure(
      editor, rtf, "lines-to-paragraph",
      [](TRichEditPro &e) {
        e.SetSelection(0, -1, false);
        e.SetSelText(LineReshape::ParagraphToLines(e.SelText(), 73));
      },
      [](TRichEditPro &e) { e.SetSelText(LineReshape::LinesToParagraph(e.SelText())); });
  Measure(editor, rtf, "upper", {}, [](TRichEditPro &e) { ConvertSelection(e, TConversion::Upper); });
  Measure(editor, rtf, "rot13", {}, [](TRichEditPro &e) { ConvertSelection(e, TConversion::Rot13); });
  return 0;
}
