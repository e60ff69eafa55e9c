#pragma once

#include "editor/PlainMatch.h"
#include "search/SearchThread.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

class TRichEditPro;

// An open document as a search in open files sees it: its editor (gone
// once the document closes) and the name its rows show.
struct TOpenDocument {
  QPointer<TRichEditPro> editor;
  QString name;
};

// One running search in open documents, on the main thread: it copies each
// document's text in bounded slices for the worker (a closed document is
// skipped), and hands the worker's occurrences on in batches.
class TFileSearch : public QObject {
  Q_OBJECT
public:
  TFileSearch(QList<TOpenDocument> documents, QString text, PlainMatch::TOptions options,
              QObject *parent = nullptr);
  // Stops the worker and waits for it.
  ~TFileSearch() override;

  void Start();
  // Asks the worker to end; Finished follows.
  void Stop();
  bool Running() const { return m_running; }
  const QList<TOpenDocument> &Documents() const { return m_documents; }

  // Characters copied from a document in one go on the main thread.
  int sliceLength = 32768;

Q_SIGNALS:
  void HitsFound(const std::vector<TSearchHit> &batch);
  // The worker ended, stopped or not; every hit has been handed on.
  void Finished();

private:
  void Feed();
  void Drain();
  void WorkerEnded();
  QList<TOpenDocument> m_documents;
  std::unique_ptr<TSearchThread> m_thread;
  QTimer m_drainTimer;
  std::atomic<bool> m_feedPosted{false};
  int m_document = 0;
  int m_offset = 0;
  bool m_running = false;
};
