#pragma once

#include "app/autosave/AutosaveFolder.h"

#include <QFutureWatcher>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <optional>
#include <vector>

class TDocumentForm;
class TDocumentList;
class TDocumentSnapshot;
class QTextDocument;

// Autosave: at every tick a copy of each modified document goes into this
// instance's autosave folder; the next start after a crash offers to restore
// them; a normal exit deletes them.
//
// A tick changes nothing of a document (modified flag, undo, selection,
// scroll). Each document is read on the UI thread in short slices
// (TDocumentSnapshot); turning the copy into RTF, encrypting it and writing
// it run on a worker. A document keeps its copy's number while it stays
// modified; once saved or closed its copy goes.
class TAutosave : public QObject {
  Q_OBJECT
public:
  explicit TAutosave(TDocumentList *documents, QObject *parent = nullptr);
  ~TAutosave() override;

  // AutoSaveInterval minutes (0: off). SCRIBORA_AUTOSAVE_MS, when set, gives
  // the interval in milliseconds instead (tests).
  void ApplySettings(int minutes);
  QTimer *AutoSaveTimer() const { return m_timer; }
  // The tick; does nothing while the previous one still runs.
  void AutoSaveTimerTimer();
  bool Ticking() const { return m_ticking; }

  // Offers the copies left by instances that ended without closing.
  void OfferRecovery();
  // Deletes this run's copies and those it took over (normal exit).
  void DeleteAutosaveCopies();

  // This instance's folder (empty until the first copy is written).
  QString Folder() const { return m_own ? m_own->path : QString(); }
  // The copy number each modified document has now.
  int CopyNumber(const TDocumentForm *doc) const { return m_numbers.value(doc, 0); }

Q_SIGNALS:
  // A note for the status bar; empty clears it.
  void StatusNote(const QString &text);
  // A tick ended (its copies committed or failed).
  void TickDone();

private:
  struct TJob {
    QPointer<TDocumentForm> doc;
    int number = 0;
  };
  bool EnsureFolder();
  void NextJob();
  void Written(TDocumentForm *doc, int number, bool ok);
  void FinishTick();
  void Failed(const QString &where);
  void DropCopy(const TDocumentForm *doc);
  void DropStaleCopies();
  bool RestoreCopy(const QString &path);
  void ReleaseTakenOver();

  TDocumentList *m_documents;
  QTimer *m_timer;
  std::optional<TAutosaveFolder> m_own;
  QHash<const TDocumentForm *, int> m_numbers;
  QList<TJob> m_jobs;
  TDocumentSnapshot *m_snapshot = nullptr;
  QFutureWatcher<bool> m_writer;
  QTextDocument *m_writing = nullptr; // the copy the worker writes
  QSet<const TDocumentForm *> m_committed;
  bool m_ticking = false;
  bool m_tickFailed = false;
  bool m_failing = false; // warned already; notes until a tick succeeds
  bool m_recovering = false;

  // Folders of ended instances taken over at start.
  std::vector<TAutosaveFolder> m_takenOver;
  // Copies restored, deleted once this run has copies of their documents.
  QStringList m_restoredCopies;
  QList<QPointer<TDocumentForm>> m_restoredDocs;
  // Copies that could not be restored: left for the next start.
  QStringList m_keptCopies;
};
