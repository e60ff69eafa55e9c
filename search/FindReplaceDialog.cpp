/*
 * Builds and runs the single non-modal Find and Replace window over the shared TFindReplace state.
 * Open either creates the window or reuses the one held in g_window. Every edit to a combo box,
 * check box or direction button is written straight into the shared state, so that state outlives
 * the window. The buttons call FindNext, Replace or ReplaceAll on whatever editor the activeEditor
 * callback returns at click time. SyncHistory then copies new history entries into the combo
 * boxes, and MoveOutOfWay slides the window off a found selection, while SetPage shows or hides
 * the replace row and buttons for the two tabs.
 */
#include "search/FindReplaceDialog.h"

#include "editor/control/RichEditPro.h"
#include "search/CaretCodes.h"
#include "search/FindReplace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Holds the one open window; a QPointer becomes null when the window is deleted on close
// (WA_DeleteOnClose), so Open then builds a fresh one.
QPointer<TfrmFindReplace> g_window;

// A button beside a combo box whose menu inserts caret codes at its caret.
QToolButton *SymbolButton(QWidget *parent, QComboBox *box, bool withClipboard) {
  auto *button = new QToolButton(parent);
  button->setText(QStringLiteral("\u25B8"));
  button->setToolTip(QStringLiteral("Special"));
  button->setPopupMode(QToolButton::InstantPopup);
  auto *menu = new QMenu(button);
  for (const CaretCodes::TCode &code : CaretCodes::Codes()) {
    // Only the replace box's menu (withClipboard true) offers the ^c entry; the find box's menu
    // skips it.
    if (!withClipboard && QLatin1String(code.code) == QLatin1String("^c"))
      continue;
    const QString text = QLatin1String(code.code);
    // Each action inserts the code text at the line edit's caret, replacing any selected text
    // there; using the box as context object drops the connection if the box is destroyed.
    menu->addAction(QLatin1String(code.caption), box, [box, text] { box->lineEdit()->insert(text); });
  }
  button->setMenu(menu);
  return button;
}

// Editable combo box prefilled with the history list and the current text; NoInsert keeps Enter
// from adding typed text as an item, leaving the list to the shared state and SyncHistory.
QComboBox *HistoryBox(QWidget *parent, const QStringList &history, const QString &text) {
  auto *box = new QComboBox(parent);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setMinimumWidth(260);
  box->addItems(history);
  box->setEditText(text);
  return box;
}

} // namespace

TfrmFindReplace *TfrmFindReplace::Current() { return g_window; }

// A non-empty selection in the active editor overrides the stored find text before either branch
// runs, so reopening with a selection replaces what the box showed.
TfrmFindReplace *TfrmFindReplace::Open(QWidget *parent, std::function<TRichEditPro *()> activeEditor,
                                       TPage page) {
  TFindReplace &state = TFindReplace::Instance();
  if (TRichEditPro *editor = activeEditor(); editor && editor->SelLength() > 0)
    state.findText = editor->SelText();
  // Reuse path: brings the existing window forward, pushes the new find text in, and switches tabs
  // only when the page differs, since SetPage also resizes the window.
  if (g_window) {
    g_window->raise();
    g_window->activateWindow();
    g_window->cmbFind->setEditText(state.findText);
    g_window->UpdateButtons();
    if (g_window->Page() != page)
      g_window->SetPage(page);
    return g_window;
  }
  // New window path: SetPage runs before show so the window appears already sized for its page;
  // focus and selectAll let typing replace the proposed text.
  g_window = new TfrmFindReplace(parent, std::move(activeEditor));
  g_window->SetPage(page);
  g_window->show();
  g_window->cmbFind->setFocus();
  g_window->cmbFind->lineEdit()->selectAll();
  return g_window;
}

