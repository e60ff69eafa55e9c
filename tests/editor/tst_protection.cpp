/*
 * Checks protected text. Protect fills the editor with "free LOCKED free", marks "LOCKED" with the
 * protected property and clears undo. Edits are then tried through SetSelText and keystrokes: with
 * no handler, with OnProtectChangeEx, and with only the older OnProtectChange set.
 */
#include "editor/control/RichEditPro.h"
#include "editor/rtf/RtfFormatProperties.h"

#include <QtTest>

namespace {

// "free LOCKED free" with the middle word protected.
void Protect(TRichEditPro &editor) {
  editor.SetText(QStringLiteral("free LOCKED free"));
  QTextCharFormat f;
  f.setProperty(RtfProp::Protected, true);
  // Characters 5 to 11 cover exactly "LOCKED".
  editor.CursorFor(5, 11).mergeCharFormat(f);
  // Clearing undo keeps the protection step out of the undo history the tests start from.
  editor.ClearUndo();
}

} // namespace

class TestProtection : public QObject {
  Q_OBJECT
private slots:
  void changes_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("protectedSpan");
    // A selection touching protected characters counts as protected. A caret at 7 sits between
    // protected characters, while a caret at 5 sits on the edge next to free text and does not
    // count.
    QTest::newRow("inside") << 6 << 8 << true;
    QTest::newRow("overlapping") << 2 << 7 << true;
    QTest::newRow("caret between protected characters") << 7 << 7 << true;
    QTest::newRow("caret at protected edge") << 5 << 5 << false;
    QTest::newRow("free text") << 0 << 3 << false;
  }
  void changes() {
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(bool, protectedSpan);
    const QString original = QStringLiteral("free LOCKED free");

    TRichEditPro refusing; // no handler: protected text cannot change
    Protect(refusing);
    refusing.SetSelection(start, end, false);
    refusing.SetSelText(QStringLiteral("#"));
    // Without a handler, the text stays unchanged exactly when the span is protected.
    QCOMPARE(refusing.Text() == original, protectedSpan);

    TRichEditPro allowing;
    Protect(allowing);
    QList<QPair<int, int>> asked;
    // The handler records each span it is asked about and allows only replacements of the
    // selection; it should be called once, with the selection's start and end.
    allowing.OnProtectChangeEx = [&](TRichEditPro *, int reason, int s, int e) {
      asked.append({s, e});
      return reason == prReplaceSel;
    };
    allowing.SetSelection(start, end, false);
    allowing.SetSelText(QStringLiteral("#"));
    QVERIFY(allowing.Text() != original);
    QCOMPARE(asked.size(), protectedSpan ? 1 : 0);
    if (protectedSpan)
      QCOMPARE(asked.first(), qMakePair(start, end));
  }

  void typingIntoProtectedTextIsRefused() {
    TRichEditPro editor;
    Protect(editor);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.SetSelection(7, 7, false);
    // With the caret inside "LOCKED", typing, Backspace and Delete are all refused; at position 1,
    // in free text, typing goes through.
    QTest::keyClicks(&editor, QStringLiteral("zz"));
    QTest::keyClick(&editor, Qt::Key_Backspace);
    QTest::keyClick(&editor, Qt::Key_Delete);
    QCOMPARE(editor.Text(), QStringLiteral("free LOCKED free"));
    editor.SetSelection(1, 1, false);
    QTest::keyClicks(&editor, QStringLiteral("zz"));
    QCOMPARE(editor.Text(), QStringLiteral("fzzree LOCKED free"));
  }

  void olderHandlerIsUsedWhenTheNewerIsMissing() {
    TRichEditPro editor;
    Protect(editor);
    int calls = 0;
    // The older handler gets no reason argument; returning true lets the "O" at 6..7 become "o".
    editor.OnProtectChange = [&](TRichEditPro *, int, int) {
      ++calls;
      return true;
    };
    editor.SetSelection(6, 7, false);
    editor.SetSelText(QStringLiteral("o"));
    QCOMPARE(calls, 1);
    QCOMPARE(editor.Text(), QStringLiteral("free LoCKED free"));
  }
};

QTEST_MAIN(TestProtection)
#include "tst_protection.moc"
