// Converts an RTF file to HTML with the export's converter alone, several
// times, and prints the median seconds; the page goes to the given file.
//   html_export_bench IN.rtf OUT.html [RUNS]
#include "export/html/RtfToHtml.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fputs("usage: html_export_bench IN.rtf OUT.html [RUNS]\n", stderr);
    return 2;
  }
  QGuiApplication app(argc, argv);
  QFile in(QString::fromLocal8Bit(argv[1]));
  if (!in.open(QIODevice::ReadOnly))
    return 1;
  const QByteArray rtf = in.readAll();
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
  std::vector<double> seconds;
  QByteArray page;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    t.start();
    page = ConvertToHtml(rtf, THtmlPageOptions{});
    seconds.push_back(t.nsecsElapsed() / 1e9);
  }
  std::sort(seconds.begin(), seconds.end());
  QFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly) || out.write(page) != page.size())
    return 1;
  std::printf("%.3f\n", seconds[seconds.size() / 2]);
  return 0;
}
