/*
 * Checks column-block copying and deleting in a rich editor that shows monospaced text. Each case
 * names its block by two corners, and Cell turns those corners into viewport points inside
 * character cells. ColumnBlock::Ranges turns the points into one range per display line, Text
 * joins the pieces with a newline after each, and Delete cuts them all as one undo step. Prepare
 * must run before Cell, because Cell measures the fixed font and the lines of a shown, laid-out
 * window. The copy and remove tests share one data table, so each row states both what is copied
 * and what is left.
 */
#include "editor/control/RichEditPro.h"
#include "editor/tools/ColumnBlock.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QtTest>

// Column blocks on monospaced text: the corners are placed inside character
// cells, so a column names its characters by their place on the line.
class TestColumnBlock : public QObject {
  Q_OBJECT

  static void Prepare(TRichEditPro &editor, const QString &text, int width = 600) {
    // The fixed font gives every character the same advance, which is what lets Cell find column n
    // at n widths from the left margin.
    editor.document()->setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor.resize(width, 300);
    editor.show();
    // Character positions come from the layout, so the window must be exposed before GetCharPos
    // gives usable points.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.SetText(text);
    // Loading the text must not be undoable: remove relies on one Undo going back to this text,
    // after which CanUndo is false.
    editor.ClearUndo();
  }

  // A point inside the cell of character `column` on display line `line`.
  static QPoint Cell(TRichEditPro &editor, int line, int column) {
    // The advance of 'm' is taken as the width of every cell in the fixed font.
    const double w = QFontMetricsF(editor.document()->defaultFont()).horizontalAdvance(QLatin1Char('m'));
    const QPoint origin = editor.GetCharPos(editor.LineIndex(line));
    const QPoint first = editor.GetCharPos(0);
    // x takes the margin from character 0, so every line shares it, then adds whole cells plus
    // half a cell to land mid-cell; with w = 8 and column 3 it is first.x + 28. y sits a few
    // pixels below the top of the line, inside it.
    return QPoint(int(first.x() + w * column + w / 2), origin.y() + 3);
  }

  // Corners are given as line and column, and both ends are inclusive: columns 1 to 3 of "abcdef"
  // copy "bcd". copied ends each piece with \n, while left_after_delete keeps the document's own
  // \r and \v separators.
  static void Table() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("firstLine");
    QTest::addColumn<int>("lastLine");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("left_after_delete");
    QTest::newRow("three equal lines") << "abcdef\rghijkl\rmnopqr" << 0 << 2 << 1 << 3 << "bcd\nhij\nnop\n"
                                       << "aef\rgkl\rmqr";
    QTest::newRow("short middle line") << "abcdef\rgh\rmnopqr" << 0 << 2 << 1 << 3 << "bcd\nh\nnop\n"
                                       << "aef\rg\rmqr";
    QTest::newRow("empty middle line") << "abcdef\r\rmnopqr" << 0 << 2 << 1 << 3 << "bcd\n\nnop\n"
                                       << "aef\r\rmqr";
    // The left edge at column 2 lies past the end of "a", so that line gives an empty piece and
    // keeps its text.
    QTest::newRow("line shorter than the left edge")
        << "abcdef\ra\rmnopqr" << 0 << 2 << 2 << 3 << "cd\n\nop\n"
        << "abef\ra\rmnqr";
    QTest::newRow("within one line") << "abcdef\rghijkl" << 0 << 0 << 2 << 4 << "cde\n"
                                     << "abf\rghijkl";
    // A \v splits one paragraph into two display lines; each line is cut on its own and the \v
    // stays.
    QTest::newRow("line break") << "abcdef\vghijkl" << 0 << 1 << 1 << 3 << "bcd\nhij\n"
                                << "aef\vgkl";
    // Column 9 is beyond both lines, so each piece runs to the end of its line: "bc" and "efgh".
    QTest::newRow("right edge past the ends") << "abc\rdefgh" << 0 << 1 << 1 << 9 << "bc\nefgh\n"
                                              << "a\rd";
  }

