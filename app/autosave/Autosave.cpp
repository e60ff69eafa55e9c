/*
 * Runs the autosave cycle. A timer tick gives each modified, non-busy document a copy number and
 * queues a job for it. NextJob takes jobs one at a time: it snapshots the document on the UI
 * thread with TDocumentSnapshot, then hands the finished copy to a worker that encodes and writes
 * it through m_writer. Written records which copies still match a modified document. FinishTick
 * updates the status note and releases the folders taken over at start. m_ticking keeps ticks from
 * overlapping, and m_recovering keeps them out while OfferRecovery restores copies left by ended
 * instances.
 */
#include "app/autosave/Autosave.h"

#include "app/autosave/AutosaveCopy.h"
#include "app/autosave/DocumentSnapshot.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "core/Messages.h"
#include "editor/control/RichEditPro.h"
#include "storage/FileSettings.h"
#include "storage/etf/EtfContainer.h"
#include "storage/formats/DocumentSizeLimit.h"
#include "storage/formats/EditorStream.h"
#include "storage/formats/EtfFile.h"
#include "storage/formats/FormatDispatch.h"
#include "storage/formats/RtfFile.h"
#include "storage/formats/WholeFile.h"
#include "storage/ui/StorageMessages.h"

#include <QFileInfo>
#include <QTextDocument>
#include <QtConcurrent>

namespace {
// Slices of the UI thread's reading, in milliseconds.
constexpr int kSliceMs = 4;

// On the worker: the copy's RTF, its container when encrypted, the file.
bool writeCopy(const QTextDocument &copy, const TDocumentRecord &record, const QString &path,
               const TCodePages &codePages) {
  // Runs on the worker against the snapshot only, never the live editor document, so editing can
  // go on meanwhile.
  const std::optional<QByteArray> rtf = DocumentRtf(copy, {}, codePages);
  if (!rtf)
    return false;
  // A nullopt from either step becomes false, which Written turns into a failed tick; plain text
  // is never written for an encrypted record.
  const std::optional<QByteArray> bytes = EncodeAutosaveCopy(record, *rtf, codePages);
  return bytes && WriteAutosaveFile(path, *bytes);
}
} // namespace

TAutosave::TAutosave(TDocumentList *documents, QObject *parent)
    : QObject(parent), m_documents(documents), m_timer(new QTimer(this)) {
  m_timer->setObjectName(QStringLiteral("AutoSaveTimer"));
  connect(m_timer, &QTimer::timeout, this, &TAutosave::AutoSaveTimerTimer);
  // A saved or closed document needs no copy any more.
  connect(documents, &TDocumentList::DocumentStateChanged, this, [this](TDocumentForm *doc) {
    // A document that is unmodified but still busy keeps its copy here; a later state change or
    // the next tick's DropStaleCopies decides its fate.
    if (!doc->Editor()->Modified() && !m_documents->IsBusy(doc))
      DropCopy(doc);
  });
  // The copy is dropped before the form goes, because m_numbers and m_committed are keyed by the
  // form's address.
  connect(documents, &TDocumentList::DocumentRemoving, this, &TAutosave::DropCopy);
}

TAutosave::~TAutosave() {
  // The worker must not outlive the copy it writes.
  disconnect(&m_writer, nullptr, this, nullptr);
  m_writer.waitForFinished();
  delete m_writing;
}

void TAutosave::ApplySettings(int minutes) {
  if (minutes <= 0) {
    m_timer->stop();
    return;
  }
  bool ok = false;
  const int testMs = qEnvironmentVariableIntValue("SCRIBORA_AUTOSAVE_MS", &ok);
  // Example: 5 minutes gives 300000 ms; a positive value in the test variable replaces it.
  const int interval = ok && testMs > 0 ? testMs : minutes * 60000;
  // Restarting only on a real change keeps a repeated call with the same setting from pushing the
  // next tick back by a whole interval.
  if (!m_timer->isActive() || m_timer->interval() != interval)
    m_timer->start(interval);
}

