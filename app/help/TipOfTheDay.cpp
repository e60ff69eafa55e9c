/*
 * Provides the Tip of the Day dialog. The constructor builds a panel with a picture, a heading and
 * a read-only editor for the tip, plus a check box and the Previous, Next and Close buttons. It
 * then loads the tips, which are never empty because LoadTips falls back to one line, and shows
 * the tip at CurrentTip. Next and Previous move CurrentTip round the list. done stores the check
 * box in ShowTipsAtStartup, and the destructor moves CurrentTip one further so the next opening
 * starts on a new tip.
 */
#include "app/help/TipOfTheDay.h"

#include "app/help/TipFile.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

// The pictures are compiled into a static library: register them by hand.
static void InitHelpResources() { Q_INIT_RESOURCE(help); }

namespace {
// The hint is used as both the tooltip and the status tip. The buttons are not auto-default, so
// Enter goes to Close, the only default button.
QPushButton *Button(const QString &caption, const QString &hint, const char *name) {
  auto *b = new QPushButton(caption);
  b->setObjectName(QLatin1String(name));
  b->setToolTip(hint);
  b->setStatusTip(hint);
  b->setAutoDefault(false);
  return b;
}
} // namespace

QString ShippedTipFile() { return ShippedDataFolder() + QLatin1String(kTipFileName); }

TfrmTipOfTheDay::TfrmTipOfTheDay(QWidget *parent, const QString &tipFile) : QDialog(parent) {
  // Registers the resource before the picture at ":/help/TipPicture.svg" is loaded, which happens
  // a few lines below.
  InitHelpResources();
  setObjectName(QStringLiteral("frmTipOfTheDay"));
  setWindowTitle(QStringLiteral("Tip of the Day"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto *panel = new QFrame;
  panel->setObjectName(QStringLiteral("pnlTip"));
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setAutoFillBackground(true);
  panel->setBackgroundRole(QPalette::Base);
  auto *picture = new QLabel;
  picture->setObjectName(QStringLiteral("imgTip"));
  picture->setPixmap(QIcon(QStringLiteral(":/help/TipPicture.svg")).pixmap(48, 48));
  picture->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  auto *heading = new QLabel(QStringLiteral("Did you know..."));
  heading->setObjectName(QStringLiteral("lblHeading"));
  QFont headingFont(QStringLiteral("Times New Roman"));
  headingFont.setPointSize(14);
  headingFont.setBold(true);
  heading->setFont(headingFont);
  auto *rule = new QFrame;
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);
  reTip = new TRichEditPro;
  reTip->setObjectName(QStringLiteral("reTip"));
  reTip->setFrameShape(QFrame::NoFrame);
  reTip->setReadOnly(true);
  // With no focus, the tip editor is skipped by Tab, which moves only among the check box and the
  // buttons.
  reTip->setFocusPolicy(Qt::NoFocus);
  // Both the editor and its viewport are transparent, so the panel's Base background shows through
  // behind the tip.
  reTip->setAutoFillBackground(false);
  reTip->viewport()->setAutoFillBackground(false);
  QFont tipFont(QStringLiteral("Arial"));
  tipFont.setPointSize(10);
  reTip->document()->setDefaultFont(tipFont);
  reTip->setMinimumSize(300, 140);

  auto *text = new QVBoxLayout;
  text->addWidget(heading);
  text->addWidget(rule);
  text->addWidget(reTip, 1);
  auto *inside = new QHBoxLayout(panel);
  inside->addWidget(picture);
  inside->addLayout(text, 1);

  chkShowTips = new QCheckBox(QStringLiteral("&Show tips at startup"));
  chkShowTips->setObjectName(QStringLiteral("chkShowTips"));
  btnClose = Button(QStringLiteral("Close"), QStringLiteral("Close this window"), "btnClose");
  btnNext = Button(QStringLiteral("&Next Tip"), QStringLiteral("Show next tip"), "btnNext");
  btnPrevious = Button(QStringLiteral("&Previous Tip"), QStringLiteral("Show previous tip"), "btnPrevious");
  btnClose->setDefault(true);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnNext, &QPushButton::clicked, this, &TfrmTipOfTheDay::NextTip);
  connect(btnPrevious, &QPushButton::clicked, this, &TfrmTipOfTheDay::PreviousTip);

  auto *buttons = new QHBoxLayout;
  buttons->addWidget(chkShowTips);
  buttons->addStretch(1);
  buttons->addWidget(btnPrevious);
  buttons->addWidget(btnNext);
  buttons->addWidget(btnClose);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(panel, 1);
  layout->addLayout(buttons);

  // An empty tipFile means the shipped file, decoded with the AnsiCodePage option. Because m_tips
  // is never empty, every TipIndex call below gets a positive count.
  m_tips = LoadTips(tipFile.isEmpty() ? ShippedTipFile() : tipFile, Options().AnsiCodePage);
  // A stored position past the end of a shortened file wraps round.
  Options().CurrentTip = TipIndex(Options().CurrentTip, int(m_tips.size()));
  ShowTip(Options().CurrentTip);
  chkShowTips->setChecked(Options().ShowTipsAtStartup);
  // A fixed dialog border: the size the layout asks for.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  btnClose->setFocus();
}

TfrmTipOfTheDay::~TfrmTipOfTheDay() {
  // With 5 tips and CurrentTip 4 this stores 0. It runs after any Next or Previous presses, so
  // closing while tip 2 is shown leaves 3 for the next opening.
  Options().CurrentTip = TipIndex(qint64(Options().CurrentTip) + 1, int(m_tips.size()));
}

void TfrmTipOfTheDay::ShowTip(int index) {
  // The index is wrapped again, so any int can be passed in.
  const TTip tip = ParseTip(m_tips.at(TipIndex(index, int(m_tips.size()))));
  // The plain text is set first. Each stretch is then selected with a cursor and made bold; the
  // positions are in the text without its quotes.
  reTip->setPlainText(tip.text);
  QTextCursor cursor(reTip->document());
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  for (const TTipStretch &s : tip.bold) {
    cursor.setPosition(int(s.start));
    cursor.setPosition(int(s.end), QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(bold);
  }
}

void TfrmTipOfTheDay::NextTip() {
  Options().CurrentTip = TipIndex(qint64(Options().CurrentTip) + 1, int(m_tips.size()));
  ShowTip(Options().CurrentTip);
}

void TfrmTipOfTheDay::PreviousTip() {
  // The size is added before subtracting 1 so the argument stays non-negative: from tip 0 of 5, 5
  // + 0 - 1 gives 4.
  Options().CurrentTip = TipIndex(qint64(m_tips.size()) + Options().CurrentTip - 1, int(m_tips.size()));
  ShowTip(Options().CurrentTip);
}

void TfrmTipOfTheDay::done(int result) {
  // Close, Escape and the window's close button all end in done, so the check box is saved however
  // the dialog closes.
  Options().ShowTipsAtStartup = chkShowTips->isChecked();
  QDialog::done(result);
}

void ShowTipOfTheDay(QWidget *parent) {
  // The dialog lives on the stack: its destructor runs as soon as exec returns and moves the
  // stored position on.
  TfrmTipOfTheDay dialog(parent);
  dialog.exec();
}
