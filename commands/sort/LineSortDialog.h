#pragma once

#include "commands/sort/LineSort.h"

#include <QDialog>
#include <QFutureWatcher>

#include <atomic>
#include <memory>
#include <optional>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class TRichEditPro;

// "Line Sorting": the options, a progress bar, OK and Cancel. OK sorts the
// given text on a worker thread; Cancel stops it, and the dialog then has no
// result.
class TfrmLineSorting : public QDialog {
  Q_OBJECT
public:
  explicit TfrmLineSorting(QString source, QWidget *parent = nullptr);
  ~TfrmLineSorting() override;

  TLineSortOptions Choices() const;
  // The sorted text after OK finished; none after Cancel.
  const std::optional<QString> &Result() const { return m_result; }
  bool Running() const { return m_running; }

  QCheckBox *chkCaseSensitive, *chkDescending, *chkRemoveDuplicates, *chkRemoveEmpty, *chkTrim;
  QCheckBox *chkRemoveIfContains, *chkRemoveIfNotContains;
  QLineEdit *edContains, *edNotContains;
  QProgressBar *progressBar;
  QPushButton *btnOk, *btnCancel;

  void reject() override;

private:
  void Start();
  void Poll();
  void Finished();

  QString m_source;
  std::optional<QString> m_result;
  bool m_running = false;
  std::shared_ptr<std::atomic_bool> m_cancel;
  std::shared_ptr<std::atomic_int> m_progress;
  QFutureWatcher<std::optional<QString>> m_watcher;
  QTimer *m_poll;
};

// Line Sorting on the editor: the selection, or the whole document when
// nothing is selected. With a selection the result replaces it and stays
// selected; without one it replaces the document and the caret goes to its
// start. One undo step; Cancel leaves the document as it was.
bool RunLineSorting(TRichEditPro &editor, QWidget *parent);
