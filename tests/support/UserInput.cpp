#include "tests/support/UserInput.h"

#include <QTest>

void TypeText(QWidget *widget, const QString &text) {
  for (const QChar ch : text) {
    if (ch.unicode() < 0x80 && ch.isPrint()) {
      QTest::keyClick(widget, char(ch.unicode()));
    } else {
      // What an input method sends: no key code, just the text.
      QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
  }
}
