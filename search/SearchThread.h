#pragma once

#include "search/SliceScanner.h"

#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>
#include <atomic>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

// One occurrence found by a search in open documents: the document's number
// in the search's own document table and the position of its first
// character (0-based).
struct TSearchHit {
  int document = 0;
  int position = 0;
  friend bool operator==(const TSearchHit &, const TSearchHit &) = default;
};

// The worker of "Find in Open Files". It never sees an editor: the main
// thread hands it copies of the documents' text in slices through a short
// queue, and takes the occurrences it found in batches.
class TSearchThread : public QThread {
  Q_OBJECT
public:
  TSearchThread(QString text, PlainMatch::TOptions options, QObject *parent = nullptr);
  // Stops the search and waits for the thread.
  ~TSearchThread() override;

  // Main thread: whether the queue has room for another slice.
  bool Hungry() const;
  // Main thread: the next slice of `document`; `last` ends that document.
  // A document whose scan is cut off (it closed) gets an empty last slice.
  void Offer(int document, QString slice, bool last);
  // Main thread: no further slices will come; the thread ends when the
  // queue is done.
  void EndOfInput();
  // Any thread: the search ends at the next check.
  void Stop();
  bool Stopping() const { return m_stop.load(); }
  // Main thread: the occurrences found since the last call.
  std::vector<TSearchHit> TakeHits();

  // Called on the worker whenever room opens in the queue; the owner posts
  // its next feeding to the main thread from it.
  std::function<void()> onHungry;

  static constexpr int QueueLimit = 4;

protected:
  void run() override;

private:
  struct TSlice {
    int document;
    QString text;
    bool last;
  };
  const QString m_text;
  const PlainMatch::TOptions m_options;
  mutable QMutex m_mutex;
  QWaitCondition m_wake;
  std::deque<TSlice> m_queue;
  bool m_inputEnded = false;
  std::atomic<bool> m_stop{false};
  QMutex m_hitsMutex;
  std::vector<TSearchHit> m_hits;
};
