/*
 * Installs a message handler for the recorder's lifetime that records each request and answers
 * from the queued results, restoring the previous handler on destruction.
 */
#include "tests/support/TestSupport.h"

MessageRecorder::MessageRecorder() {
  m_old = SetMessageHandler([this](const MessageRequest &r) {
    messages.append(r);
    if (!m_answers.isEmpty())
      return m_answers.takeFirst();
    // Once the queue is empty, an Ok-only request gets Ok and any other gets Yes.
    return r.buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::Yes;
  });
}

MessageRecorder::~MessageRecorder() { SetMessageHandler(m_old); }

QStringList MessageRecorder::texts() const {
  QStringList t;
  for (const auto &m : messages)
    t.append(m.text);
  return t;
}

QString TestDataPath(const QString &relative) {
  return qEnvironmentVariable("SCRIBORA_TEST_DATA") + QLatin1Char('/') + relative;
}
