// Sends a file as an attachment to a local SMTP server through the mail
// worker, RUNS times, and prints the best time and the longest pause of the
// main thread's event loop during the sends.
//   mail_send_bench PORT FILE [RUNS]
#include "export/mail/MailSendThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <memory>

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: mail_send_bench PORT FILE [RUNS]\n");
    return 2;
  }
  const int port = atoi(argv[1]);
  const QString file = QString::fromLocal8Bit(argv[2]);
  const int runs = argc > 3 ? atoi(argv[3]) : 3;
  double best = 1e9;
  qint64 longestPause = 0;
  for (int run = 0; run < runs; ++run) {
    auto job = std::make_unique<TMailJob>();
    job->host = QStringLiteral("127.0.0.1");
    job->port = port;
    job->from = {QStringLiteral("Bench"), QStringLiteral("bench@example.org")};
    job->to = {{QString(), QStringLiteral("to@example.org")}};
    job->subject = QStringLiteral("Benchmark");
    job->body = QStringLiteral("The letter is in the attached file: ") + QFileInfo(file).fileName();
    job->attachmentPath = file;
    TMailSendThread thread(std::move(job));
    QEventLoop loop;
    QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit);
    // A tick every millisecond: the gap between two is how long the loop was held.
    QElapsedTimer tick;
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] { longestPause = qMax(longestPause, tick.restart()); });
    QObject::connect(&thread, &TMailSendThread::Progress, [](int) {});
    QElapsedTimer clock;
    clock.start();
    tick.start();
    timer.start();
    thread.start();
    loop.exec();
    timer.stop();
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (!thread.Result().ok) {
      std::fprintf(stderr, "send failed: %s\n", qPrintable(thread.Result().error));
      return 1;
    }
    best = qMin(best, seconds);
  }
  std::printf("scribora_send_seconds %.3f\nlongest_main_thread_pause_ms %lld\n", best,
              (long long)longestPause);
  return 0;
}
