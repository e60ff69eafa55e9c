/*
 * Checks the undo kinds of the rich edit control. It covers the captions each kind gives the Undo
 * and Redo commands, and the kind recorded by typing, deleting, cutting and pasting. It also
 * covers grouping several edits into one undo step, and the undo limit. Kinds are compared as ints
 * against the uk constants.
 */
#include "editor/control/RichEditPro.h"
#include "editor/control/UndoKinds.h"

#include <QApplication>
#include <QClipboard>
#include <QtTest>

class TestUndoKinds : public QObject {
  Q_OBJECT
private slots:
  void captions_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("undo");
    QTest::addColumn<QString>("redo");
    // Kinds 0 and 6 have no named caption and fall back to the bare "&Undo" and "&Redo".
    QTest::newRow("unknown") << 0 << "&Undo"
                             << "&Redo";
    QTest::newRow("typing") << 1 << "&Undo Typing"
                            << "&Redo Typing";
    QTest::newRow("delete") << 2 << "&Undo Delete"
                            << "&Redo Delete";
    QTest::newRow("drag and drop") << 3 << "&Undo Drag and Drop"
                                   << "&Redo Drag and Drop";
    QTest::newRow("cut") << 4 << "&Undo Cut"
                         << "&Redo Cut";
    QTest::newRow("paste") << 5 << "&Undo Paste"
                           << "&Redo Paste";
    QTest::newRow("other") << 6 << "&Undo"
                           << "&Redo";
  }
  void captions() {
    QFETCH(int, kind);
    QFETCH(QString, undo);
    QFETCH(QString, redo);
    QCOMPARE(UndoCaption(kind), undo);
    QCOMPARE(RedoCaption(kind), redo);
  }

  void kindsOfEdits() {
    TRichEditPro editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QCOMPARE(editor.UndoKind(), int(ukUnknown));
    QTest::keyClicks(&editor, QStringLiteral("hello"));
    QCOMPARE(editor.Text(), QStringLiteral("hello"));
    QCOMPARE(editor.UndoKind(), int(ukTyping));
    // "hello" becomes "hell". Cutting 0..2 removes "he" and leaves "ll", and pasting at 2 gives
    // "llhe".
    QTest::keyClick(&editor, Qt::Key_Backspace);
    QCOMPARE(editor.UndoKind(), int(ukDelete));
    editor.SetSelection(0, 2, false);
    editor.Cut();
    QCOMPARE(editor.Text(), QStringLiteral("ll"));
    QCOMPARE(editor.UndoKind(), int(ukCut));
    editor.SetSelection(2, 2, false);
    editor.Paste();
    QCOMPARE(editor.Text(), QStringLiteral("llhe"));
    QCOMPARE(editor.UndoKind(), int(ukPaste));
    // Each Undo moves the kind it undid to RedoKind and exposes the one beneath it: paste, then
    // cut, then the backspace's delete.
    editor.Undo();
    QCOMPARE(editor.Text(), QStringLiteral("ll"));
    QCOMPARE(editor.RedoKind(), int(ukPaste));
    QCOMPARE(editor.UndoKind(), int(ukCut));
    editor.Undo();
    QCOMPARE(editor.UndoKind(), int(ukDelete));
    QCOMPARE(editor.RedoKind(), int(ukCut));
    editor.Redo();
    QCOMPARE(editor.UndoKind(), int(ukCut));
    // A new edit drops what could be redone.
    editor.SetSelection(0, 0, false);
    QTest::keyClicks(&editor, QStringLiteral("x"));
    QCOMPARE(editor.UndoKind(), int(ukTyping));
    QVERIFY(!editor.CanRedo());
    QCOMPARE(editor.RedoKind(), int(ukUnknown));
  }

  void groupUndoesAsOneStep() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("abc"));
    editor.ClearUndo();
    editor.BeginUndoGroup();
    editor.SetSelection(0, 1, false);
    editor.SetSelText(QStringLiteral("A"));
    // The inner Begin/End pair does not close a step. All three replacements, "abc" to "Abc" to
    // "AbC" to "ABC", undo at once, and the earlier ClearUndo leaves nothing beyond them.
    editor.BeginUndoGroup(); // nested groups join the outer one
    editor.SetSelection(2, 3, false);
    editor.SetSelText(QStringLiteral("C"));
    editor.EndUndoGroup();
    editor.SetSelection(1, 2, false);
    editor.SetSelText(QStringLiteral("B"));
    editor.EndUndoGroup();
    QCOMPARE(editor.Text(), QStringLiteral("ABC"));
    editor.Undo();
    QCOMPARE(editor.Text(), QStringLiteral("abc"));
    QVERIFY(!editor.CanUndo());
  }

  void undoLimit_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("reachable");
    QTest::newRow("single level") << 1 << 1;
    QTest::newRow("two") << 2 << 2;
    // Four single-character inserts build "0123", so a limit of 100 still reaches only four steps.
    // A limit of n below four keeps the last n: 2 undoes "3" and "2" and leaves "01".
    QTest::newRow("default") << 100 << 4;
    QTest::newRow("off") << 0 << 0;
  }
  void undoLimit() {
    QFETCH(int, limit);
    QFETCH(int, reachable);
    TRichEditPro editor;
    editor.SetUndoLimit(limit);
    QCOMPARE(editor.UndoLimit(), limit);
    for (int i = 0; i < 4; ++i) {
      editor.SetSelection(i, i, false);
      editor.SetSelText(QString::number(i));
    }
    int undone = 0;
    // The cap of 10 ends the loop should CanUndo never turn false.
    while (editor.CanUndo() && undone < 10) {
      editor.Undo();
      ++undone;
    }
    QCOMPARE(undone, reachable);
    // left(4 - reachable) drops the last reachable digits, and keeps "0123" whole when nothing can
    // be undone.
    QCOMPARE(editor.Text(), QStringLiteral("0123").left(4 - reachable));
  }
};

QTEST_MAIN(TestUndoKinds)
#include "tst_undokinds.moc"
