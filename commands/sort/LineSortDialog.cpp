/*
 * Lets the user pick sort options, runs LineSort::Run on a worker thread and hands back its text.
 * The boxes start from TLineSortOptions' defaults; OK (Start) locks the options, sets a wait
 * cursor and starts the worker on a copy of the source, sharing only the cancel flag and progress
 * counter with it. A 50 ms timer copies the counter into the bar; when the future finishes,
 * Finished stores the result and accepts, or rejects when cancelled. RunLineSorting feeds the
 * dialog the selection or the whole text and writes the result back.
 */
#include "commands/sort/LineSortDialog.h"

#include "editor/control/RichEditPro.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {
const char kCaption[] = "Line Sorting";
} // namespace

TfrmLineSorting::TfrmLineSorting(QString source, QWidget *parent)
    : QDialog(parent), m_source(std::move(source)), m_cancel(std::make_shared<std::atomic_bool>(false)),
      m_progress(std::make_shared<std::atomic_int>(0)), m_poll(new QTimer(this)) {
  setWindowTitle(QString::fromLatin1(kCaption));
  auto *layout = new QVBoxLayout(this);
  auto *grid = new QGridLayout;
  chkCaseSensitive = new QCheckBox(QStringLiteral("Case &sensitive"));
  chkDescending = new QCheckBox(QStringLiteral("Descending &order"));
  chkRemoveDuplicates = new QCheckBox(QStringLiteral("Remove &duplicates"));
  chkRemoveEmpty = new QCheckBox(QStringLiteral("R&emove empty lines"));
  chkTrim = new QCheckBox(QStringLiteral("Trim leading/trailing sp&aces"));
  chkRemoveIfContains = new QCheckBox(QStringLiteral("Remove if &contains"));
  chkRemoveIfNotContains = new QCheckBox(QStringLiteral("Remove if doesn't co&ntain"));
  edContains = new QLineEdit;
  edNotContains = new QLineEdit;
  const TLineSortOptions defaults;
  chkCaseSensitive->setChecked(defaults.caseSensitive);
  chkDescending->setChecked(defaults.descending);
  chkRemoveDuplicates->setChecked(defaults.removeDuplicates);
  chkRemoveEmpty->setChecked(defaults.removeEmpty);
  chkTrim->setChecked(defaults.trim);
  grid->addWidget(chkCaseSensitive, 0, 0);
  grid->addWidget(chkDescending, 1, 0);
  grid->addWidget(chkRemoveDuplicates, 2, 0);
  grid->addWidget(chkRemoveEmpty, 3, 0);
  grid->addWidget(chkTrim, 4, 0);
  grid->addWidget(chkRemoveIfContains, 5, 0);
  grid->addWidget(edContains, 5, 1);
  grid->addWidget(chkRemoveIfNotContains, 6, 0);
  grid->addWidget(edNotContains, 6, 1);
  layout->addLayout(grid);
  progressBar = new QProgressBar;
  progressBar->setRange(0, 100);
  progressBar->setValue(0);
  layout->addWidget(progressBar);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  btnOk = buttons->button(QDialogButtonBox::Ok);
  btnCancel = buttons->button(QDialogButtonBox::Cancel);
  layout->addWidget(buttons);
  connect(btnOk, &QPushButton::clicked, this, &TfrmLineSorting::Start);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmLineSorting::reject);
  // A text in a filter box ticks its box; an emptied box unticks it.
  connect(edContains, &QLineEdit::textChanged, this,
          [this](const QString &text) { chkRemoveIfContains->setChecked(!text.isEmpty()); });
  connect(edNotContains, &QLineEdit::textChanged, this,
          [this](const QString &text) { chkRemoveIfNotContains->setChecked(!text.isEmpty()); });
  m_poll->setInterval(50);
  connect(m_poll, &QTimer::timeout, this, &TfrmLineSorting::Poll);
  connect(&m_watcher, &QFutureWatcher<std::optional<QString>>::finished, this, &TfrmLineSorting::Finished);
}

