/*
 * Builds the send-progress dialog: an icon beside a plain-text status label and a 0–100 progress
 * bar, a hidden action list below, and a Close button that rejects the dialog. SetStatus shows the
 * text and also logs it through AddAction, so the list keeps every status alongside the other
 * action lines. ShowAll reveals the list and grows the dialog to at least 260 pixels tall.
 */
#include "export/mail/MailStatusForm.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfrmMailStatus::TfrmMailStatus(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmMailStatus"));
  setWindowTitle(QStringLiteral("Scribora Mail"));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto *picture = new QLabel;
  picture->setPixmap(QIcon::fromTheme(QStringLiteral("mail-send")).pixmap(32, 32));
  lblStatus = new QLabel(QStringLiteral("Connecting..."));
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  // Plain text, so server replies and addresses shown here are never taken as markup.
  lblStatus->setTextFormat(Qt::PlainText);
  prgSend = new QProgressBar;
  prgSend->setRange(0, 100);
  prgSend->setValue(0);
  lstActions = new QListWidget;
  lstActions->setObjectName(QStringLiteral("lstActions"));
  lstActions->setSelectionMode(QAbstractItemView::NoSelection);
  // Hidden until ShowAll, but lines are still added to it while hidden.
  lstActions->setVisible(false);
  btnClose = new QPushButton(QStringLiteral("Close"));
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setToolTip(QStringLiteral("Close this window"));
  btnClose->setDefault(true);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

  auto *top = new QHBoxLayout;
  top->addWidget(picture);
  auto *right = new QVBoxLayout;
  right->addWidget(lblStatus);
  right->addWidget(prgSend);
  top->addLayout(right, 1);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(lstActions, 1);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnClose);
  layout->addLayout(buttons);
  setMinimumWidth(360);
}

void TfrmMailStatus::SetStatus(const QString &text) {
  lblStatus->setText(text);
  AddAction(text);
}

void TfrmMailStatus::AddAction(const QString &line) {
  lstActions->addItem(line);
  lstActions->scrollToBottom();
}

void TfrmMailStatus::SetProgress(int percent) { prgSend->setValue(percent); }

void TfrmMailStatus::ShowAll() {
  lstActions->setVisible(true);
  // Keeps the width and only ever grows the height: a dialog 120 pixels tall becomes 260, one 300
  // tall stays 300.
  resize(width(), qMax(height(), 260));
}
