/*
 * Builds and runs the single "Find in Open Files" window: a combo box holding the text and its
 * history, a two-column result list, and a column of buttons. Open reuses the window that g_window
 * still points at, or creates one. The window deletes itself when closed, so the QPointer then
 * clears and the next Open builds anew. Find Now takes the host's document list, resets the result
 * model with it, and starts a TFileSearch; batches of hits are appended to the model as they
 * arrive, and its Finished signal restores buttons and focus. Closing, clearing or starting over
 * first ends the running search, and choosing a row selects the occurrence in its editor.
 */
#include "search/SearchFilesDialog.h"

#include "editor/control/RichEditPro.h"
#include "search/SearchResultsModel.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextDocument>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QPointer<TfrmSearchFiles> g_window;
// Shared by every search until the program ends; both off at start.
PlainMatch::TOptions g_options;

// Starting widths of the result columns; FitColumns later lets Name take whatever Position leaves.
constexpr int NameWidth = 150;
constexpr int PositionWidth = 87;

QPushButton *Button(QWidget *parent, const QString &caption, const QString &hint) {
  auto *button = new QPushButton(caption, parent);
  button->setToolTip(hint);
  // No button but Find Now acts as the default, so Enter goes to Find Now rather than to whichever
  // button has focus.
  button->setAutoDefault(false);
  return button;
}

} // namespace

TfrmSearchFiles *TfrmSearchFiles::Current() { return g_window; }

TfrmSearchFiles *TfrmSearchFiles::Open(QWidget *parent, TSearchFilesHost host) {
  if (g_window) {
    g_window->raise();
    g_window->activateWindow();
    return g_window;
  }
  QString text;
  // The selection becomes the text to find only when non-empty; without an active editor the field
  // starts empty.
  if (TRichEditPro *editor = host.activeEditor ? host.activeEditor() : nullptr;
      editor && editor->SelLength() > 0)
    text = editor->SelText();
  g_window = new TfrmSearchFiles(parent, std::move(host));
  g_window->cmbFind->setEditText(text);
  g_window->UpdateButtons();
  // Centered over the parent's whole window frame; adjustSize runs first so rect() has the final
  // size.
  if (parent) {
    const QRect frame = parent->window()->frameGeometry();
    g_window->adjustSize();
    g_window->move(frame.center() - g_window->rect().center());
  }
  g_window->show();
  g_window->cmbFind->setFocus();
  return g_window;
}

