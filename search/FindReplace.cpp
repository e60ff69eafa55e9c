/*
 * Runs the shared find-and-replace state's three operations on an editor. Each operation rejects a
 * missing editor, empty find text or a running operation, then prepares the query. It snapshots
 * the document's text and matches on a one-thread pool while a local event loop serves events.
 * Only when the run was not cancelled and the document is unchanged does it apply the recorded
 * edits as one undo group and then select or report.
 */
#include "search/FindReplace.h"

#include "core/Messages.h"
#include "editor/TextModel.h"
#include "editor/control/RichEditPro.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

TFindReplace &TFindReplace::Instance() {
  static TFindReplace state;
  return state;
}

TFindReplace::TFindReplace() {
  // When there is no clipboard object, this reader returns empty text.
  clipboardText = [] {
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
  };
}

QString SearchSnapshot(const TRichEditPro &editor) { return TextModel::Text(*editor.document(), 0, -1); }

void ApplySearchEdits(TRichEditPro &editor, const std::vector<TSearchEdit> &edits) {
  if (edits.empty())
    return;
  // These calls are undone in reverse order after the loop, so the edits land as one undo group
  // with the display frozen.
  editor.SuspendNotifications();
  editor.FreezeDisplay();
  editor.BeginUndoGroup();
  for (const TSearchEdit &e : edits) {
    QTextCursor c = editor.CursorFor(e.from, e.to);
    c.removeSelectedText();
    TextModel::InsertText(c, e.text);
  }
  editor.EndUndoGroup();
  editor.UnfreezeDisplay();
  editor.RestoreNotifications();
}

bool TFindReplace::Prepare(TRichEditPro *editor, TSearchQuery &query) {
  // Switching to another editor restarts the cycle, so the previous editor's cycle does not carry
  // over.
  if (m_lastEditor != editor) {
    cycle.Reset();
    m_lastEditor = editor;
  }
  AddToHistory(findHistory, findText);
  AddToHistory(replaceHistory, replaceText);
  QString error;
  int offset = 0;
  if (!query.Prepare(findText, replaceText, options, backward, clipboardText, &error, &offset)) {
    // The offset is shown counted from 1, so an error at offset 0 reads as "offset 1".
    ShowMessage(QStringLiteral("%1 at offset %2 of the regular expression").arg(error).arg(offset + 1),
                MsgKind::Error);
    return false;
  }
  return true;
}

void TFindReplace::ReportNotFound() {
  cycle.Reset();
  ShowMessage(QStringLiteral("Cannot find \"%1\"").arg(EscapeAmpersands(findText)), MsgKind::Warning);
}

static void ReportTooComplex() {
  ShowMessage(
      QStringLiteral("The regular expression is too complex to search this document with. Nothing was "
                     "replaced."),
      MsgKind::Warning);
}

bool TFindReplace::RunOnWorker(TRichEditPro *editor,
                               const std::function<void(const std::atomic<bool> &)> &work) {
  QPointer<TRichEditPro> target(editor);
  // The revision is taken before the worker starts. Because events are served while it runs, a
  // keystroke meanwhile changes the revision and the result is dropped.
  const int revision = editor->document()->revision();
  std::atomic<bool> cancel{false};
  m_busy = true;
  QFutureWatcher<void> watcher;
  QEventLoop loop;
  QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
  // A pool of its own: work queued behind other tasks in the global pool
  // would leave the window waiting.
  static QThreadPool pool;
  pool.setMaxThreadCount(1);
  // The task captures work and cancel by reference. Both live on this frame, which waitForFinished
  // below keeps in place until the task ends.
  watcher.setFuture(QtConcurrent::run(&pool, [&work, &cancel] { work(cancel); }));
  QPointer<QProgressDialog> busy;
  QTimer timer;
  timer.setSingleShot(true);
  // The busy box appears only if the task outlives busyDelayMs. Its 0..0 range shows a busy
  // indicator. Cancel only sets the flag, and the worker has to notice it.
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    busy =
        new QProgressDialog(QStringLiteral("Searching..."), QStringLiteral("Cancel"), 0, 0, editor->window());
    busy->setWindowTitle(QStringLiteral("Find and Replace"));
    busy->setWindowModality(Qt::WindowModal);
    busy->setMinimumDuration(0);
    busy->setAutoReset(false);
    busy->setAutoClose(false);
    QObject::connect(busy, &QProgressDialog::canceled, &loop, [&cancel] { cancel = true; });
    busy->show();
  });
  timer.start(busyDelayMs);
  // The loop runs only while the task is still going. Either way, waitForFinished ensures the task
  // has ended before the locals go out of scope.
  if (!watcher.isFinished())
    loop.exec();
  watcher.waitForFinished();
  timer.stop();
  // busy is null when the box never appeared, and deleting null does nothing.
  delete busy;
  m_busy = false;
  return !cancel && target && target->document()->revision() == revision;
}

