// Times the .etf container and plain-text files against bzip2 on one document
// and prints the table side by side (medians of several runs). Times are CPU
// seconds (this process's, or the bzip2 child's), so that other work on a
// shared machine does not blur the comparison; wall-clock seconds beside them.
//   etf_bench FILE.rtf [RUNS]
#include "editor/control/RichEditPro.h"
#include "storage/encoding/TextEncoding.h"
#include "storage/etf/EtfContainer.h"
#include "storage/formats/EtfFile.h"
#include "storage/formats/FormatDispatch.h"
#include "storage/formats/WholeFile.h"
#include "storage/ui/PassphraseDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sys/resource.h>
#include <vector>

namespace {
// Runs per piece of work; the optional second argument sets it, never below 1.
int g_runs = 5;

struct TTiming {
  double cpu = 0;
  double wall = 0;
};

// Converts a timeval to seconds: 2 s and 500000 µs give 2.5.
double seconds(const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

// CPU seconds of this process plus those of the children it has waited for.
double cpuSeconds() {
  timespec self{};
  // CPU time of all threads of this process.
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &self);
  rusage children{};
  // RUSAGE_CHILDREN counts only children already waited for; runProcess waits for bzip2 to end, so
  // its time shows in the reading taken after the call.
  getrusage(RUSAGE_CHILDREN, &children);
  return double(self.tv_sec) + double(self.tv_nsec) / 1e9 + seconds(children.ru_utime) +
         seconds(children.ru_stime);
}

// Runs each piece of work g_runs times, taking turns so that a busy moment of
// the machine falls on all of them alike; the median of each.
std::vector<TTiming> medians(const std::vector<std::function<void()>> &works) {
  // cpu[w] and wall[w] gather the g_runs samples of work w.
  std::vector<std::vector<double>> cpu(works.size()), wall(works.size());
  for (int i = 0; i < g_runs; ++i) {
    for (size_t w = 0; w < works.size(); ++w) {
      QElapsedTimer t;
      t.start();
      const double c = cpuSeconds();
      works[w]();
      cpu[w].push_back(cpuSeconds() - c);
      wall[w].push_back(double(t.nsecsElapsed()) / 1e9);
    }
  }
  std::vector<TTiming> out;
  for (size_t w = 0; w < works.size(); ++w) {
    std::sort(cpu[w].begin(), cpu[w].end());
    std::sort(wall[w].begin(), wall[w].end());
    // The median is the element at size/2 after sorting: with 5 samples index 2, the middle one;
    // with 4 samples index 2, the upper of the two middle ones.
    out.push_back({cpu[w][cpu[w].size() / 2], wall[w][wall[w].size() / 2]});
  }
  return out;
}

// A single work goes through medians too, so it keeps the same run count and median rule.
TTiming median(const std::function<void()> &work) { return medians({work}).front(); }

// Feeds the file in to the program's standard input and writes its standard output to out. It
// waits with no time limit, and a program that does not finish or exits non-zero stops the whole
// benchmark through qFatal.
void runProcess(const QString &program, const QStringList &args, const QString &in, const QString &out) {
  QProcess p;
  p.setStandardInputFile(in);
  p.setStandardOutputFile(out);
  p.start(program, args);
  if (!p.waitForFinished(-1) || p.exitCode() != 0)
    qFatal("%s failed", qPrintable(program));
}

void row(const char *what, TTiming t, const char *note = "") {
  // Name left-aligned in 50 columns, then CPU and wall seconds in 7 columns with 3 decimals, then
  // the note.
  std::printf("%-50s %7.3f %7.3f  %s\n", what, t.cpu, t.wall, note);
}
} // namespace

