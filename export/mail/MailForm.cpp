/*
 * A dialog that collects recipients, subject, letter and sender settings, then sends the letter on
 * a worker thread while a status window shows progress. Send builds a job and checks it, then asks
 * for a password when a user name is set. Only after those steps does it write an untitled
 * document's RTF copy into a private folder, hide this dialog and start the thread. The thread's
 * finish reaches sendFinished, which reports the result. Closing the status window reaches
 * closeStatus, which cancels a running send, deletes a written copy and shows this dialog again.
 * The guarded m_thread pointer also tells whether a send is running.
 */
#include "export/mail/MailForm.h"

#include "core/Messages.h"
#include "export/mail/MailPassword.h"
#include "export/mail/MailSendThread.h"
#include "export/mail/MailStatusForm.h"
#include "settings/MailConnection.h"
#include "settings/Options.h"
#include "storage/ui/DialogPlacement.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QLineEdit *edit(const char *name, const QString &hint) {
  auto *e = new QLineEdit;
  e->setObjectName(QString::fromLatin1(name));
  e->setToolTip(hint);
  return e;
}

QLabel *label(const QString &text, QWidget *buddy) {
  auto *l = new QLabel(text);
  l->setBuddy(buddy);
  return l;
}
} // namespace

TfrmMail::TfrmMail(TMailRequest request, QWidget *parent) : QDialog(parent), m_request(std::move(request)) {
  setObjectName(QStringLiteral("frmMail"));
  setWindowTitle(m_request.plainText ? QStringLiteral("Send as Plain Text")
                                     : QStringLiteral("Send as Attachment"));
  setSizeGripEnabled(true);
  setMinimumSize(290, 412);
  resize(427, 430);

  auto *bar = new QToolBar(this);
  bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  // Actions are added to the toolbar in call order, so Send, Help and Close appear left to right.
  auto action = [&](const char *icon, const QString &text, const QString &hint) {
    QAction *a = bar->addAction(QIcon::fromTheme(QString::fromLatin1(icon)), text);
    a->setToolTip(hint);
    return a;
  };
  actSend = action("mail-send", QStringLiteral("Send"), QStringLiteral("Send the message"));
  actHelp = action("help-contents", QStringLiteral("Help"), QStringLiteral("Help topics"));
  actClose = action("window-close", QStringLiteral("Close"), QStringLiteral("Close this window"));
  connect(actSend, &QAction::triggered, this, &TfrmMail::Send);
  connect(actHelp, &QAction::triggered, this, [this] {
    if (m_request.showHelp)
      m_request.showHelp();
  });
  connect(actClose, &QAction::triggered, this, &QDialog::reject);

  Address = edit("Address", QStringLiteral("Recipients"));
  Cc = edit("Cc", QStringLiteral("Carbon copy recipients"));
  Bcc = edit("Bcc", QStringLiteral("Blind carbon copy recipients"));
  Subject = edit("Subject", QStringLiteral("Enter the subject here"));
  auto *fields = new QGridLayout;
  QLineEdit *rows[] = {Address, Cc, Bcc};
  const QString captions[] = {QStringLiteral("&To:"), QStringLiteral("&Cc:"), QStringLiteral("&Bcc:")};
  // tag is the row index, 0 to 2 for To, Cc and Bcc. chooseAddresses picks the edit by the same
  // index from an array in the same order, so the two orders must match.
  for (int tag = 0; tag < 3; ++tag) {
    fields->addWidget(label(captions[tag], rows[tag]), tag, 0);
    fields->addWidget(rows[tag], tag, 1);
    btnBook[tag] = new QToolButton;
    btnBook[tag]->setObjectName(QStringLiteral("btnBook%1").arg(tag));
    btnBook[tag]->setText(QStringLiteral("..."));
    btnBook[tag]->setToolTip(QStringLiteral("Address book"));
    btnBook[tag]->setProperty("tag", tag);
    connect(btnBook[tag], &QToolButton::clicked, this, [this, tag] { chooseAddresses(tag); });
    fields->addWidget(btnBook[tag], tag, 2);
  }
  fields->addWidget(label(QStringLiteral("&Subject:"), Subject), 3, 0);
  fields->addWidget(Subject, 3, 1, 1, 2);

  Message1 = new QPlainTextEdit;
  Message1->setObjectName(QStringLiteral("Message1"));
  Message1->setToolTip(QStringLiteral("Type your message"));
  Message1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab types a tab into the letter instead of moving focus.
  Message1->setTabChangesFocus(false);
  QFont font(QStringLiteral("Times New Roman"));
  font.setPixelSize(16);
  Message1->setFont(font);

  Name = edit("Name", QStringLiteral("Type your name here"));
  FromAddress = edit("FromAddress", QStringLiteral("Your e-mail address"));
  Host = edit("Host", QStringLiteral("SMTP server for outgoing messages"));
  auto *options = new QWidget;
  auto *user = new QGroupBox(QStringLiteral("User information"));
  auto *userForm = new QFormLayout(user);
  userForm->addRow(label(QStringLiteral("&Name:"), Name), Name);
  userForm->addRow(label(QStringLiteral("E-mail &address:"), FromAddress), FromAddress);
  auto *connection = new QGroupBox(QStringLiteral("Connection"));
  auto *connectionForm = new QFormLayout(connection);
  connectionForm->addRow(label(QStringLiteral("&Mail server (SMTP):"), Host), Host);
  auto *optionsLayout = new QVBoxLayout(options);
  optionsLayout->addWidget(user);
  optionsLayout->addWidget(connection);
  optionsLayout->addStretch();

  tabs = new QTabWidget;
  tabs->addTab(Message1, QStringLiteral("Message"));
  tabs->addTab(options, QStringLiteral("Options"));

  statusBar = new QStatusBar;
  statusBar->setSizeGripEnabled(false);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 0);
  layout->addWidget(bar);
  layout->addLayout(fields);
  layout->addWidget(tabs, 1);
  layout->addWidget(statusBar);

  // The sender fields start from the saved mail options; done writes them back when the dialog
  // closes.
  const TMailOptions &mail = Options().Mail;
  Host->setText(mail.Host);
  FromAddress->setText(mail.Address);
  Name->setText(mail.Name);

  if (!m_request.plainText) {
    // An empty documentFile means the document goes as Document.rtf in a private folder. Only the
    // path is fixed here; the file is written by Send.
    if (m_request.documentFile.isEmpty()) {
      // A private folder: nobody else can read the copy or put a file there.
      m_private = std::make_unique<QTemporaryDir>(Folders().Temp + QStringLiteral("scribora-mail-XXXXXX"));
      // filePath only forms the name; Send checks that the folder is valid before writing there.
      m_attachmentPath = m_private->filePath(QStringLiteral("Document.rtf"));
    } else {
      m_attachmentPath = m_request.documentFile;
    }
    // The body names the attached file, then after a blank line ten spaces, the sender's name and
    // the address in brackets.
    Message1->setPlainText(
        QStringLiteral("The letter is in the attached file: %1\n\n%2%3 (%4)")
            .arg(QFileInfo(m_attachmentPath).fileName(), QString(10, u' '), mail.Name, mail.Address));
    statusBar->showMessage(QStringLiteral(" Attachment: ") + QDir::toNativeSeparators(m_attachmentPath));
  } else {
    Message1->setPlainText(m_request.documentText);
    statusBar->showMessage(QStringLiteral(" Attachment: None"));
  }
}

