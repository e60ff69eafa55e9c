/*
 * Builds the AutoFormat dialog: a group with two radio buttons (plain text and rich text) and OK
 * and Cancel buttons that accept or reject the dialog. Plain text is checked at the start. Once
 * the dialog has closed, RichText tells the caller which choice was left checked.
 */
#include "editor/formatting/dialogs/AutoFormatDialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmFormat::TfrmFormat(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmFormat"));
  setWindowTitle(QStringLiteral("AutoFormat"));
  auto *group = new QGroupBox(QStringLiteral("Format paragraphs as"), this);
  // The buttons share the group as their parent, and Qt radio buttons are exclusive among
  // siblings, so only one can be checked.
  rbPlain = new QRadioButton(QStringLiteral("Plain Text (ASCII Files)"), group);
  rbPlain->setObjectName(QStringLiteral("rbPlain"));
  rbRich = new QRadioButton(QStringLiteral("Rich Text (RTF, DOC, ETF)"), group);
  rbRich->setObjectName(QStringLiteral("rbRich"));
  rbPlain->setChecked(true);
  auto *groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(rbPlain);
  groupLayout->addWidget(rbRich);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(buttons);
}

bool TfrmFormat::RichText() const { return rbRich->isChecked(); }
