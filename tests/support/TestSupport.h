#pragma once

#include "core/Messages.h"

#include <QList>
#include <QString>

// Records every message the program shows and answers it from a script
// (default: Ok / the first button) instead of opening a box.
class MessageRecorder {
public:
  MessageRecorder();
  ~MessageRecorder();
  void answerNext(MsgResult r) { m_answers.append(r); }
  QList<MessageRequest> messages;
  QStringList texts() const;

private:
  QList<MsgResult> m_answers;
  MessageHandler m_old;
};

// Reads a fixture below tests/data.
QString TestDataPath(const QString &relative);