int main(int argc, char **argv) {
  // Set before QApplication is constructed, since the platform plugin is chosen then.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: etf_bench FILE.rtf [RUNS]\n");
    return 2;
  }
  if (args.size() > 2)
    g_runs = std::max(1, args[2].toInt());
  QTemporaryDir dir;
  const auto path = [&](const char *name) { return dir.filePath(QString::fromLatin1(name)); };
  const QString passphrase = QStringLiteral("bench passphrase");
  // Any passphrase prompt made through SetPassphrasePrompt gets the fixed phrase, so no run waits
  // for input.
  SetPassphrasePrompt([&] { return passphrase; });

  TRichEditPro editor;
  TDocumentRecord record;
  const TDocumentRef doc{&editor, &record};
  const TCodePages codePages;
  QByteArray rtf;
  ReadWholeFile(args[1], rtf);
  // bzip2 is given the header bytes followed by the RTF. payload.bz2 is made once here for the
  // bzip2 -d runs below.
  const QByteArray payload = EtfHeader().toBytes() + rtf;
  WriteWholeFile(path("payload"), payload);
  runProcess("bzip2", {"-9", "-c"}, path("payload"), path("payload.bz2"));
  std::printf("document %s: %.1f MB RTF, %d runs each, median\n\n", qPrintable(args[1]), rtf.size() / 1e6,
              g_runs);

  // mode and name are captured by value because writeMode returns before its work runs; everything
  // else refers to main's locals, which outlive every call.
  const auto writeMode = [&](quint8 mode, const char *name) {
    return [&, mode, name] {
      QByteArray file;
      if (!EncodeEtf(mode, passphrase, codePages.ansi, rtf, file) || !WriteWholeFile(path(name), file))
        qFatal("write failed");
    };
  };
  const auto decodeMode = [&](const char *name) {
    return [&, name] {
      QByteArray file;
      ReadWholeFile(path(name), file);
      // The work fails unless the status is Ok; EtfInflateLimit() is the limit passed to the
      // decoder.
      if (DecodeEtf(
              file, [&] { return passphrase; }, codePages.ansi, EtfInflateLimit())
              .status != EtfStatus::Ok)
        qFatal("read failed");
    };
  };
  // The compared pieces of work take turns.
  const std::vector<TTiming> writes =
      medians({[&] {
                 // bzip2 writing and the mode 3 write alternate within each run; the m3.etf left
                 // by them is what the reads below open.
                 runProcess("bzip2", {"-9", "-c"}, path("payload"), path("out.bz2"));
               },
               writeMode(3, "m3.etf")});
  const TTiming bzip2Write = writes[0], write3 = writes[1];
  const std::vector<TTiming> reads = medians({
      [&] {
        runProcess("bzip2", {"-d", "-c"}, path("payload.bz2"), path("out"));
      },
      [&] {
        // Loads through doc, so the editor is filled by this work and by the fourth one in turn.
        if (!ReadDocumentFormat(doc, args[1], FormatRtf, false))
          qFatal("cannot read %s", qPrintable(args[1]));
      },
      decodeMode("m3.etf"),
      [&] {
        if (!ReadDocumentFormat(doc, path("m3.etf"), FormatEtf, false))
          qFatal("read failed");
      },
  });
  const TTiming bzip2Read = reads[0], rtfLoad = reads[1], decode3 = reads[2], read3 = reads[3];
  // The mode 0 works are timed alone rather than in turns; the write0 runs leave the m0.etf that
  // decode0 reads.
  const TTiming write0 = median(writeMode(0, "m0.etf"));
  const TTiming decode0 = median(decodeMode("m0.etf"));

  // The fourth read work runs last in each round, so this text is what was loaded from m3.etf.
  const QString text = editor.Lines().Text();
  const TTiming textWrite =
      median([&] { WriteWholeFile(path("t.txt"), EncodePlainText(text, EncodingUtf8, codePages)); });
  const TTiming textRead = median([&] {
    QByteArray bytes;
    ReadWholeFile(path("t.txt"), bytes);
    quint8 encoding = EncodingUtf8;
    DecodePlainText(bytes, encoding, codePages);
  });

  std::printf("%-50s %7s %7s\n", "", "CPU s", "wall s");
  char note[128];
  row("bzip2 -9 (payload to file)", bzip2Write);
  // A ratio of CPU seconds: 1.10 s against 1.00 s prints 1.10. Targets are printed text only;
  // nothing compares against them.
  std::snprintf(note, sizeof note, "%.2f x bzip2 -9 (target <= 1.15)", write3.cpu / bzip2Write.cpu);
  row("write .etf mode 3 (compress, encrypt, save)", write3, note);
  row("bzip2 -d (to file)", bzip2Read);
  row("RTF load into the editor", rtfLoad);
  std::snprintf(note, sizeof note, "%.2f x bzip2 -d", decode3.cpu / bzip2Read.cpu);
  row("read .etf mode 3, container only", decode3, note);
  std::snprintf(note, sizeof note, "%.2f x (bzip2 -d + RTF load) (target <= 1.15)",
                read3.cpu / (bzip2Read.cpu + rtfLoad.cpu));
  row("read .etf mode 3 into the editor", read3, note);
  row("write .etf mode 0 (target < 0.3)", write0);
  row("read .etf mode 0, container only (target < 0.3)", decode0);
  std::snprintf(note, sizeof note, "%.1f M characters", double(text.size()) / 1e6);
  row("write plain text, UTF-8 (target < 0.3)", textWrite, note);
  row("read plain text, UTF-8 (target < 0.3)", textRead);
  return 0;
}
