/*
 * Runs the page count as a chain driven by IdlePass: Start takes a snapshot of the document, Count
 * lays the copy out on a worker thread, and Finish, queued back to this object's thread, installs
 * the list. A shared stop flag, m_snapshot and m_thread carry a run between the steps. Stop sets
 * the flag and drops the snapshot but leaves a running thread to end by itself; Finish or the
 * destructor waits for it and deletes it.
 */
#include "app/printing/PageCounter.h"

#include "app/autosave/DocumentSnapshot.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "app/window/StatusPanels.h"
#include "editor/PageLayout.h"
#include "editor/control/RichEditPro.h"
#include "printing/engine/RichPrinter.h"
#include "settings/Options.h"

#include <QTextDocument>
#include <QThread>

#include <algorithm>

TPageCounter::TPageCounter(TRichPrinter &printer, TDocumentList &documents, TStatusPanels *panels,
                           QObject *parent)
    : QObject(parent), m_printer(printer), m_documents(documents), m_panels(panels) {}

TPageCounter::~TPageCounter() {
  // The worker sees the stop flag; waiting keeps it from outliving the counter.
  Stop();
  if (m_thread) {
    m_thread->wait();
    delete m_thread;
  }
}

bool TPageCounter::Enabled() { return Options().ShowPageCount || Options().ShowPageBorders; }

void TPageCounter::IdlePass() {
  TDocumentForm *doc = m_documents.Active();
  if (!Enabled()) {
    Stop();
    return;
  }
  // While a run is going, the pass only checks whether the run went stale.
  if (Running()) {
    // The text changed under the run: its list would be stale.
    if (!m_doc || m_doc->NeedsPageCount())
      Stop();
    return;
  }
  if (!doc)
    return;
  if (doc->NeedsPageCount()) {
    Start(doc);
    return;
  }
  // Nothing to count: only the page panel follows the caret.
  ShowCurrentPage(doc, false);
}

void TPageCounter::Start(TDocumentForm *doc) {
  // Cleared before the run, so an edit during it sets the flag again and the next pass stops the
  // run.
  doc->SetNeedsPageCount(false);
  doc->PageStarts.clear();
  doc->Editor()->PageStarts.clear();
  m_doc = doc;
  // A fresh flag per run, so stopping one run never reaches a newer one.
  m_stop = std::make_shared<std::atomic<bool>>(false);
  auto *snapshot = new TDocumentSnapshot(doc->Editor()->document(), 4, 32, this);
  m_snapshot = snapshot;
  Q_EMIT Started(doc);
  connect(snapshot, &TDocumentSnapshot::Finished, this, [this, snapshot](QTextDocument *copy) {
    snapshot->deleteLater();
    // A snapshot from an earlier run delivers a copy nobody wants; it is deleted.
    if (snapshot != m_snapshot) {
      delete copy;
      return;
    }
    m_snapshot = nullptr;
    Count(copy);
  });
  // An abandoned snapshot ends the run without a list.
  connect(snapshot, &TDocumentSnapshot::Abandoned, this, [this, snapshot] {
    snapshot->deleteLater();
    if (snapshot == m_snapshot) {
      m_snapshot = nullptr;
      m_doc = nullptr;
    }
  });
  snapshot->Start();
}

void TPageCounter::Count(QTextDocument *copy) {
  // The document closed or the run was stopped while the copy was being made.
  if (!m_doc || m_stop->load()) {
    delete copy;
    return;
  }
  const TPageGeometry g = m_printer.Geometry();
  const TTextArea area = ComputeTextArea(g, m_printer.Model);
  // No usable text area, no count; the run ends with no thread started.
  if (!area.IsValid()) {
    delete copy;
    return;
  }
  const QRect twips = TextRectTwips(g, area);
  // The copy is the document at this revision.
  const int revision = m_doc->Editor()->document()->revision();
  const auto stop = m_stop;
  QPointer<TPageCounter> self(this);
  m_thread = QThread::create([copy, twips, stop, revision, self] {
    // The worker owns the copy and deletes it before reporting back.
    std::unique_ptr<QTextDocument> owned(copy);
    QList<int> pages;
    {
      // The layout is scoped so it is destroyed before the document it lays out.
      TPageLayout layout(*owned, twips.width());
      pages = CountLayoutPages(layout, *owned, twips, stop.get());
    }
    owned.reset();
    const bool stopped = stop->load();
    // Queued to the counter's thread; if the counter is gone by then, Finish is skipped.
    QMetaObject::invokeMethod(
        self.data(),
        [self, pages, revision, stopped] {
          if (self)
            self->Finish(pages, revision, stopped);
        },
        Qt::QueuedConnection);
  });
  // Qt cannot move an object that has a parent to another thread.
  copy->setParent(nullptr);
  copy->moveToThread(m_thread);
  m_thread->start(QThread::LowPriority);
}

void TPageCounter::Finish(const QList<int> &pages, int revision, bool stopped) {
  // The worker has reached its end by now; waiting reaps it.
  if (m_thread) {
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
  }
  TDocumentForm *doc = m_doc;
  m_doc = nullptr;
  if (!doc || stopped || pages.isEmpty())
    return;
  // Only the list of the text as it is now.
  if (doc->NeedsPageCount() || doc->Editor()->document()->revision() != revision)
    return;
  // The same list goes to the form and to its editor.
  doc->PageStarts = pages;
  doc->Editor()->PageStarts = pages;
  // The page-break lines need a redraw only when there is more than one page.
  if (Options().ShowPageBorders && pages.size() > 1)
    doc->Editor()->viewport()->update();
  ShowCurrentPage(doc, true);
  Q_EMIT Counted(doc);
}

void TPageCounter::Stop() {
  if (m_stop)
    m_stop->store(true);
  if (m_snapshot) {
    m_snapshot->disconnect(this);
    m_snapshot->deleteLater();
    m_snapshot = nullptr;
  }
  // With a thread still running, m_doc is left for Finish to clear.
  if (m_doc && !m_thread)
    m_doc = nullptr;
}

void TPageCounter::ShowCurrentPage(TDocumentForm *doc, bool force) {
  // Skipped without panels, with the count hidden, for a background document or with no list yet.
  if (!m_panels || !Options().ShowPageCount || doc != m_documents.Active() || doc->PageStarts.isEmpty())
    return;
  const int caret = doc->Editor()->textCursor().position();
  // Same document and caret: no panel update unless a new list was just installed.
  if (!force && doc == m_shownDoc && caret == m_shownCaret)
    return;
  m_shownDoc = doc;
  m_shownCaret = caret;
  m_panels->SetPages(PageAtPosition(doc->PageStarts, caret), int(doc->PageStarts.size()));
}
