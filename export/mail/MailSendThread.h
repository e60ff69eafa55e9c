#pragma once

#include "export/mail/SmtpSender.h"

#include <QThread>

#include <atomic>
#include <memory>

// Sends one message off the UI thread; its reports arrive as queued signals.
class TMailSendThread : public QThread {
  Q_OBJECT
public:
  TMailSendThread(std::unique_ptr<TMailJob> job, QObject *parent = nullptr);
  ~TMailSendThread() override;
  // Stops the send at its next turn; the thread ends soon after.
  void Cancel() { m_cancel = true; }
  const TMailResult &Result() const { return m_result; }

signals:
  void Progress(int percent);
  void Status(const QString &text);
  void Action(const QString &line);

protected:
  void run() override;

private:
  std::unique_ptr<TMailJob> m_job;
  std::atomic_bool m_cancel{false};
  TMailResult m_result;
};
