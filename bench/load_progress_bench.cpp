// Opening a large RTF document in the main window with the "Complete N%"
// progress shown in the status bar and with the progress reports left
// unheard, alternately, and the medians of both (wall clock and processor).
//   load_progress_bench FILE [RUNS] [-platform offscreen]
#include "app/MainForm.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "editor/control/RichEditPro.h"
#include "storage/formats/FormatDispatch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Takes a copy so the caller's order is kept; v must not be empty, which runs ≥ 1 ensures. Index
// size/2 is the middle for odd counts and the upper middle for even ones.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
} // namespace

int main(int argc, char **argv) {
  // The program's settings stay untouched.
  QTemporaryDir settings;
  // Must be set before QApplication is constructed.
  qputenv("SCRIBORA_CONFIG_DIR", settings.path().toLocal8Bit());
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: load_progress_bench FILE [RUNS]\n");
    return 2;
  }
  const QString name = args[1];
  // Defaults to 5 runs, never fewer than 1.
  const int runs = args.size() > 2 ? qMax(1, args[2].toInt()) : 5;
  TMainForm form;
  form.show();
  app.processEvents();
  TDocumentList &list = form.Documents();
  // Index 0 holds loads with no progress listeners, index 1 loads with the counting listener
  // added.
  std::vector<double> wall[2], cpu[2];
  int reports = 0;
  for (int run = 0; run < runs; ++run) {
    // Both variants alternate within each run, so a slow moment of the machine falls on both
    // alike.
    for (int shown = 0; shown < 2; ++shown) {
      TDocumentForm *doc = list.NewUntitled();
      // With null receiver and slot this removes every connection to this editor's OnLoadProgress,
      // including the status bar's.
      if (!shown)
        QObject::disconnect(doc->Editor(), &TRichEditPro::OnLoadProgress, nullptr, nullptr);
      else
        QObject::connect(doc->Editor(), &TRichEditPro::OnLoadProgress, [&reports] { ++reports; });
      app.processEvents();
      QElapsedTimer timer;
      timer.start();
      const double start = CpuMs();
      list.OpenDocument(name, FormatFromExtension(name), false, false);
      cpu[shown].push_back(CpuMs() - start);
      wall[shown].push_back(timer.nsecsElapsed() / 1e6);
      // Clearing the modified flag lets CloseDocument close the document without asking to save.
      list.Active()->Editor()->SetModified(false);
      list.CloseDocument(list.Active());
      app.processEvents();
    }
  }
  const double w0 = Median(wall[0]), w1 = Median(wall[1]), c0 = Median(cpu[0]), c1 = Median(cpu[1]);
  std::printf("without_progress_ms %.1f\nwithout_progress_cpu_ms %.1f\nwith_progress_ms %.1f\n"
              "with_progress_cpu_ms %.1f\nprogress_reports_per_load %d\nslower_percent_cpu %.1f\n",
              w0, c0, w1, c1, reports / runs, 100.0 * (c1 - c0) / c0);
  // Any documents still listed are marked unmodified, so closing the form prompts for nothing.
  list.Closing = true;
  for (TDocumentForm *doc : list.Documents())
    doc->Editor()->SetModified(false);
  form.close();
  return 0;
}