TfrmFindReplace::TfrmFindReplace(QWidget *parent, std::function<TRichEditPro *()> activeEditor)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_activeEditor(std::move(activeEditor)) {
  setObjectName(QStringLiteral("TfrmFindReplace"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Find and Replace"));
  TFindReplace &state = TFindReplace::Instance();
  // Each newly built window resets the shared state's cycle before its controls are filled from
  // that state.
  state.cycle.Reset();

  tabs = new QTabBar(this);
  tabs->addTab(QStringLiteral("Find"));
  tabs->addTab(QStringLiteral("Replace"));
  tabs->setDrawBase(true);

  cmbFind = HistoryBox(this, state.findHistory, state.findText);
  cmbFind->setObjectName(QStringLiteral("cmbFind"));
  cmbReplace = HistoryBox(this, state.replaceHistory, state.replaceText);
  cmbReplace->setObjectName(QStringLiteral("cmbReplace"));
  btnFindSymbols = SymbolButton(this, cmbFind, false);
  btnReplaceSymbols = SymbolButton(this, cmbReplace, true);
  auto *lblFind = new QLabel(QStringLiteral("Fi&nd what:"), this);
  lblFind->setBuddy(cmbFind);
  m_lblReplace = new QLabel(QStringLiteral("R&eplace with:"), this);
  m_lblReplace->setBuddy(cmbReplace);

  chkWholeWord = new QCheckBox(QStringLiteral("Match &whole word only"), this);
  chkCaseSensitive = new QCheckBox(QStringLiteral("Match &case"), this);
  chkRegExpressions = new QCheckBox(QStringLiteral("Regular expre&ssions"), this);
  chkWholeWord->setChecked(state.options & soWholeWord);
  chkCaseSensitive->setChecked(state.options & soMatchCase);
  chkRegExpressions->setChecked(state.options & soRegExpr);
  auto *direction = new QGroupBox(QStringLiteral("Direction"), this);
  // Both radio buttons have the group box as parent, so they are mutually exclusive; the shared
  // backward flag picks which one starts checked.
  rbUp = new QRadioButton(QStringLiteral("&Up"), direction);
  rbDown = new QRadioButton(QStringLiteral("&Down"), direction);
  (state.backward ? rbUp : rbDown)->setChecked(true);
  auto *directionLayout = new QHBoxLayout(direction);
  directionLayout->addWidget(rbUp);
  directionLayout->addWidget(rbDown);

  btnFindNext = new QPushButton(QStringLiteral("&Find Next"), this);
  btnFindNext->setDefault(true);
  btnReplace = new QPushButton(QStringLiteral("&Replace"), this);
  btnReplaceAll = new QPushButton(QStringLiteral("Replace &All"), this);
  btnClose = new QPushButton(QStringLiteral("Close"), this);

  auto *grid = new QGridLayout;
  grid->addWidget(lblFind, 0, 0);
  grid->addWidget(cmbFind, 0, 1);
  grid->addWidget(btnFindSymbols, 0, 2);
  grid->addWidget(m_lblReplace, 1, 0);
  grid->addWidget(cmbReplace, 1, 1);
  grid->addWidget(btnReplaceSymbols, 1, 2);
  auto *checks = new QVBoxLayout;
  checks->addWidget(chkWholeWord);
  checks->addWidget(chkCaseSensitive);
  checks->addWidget(chkRegExpressions);
  auto *optionsRow = new QHBoxLayout;
  optionsRow->addLayout(checks);
  optionsRow->addWidget(direction, 0, Qt::AlignTop);
  auto *left = new QVBoxLayout;
  left->addLayout(grid);
  left->addLayout(optionsRow);
  left->addStretch();
  // Close sits where Replace is on the Find tab, below Replace All on the
  // Replace tab: hiding the two buttons moves it up.
  auto *buttons = new QVBoxLayout;
  buttons->addWidget(btnFindNext);
  buttons->addWidget(btnReplace);
  buttons->addWidget(btnReplaceAll);
  buttons->addWidget(btnClose);
  buttons->addStretch();
  auto *body = new QHBoxLayout;
  body->addLayout(left, 1);
  body->addLayout(buttons);
  auto *top = new QVBoxLayout(this);
  top->addWidget(tabs);
  top->addLayout(body);
  top->setSizeConstraint(QLayout::SetFixedSize);

  // Each keystroke in the find box updates the shared find text and re-evaluates whether the
  // action buttons are enabled.
  connect(cmbFind, &QComboBox::editTextChanged, this, [this](const QString &text) {
    TFindReplace::Instance().findText = text;
    UpdateButtons();
  });
  connect(cmbReplace, &QComboBox::editTextChanged, this,
          [](const QString &text) { TFindReplace::Instance().replaceText = text; });
  // clicked fires only on user action, not on the setChecked calls above, so OptionsClicked is
  // also called explicitly at the end of the constructor.
  for (QCheckBox *box : {chkWholeWord, chkCaseSensitive, chkRegExpressions})
    connect(box, &QCheckBox::clicked, this, &TfrmFindReplace::OptionsClicked);
  // Only rbUp is watched: toggled fires on both check and uncheck, so one connection covers a
  // click on either button.
  connect(rbUp, &QRadioButton::toggled, this,
          [this] { TFindReplace::Instance().backward = rbUp->isChecked(); });
  // Switching tabs reuses SetPage; SetPage blocks the tab bar's signals while it sets the index
  // itself, so this does not loop.
  connect(tabs, &QTabBar::currentChanged, this, [this](int index) { SetPage(TPage(index)); });
  connect(btnFindNext, &QPushButton::clicked, this, &TfrmFindReplace::FindNextClick);
  connect(btnReplace, &QPushButton::clicked, this, &TfrmFindReplace::ReplaceClick);
  connect(btnReplaceAll, &QPushButton::clicked, this, &TfrmFindReplace::ReplaceAllClick);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
  // Writes the three option bits from the boxes into the shared state and sets the regex-dependent
  // enabled states, then sets the button states for the initial find text.
  OptionsClicked();
  UpdateButtons();
  // Centres the window on the parent's frame by offsetting the dialog's own centre.
  if (parent)
    move(parent->frameGeometry().center() - rect().center());
}

// The tab index doubles as the page value, which relies on FindPage being 0 and ReplacePage 1 in
// the same order as the tabs.
TfrmFindReplace::TPage TfrmFindReplace::Page() const { return TPage(tabs->currentIndex()); }

void TfrmFindReplace::SetPage(TPage page) {
  const bool replace = page == ReplacePage;
  {
    // Blocking the tab bar's signals keeps currentChanged from calling SetPage again while the
    // index is set here.
    const QSignalBlocker block(tabs);
    tabs->setCurrentIndex(page);
  }
  m_lblReplace->setVisible(replace);
  cmbReplace->setVisible(replace);
  btnReplaceSymbols->setVisible(replace);
  btnReplace->setVisible(replace);
  btnReplaceAll->setVisible(replace);
  // With SetFixedSize on the top layout, adjustSize shrinks or grows the window to fit the rows
  // just shown or hidden.
  adjustSize();
}

void TfrmFindReplace::UpdateButtons() {
  // An empty find box disables Find Next, Replace and Replace All together; any non-empty text,
  // even a single space, enables them.
  const bool any = !cmbFind->currentText().isEmpty();
  btnFindNext->setEnabled(any);
  btnReplace->setEnabled(any);
  btnReplaceAll->setEnabled(any);
}

// Rebuilds the options from the three boxes alone, so any other bits in the shared options are
// cleared.
void TfrmFindReplace::OptionsClicked() {
  int options = 0;
  if (chkWholeWord->isChecked())
    options |= soWholeWord;
  if (chkCaseSensitive->isChecked())
    options |= soMatchCase;
  if (chkRegExpressions->isChecked())
    options |= soRegExpr;
  TFindReplace::Instance().options = options;
  // With regular expressions on, the whole-word box and both caret-code menus are disabled; the
  // whole-word box keeps its checked state and its bit stays in the options.
  const bool regex = options & soRegExpr;
  chkWholeWord->setEnabled(!regex);
  btnFindSymbols->setEnabled(!regex);
  btnReplaceSymbols->setEnabled(!regex);
}

// Adds history entries from the shared state that a box lacks, matching exactly and
// case-sensitively so no item is duplicated; it never removes or reorders items.
void TfrmFindReplace::SyncHistory() {
  const TFindReplace &state = TFindReplace::Instance();
  const auto sync = [](QComboBox *box, const QStringList &history) {
    const QString text = box->currentText();
    // Signals are blocked so adding items and restoring the text neither write back into the
    // shared find or replace text nor retrigger UpdateButtons; the text is saved first because
    // adding to an empty box can change it.
    const QSignalBlocker block(box);
    for (const QString &entry : history)
      if (box->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        box->addItem(entry);
    box->setEditText(text);
  };
  sync(cmbFind, state.findHistory);
  sync(cmbReplace, state.replaceHistory);
}

void TfrmFindReplace::FindNextClick() {
  // The editor is fetched at click time, so the action follows whichever editor is active now;
  // MoveOutOfWay returns early if it is null.
  TRichEditPro *editor = m_activeEditor();
  const auto outcome = TFindReplace::Instance().FindNext(editor);
  // History is synced whatever the outcome, and the window moves only when the outcome is Found.
  SyncHistory();
  if (outcome == TFindReplace::Found)
    MoveOutOfWay(editor);
}

void TfrmFindReplace::ReplaceClick() {
  TRichEditPro *editor = m_activeEditor();
  const auto outcome = TFindReplace::Instance().Replace(editor);
  SyncHistory();
  // Both Found and Replaced move the window off the editor's selection; any other outcome leaves
  // it in place.
  if (outcome == TFindReplace::Found || outcome == TFindReplace::Replaced)
    MoveOutOfWay(editor);
}

void TfrmFindReplace::ReplaceAllClick() {
  // Replace All never moves the window; only the history is synced afterwards.
  TFindReplace::Instance().ReplaceAll(m_activeEditor());
  SyncHistory();
}

// Does nothing for a null editor or a hidden window.
void TfrmFindReplace::MoveOutOfWay(TRichEditPro *editor) {
  if (!editor || !isVisible())
    return;
  QWidget *view = editor->viewport();
  const QPoint first = view->mapToGlobal(editor->GetCharPos(editor->SelStart()));
  // The end point is taken 20 pixels above the character position of the selection's end before
  // the overlap test.
  QPoint last = view->mapToGlobal(editor->GetCharPos(editor->SelStart() + editor->SelLength()));
  last.ry() -= 20;
  const QRect frame = frameGeometry();
  // The window moves only when its frame covers the selection's start point or that lifted end
  // point.
  if (!frame.contains(first) && !frame.contains(last))
    return;
  const int height = frame.height();
  const int y = first.y();
  const QScreen *screen = this->screen();
  const int screenHeight = screen ? screen->geometry().height() : 0;
  // Prefers the space above: a 150-pixel frame with the selection at y = 400 gives 170 < 400, so
  // the top goes to 230 and the bottom edge sits 20 pixels above the selection. Otherwise it goes
  // 40 pixels below the selection start if that fits in the screen height, and stays put if
  // neither fits or there is no screen.
  if (height + 20 < y)
    move(frame.x(), y - 20 - height);
  else if (y + height < screenHeight)
    move(frame.x(), y + 40);
}
