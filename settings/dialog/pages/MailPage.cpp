#include "settings/dialog/pages/MailPage.h"

#include "settings/Options.h"
#include "settings/optionspages/PageControls.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

using namespace PageControls;

TMailPage::TMailPage(QWidget *parent) : TOptionsPage(parent) {
  edHost = Named(new QLineEdit, "edHost");
  edPort = Named(new QLineEdit(QStringLiteral("25")), "edPort");
  edPort->setReadOnly(true);
  edPort->setEnabled(false);
  edPort->setMaximumWidth(60);
  edName = Named(new QLineEdit, "edName");
  edAddress = Named(new QLineEdit, "edAddress");
  lblHost = Buddy(QStringLiteral("&Mail server (SMTP):"), edHost);
  lblName = Buddy(QStringLiteral("&Name:"), edName);
  lblAddress = Buddy(QStringLiteral("E-mail &address:"), edAddress);
  chkExternalMailer =
      Check(QStringLiteral("&Use the default external mail program (MAPI)"), "chkExternalMailer");
  connect(chkExternalMailer, &QCheckBox::toggled, this, &TMailPage::updateEnabling);
  auto *fields = new QWidget;
  auto *form = new QFormLayout(fields);
  form->setContentsMargins(0, 0, 0, 0);
  form->addRow(lblName, edName);
  form->addRow(lblAddress, edAddress);
  form->addRow(lblHost, edHost);
  form->addRow(new QLabel(QStringLiteral("Port:")), edPort);
  FillPage(this, {fields, chkExternalMailer});
}

void TMailPage::Load() {
  const TOptions &o = Options();
  edHost->setText(o.Mail.Host);
  edName->setText(o.Mail.Name);
  edAddress->setText(o.Mail.Address);
  chkExternalMailer->setChecked(o.Mail.ExternalMailer);
  updateEnabling();
}

void TMailPage::Save() {
  TOptions &o = Options();
  o.Mail.Host = edHost->text().trimmed();
  o.Mail.Name = edName->text();
  o.Mail.Address = edAddress->text().trimmed();
  o.Mail.ExternalMailer = chkExternalMailer->isChecked();
}

void TMailPage::updateEnabling() {
  const bool smtp = !chkExternalMailer->isChecked();
  for (QWidget *w : std::initializer_list<QWidget *>{edHost, edName, edAddress, lblHost, lblName, lblAddress})
    w->setEnabled(smtp);
}