TfrmSearchFiles::TfrmSearchFiles(QWidget *parent, TSearchFilesHost host)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_host(std::move(host)) {
  setObjectName(QStringLiteral("TfrmSearchFiles"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Find in Open Files"));
  setMinimumSize(272, 197);

  cmbFind = new QComboBox(this);
  cmbFind->setObjectName(QStringLiteral("cmbFind"));
  cmbFind->setEditable(true);
  // With NoInsert, Enter does not add the typed text; FindNowClick alone fills the history.
  cmbFind->setInsertPolicy(QComboBox::NoInsert);
  auto *lblFind = new QLabel(QStringLiteral("&Find what:"), this);
  lblFind->setBuddy(cmbFind);

  results = new TSearchResultsModel(this);
  lvResults = new QTreeView(this);
  lvResults->setObjectName(QStringLiteral("lvResults"));
  lvResults->setModel(results);
  lvResults->setToolTip(QStringLiteral("Search results"));
  lvResults->setRootIsDecorated(false);
  lvResults->setUniformRowHeights(true);
  lvResults->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvResults->setSelectionMode(QAbstractItemView::SingleSelection);
  lvResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvResults->setAllColumnsShowFocus(true);
  lvResults->header()->setStretchLastSection(false);
  lvResults->header()->setSectionsMovable(false);
  lvResults->setColumnWidth(0, NameWidth);
  lvResults->setColumnWidth(1, PositionWidth);
  // The filter catches the viewport's resizes to refit the columns.
  lvResults->viewport()->installEventFilter(this);
  // Fires on mouse and keyboard moves alike, so stepping through rows with the arrow keys shows
  // each occurrence.
  connect(lvResults->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex &current) {
            if (current.isValid())
              ShowResult(current.row());
          });

  btnFindNow = Button(this, QStringLiteral("&Find Now"), QStringLiteral("Start your search"));
  btnFindNow->setDefault(true);
  btnStop = Button(this, QStringLiteral("&Stop"), QStringLiteral("Stop your search"));
  btnNewSearch = Button(this, QStringLiteral("&New Search"),
                        QStringLiteral("Clear the results of your previous search"));
  btnSettings = Button(this, QStringLiteral("Settings"), QStringLiteral("Settings for your search"));
  btnClose = Button(this, QStringLiteral("Close"), QStringLiteral("Close this window"));

  settingsMenu = new QMenu(this);
  QAction *caseItem = settingsMenu->addAction(QStringLiteral("Case Sensitive"));
  QAction *wordItem = settingsMenu->addAction(QStringLiteral("Whole Words Only"));
  caseItem->setCheckable(true);
  wordItem->setCheckable(true);
  // The options live in g_options and outlive this window, so the checks are refreshed from them
  // each time the menu opens.
  connect(settingsMenu, &QMenu::aboutToShow, this, [caseItem, wordItem] {
    caseItem->setChecked(g_options.matchCase);
    wordItem->setChecked(g_options.wholeWord);
  });
  // A checkable action flips its own check; the matching option is flipped in step with it.
  connect(caseItem, &QAction::triggered, this, [] { g_options.matchCase = !g_options.matchCase; });
  connect(wordItem, &QAction::triggered, this, [] { g_options.wholeWord = !g_options.wholeWord; });

  connect(cmbFind, &QComboBox::editTextChanged, this, &TfrmSearchFiles::UpdateButtons);
  connect(btnFindNow, &QPushButton::clicked, this, &TfrmSearchFiles::FindNowClick);
  connect(btnStop, &QPushButton::clicked, this, &TfrmSearchFiles::StopClick);
  connect(btnNewSearch, &QPushButton::clicked, this, &TfrmSearchFiles::NewSearchClick);
  connect(btnSettings, &QPushButton::clicked, this,
          [this] { settingsMenu->popup(btnSettings->mapToGlobal(QPoint(0, btnSettings->height()))); });
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

  auto *buttons = new QVBoxLayout;
  for (QPushButton *b : {btnFindNow, btnStop, btnNewSearch, btnSettings})
    buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(btnClose);
  auto *layout = new QGridLayout(this);
  layout->addWidget(lblFind, 0, 0);
  layout->addWidget(cmbFind, 1, 0);
  layout->addWidget(lvResults, 2, 0);
  // The buttons span all three rows of the right column; only the result list grows vertically.
  layout->addLayout(buttons, 0, 1, 3, 1);
  layout->setRowStretch(2, 1);
  layout->setColumnStretch(0, 1);
  resize(420, 300);
  UpdateButtons();
}

// Destroying the search here means no worker is left running once the window and its model are
// gone.
TfrmSearchFiles::~TfrmSearchFiles() { EndSearch(); }

// The Close button and Escape both end in done(), so the search stops before the dialog closes.
void TfrmSearchFiles::done(int result) {
  EndSearch();
  QDialog::done(result);
}

bool TfrmSearchFiles::Searching() const { return m_search && m_search->Running(); }

QStringList TfrmSearchFiles::History() const {
  QStringList list;
  for (int i = 0; i < cmbFind->count(); ++i)
    list << cmbFind->itemText(i);
  return list;
}

void TfrmSearchFiles::UpdateButtons() {
  const bool searching = Searching();
  cmbFind->setEnabled(!searching);
  // Find Now needs a text and no running search; the combo box is locked while a search runs.
  btnFindNow->setEnabled(!searching && !cmbFind->currentText().isEmpty());
  btnStop->setEnabled(searching);
}

void TfrmSearchFiles::FindNowClick() {
  const QString text = cmbFind->currentText();
  if (text.isEmpty() || Searching())
    return;
  // A text already contained in the history (even inside an entry) is not added.
  if (!History().join(QLatin1Char('\n')).contains(text)) {
    // New texts go to the top of the history.
    cmbFind->insertItem(0, text);
    cmbFind->setEditText(text);
  }
  // Any earlier search is stopped and waited for before the model takes the new documents.
  EndSearch();
  QList<TOpenDocument> documents = m_host.documents ? m_host.documents() : QList<TOpenDocument>{};
  results->Reset(documents);
  // Kept so that choosing a row selects the searched text's length even after the combo box
  // changes.
  m_searchedLength = int(text.size());
  m_search = std::make_unique<TFileSearch>(std::move(documents), text, g_options);
  connect(m_search.get(), &TFileSearch::HitsFound, results, &TSearchResultsModel::Append);
  connect(m_search.get(), &TFileSearch::Finished, this, &TfrmSearchFiles::SearchEnded);
  m_search->Start();
  UpdateButtons();
}

void TfrmSearchFiles::StopClick() {
  // Only asks the search to stop; the buttons are updated in SearchEnded.
  if (Searching())
    m_search->Stop();
}

void TfrmSearchFiles::NewSearchClick() {
  EndSearch();
  results->Reset();
  cmbFind->setEditText(QString());
  UpdateButtons();
}

void TfrmSearchFiles::SearchEnded() {
  // Read before UpdateButtons disables Stop. Focus left there, or on any widget that is now
  // disabled, moves to the combo box.
  const bool hadFocus = cmbFind->hasFocus() || btnStop->hasFocus();
  UpdateButtons();
  if (hadFocus || !focusWidget() || !focusWidget()->isEnabled())
    cmbFind->setFocus();
}

void TfrmSearchFiles::EndSearch() {
  // Destroying the search stops its worker and waits for it.
  m_search.reset();
  if (cmbFind)
    UpdateButtons();
}

void TfrmSearchFiles::ShowResult(int row) {
  const TSearchHit &hit = results->Hit(row);
  TRichEditPro *editor = results->Document(row).editor;
  // The editor pointer clears when its document closes, so a hit in a closed document only beeps.
  if (!editor) {
    QApplication::beep();
    return;
  }
  if (m_host.bringForward)
    m_host.bringForward(editor);
  // The occurrence may have moved since; stay inside the text.
  const int end = qMax(0, editor->document()->characterCount() - 1);
  const int from = qMin(hit.position, end);
  editor->SetSelection(from, qMin(from + m_searchedLength, end), true);
  // The list keeps the keyboard, so the user can step through the rows.
  activateWindow();
  lvResults->setFocus();
}

void TfrmSearchFiles::FitColumns() {
  // "Position" keeps its width; "Name" takes the rest.
  lvResults->setColumnWidth(0, qMax(0, lvResults->viewport()->width() - lvResults->columnWidth(1)));
}

bool TfrmSearchFiles::eventFilter(QObject *watched, QEvent *event) {
  // Only the list viewport's resizes matter; every event still goes on to QDialog.
  if (watched == lvResults->viewport() && event->type() == QEvent::Resize)
    FitColumns();
  return QDialog::eventFilter(watched, event);
}
