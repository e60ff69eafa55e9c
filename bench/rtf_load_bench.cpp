// Loads an RTF file into a QTextDocument through the RTF reader, writes it back
// through the writer and prints both times and the peak resident memory.
//   rtf_load_bench FILE [-platform offscreen]
#include "editor/rtf/RtfReader.h"
#include "editor/rtf/RtfWriter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace {
// CPU time of the whole process, in milliseconds.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// ru_maxrss is the peak over the process's whole life, the file read included; Linux reports it in
// kilobytes.
long PeakRssKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}
} // namespace

int main(int argc, char **argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: rtf_load_bench FILE\n");
    return 2;
  }
  QFile file(args[1]);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot open %s\n", qPrintable(args[1]));
    return 1;
  }
  const QByteArray rtf = file.readAll();

  QElapsedTimer timer;
  timer.start();
  // The load timings include constructing the document and the cursor.
  double cpu = CpuMs();
  QTextDocument doc;
  // No undo history is recorded while the RTF is read.
  doc.setUndoRedoEnabled(false);
  QTextCursor cursor(&doc);
  // A false result ends with exit code 1.
  if (!ReadRtf(rtf, cursor)) {
    std::fprintf(stderr, "not RTF\n");
    return 1;
  }
  const double loadMs = timer.nsecsElapsed() / 1e6;
  const double loadCpuMs = CpuMs() - cpu;

  timer.restart();
  cpu = CpuMs();
  // Only the size of the written bytes is used, in the printed line.
  const QByteArray written = WriteRtf(doc);
  const double writeMs = timer.nsecsElapsed() / 1e6;
  const double writeCpuMs = CpuMs() - cpu;

  // characterCount includes the final paragraph separator, so it is one more than the visible
  // characters.
  std::printf("bytes=%lld chars=%d blocks=%d load_ms=%.1f load_cpu_ms=%.1f write_ms=%.1f write_cpu_ms=%.1f "
              "written_bytes=%lld peak_rss_kb=%ld\n",
              static_cast<long long>(rtf.size()), doc.characterCount(), doc.blockCount(), loadMs, loadCpuMs,
              writeMs, writeCpuMs, static_cast<long long>(written.size()), PeakRssKilobytes());
  return 0;
}