// Stops a worker still running and waits for it, so it never outlives the dialog; the cursor set
// by Start is restored here because Finished will not run.
TfrmLineSorting::~TfrmLineSorting() {
  m_cancel->store(true);
  m_watcher.waitForFinished();
  if (m_running)
    QApplication::restoreOverrideCursor();
}

TLineSortOptions TfrmLineSorting::Choices() const {
  TLineSortOptions o;
  o.caseSensitive = chkCaseSensitive->isChecked();
  o.descending = chkDescending->isChecked();
  o.removeDuplicates = chkRemoveDuplicates->isChecked();
  o.removeEmpty = chkRemoveEmpty->isChecked();
  o.trim = chkTrim->isChecked();
  o.removeIfContains = chkRemoveIfContains->isChecked();
  o.contains = edContains->text();
  o.removeIfNotContains = chkRemoveIfNotContains->isChecked();
  o.notContains = edNotContains->text();
  return o;
}

void TfrmLineSorting::Start() {
  if (m_running)
    return;
  // The button box itself stays enabled, since disabling it would disable Cancel with it; OK, its
  // child, is disabled by this loop.
  for (QWidget *w : findChildren<QWidget *>())
    if (w != btnCancel && w != progressBar && !qobject_cast<QDialogButtonBox *>(w))
      w->setEnabled(false);
  m_running = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  setWindowTitle(QStringLiteral("Optimization... Please Wait..."));
  const TLineSortOptions options = Choices();
  m_watcher.setFuture(QtConcurrent::run(
      [source = m_source, options, cancel = m_cancel, progress = m_progress]() -> std::optional<QString> {
        return LineSort::Run(source, options, cancel.get(), progress.get());
      }));
  m_poll->start();
}

void TfrmLineSorting::Poll() {
  const int value = m_progress->load();
  progressBar->setValue(value);
  // Progress 70 is stored once the sort is done, while the kept lines are joined.
  if (value >= 70)
    setWindowTitle(QStringLiteral("Sorting..."));
}

void TfrmLineSorting::Finished() {
  m_poll->stop();
  // A cancelled run's value is not read; a run can also return none when it saw the flag itself,
  // which rejects as well.
  const bool cancelled = m_cancel->load();
  if (!cancelled) {
    setWindowTitle(QStringLiteral("Loading List..."));
    progressBar->setValue(100);
    m_result = m_watcher.result();
  }
  m_running = false;
  QApplication::restoreOverrideCursor();
  // The base reject is called: the work is over and the override would only clear the result
  // again.
  if (cancelled || !m_result)
    QDialog::reject();
  else
    accept();
}

// Reached from Cancel and, through QDialog, from Escape and the close button; clearing the result
// first makes a dialog closed this way report none.
void TfrmLineSorting::reject() {
  m_result.reset();
  if (m_running) {
    // The worker stops at its next check; Finished closes the window.
    m_cancel->store(true);
    btnCancel->setEnabled(false);
    return;
  }
  QDialog::reject();
}

bool RunLineSorting(TRichEditPro &editor, QWidget *parent) {
  const bool selection = editor.SelLength() > 0;
  QString source = selection ? editor.SelText() : editor.GetTextRange(0, editor.TextLength() - 1);
  // Pictures cannot be sorted as text; the plain result replaces them.
  source.remove(QChar::ObjectReplacementCharacter);
  // The dialog runs modally; its Result is read only when it was accepted.
  TfrmLineSorting dialog(source, parent);
  if (dialog.exec() != QDialog::Accepted || !dialog.Result())
    return false;
  if (selection) {
    editor.SetSelText(*dialog.Result());
  } else {
    // Whole-document replacement: the display is frozen while everything is selected, replaced and
    // the caret put back at the start.
    editor.FreezeDisplay();
    editor.SetSelection(0, -1, false);
    editor.SetSelText(*dialog.Result());
    editor.SetSelection(0, 0, true);
    editor.UnfreezeDisplay();
  }
  return true;
}
