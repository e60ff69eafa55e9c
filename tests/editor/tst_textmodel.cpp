/*
 * Checks that TRichEditPro exposes its text as a flat model where every paragraph ends with
 * character 13, so an empty editor still has length 1. The separator rows set text, read the whole
 * range back with GetTextRange, and compare each position with TextModel::CharAt on the underlying
 * QTextDocument. Page breaks are checked as block formats rather than stored characters. Table
 * cells are checked to end in \a marks.
 */
#include "editor/TextModel.h"
#include "editor/control/RichEditPro.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QtTest>

class TestTextModel : public QObject {
  Q_OBJECT
private slots:
  void emptyDocumentHasLengthOne() {
    TRichEditPro editor;
    // An empty QTextDocument still holds one block, and its end counts as one character. Text()
    // leaves that final paragraph end out, while GetTextRange includes it.
    QCOMPARE(editor.TextLength(), 1);
    QCOMPARE(editor.Text(), QString());
    QCOMPARE(editor.GetTextRange(0, 1), QString(QChar(13)));
  }

  void separators_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("model");
    QTest::newRow("paragraphs") << QStringLiteral("ab\rcd") << QStringLiteral("ab\rcd\r");
    // A CR LF pair collapses to one paragraph end, so the model is one character shorter than the
    // input.
    QTest::newRow("crlf is one paragraph end") << QStringLiteral("ab\r\ncd") << QStringLiteral("ab\rcd\r");
    QTest::newRow("line break") << QStringLiteral("ab\vcd") << QStringLiteral("ab\vcd\r");
    QTest::newRow("page break") << QStringLiteral("ab\fcd") << QStringLiteral("ab\fcd\r");
    QTest::newRow("page break after paragraph end")
        << QStringLiteral("ab\r\fcd") << QStringLiteral("ab\r\fcd\r");
  }
  void separators() {
    QFETCH(QString, input);
    QFETCH(QString, model);
    TRichEditPro editor;
    editor.SetText(input);
    QCOMPARE(editor.GetTextRange(0, editor.TextLength()), model);
    // For example, "ab\rcd" reads back as "ab\rcd\r", six characters including the final paragraph
    // end.
    QCOMPARE(editor.TextLength(), model.size());
    // Positions are the same in the model and in the document.
    for (int i = 0; i < model.size(); ++i)
      QCOMPARE(TextModel::CharAt(*editor.document(), i), model.at(i));
  }

  void pageBreakIsKeptAsBlockProperty() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("one\ftwo"));
    const QTextBlock second = editor.document()->begin().next();
    QCOMPARE(second.text(), QStringLiteral("two"));
    // The \f is not kept in the block text; it becomes a page-break-before policy on the block
    // that follows it.
    QVERIFY(second.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    // Typing a new paragraph after it does not start another page.
    editor.SetSelection(editor.TextLength() - 1, editor.TextLength() - 1, false);
    editor.InsertTextAtCaret(QStringLiteral("\rthree"));
    // No \f appears before "three", so the block split off by the insertion did not take over the
    // page-break policy.
    QCOMPARE(editor.Text(), QStringLiteral("one\ftwo\rthree"));
  }

  void tableCellsEndWithCellMarks() {
    TRichEditPro editor;
    QTextCursor c(editor.document());
    c.insertText(QStringLiteral("ab"));
    QTextTable *table = c.insertTable(1, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("x"));
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("y"));
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("z"));
    // "ab" is followed by the paragraph end before the table, each cell is closed by \a instead of
    // \r, and then come "z" and the final paragraph end.
    QCOMPARE(editor.GetTextRange(0, editor.TextLength()), QStringLiteral("ab\rx\ay\az\r"));
    // Cell marks take one position each, so the model length equals characterCount with no offset.
    QCOMPARE(editor.TextLength(), editor.document()->characterCount());
  }
};

QTEST_MAIN(TestTextModel)
#include "tst_textmodel.moc"
