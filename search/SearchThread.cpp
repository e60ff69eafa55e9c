/*
 * Runs one search on a worker thread: the main thread queues slices under m_mutex, and the worker
 * pops them and scans each document with its own scanner. Hits go into a list under a second
 * mutex, so TakeHits never waits on the queue.
 */
#include "search/SearchThread.h"

#include <QMutexLocker>

TSearchThread::TSearchThread(QString text, PlainMatch::TOptions options, QObject *parent)
    : QThread(parent), m_text(std::move(text)), m_options(options) {}

TSearchThread::~TSearchThread() {
  Stop();
  wait();
}

bool TSearchThread::Hungry() const {
  QMutexLocker lock(&m_mutex);
  return !m_inputEnded && int(m_queue.size()) < QueueLimit;
}

void TSearchThread::Offer(int document, QString slice, bool last) {
  QMutexLocker lock(&m_mutex);
  m_queue.push_back({document, std::move(slice), last});
  m_wake.wakeAll();
}

void TSearchThread::EndOfInput() {
  QMutexLocker lock(&m_mutex);
  m_inputEnded = true;
  m_wake.wakeAll();
}

void TSearchThread::Stop() {
  QMutexLocker lock(&m_mutex);
  m_stop = true;
  m_wake.wakeAll();
}

std::vector<TSearchHit> TSearchThread::TakeHits() {
  QMutexLocker lock(&m_hitsMutex);
  return std::exchange(m_hits, {});
}

void TSearchThread::run() {
  int document = -1;
  std::optional<TSliceScanner> scanner;
  std::vector<TSearchHit> found;
  while (true) {
    TSlice slice;
    {
      QMutexLocker lock(&m_mutex);
      while (!m_stop && m_queue.empty() && !m_inputEnded)
        m_wake.wait(&m_mutex);
      // Stop wins over queued slices; after EndOfInput the loop ends only once the queue is empty.
      if (m_stop || m_queue.empty())
        return;
      slice = std::move(m_queue.front());
      m_queue.pop_front();
    }
    if (onHungry)
      onHungry();
    // A new document number restarts the scanner, so positions count from that document's start.
    if (slice.document != document) {
      document = slice.document;
      scanner.emplace(m_text, m_options);
    }
    const int d = document;
    found.clear();
    const bool whole = scanner->Feed(
        slice.text, slice.last,
        [&](int at) {
          found.push_back({d, at});
        },
        m_stop);
    if (!found.empty()) {
      QMutexLocker lock(&m_hitsMutex);
      m_hits.insert(m_hits.end(), found.begin(), found.end());
    }
    if (!whole)
      return;
    // Clearing the number makes a later document with the same number start afresh.
    if (slice.last)
      document = -1;
  }
}
