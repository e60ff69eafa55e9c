/*
 * Tests the editor's line list and its line-position queries with wrapping off, so each paragraph
 * end or line break starts exactly one display line. Lines() counts only lines that hold text or
 * are followed by another line, while LineCount also counts the engine's trailing empty line.
 * LineIndex, LineFromChar and LineLength convert between lines and character positions. Add,
 * Insert, Delete and the update brackets edit the text through the list. The last test turns
 * wrapping on to check that one paragraph can span several lines.
 */
#include "editor/control/RichEditPro.h"

#include <QSignalSpy>
#include <QtTest>

// Display lines in a window without wrapping, so each paragraph or line
// break makes exactly one line.
class TestLineList : public QObject {
  Q_OBJECT
  static void NoWrap(TRichEditPro &editor) {
    editor.resize(400, 300);
    // With wmNoWrap long lines stay whole, so line numbers follow only the separators in the text.
    editor.SetWrapTarget(wmNoWrap);
  }
private slots:
  void count_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("engineLines");
    // An empty text lists no lines but has one engine line, and a trailing \r adds an engine line
    // but no listed one.
    QTest::newRow("empty") << "" << 0 << 1;
    QTest::newRow("one line") << "abc" << 1 << 1;
    QTest::newRow("trailing paragraph end") << "abc\r" << 1 << 2;
    QTest::newRow("two lines") << "abc\rdef" << 2 << 2;
    QTest::newRow("line break") << "abc\vdef" << 2 << 2;
    QTest::newRow("empty line inside") << "a\r\rb" << 3 << 3;
  }
  void count() {
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(int, engineLines);
    TRichEditPro editor;
    NoWrap(editor);
    editor.SetText(text);
    QCOMPARE(editor.Lines().Count(), count);
    QCOMPARE(editor.LineCount(), engineLines);
  }

  void positionsOfLines() {
    TRichEditPro editor;
    NoWrap(editor);
    // Lines start at 0, 6, 13, 19 and 20: "first\r" is 6 characters, "second\v" is 7, "third\r" is
    // 6 and the empty line is 1.
    editor.SetText(QStringLiteral("first\rsecond\vthird\r\rlast"));
    QCOMPARE(editor.LineIndex(0), 0);
    QCOMPARE(editor.LineIndex(1), 6);
    QCOMPARE(editor.LineIndex(2), 13);
    QCOMPARE(editor.LineIndex(3), 19);
    QCOMPARE(editor.LineIndex(4), 20);
    // Past the last line LineIndex gives -1.
    QCOMPARE(editor.LineIndex(5), -1);
    QCOMPARE(editor.LineFromChar(0), 0);
    QCOMPARE(editor.LineFromChar(5), 0); // the paragraph end belongs to its line
    QCOMPARE(editor.LineFromChar(8), 1);
    QCOMPARE(editor.LineFromChar(14), 2);
    QCOMPARE(editor.LineFromChar(22), 4);
    // LineLength takes a character position and gives the length of that position's line without
    // its separator: 7 lies in "second", which is 6 long.
    QCOMPARE(editor.LineLength(7), 6);
    QCOMPARE(editor.LineLength(13), 5);
    QCOMPARE(editor.LineLength(19), 0);
    QCOMPARE(editor.Lines().Strings(1), QStringLiteral("second"));
    QCOMPARE(editor.Lines().Strings(2), QStringLiteral("third"));
    QCOMPARE(editor.Lines().Strings(3), QString());
    editor.SetSelection(8, 15, false);
    QCOMPARE(editor.CaretPos(), QPoint(2, 2));
    QCOMPARE(editor.LineIndex(-1), 13);
  }

  void linesFollowEdits() {
    TRichEditPro editor;
    NoWrap(editor);
    editor.SetText(QStringLiteral("a\rb\rc"));
    QCOMPARE(editor.LineIndex(2), 4);
    editor.SetSelection(0, 0, false);
    editor.InsertTextAtCaret(QStringLiteral("x\ry\r"));
    QCOMPARE(editor.Lines().Count(), 5);
    QCOMPARE(editor.Lines().Strings(4), QStringLiteral("c"));
    QCOMPARE(editor.LineFromChar(editor.TextLength() - 1), 4);
  }

  void longLineIsCut() {
    TRichEditPro editor;
    NoWrap(editor);
    const QString line(5000, QLatin1Char('x'));
    editor.SetText(line + QStringLiteral("\rshort"));
    // Strings gives at most 4096 characters of a line, and the next line is not affected.
    QCOMPARE(editor.Lines().Strings(0), line.left(4096));
    QCOMPARE(editor.Lines().Strings(1), QStringLiteral("short"));
  }

  void insertAddDelete() {
    TRichEditPro editor;
    NoWrap(editor);
    editor.Lines().Add(QStringLiteral("one"));
    editor.Lines().Add(QStringLiteral("three"));
    editor.Lines().Insert(1, QStringLiteral("two"));
    // Add ends every line with \r, so the text ends with one too.
    QCOMPARE(editor.Text(), QStringLiteral("one\rtwo\rthree\r"));
    QCOMPARE(editor.Lines().Count(), 3);
    // An index past the end appends the line.
    editor.Lines().Insert(10, QStringLiteral("four"));
    QCOMPARE(editor.Lines().Strings(3), QStringLiteral("four"));
    editor.Lines().Delete(1);
    QCOMPARE(editor.Lines().Strings(1), QStringLiteral("three"));
    editor.Lines().SetStrings(0, QStringLiteral("ONE"));
    QCOMPARE(editor.Lines().Strings(0), QStringLiteral("ONE"));
    // The list's Text puts \r\n between lines where the editor text has \r.
    QCOMPARE(editor.Lines().Text(), editor.Text().replace(QLatin1Char('\r'), QLatin1String("\r\n")));
  }

  void updateRaisesOnChangeOnce() {
    TRichEditPro editor;
    NoWrap(editor);
    QSignalSpy changes(&editor, &TRichEditPro::OnChange);
    // Update brackets nest, and OnChange fires once, only when the outer EndUpdate is reached.
    editor.Lines().BeginUpdate();
    editor.Lines().BeginUpdate();
    for (int i = 0; i < 5; ++i)
      editor.Lines().Add(QString::number(i));
    editor.Lines().EndUpdate();
    QCOMPARE(changes.count(), 0);
    editor.Lines().EndUpdate();
    QCOMPARE(changes.count(), 1);
    QCOMPARE(editor.Lines().Count(), 5);

    changes.clear();
    // SetText accepts \r\n separators and raises OnChange once for the whole text.
    editor.Lines().SetText(QStringLiteral("a\r\nb\r\nc"));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(editor.Lines().Count(), 3);
  }

  void wrappedParagraphSpansLines() {
    TRichEditPro editor;
    editor.resize(200, 300);
    editor.SetWrapTarget(wmWindow);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // Twenty words of 40 characters, each followed by a blank, in a 200-pixel window are bound to
    // wrap.
    editor.SetText(QString(40, QLatin1Char('w')).append(QStringLiteral(" ")).repeated(20));
    QVERIFY(editor.LineCount() > 1);
    const int second = editor.LineIndex(1);
    QVERIFY(second > 0);
    QCOMPARE(editor.LineFromChar(second), 1);
    QCOMPARE(editor.LineFromChar(second - 1), 0);
  }
};

QTEST_MAIN(TestLineList)
#include "tst_linelist.moc"
