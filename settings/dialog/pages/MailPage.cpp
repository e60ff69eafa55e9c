/*
 * Edits the outgoing mail settings, which are split between two stores: the host, sender name,
 * address and external-mailer flag live in the options, while the port, security mode and user
 * name live in MailConnection(). Validate checks the port range and rejects control characters.
 * Checking the external-mailer box disables every SMTP field and its label through updateEnabling,
 * which runs on each toggle and after Load.
 */
#include "settings/dialog/pages/MailPage.h"

#include "settings/MailConnection.h"
#include "settings/Options.h"
#include "settings/optionspages/PageControls.h"

#include "core/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

using namespace PageControls;

TMailPage::TMailPage(QWidget *parent) : TOptionsPage(parent) {
  edHost = Named(new QLineEdit, "edHost");
  edPort = Named(new QLineEdit(QStringLiteral("25")), "edPort");
  // The validator keeps typing within 1 to 65535 but still lets an empty or partial edit stand, so
  // Validate checks again.
  edPort->setValidator(new QIntValidator(1, 65535, edPort));
  edPort->setMaximumWidth(60);
  cmbSecurity = Named(new QComboBox, "cmbSecurity");
  cmbSecurity->addItems({QStringLiteral("STARTTLS when the server offers it"),
                         QStringLiteral("STARTTLS required"), QStringLiteral("TLS from the start (SMTPS)")});
  edUserName = Named(new QLineEdit, "edUserName");
  edUserName->setToolTip(QStringLiteral("Leave empty when the server asks for no login. With a login the "
                                        "connection is always encrypted."));
  edName = Named(new QLineEdit, "edName");
  edAddress = Named(new QLineEdit, "edAddress");
  lblHost = Buddy(QStringLiteral("&Mail server (SMTP):"), edHost);
  lblName = Buddy(QStringLiteral("&Name:"), edName);
  lblAddress = Buddy(QStringLiteral("E-mail &address:"), edAddress);
  lblPort = Buddy(QStringLiteral("&Port:"), edPort);
  lblSecurity = Buddy(QStringLiteral("&Security:"), cmbSecurity);
  lblUserName = Buddy(QStringLiteral("&User name:"), edUserName);
  chkExternalMailer =
      Check(QStringLiteral("&Use the default external mail program (MAPI)"), "chkExternalMailer");
  connect(chkExternalMailer, &QCheckBox::toggled, this, &TMailPage::updateEnabling);
  auto *fields = new QWidget;
  auto *form = new QFormLayout(fields);
  form->setContentsMargins(0, 0, 0, 0);
  form->addRow(lblName, edName);
  form->addRow(lblAddress, edAddress);
  form->addRow(lblHost, edHost);
  form->addRow(lblPort, edPort);
  form->addRow(lblSecurity, cmbSecurity);
  form->addRow(lblUserName, edUserName);
  FillPage(this, {fields, chkExternalMailer});
}

void TMailPage::Load() {
  const TOptions &o = Options();
  edHost->setText(o.Mail.Host);
  edName->setText(o.Mail.Name);
  edAddress->setText(o.Mail.Address);
  chkExternalMailer->setChecked(o.Mail.ExternalMailer);
  edPort->setText(QString::number(MailConnection().Port));
  // Clamped to the three combo entries, so a stored 5 shows SMTPS.
  cmbSecurity->setCurrentIndex(qBound(0, MailConnection().Security, 2));
  edUserName->setText(MailConnection().UserName);
  // Needed because setChecked emits toggled only when the state actually changes.
  updateEnabling();
}

bool TMailPage::Validate() {
  bool ok = false;
  // toInt fails on empty or non-numeric text, so "" and "abc" are rejected here, as are "0" and
  // "70000" by the range test.
  const int port = edPort->text().toInt(&ok);
  if (!ok || port < 1 || port > 65535) {
    ShowMessage(QStringLiteral("The port must be a number from 1 to 65535."), MsgKind::Error);
    edPort->setFocus();
    return false;
  }
  // Any character below 32, such as a tab or a line break, in any of these four edits rejects the
  // page; focus is not moved to the edit at fault.
  for (const QLineEdit *edit : {edHost, edName, edAddress, edUserName})
    for (QChar c : edit->text())
      if (c.unicode() < 32) {
        ShowMessage(QStringLiteral("The mail settings cannot hold line breaks or other control characters."),
                    MsgKind::Error);
        return false;
      }
  return true;
}

void TMailPage::Save() {
  TOptions &o = Options();
  o.Mail.Host = edHost->text().trimmed();
  // The sender name is stored as typed, while the host, address and user name are trimmed.
  o.Mail.Name = edName->text();
  o.Mail.Address = edAddress->text().trimmed();
  o.Mail.ExternalMailer = chkExternalMailer->isChecked();
  // toInt returns 0 on text it cannot read, so only a passed Validate guarantees a port from 1 to
  // 65535 here.
  MailConnection().Port = edPort->text().toInt();
  MailConnection().Security = cmbSecurity->currentIndex();
  MailConnection().UserName = edUserName->text().trimmed();
}

void TMailPage::updateEnabling() {
  // The external mailer needs none of the SMTP fields, so they and their labels are enabled or
  // disabled together; the check box itself stays enabled.
  const bool smtp = !chkExternalMailer->isChecked();
  for (QWidget *w :
       std::initializer_list<QWidget *>{edHost, edName, edAddress, edPort, cmbSecurity, edUserName, lblHost,
                                        lblName, lblAddress, lblPort, lblSecurity, lblUserName})
    w->setEnabled(smtp);
}
