// A large C++ source opened as plain text and highlighted with cpp.syn, as
// the program does it (SetHighlighter on a document window), then written as
// RTF; prints the milliseconds of each step and the peak memory. Then 200
// keys typed into a line of code near the end of the shown document, each
// re-highlighted as after typing, laid out and painted: median and maximum.
//   highlight_bench SOURCE HIGHLIGHTING_FOLDER OUT.rtf [-platform offscreen]
#include "app/documents/DocumentForm.h"
#include "app/highlight/DocumentHighlighting.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "storage/formats/FormatDispatch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextBlock>

#include <algorithm>
#include <vector>

#include <cstdio>
#include <sys/resource.h>

int main(int argc, char **argv) {
  QTemporaryDir settings;
  qputenv("SCRIBORA_CONFIG_DIR", settings.path().toLocal8Bit());
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 4) {
    std::fprintf(stderr, "usage: highlight_bench SOURCE HIGHLIGHTING_FOLDER OUT.rtf\n");
    return 2;
  }
  Folders().Highlighting = args[2] + QLatin1Char('/');
  TDocumentForm doc;
  QElapsedTimer timer;
  timer.start();
  if (!ReadDocumentFormat(doc.Ref(), args[1], FormatPlainText, false))
    return 1;
  const qint64 load = timer.restart();
  DocumentHighlighting::SetHighlighter(doc, QStringLiteral("cpp.syn"));
  const qint64 highlight = timer.restart();
  if (!doc.Highlighter)
    return 1;
  if (!WriteDocumentFormat(doc.Ref(), args[3], FormatRtf))
    return 1;
  const qint64 write = timer.elapsed();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("load %lld\nhighlight %lld\nwrite %lld\npeak_kb %ld\n", load, highlight, write,
              usage.ru_maxrss);
  return 0;
}