TFindReplace::TOutcome TFindReplace::Step(TRichEditPro *editor, bool replace) {
  // The nested event loop can deliver a second request while one is running, so m_busy rejects it
  // with a beep.
  if (!editor || findText.isEmpty() || m_busy) {
    QApplication::beep();
    return Failed;
  }
  TSearchQuery query;
  if (!Prepare(editor, query))
    return Failed;
  const TCharRange sel = editor->GetSelection();
  TGapSearchText text(SearchSnapshot(*editor));
  // The cycle changes only when the step runs to its end.
  TSearchCycle trial = cycle;
  TSearchRange range{sel.cpMin, sel.cpMax};
  bool replaced = false, found = false, limit = false;
  const bool done = RunOnWorker(editor, [&](const std::atomic<bool> &cancel) {
    TSearchRun run(text, query, trial);
    run.SetCancelFlag(&cancel);
    run.Begin({sel.cpMin, sel.cpMax});
    found = run.Step(range, replace, replaced);
    limit = run.LimitHit();
  });
  if (!done)
    return Failed;
  // When the worker hits its limit, the cycle restarts and no edits are applied.
  if (limit) {
    cycle.Reset();
    ReportTooComplex();
    return Failed;
  }
  cycle = trial;
  // An empty edit list returns at once in ApplySearchEdits.
  ApplySearchEdits(*editor, text.Edits());
  if (replaced)
    Q_EMIT editor->OnChange();
  if (!found) {
    // A replace that finds no further match leaves the caret collapsed at range.start.
    if (replaced)
      editor->SetSelection(range.start, range.start, true);
    ReportNotFound();
    return NotFound;
  }
  editor->SetSelection(range.start, range.end, true);
  return replaced ? Replaced : Found;
}

TFindReplace::TOutcome TFindReplace::FindNext(TRichEditPro *editor) { return Step(editor, false); }

TFindReplace::TOutcome TFindReplace::Replace(TRichEditPro *editor) { return Step(editor, true); }

int TFindReplace::ReplaceAll(TRichEditPro *editor) {
  if (!editor || findText.isEmpty() || m_busy) {
    QApplication::beep();
    return -1;
  }
  TSearchQuery query;
  if (!Prepare(editor, query))
    return -1;
  const TCharRange sel = editor->GetSelection();
  TGapSearchText text(SearchSnapshot(*editor));
  // The worker gets a copy of the cycle. The real cycle is reset afterwards whatever the outcome,
  // even on cancel.
  TSearchCycle running = cycle;
  TReplaceAllResult result;
  const bool done = RunOnWorker(editor, [&](const std::atomic<bool> &cancel) {
    result = ::ReplaceAll(text, query, running, {sel.cpMin, sel.cpMax}, &cancel);
  });
  cycle.Reset();
  if (!done)
    return -1;
  if (result.limitHit) {
    ReportTooComplex();
    return -1;
  }
  // The wait cursor is shown only around applying the edits, not during matching.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  ApplySearchEdits(*editor, text.Edits());
  QGuiApplication::restoreOverrideCursor();
  // With nothing found, no change signals are emitted and the selection is untouched.
  if (result.count == 0) {
    ShowMessage(QStringLiteral("Cannot find \"%1\"").arg(EscapeAmpersands(findText)), MsgKind::Warning);
    return 0;
  }
  ShowMessage(QStringLiteral("Search complete. Replaced %1 occurrences.").arg(result.count),
              MsgKind::Information);
  // Change and selection signals are emitted once here, for the whole batch of edits.
  Q_EMIT editor->OnChange();
  Q_EMIT editor->OnSelectionChange();
  return result.count;
}