TfrmMail::~TfrmMail() {
  // A send still running is cancelled and waited for, so the thread, a child of this dialog, is
  // not destroyed while it runs.
  if (m_thread) {
    m_thread->Cancel();
    m_thread->wait();
  }
}

void TfrmMail::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Centring and focus happen only on the first show; the dialog shown again after a send keeps
  // its place.
  if (!m_shown) {
    m_shown = true;
    CentreOnMainWindow(this);
    Address->setFocus();
  }
}

void TfrmMail::done(int result) {
  if (m_thread)
    return; // a send is running; its status window closes first
  // Saved on every close, accepted or rejected; the name is kept untrimmed, unlike host and
  // address.
  TMailOptions &mail = Options().Mail;
  mail.Host = Host->text().trimmed();
  mail.Address = FromAddress->text().trimmed();
  mail.Name = Name->text();
  QDialog::done(result);
}

void TfrmMail::chooseAddresses(int tag) {
  if (!m_request.chooseAddresses)
    return;
  const QString chosen = m_request.chooseAddresses(this);
  QLineEdit *rows[] = {Address, Cc, Bcc};
  // An empty choice, such as a cancelled address book, leaves the field as it was.
  if (!chosen.isEmpty())
    rows[tag]->setText(chosen);
}

void TfrmMail::Send() {
  if (m_thread)
    return;
  const TMailConnection &connection = MailConnection();
  auto job = std::make_unique<TMailJob>();
  job->host = Host->text().trimmed();
  job->port = connection.Port;
  // Clamped so a stored value out of range still maps to 0, 1 or 2; for example, 5 becomes 2 and
  // -1 becomes 0.
  job->security = TMailSecurity(qBound(0, connection.Security, 2));
  job->userName = connection.UserName;
  job->from = {Name->text().trimmed(), FromAddress->text().trimmed()};
  job->to = SplitRecipients(Address->text());
  job->cc = SplitRecipients(Cc->text());
  job->bcc = SplitRecipients(Bcc->text());
  job->subject = Subject->text();
  job->body = Message1->toPlainText();
  if (!m_request.plainText)
    job->attachmentPath = m_attachmentPath;

  // What can be told before connecting is told here, with nothing sent.
  const bool writeNow = !m_request.plainText && m_request.documentFile.isEmpty();
  // The file is written only after the check and the password prompt pass. So the path is left out
  // of the job while CheckMailJob runs and is put back once the copy is written.
  if (writeNow)
    job->attachmentPath.clear();
  QString problem = CheckMailJob(*job);
  if (!problem.isEmpty()) {
    ShowMessage(problem, MsgKind::Error);
    return;
  }
  // A password is asked only when the connection has a user name; cancelling the prompt stops the
  // send with nothing written.
  if (!job->userName.isEmpty()) {
    bool ok = false;
    job->password = MailPassword::Get(job->userName, job->host, job->port, this, ok);
    if (!ok)
      return;
  }
  if (writeNow) {
    // No writer, an invalid folder or a failed write ends the send without a message.
    if (!m_private || !m_private->isValid() || !m_request.writeRtf || !m_request.writeRtf(m_attachmentPath))
      return;
    m_wroteAttachment = true;
    job->attachmentPath = m_attachmentPath;
  }

  // Copied now because the job is moved into the thread; the finish handler needs them to forget a
  // refused password.
  const QString user = job->userName, host = job->host;
  const int port = job->port;
  m_status = new TfrmMailStatus(this);
  connect(m_status, &QDialog::finished, this, &TfrmMail::closeStatus);
  m_thread = new TMailSendThread(std::move(job), this);
  connect(m_thread, &TMailSendThread::Status, m_status, &TfrmMailStatus::SetStatus);
  connect(m_thread, &TMailSendThread::Action, m_status, &TfrmMailStatus::AddAction);
  connect(m_thread, &TMailSendThread::Progress, m_status, &TfrmMailStatus::SetProgress);
  // An authentication failure drops the stored password, so the next Send prompts again.
  connect(m_thread, &QThread::finished, this, [this, user, host, port] {
    if (m_thread && m_thread->Result().error == QStringLiteral("Authentication failed"))
      MailPassword::Forget(user, host, port);
    sendFinished();
  });
  // The dialog hides while the status window is up; closeStatus shows it again.
  hide();
  CentreOnMainWindow(m_status);
  m_status->show();
  m_thread->start();
}