private slots:
  void copy_data() { Table(); }
  void copy() {
    QFETCH(QString, text);
    QFETCH(int, firstLine);
    QFETCH(int, lastLine);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(QString, copied);
    TRichEditPro editor;
    Prepare(editor, text);
    const auto ranges =
        ColumnBlock::Ranges(editor, Cell(editor, firstLine, left), Cell(editor, lastLine, right));
    QCOMPARE(ColumnBlock::Text(editor, ranges), copied);
    // The corners in the other order give the same block.
    const auto swapped =
        ColumnBlock::Ranges(editor, Cell(editor, lastLine, right), Cell(editor, firstLine, left));
    QCOMPARE(ColumnBlock::Text(editor, swapped), copied);
  }

  void remove_data() { Table(); }
  void remove() {
    QFETCH(QString, text);
    QFETCH(int, firstLine);
    QFETCH(int, lastLine);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(QString, left_after_delete);
    TRichEditPro editor;
    Prepare(editor, text);
    const auto ranges =
        ColumnBlock::Ranges(editor, Cell(editor, firstLine, left), Cell(editor, lastLine, right));
    // Delete must report that it cut the block; one Undo must then restore the text and leave
    // nothing more to undo.
    QVERIFY(ColumnBlock::Delete(editor, ranges));
    QCOMPARE(editor.Text(), left_after_delete);
    editor.Undo();
    QCOMPARE(editor.Text(), text);
    QVERIFY(!editor.CanUndo());
  }

  // On wrapped lines each display line gives its own piece, and deleting them
  // cuts exactly the pieces the layout showed before the first cut, however
  // the lines re-wrap on the way.
  void wrappedLines() {
    const QString text = QStringLiteral("alpha bravo charlie delta echo foxtrot golf hotel india juliet");
    TRichEditPro editor;
    Prepare(editor, text, 160);
    const int lines = editor.LineCount();
    QVERIFY2(lines >= 4, "the paragraph must wrap");
    QList<int> starts;
    // starts holds each display line's first position plus text.size() as an end marker, so line i
    // is the text from starts[i] up to starts[i + 1], including any trailing blank.
    for (int i = 0; i <= lines; ++i)
      starts.append(i < lines ? editor.LineIndex(i) : int(text.size()));
    QString expectedCopy;
    QString expectedLeft;
    for (int i = 0; i < lines; ++i) {
      const QString line = text.mid(starts[i], starts[i + 1] - starts[i]);
      // The expected results are computed from the wrapping before any cut: columns 1 to 3 of each
      // line are copied, and each line keeps its first character and everything from column 4 on.
      expectedCopy += line.mid(1, 3) + QLatin1Char('\n');
      expectedLeft += line.left(1) + line.mid(4);
    }
    const auto ranges = ColumnBlock::Ranges(editor, Cell(editor, 0, 1), Cell(editor, lines - 1, 3));
    // Each display line gives one range, not each paragraph.
    QCOMPARE(ranges.size(), lines);
    QCOMPARE(ColumnBlock::Text(editor, ranges), expectedCopy);
    QVERIFY(ColumnBlock::Delete(editor, ranges));
    QCOMPARE(editor.Text(), expectedLeft);
    editor.Undo();
    QCOMPARE(editor.Text(), text);
  }

  // A column over protected text is not cut at all.
  void protectedTextStays() {
    TRichEditPro editor;
    Prepare(editor, QStringLiteral("abcdef\rghijkl"));
    // Positions 8 and 9, "hi" on the second line, are protected and lie inside the block.
    editor.Range(8, 10).Font().SetProtected(1);
    // The handler refuses every change to protected text, so Delete returns false and the first
    // line is left uncut as well.
    editor.OnProtectChangeEx = [](TRichEditPro *, int, int, int) { return false; };
    const auto ranges = ColumnBlock::Ranges(editor, Cell(editor, 0, 1), Cell(editor, 1, 3));
    QVERIFY(!ColumnBlock::Delete(editor, ranges));
    QCOMPARE(editor.Text(), QStringLiteral("abcdef\rghijkl"));
  }
};

QTEST_MAIN(TestColumnBlock)
#include "tst_columnblock.moc"
