#include "search/FileSearch.h"

#include "editor/TextModel.h"
#include "editor/control/RichEditPro.h"

#include <QElapsedTimer>
#include <QTextDocument>

TFileSearch::TFileSearch(QList<TOpenDocument> documents, QString text, PlainMatch::TOptions options,
                         QObject *parent)
    : QObject(parent), m_documents(std::move(documents)),
      m_thread(std::make_unique<TSearchThread>(std::move(text), options)) {
  m_drainTimer.setInterval(40);
  connect(&m_drainTimer, &QTimer::timeout, this, &TFileSearch::Drain);
  connect(m_thread.get(), &QThread::finished, this, &TFileSearch::WorkerEnded, Qt::QueuedConnection);
  // The worker asks for more text from its own thread; one feeding at a time
  // is posted to the main thread.
  m_thread->onHungry = [this] {
    if (!m_feedPosted.exchange(true))
      QMetaObject::invokeMethod(this, &TFileSearch::Feed, Qt::QueuedConnection);
  };
}

TFileSearch::~TFileSearch() {
  m_thread->Stop();
  m_thread->wait();
}

void TFileSearch::Start() {
  m_running = true;
  m_drainTimer.start();
  m_thread->start();
  m_feedPosted = true;
  QMetaObject::invokeMethod(this, &TFileSearch::Feed, Qt::QueuedConnection);
}

void TFileSearch::Stop() {
  if (m_running)
    m_thread->Stop();
}

void TFileSearch::Feed() {
  m_feedPosted = false;
  if (!m_running || m_thread->Stopping())
    return;
  // A few milliseconds of copying at most, so that typing stays smooth.
  QElapsedTimer clock;
  clock.start();
  while (m_thread->Hungry() && clock.elapsed() < 4) {
    if (m_document >= m_documents.size()) {
      m_thread->EndOfInput();
      return;
    }
    TRichEditPro *editor = m_documents.at(m_document).editor;
    if (!editor) {
      // Closed during the search: what was found in it stays, the rest is skipped.
      m_thread->Offer(m_document, {}, true);
      ++m_document;
      m_offset = 0;
      continue;
    }
    const QTextDocument &doc = *editor->document();
    const int length = doc.characterCount();
    const int end = qMin(length, m_offset + sliceLength);
    const bool last = end >= length;
    m_thread->Offer(m_document, TextModel::Text(doc, m_offset, end), last);
    if (last) {
      ++m_document;
      m_offset = 0;
    } else {
      m_offset = end;
    }
  }
  if (m_thread->Hungry() && !m_feedPosted.exchange(true))
    QMetaObject::invokeMethod(this, &TFileSearch::Feed, Qt::QueuedConnection);
}

void TFileSearch::Drain() {
  std::vector<TSearchHit> batch = m_thread->TakeHits();
  if (!batch.empty())
    Q_EMIT HitsFound(batch);
}

void TFileSearch::WorkerEnded() {
  if (!m_running)
    return;
  m_running = false;
  m_drainTimer.stop();
  Drain();
  Q_EMIT Finished();
}