void TfrmMail::sendFinished() {
  if (!m_thread)
    return;
  const TMailResult result = m_thread->Result();
  // Deleted later rather than at once, because this runs from a handler of the thread's own
  // signal.
  m_thread->deleteLater();
  m_thread = nullptr;
  if (!m_status)
    return; // closed while sending: the mail window is back already
  m_status->ShowAll();
  // On success the status window stays open; refused recipients, if any, are listed in its status
  // line.
  if (result.ok) {
    if (!result.refused.isEmpty())
      m_status->SetStatus(
          QStringLiteral("Completed; refused: %1").arg(result.refused.join(QStringLiteral("; "))));
    return;
  }
  m_status->AddAction(result.error);
  m_status->close(); // brings the mail window back
  if (!result.cancelled)
    ShowMessage(result.error, MsgKind::Error);
}

void TfrmMail::closeStatus() {
  // m_status is cleared and the window is deleted later, since this runs from that window's own
  // finished signal.
  TfrmMailStatus *status = m_status;
  m_status = nullptr;
  if (m_thread) {
    // Close while sending cancels the send.
    m_thread->Cancel();
    // Waiting first keeps the thread object alive until its run ends. The queued finish handler
    // then finds m_thread null and does nothing.
    m_thread->wait();
    m_thread->deleteLater();
    m_thread = nullptr;
  }
  if (m_wroteAttachment) {
    // Only a copy this dialog wrote is removed; the document's own file is never deleted here.
    QFile::remove(m_attachmentPath);
    m_wroteAttachment = false;
  }
  if (status)
    status->deleteLater();
  show();
}
