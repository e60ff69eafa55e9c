#pragma once

#include "search/SearchCycle.h"

#include <QPointer>
#include <QStringList>
#include <functional>

class TRichEditPro;

// The program's one find-and-replace state: the texts, direction and
// options, the running cycle and the history lists. It outlives the window
// that edits it, and runs Find Next, Replace and Replace All on an editor.
class TFindReplace {
public:
  static TFindReplace &Instance();

  QString findText;
  QString replaceText;
  bool backward = false;
  int options = 0; // TSearchOption bits
  TSearchCycle cycle;
  QStringList findHistory;
  QStringList replaceHistory;
  // Reads the clipboard's text for "^c"; the system clipboard by default.
  std::function<QString()> clipboardText;
  // Matching runs on a worker; after this long the busy box with Cancel shows.
  int busyDelayMs = 300;
  // True while an operation's worker runs.
  bool Busy() const { return m_busy; }

  // The outcome of an operation; its messages have been shown.
  enum TOutcome { Found, NotFound, Replaced, Failed };
  TOutcome FindNext(TRichEditPro *editor);
  TOutcome Replace(TRichEditPro *editor);
  // The number replaced, or -1 when nothing could run.
  int ReplaceAll(TRichEditPro *editor);

private:
  TFindReplace();
  // Steps 1-3 of every search; false (with its message shown) when the
  // expression does not compile.
  bool Prepare(TRichEditPro *editor, TSearchQuery &query);
  TOutcome Step(TRichEditPro *editor, bool replace);
  void ReportNotFound();
  // Runs `work` on a worker while events are served; false when the user
  // cancelled it or the editor's document changed or went away meanwhile.
  bool RunOnWorker(TRichEditPro *editor, const std::function<void(const std::atomic<bool> &)> &work);
  QPointer<TRichEditPro> m_lastEditor;
  bool m_busy = false;
};

// The model text of the editor's document, final paragraph mark included.
QString SearchSnapshot(const TRichEditPro &editor);
// Applies recorded edits as one undo step, with the display frozen.
void ApplySearchEdits(TRichEditPro &editor, const std::vector<TSearchEdit> &edits);
