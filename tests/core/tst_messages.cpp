/*
 * Checks that a MessageRecorder intercepts ShowMessage, replying from its queued answers and
 * recording every text, and that EscapeAmpersands doubles each ampersand.
 */
#include "core/Messages.h"
#include "tests/support/TestSupport.h"

#include <QtTest>

class TestMessages : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void recorderAnswersFromScript() {
    MessageRecorder rec;
    rec.answerNext(MsgResult::No);
    QCOMPARE(ShowMessage(QStringLiteral("a"), MsgKind::Warning, MsgButtons::YesNo), MsgResult::No);
    // The queued No is used up, so the second call gets Yes.
    QCOMPARE(ShowMessage(QStringLiteral("b"), MsgKind::Warning, MsgButtons::YesNo), MsgResult::Yes);
    QCOMPARE(rec.texts(), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
  }
  void ampersandsDoubled() {
    QCOMPARE(EscapeAmpersands(QStringLiteral("R&D & co")), QStringLiteral("R&&D && co"));
  }
};

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
