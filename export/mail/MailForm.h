#pragma once

#include "export/mail/MailSendThread.h"
#include "export/mail/MailStatusForm.h"

#include <QDialog>
#include <QPointer>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStatusBar;
class QTabWidget;
class QToolButton;

// What the mail window is given by the command that opens it.
struct TMailRequest {
  bool plainText = false;
  // Attachment mode: the document's own file, or empty when the document is
  // untitled or modified and goes as "Document.rtf" written at the send.
  QString documentFile;
  // Plain-text mode: the body.
  QString documentText;
  // Writes the document as RTF to the path (the document stays modified).
  std::function<bool(const QString &path)> writeRtf;
  // Shows the address book modally; returns the addresses chosen.
  std::function<QString(QWidget *owner)> chooseAddresses;
  // Opens the program's help.
  std::function<void()> showHelp;
};

// "Send as Attachment" / "Send as Plain Text": recipients, subject, the
// letter and the sender's settings; Send hands the message to a worker and
// shows its progress in the status window.
class TfrmMail : public QDialog {
  Q_OBJECT
public:
  explicit TfrmMail(TMailRequest request, QWidget *parent = nullptr);
  ~TfrmMail() override;

  QString AttachmentPath() const { return m_attachmentPath; }
  TfrmMailStatus *StatusWindow() const { return m_status; }
  void Send();

  QLineEdit *Address, *Cc, *Bcc, *Subject, *Name, *FromAddress, *Host;
  QToolButton *btnBook[3];
  QPlainTextEdit *Message1;
  QTabWidget *tabs;
  QStatusBar *statusBar;
  QAction *actSend, *actHelp, *actClose;

protected:
  void showEvent(QShowEvent *event) override;
  void done(int result) override;

private:
  void chooseAddresses(int tag);
  void sendFinished();
  void closeStatus();

  TMailRequest m_request;
  QString m_attachmentPath;
  std::unique_ptr<QTemporaryDir> m_private;
  bool m_wroteAttachment = false;
  QPointer<TfrmMailStatus> m_status;
  QPointer<TMailSendThread> m_thread;
  bool m_shown = false;
};
