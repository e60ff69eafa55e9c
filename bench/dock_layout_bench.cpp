// Moves a large document between docking places in a running main window and
// reports, for each move, how long until the moved editor was painted and the
// longest stall of the event loop in the half second after it.
//   dock_layout_bench FILE1 FILE2 FILE3 [-platform offscreen]
#include "app/MainForm.h"
#include "app/docking/DockHosts.h"
#include "app/docking/DockManager.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "editor/control/RichEditPro.h"
#include "storage/formats/FormatDispatch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {
// Notes when a widget is painted.
class PaintProbe : public QObject {
public:
  explicit PaintProbe(QWidget *w) { w->installEventFilter(this); }
  qint64 paintedAt = -1;
  const QElapsedTimer *clock = nullptr;

protected:
  bool eventFilter(QObject *, QEvent *e) override {
    if (e->type() == QEvent::Paint && paintedAt < 0 && clock)
      paintedAt = clock->nsecsElapsed();
    return false;
  }
};

struct Result {
  double paintMs;
  double stallMs;
};

// Runs a move, then the event loop for half a second: when every probed
// editor was first painted, and the longest gap between loop turns.
Result measure(const QList<TDocumentForm *> &watched, const std::function<void()> &move) {
  QElapsedTimer clock;
  QList<PaintProbe *> probes;
  for (TDocumentForm *d : watched) {
    auto *p = new PaintProbe(d->Editor()->viewport());
    p->clock = &clock;
    probes.append(p);
  }
  clock.start();
  move();
  qint64 last = clock.nsecsElapsed(), worst = 0;
  QTimer tick;
  tick.setInterval(0);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    bool allPainted = true;
    for (PaintProbe *p : probes)
      allPainted = allPainted && p->paintedAt >= 0;
    // Stalls count once everything moved has been painted.
    if (allPainted)
      worst = qMax(worst, now - last);
    last = now;
  });
  tick.start();
  QEventLoop loop;
  QTimer::singleShot(500, &loop, &QEventLoop::quit);
  loop.exec();
  qint64 painted = 0;
  for (PaintProbe *p : probes) {
    painted = qMax(painted, p->paintedAt < 0 ? clock.nsecsElapsed() : p->paintedAt);
    delete p;
  }
  return {painted / 1e6, worst / 1e6};
}

void settle(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}
} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 4) {
    std::fprintf(stderr, "usage: dock_layout_bench FILE1 FILE2 FILE3\n");
    return 2;
  }
  TMainForm w;
  w.resize(1200, 800);
  w.show();
  settle(300);
  TDockManager *m = w.Context().docking;
  // The file takes the place of the empty first document; a small one joins it.
  w.Documents().OpenDocument(args[1], FormatRtf, false, false);
  TDocumentForm *big = w.Documents().Active();
  if (!big || big->FileName() != args[1]) {
    std::fprintf(stderr, "could not open %s\n", qPrintable(args[1]));
    return 1;
  }
  TDocumentForm *small = w.Documents().NewUntitled();
  w.Documents().Activate(big);
  settle(300);

  std::printf("%-34s %12s %12s\n", "move", "painted ms", "stall ms");
  const auto row = [](const char *what, Result r) {
    std::printf("%-34s %12.1f %12.1f\n", what, r.paintMs, r.stallMs);
  };
  row("into a side-by-side host", measure({big}, [&] { m->DropOnto(big, small, TDockZone::Right); }));
  row("floated", measure({big}, [&] { m->Float(big, QRect(100, 100, 700, 500)); }));
  row("docked back into the strip", measure({big}, [&] { m->DockIntoStrip(big, m->MainStrip()); }));

  w.Documents().CloseDocument(small);
  w.Documents().OpenDocument(args[2], FormatRtf, false, false);
  w.Documents().OpenDocument(args[3], FormatRtf, false, false);
  settle(300);
  QList<TDocumentForm *> docs = w.Documents().Documents();
  QList<TCustomDockableForm *> forms(docs.begin(), docs.end());
  row("Tile Vertical, three copies", measure(docs, [&] { m->Tile(forms, Qt::Horizontal); }));
  w.Documents().Closing = true;
  for (TDocumentForm *d : docs)
    d->Editor()->SetModified(false);
  return 0;
}
