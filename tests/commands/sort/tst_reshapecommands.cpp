/*
 * Runs the line-reshaping commands on a real TRichEditPro and checks the text, the selection, the
 * returned flag and that one Undo restores the original. The Insert Line Breaks prompt is modal,
 * so each test queues an Answer step on a ModalScript before calling the command. The step checks
 * the dialog, reads the proposed value and types a new one. Invalid answers, Escape and an empty
 * selection must all leave the text as it was.
 */
#include "commands/sort/ReshapeCommands.h"
#include "editor/control/RichEditPro.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestSupport.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QtTest>

namespace {

// Replaces the proposed answer of "Insert Line Breaks" and presses Enter.
ModalScript::Step Answer(const QString &text, QString *proposed = nullptr) {
  return [text, proposed](QWidget *w) {
    QVERIFY(qobject_cast<QInputDialog *>(w));
    QCOMPARE(w->windowTitle(), QStringLiteral("Insert Line Breaks"));
    QLineEdit *edit = w->findChild<QLineEdit *>();
    QVERIFY(edit);
    // The pointer is optional because the invalid-length rows never look at the proposal.
    if (proposed)
      *proposed = edit->text();
    // Selecting all and pressing Backspace clears the proposed number, so the typed text replaces
    // it instead of being added to it.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  };
}

} // namespace

class TestReshapeCommands : public QObject {
  Q_OBJECT
private slots:
  void insertLineBreaks() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("aaa bbb ccc"));
    editor.SetSelection(0, 11, false);
    QString proposed;
    ModalScript script;
    script.then(Answer(QStringLiteral("5"), &proposed));
    QVERIFY(InsertLineBreaksCommand(editor, nullptr));
    QVERIFY(script.finished());
    QCOMPARE(proposed, QStringLiteral("73"));
    // With a width of 5, "aaa " and "bbb " each fill a line, so a \r goes after each space and the
    // space stays at the end of its line; the selection grows to cover the inserted breaks.
    QCOMPARE(editor.Text(), QStringLiteral("aaa \rbbb \rccc"));
    QCOMPARE(editor.SelText(), QStringLiteral("aaa \rbbb \rccc"));
    editor.Undo();
    QCOMPARE(editor.Text(), QStringLiteral("aaa bbb ccc"));
  }

  void invalidLength_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "abc";
    QTest::newRow("exponent") << "1e3";
    // The value is outside the 32-bit int range, so it is rejected like text that is not a number.
    QTest::newRow("too large") << "99999999999";
  }
  void invalidLength() {
    QFETCH(QString, answer);
    MessageRecorder messages;
    TRichEditPro editor;
    editor.SetText(QStringLiteral("aaa bbb ccc"));
    editor.SetSelection(0, 11, false);
    ModalScript script;
    script.then(Answer(answer));
    QVERIFY(!InsertLineBreaksCommand(editor, nullptr));
    // The message quotes the answer exactly as typed, including the empty one.
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("'%1' is not a valid integer value").arg(answer)});
    QCOMPARE(editor.Text(), QStringLiteral("aaa bbb ccc"));
  }

  void cancelOrEmptySelectionChangesNothing() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("aaa bbb ccc"));
    editor.SetSelection(0, 0, false);
    // No modal step is queued before this call, so the command has to fail on the empty selection
    // before it opens any prompt.
    QVERIFY(!InsertLineBreaksCommand(editor, nullptr));
    editor.SetSelection(0, 11, false);
    ModalScript script;
    script.then(PressEscape());
    QVERIFY(!InsertLineBreaksCommand(editor, nullptr));
    QVERIFY(script.finished());
    QCOMPARE(editor.Text(), QStringLiteral("aaa bbb ccc"));
  }

  void linesToParagraph() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("one\rtwo\r\rthree\r- four"));
    editor.SetSelection(0, editor.TextLength() - 1, false);
    QVERIFY(LinesToParagraphCommand(editor));
    // Only the single break between "one" and "two" becomes a space; the blank line and the lines
    // "three" and "- four" keep their breaks.
    QCOMPARE(editor.Text(), QStringLiteral("one two\r\rthree\r- four"));
    QCOMPARE(editor.SelText(), editor.Text());
    editor.Undo();
    QCOMPARE(editor.Text(), QStringLiteral("one\rtwo\r\rthree\r- four"));
  }
};

QTEST_MAIN(TestReshapeCommands)
#include "tst_reshapecommands.moc"