bool TAutosave::EnsureFolder() {
  // When the folder vanished from disk, a new one replaces it, and the numbers and committed marks
  // are forgotten because their files went with it.
  if (m_own && QFileInfo(m_own->path).isDir())
    return true;
  m_own = CreateInstanceFolder(AutosaveRoot());
  // Copies written to a folder that went away are gone with it.
  if (m_own) {
    m_numbers.clear();
    m_committed.clear();
  }
  return bool(m_own);
}

void TAutosave::AutoSaveTimerTimer() {
  // A tick that arrives while the previous one still works through its queue, or during recovery,
  // is dropped, not queued.
  if (m_ticking || m_recovering)
    return;
  if (!EnsureFolder()) {
    Failed(AutosaveRoot());
    return;
  }
  m_ticking = true;
  m_tickFailed = false;
  // Runs before numbering, so numbers freed by saved or closed documents can be reused in this
  // same tick.
  DropStaleCopies();
  for (TDocumentForm *doc : m_documents->Documents()) {
    if (!doc->Editor()->Modified() || m_documents->IsBusy(doc))
      continue;
    // A new document takes the lowest number no other document holds: with 1 and 3 in use it gets
    // 2.
    int number = m_numbers.value(doc, 0);
    if (!number) {
      const QList<int> used = m_numbers.values();
      number = 1;
      while (used.contains(number))
        ++number;
      m_numbers.insert(doc, number);
    }
    // The job holds the form through a QPointer, so a document closed before its turn shows up as
    // null in NextJob.
    m_jobs.append({doc, number});
  }
  NextJob();
}

void TAutosave::NextJob() {
  while (!m_jobs.isEmpty()) {
    const TJob job = m_jobs.takeFirst();
    TDocumentForm *doc = job.doc;
    // Checked again because the document may have been saved, closed or become busy while earlier
    // jobs ran.
    if (!doc || !doc->Editor()->Modified() || m_documents->IsBusy(doc))
      continue;
    // Only one snapshot exists at a time; the return after Start leaves the loop until Finished or
    // Abandoned calls NextJob again.
    m_snapshot = new TDocumentSnapshot(doc->Editor()->document(), kSliceMs, 32, this);
    connect(m_snapshot, &TDocumentSnapshot::Abandoned, this, [this] {
      m_snapshot->deleteLater();
      m_snapshot = nullptr;
      NextJob();
    });
    connect(m_snapshot, &TDocumentSnapshot::Finished, this, [this, job](QTextDocument *copy) {
      m_snapshot->deleteLater();
      m_snapshot = nullptr;
      if (!job.doc || !m_own) {
        delete copy;
        NextJob();
        return;
      }
      // The record as it is at the instant of the copy.
      const TDocumentRecord record = job.doc->Record();
      const QString path = AutosaveCopyPath(m_own->path, job.number);
      const TCodePages codePages = ProgramFileSettings().codePages;
      // m_writing owns the copy while the worker reads it; the finished handler or the destructor
      // deletes it.
      m_writing = copy;
      // Removes the previous job's handler, so each finished signal runs exactly this job's
      // handler.
      disconnect(&m_writer, nullptr, this, nullptr);
      connect(&m_writer, &QFutureWatcher<bool>::finished, this, [this, job] {
        delete m_writing;
        m_writing = nullptr;
        Written(job.doc, job.number, m_writer.result());
        NextJob();
      });
      m_writer.setFuture(QtConcurrent::run(
          [copy, record, path, codePages] { return writeCopy(*copy, record, path, codePages); }));
    });
    m_snapshot->Start();
    return;
  }
  FinishTick();
}

void TAutosave::Written(TDocumentForm *doc, int number, bool ok) {
  if (!ok) {
    m_tickFailed = true;
    return;
  }
  // Saved or closed while the copy was written: it is not wanted.
  if (!doc || !doc->Editor()->Modified() || m_numbers.value(doc) != number) {
    if (!m_numbers.values().contains(number) && m_own)
      DeleteAutosaveCopy(AutosaveCopyPath(m_own->path, number));
    return;
  }
  // Marks documents whose current copy reached the disk; ReleaseTakenOver waits on these marks.
  m_committed.insert(doc);
}

void TAutosave::FinishTick() {
  m_ticking = false;
  // A failing tick keeps the note; the first clean tick after failures clears the status bar.
  if (m_tickFailed) {
    Failed(Folder());
  } else if (m_failing) {
    m_failing = false;
    Q_EMIT StatusNote(QString());
  }
  ReleaseTakenOver();
  Q_EMIT TickDone();
}

