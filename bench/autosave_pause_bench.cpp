// Autosave ticks on a large modified document in the running main window:
// for each tick the longest stall of the event loop (a 1 ms heartbeat), the
// time until the copy was committed and, on every other tick, the latency of
// a key typed while the tick runs.
//   autosave_pause_bench FILE [--etf3] [--ticks N] [-platform offscreen]
// --etf3 makes the document an encrypted .etf (mode 3), so its copies are
// compressed and encrypted too.
#include "app/MainForm.h"
#include "app/autosave/Autosave.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "editor/control/RichEditPro.h"
#include "storage/formats/FormatDispatch.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
void settle(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Notes when a posted key press reached the editor and changed its text.
class KeyProbe : public QObject {
public:
  KeyProbe(TRichEditPro *e, const QElapsedTimer &clock) : m_clock(clock) {
    QObject::connect(e->document(), &QTextDocument::contentsChange, this, [this](int, int, int added) {
      if (waiting && added > 0) {
        doneAt = m_clock.nsecsElapsed();
        waiting = false;
      }
    });
  }
  bool waiting = false;
  qint64 doneAt = -1;

private:
  const QElapsedTimer &m_clock;
};

double median(std::vector<double> v) {
  if (v.empty())
    return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
} // namespace

int main(int argc, char **argv) {
  // A short interval only so the settings switch autosave on; the ticks are
  // driven below, each one timed from its very start.
  qputenv("SCRIBORA_AUTOSAVE_MS", "3600000");
  QApplication app(argc, argv);
  QStringList args = app.arguments();
  const bool etf3 = args.removeAll("--etf3") > 0;
  int ticks = 10;
  if (const int at = args.indexOf("--ticks"); at > 0 && at + 1 < args.size()) {
    ticks = args.at(at + 1).toInt();
    args.remove(at, 2);
  }
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: autosave_pause_bench FILE [--etf3] [--ticks N]\n");
    return 2;
  }
  TMainForm w;
  w.resize(1200, 800);
  w.show();
  settle(300);
  w.Documents().OpenDocument(args[1], FormatRtf, false, false);
  TDocumentForm *doc = w.Documents().Active();
  if (!doc || doc->FileName() != args[1]) {
    std::fprintf(stderr, "could not open %s\n", qPrintable(args[1]));
    return 1;
  }
  if (etf3) {
    doc->Record().DocumentFormat = FormatEtf;
    doc->Record().EtfMode = 3;
    doc->Record().Passphrase = QStringLiteral("autosave bench passphrase");
  }
  TRichEditPro *editor = doc->Editor();
  editor->setFocus();
  settle(300);
  // The user types a character: the document is modified.
  {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(editor, &release);
  }
  settle(200);
  TAutosave &autosave = w.Autosave();
  autosave.AutoSaveTimer()->stop();

  QElapsedTimer clock;
  clock.start();
  qint64 last = clock.nsecsElapsed(), worst = 0;
  QTimer heartbeat;
  heartbeat.setTimerType(Qt::PreciseTimer);
  heartbeat.setInterval(1);
  QObject::connect(&heartbeat, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    worst = qMax(worst, now - last);
    last = now;
  });
  heartbeat.start();
  KeyProbe probe(editor, clock);

  std::printf("%-5s %-9s %12s %12s %12s\n", "tick", "key", "stall ms", "key ms", "commit ms");
  std::vector<double> stalls, keys, commits;
  for (int t = 1; t <= ticks; ++t) {
    const bool typeKey = t % 2 == 0;
    bool done = false;
    QMetaObject::Connection c = QObject::connect(&autosave, &TAutosave::TickDone, [&] { done = true; });
    last = clock.nsecsElapsed();
    worst = 0;
    const qint64 start = clock.nsecsElapsed();
    qint64 keyPosted = -1;
    autosave.AutoSaveTimerTimer();
    if (typeKey) {
      // A key pressed 5 ms into the tick, while the copy is being taken.
      QTimer::singleShot(5, [&] {
        keyPosted = clock.nsecsElapsed();
        probe.waiting = true;
        probe.doneAt = -1;
        QApplication::postEvent(editor, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
        QApplication::postEvent(editor, new QKeyEvent(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x"));
      });
    }
    QElapsedTimer limit;
    limit.start();
    while (!done && limit.elapsed() < 120000)
      QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const qint64 end = clock.nsecsElapsed();
    QObject::disconnect(c);
    // The rest of the tick's quiet time, still watched for stalls.
    settle(100);
    const double stall = worst / 1e6, commit = (end - start) / 1e6;
    const double key = typeKey && probe.doneAt > 0 ? (probe.doneAt - keyPosted) / 1e6 : -1;
    stalls.push_back(stall);
    if (key >= 0)
      keys.push_back(key);
    if (!typeKey)
      commits.push_back(commit);
    std::printf("%-5d %-9s %12.1f %12s %12.1f\n", t, typeKey ? "typed" : "-", stall,
                key >= 0 ? qPrintable(QString::number(key, 'f', 1)) : "-", commit);
    std::fflush(stdout);
  }
  std::printf("SUMMARY mode=%s max_stall_ms=%.1f max_key_ms=%.1f median_commit_ms=%.1f copies_in=%s\n",
              etf3 ? "etf3" : "plain", *std::max_element(stalls.begin(), stalls.end()),
              keys.empty() ? 0.0 : *std::max_element(keys.begin(), keys.end()), median(commits),
              qPrintable(QDir::toNativeSeparators(autosave.Folder())));
  std::fflush(stdout);
  w.Documents().Closing = true;
  editor->SetModified(false);
  return 0;
}
