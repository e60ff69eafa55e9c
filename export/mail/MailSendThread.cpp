/*
 * Runs SendMail on the worker thread and relays its reports as signals; the destructor sets the
 * cancel flag, then waits for run to return.
 */
#include "export/mail/MailSendThread.h"

TMailSendThread::TMailSendThread(std::unique_ptr<TMailJob> job, QObject *parent)
    : QThread(parent), m_job(std::move(job)) {}

TMailSendThread::~TMailSendThread() {
  Cancel();
  wait();
}

void TMailSendThread::run() {
  TMailProgress report;
  report.progress = [this](int p) { emit Progress(p); };
  report.status = [this](const QString &s) { emit Status(s); };
  report.action = [this](const QString &s) { emit Action(s); };
  m_result = SendMail(*m_job, report, &m_cancel);
  m_job.reset(); // wipes the password
}