void TAutosave::Failed(const QString &where) {
  const QString note = QStringLiteral("Automatic copies cannot be written to %1").arg(where);
  Q_EMIT StatusNote(note);
  // The note is refreshed on every failure, but the dialog is shown only once per run of failures.
  if (m_failing)
    return;
  m_failing = true;
  ShowMessage(QStringLiteral("Scribora cannot write the automatic copies of your documents to\r\n%1\r\n"
                             "It will try again at every interval; until then the status bar says so.")
                  .arg(where),
              MsgKind::Warning);
}

void TAutosave::DropCopy(const TDocumentForm *doc) {
  // take returns 0 for an unknown form, so dropping the same document twice deletes nothing.
  const int number = m_numbers.take(doc);
  m_committed.remove(doc);
  if (number && m_own)
    DeleteAutosaveCopy(AutosaveCopyPath(m_own->path, number));
}

void TAutosave::DropStaleCopies() {
  const QList<const TDocumentForm *> docs = m_numbers.keys();
  for (const TDocumentForm *doc : docs) {
    auto *form = const_cast<TDocumentForm *>(doc);
    // The contains test runs first, so a form that is no longer in the list is never dereferenced.
    if (!m_documents->Documents().contains(form) ||
        (!form->Editor()->Modified() && !m_documents->IsBusy(form)))
      DropCopy(doc);
  }
  // Copies of this folder no document owns (an earlier run of the numbers).
  const QList<int> owned = m_numbers.values();
  // m_own is set here because the tick called EnsureFolder before this.
  for (int n : AutosaveCopyNumbers(m_own->path))
    if (!owned.contains(n))
      DeleteAutosaveCopy(AutosaveCopyPath(m_own->path, n));
}

void TAutosave::ReleaseTakenOver() {
  if (m_restoredCopies.isEmpty())
    return;
  // Taken-over folders stay until every restored document that is still modified has its own copy
  // committed; a closed one, null under its QPointer, no longer holds them back.
  for (const QPointer<TDocumentForm> &doc : std::as_const(m_restoredDocs))
    if (doc && doc->Editor()->Modified() && !m_committed.contains(doc))
      return;
  // Copies that failed to restore are passed as keep, so they survive for the next start.
  for (TAutosaveFolder &f : m_takenOver)
    f.Release(m_keptCopies);
  m_takenOver.clear();
  m_restoredCopies.clear();
  m_restoredDocs.clear();
}

void TAutosave::OfferRecovery() {
  // Keeps timer ticks out while the dialog and the restores run.
  m_recovering = true;
  m_takenOver = TakeStaleFolders(AutosaveRoot());
  QStringList copies;
  for (const TAutosaveFolder &f : m_takenOver)
    for (int n : AutosaveCopyNumbers(f.path))
      copies.append(AutosaveCopyPath(f.path, n));
  // With no copies to offer, the stale folders are released at once, which removes them when
  // empty.
  if (copies.isEmpty()) {
    for (TAutosaveFolder &f : m_takenOver)
      f.Release();
    m_takenOver.clear();
    m_recovering = false;
    return;
  }
  const MsgResult answer =
      ShowMessage(QStringLiteral("Scribora has found automatically saved copies (%1). Restore documents?")
                      .arg(copies.size()),
                  MsgKind::Confirmation, MsgButtons::YesNo);
  if (answer == MsgResult::Yes) {
    // Each copy is tried on its own; a failure keeps that file for a later start instead of
    // stopping the rest.
    for (const QString &path : std::as_const(copies)) {
      if (RestoreCopy(path))
        m_restoredCopies.append(path);
      else
        m_keptCopies.append(path);
    }
    if (TDocumentForm *active = m_documents->Active())
      active->Editor()->setFocus();
  }
  m_recovering = false;
  // The copies taken over go once this run holds its own of what came back.
  if (!m_restoredCopies.isEmpty() && m_timer->isActive())
    QTimer::singleShot(0, this, &TAutosave::AutoSaveTimerTimer);
}

