// Replace All "the" -> "THE" (plain and as \bthe\b, from the start and from
// the middle; the expression also upward) and Go to Line to the last line on
// a large document in the editor; prints one line per figure. Writes the document's text when asked,
// for the sed comparison in bench/search.
//   search_bench FILE.rtf [--text OUT.txt] -platform offscreen
#include "editor/control/RichEditPro.h"
#include "search/FindReplace.h"
#include "search/GotoLine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2)
    return 2;
  QFile in(args[1]);
  if (!in.open(QIODevice::ReadOnly))
    return 1;
  TRichEditPro editor;
  editor.resize(900, 700);
  editor.SetRtfText(in.readAll());
  const int textOut = args.indexOf(QStringLiteral("--text"));
  if (textOut > 0 && textOut + 1 < args.size()) {
    QFile out(args[textOut + 1]);
    if (out.open(QIODevice::WriteOnly)) {
      QString text = editor.Text();
      text.replace(QChar(13), QChar(10));
      out.write(text.toUtf8());
    }
  }
  const QByteArray original = editor.GetRtfText();
  std::printf("characters %d\n", editor.TextLength());
  struct TCase {
    bool regex, middle, up;
  };
  // Upward runs start at the end (or the middle) and go to the top.
  for (const TCase c : {TCase{false, false, false}, TCase{false, true, false}, TCase{true, false, false},
                        TCase{true, true, false}, TCase{true, false, true}, TCase{true, true, true}}) {
    const int start = c.middle ? editor.TextLength() / 2 : c.up ? editor.TextLength() : 0;
    editor.SetSelection(start, start, false);
    TSearchQuery query;
    query.Prepare(c.regex ? QStringLiteral("\\bthe\\b") : QStringLiteral("the"), QStringLiteral("THE"),
                  soMatchCase | (c.regex ? soRegExpr : 0), c.up, {});
    TSearchCycle cycle;
    QElapsedTimer total;
    total.start();
    TGapSearchText text(SearchSnapshot(editor));
    const qint64 snapshot = total.elapsed();
    const TReplaceAllResult result = ReplaceAll(text, query, cycle, {start, start});
    const qint64 matched = total.elapsed();
    ApplySearchEdits(editor, text.Edits());
    const qint64 applied = total.elapsed();
    QElapsedTimer undo;
    undo.start();
    editor.Undo();
    const qint64 undone = undo.elapsed();
    const bool same = editor.GetRtfText() == original;
    std::printf(
        "replace-all %s %s from %s: %d replaced, snapshot %lld ms, match %lld ms, apply %lld ms, total "
        "%lld ms; undo %lld ms, same RTF after undo: %s\n",
        c.regex ? "\\bthe\\b" : "the", c.up ? "up" : "down",
        c.middle ? "middle"
        : c.up   ? "end"
                 : "start",
        result.count, snapshot, matched - snapshot, applied - matched, applied, undone, same ? "yes" : "NO");
  }
  for (const bool wrap : {true, false}) {
    editor.SetWrapTarget(wrap ? wmWindow : wmNoWrap);
    app.processEvents();
    QElapsedTimer t;
    t.start();
    const int last = editor.LineCount();
    GotoLine::SelectLine(editor, last);
    std::printf("go to line %d (wrap %s): %lld ms\n", last, wrap ? "on" : "off", t.elapsed());
  }
  return 0;
}