bool TAutosave::RestoreCopy(const QString &path) {
  QByteArray bytes;
  std::optional<TAutosaveCopy> copy;
  // The read limit allows the largest document plus the name line and a margin for the record
  // line.
  if (!ReadWholeFile(path, bytes, DocumentByteLimit() + kAutosaveNameLimit + 256) ||
      !(copy = DecodeAutosaveCopy(bytes))) {
    ShowCannotOpen(path);
    return false;
  }
  // The raw file bytes are freed early; the decoded copy holds its own body.
  bytes.clear();

  QString name = copy->name;
  if (name.isEmpty()) {
    // Example: a copy of Document3 with no open document of that name and a counter of 2 keeps its
    // name, and the counter becomes 4. A taken name, or a copy that was not untitled, gets the
    // next counter name.
    const QString keep = QStringLiteral("Document%1").arg(copy->untitled);
    bool taken = copy->untitled == 0;
    for (TDocumentForm *doc : m_documents->Documents())
      taken = taken || doc->FileName() == keep;
    if (!taken) {
      name = keep;
      m_documents->UntitledCounter = qMax(m_documents->UntitledCounter, copy->untitled + 1);
    } else {
      name = QStringLiteral("Document%1").arg(m_documents->UntitledCounter++);
    }
  }

  // An empty untitled document already open is reused rather than left beside the restored one;
  // fail gives it back its old name instead of closing it.
  const bool reuse = m_documents->EmptyUntitledDocument();
  TDocumentForm *doc = reuse ? m_documents->Active() : m_documents->New(name);
  const QString previousName = doc->FileName();
  if (reuse)
    m_documents->SetFileName(doc, name);
  const auto fail = [&] {
    if (reuse) {
      m_documents->SetFileName(doc, previousName);
    } else {
      // The flag is cleared first so the new document is closed as an unmodified one.
      doc->Editor()->SetModified(false);
      m_documents->CloseDocument(doc);
    }
    return false;
  };

  const TFileSettings settings = ProgramFileSettings();
  QByteArray rtf = copy->body;
  QString passphrase;
  quint8 mode = copy->etfMode;
  // Decoding asks for the passphrase as the settings say, and yields the RTF along with the
  // passphrase and mode the document keeps.
  if (copy->Encrypted()) {
    const EtfDecoded d =
        DecodeEtf(copy->body, settings.askPassphrase, settings.codePages.ansi, EtfInflateLimit());
    switch (d.status) {
    case EtfStatus::Cancelled: return fail();
    case EtfStatus::WrongPassphrase: ShowInvalidPassphrase(); return fail();
    case EtfStatus::Unsupported:
    case EtfStatus::Damaged: ShowCannotOpen(path); return fail();
    case EtfStatus::Ok: break;
    }
    rtf = d.rtf;
    passphrase = d.passphrase;
    mode = d.mode;
  }
  const std::optional<TDocumentContent> content = RtfContent(rtf, settings.codePages);
  if (!content || !LoadIntoEditor(*doc->Editor(), *content, false)) {
    ShowCannotOpen(path);
    return fail();
  }
  TDocumentRecord &r = doc->Record();
  r.DocumentFormat = copy->hasRecord ? copy->format : FormatFromExtension(name);
  r.Encoding = copy->encoding;
  r.EtfMode = mode;
  r.Passphrase = passphrase;
  // Marked modified so the restored text counts as unsaved and the next tick copies it.
  doc->Editor()->SetModified(true);
  m_documents->Activate(doc);
  m_restoredDocs.append(doc);
  return true;
}

void TAutosave::DeleteAutosaveCopies() {
  // Stops everything that could still write (the timer, a snapshot in progress, the queue, the
  // worker) before the folders go.
  m_timer->stop();
  delete m_snapshot;
  m_snapshot = nullptr;
  m_jobs.clear();
  disconnect(&m_writer, nullptr, this, nullptr);
  m_writer.waitForFinished();
  delete m_writing;
  m_writing = nullptr;
  m_ticking = false;
  if (m_own)
    m_own->Release();
  m_own.reset();
  // Taken-over folders are released too, keeping the copies that failed to restore.
  for (TAutosaveFolder &f : m_takenOver)
    f.Release(m_keptCopies);
  m_takenOver.clear();
  m_numbers.clear();
  m_committed.clear();
}
