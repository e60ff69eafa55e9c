#include "editor/control/RichEditPro.h"
#include "editor/tools/FormatTransfer.h"

#include <QTextBlock>
#include <QtTest>

// Copy Format and Paste Format on an editor's text: which format is taken,
// which target gets it, what the target keeps of its own, and one undo step.
class TestFormatTransfer : public QObject {
  Q_OBJECT

  // "plain bold plain\rsecond paragraph" with "bold" bold and the second paragraph centred.
  static void Prepare(TRichEditPro &editor) {
    editor.SetText(QStringLiteral("plain bold plain\rsecond paragraph"));
    editor.Range(6, 10).Font().SetBold(-1);
    editor.SetSelection(20, 20, false);
    editor.setAlignment(Qt::AlignHCenter);
    editor.ClearUndo();
  }

private slots:
  void paragraphTakenOnlyForEmptyOrSpanningSelection_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("paragraph");
    QTest::newRow("caret") << 7 << 7 << true;
    QTest::newRow("inside a paragraph") << 6 << 10 << false;
    QTest::newRow("over a paragraph end") << 12 << 20 << true;
  }
  void paragraphTakenOnlyForEmptyOrSpanningSelection() {
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(bool, paragraph);
    TRichEditPro editor;
    Prepare(editor);
    editor.SetSelection(start, end, false);
    const TCopiedFormat copied = FormatTransfer::CopyFormat(editor);
    QVERIFY(!copied.IsEmpty());
    QCOMPARE(copied.paragraph.has_value(), paragraph);
  }

  void selectionTakesCharacterFormatOnly() {
    TRichEditPro editor;
    Prepare(editor);
    editor.SetSelection(6, 10, false); // "bold"
    const TCopiedFormat bold = FormatTransfer::CopyFormat(editor);
    editor.SetSelection(17, 23, false); // "second", centred paragraph
    QVERIFY(FormatTransfer::PasteFormat(editor, bold));
    QCOMPARE(editor.Range(17, 23).Font().Bold(), -1);
    QCOMPARE(editor.Range(23, 24).Font().Bold(), 0);
    QCOMPARE(editor.Range(17, 23).Para().Alignment(), editor.Range(17, 17).Para().Alignment());
    QVERIFY(editor.document()->findBlock(17).blockFormat().alignment() & Qt::AlignHCenter);
    editor.Undo();
    QCOMPARE(editor.Range(17, 23).Font().Bold(), 0);
    QVERIFY(!editor.CanUndo());
  }

  // Plain text pasted over bold makes it plain: the copied look replaces the
  // target's, it is not merged into it.
  void plainReplacesBold() {
    TRichEditPro editor;
    Prepare(editor);
    editor.SetSelection(0, 5, false);
    const TCopiedFormat plain = FormatTransfer::CopyFormat(editor);
    editor.SetSelection(6, 10, false);
    QVERIFY(FormatTransfer::PasteFormat(editor, plain));
    QCOMPARE(editor.Range(6, 10).Font().Bold(), 0);
  }

  // With the caret strictly inside a word the word is the target; at a word's
  // edge only the typing format changes.
  void caretInsideWordTakesTheWord_data() {
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("boldFrom");
    QTest::addColumn<int>("boldTo");
    QTest::newRow("inside") << 13 << 11 << 16;
    QTest::newRow("at the start") << 11 << -1 << -1;
    QTest::newRow("at the end") << 16 << -1 << -1;
  }
  void caretInsideWordTakesTheWord() {
    QFETCH(int, caret);
    QFETCH(int, boldFrom);
    QFETCH(int, boldTo);
    TRichEditPro editor;
    Prepare(editor);
    editor.SetSelection(6, 10, false);
    TCopiedFormat bold = FormatTransfer::CopyFormat(editor);
    bold.paragraph.reset();
    editor.SetSelection(caret, caret, false);
    FormatTransfer::PasteFormat(editor, bold);
    for (int p = 11; p < 16; ++p)
      QCOMPARE(editor.Range(p, p + 1).Font().Bold(), p >= boldFrom && p < boldTo ? -1 : 0);
    QCOMPARE(editor.Range(10, 11).Font().Bold(), 0); // the blank before stays
    QVERIFY(editor.currentCharFormat().fontWeight() >= QFont::Bold);
  }

  void paragraphFormatGoesToSpannedParagraphs() {
    TRichEditPro editor;
    Prepare(editor);
    editor.SetSelection(20, 20, false);
    const TCopiedFormat centred = FormatTransfer::CopyFormat(editor);
    editor.SetSelection(2, 3, false);
    FormatTransfer::PasteFormat(editor, centred); // within one paragraph: no paragraph format
    QVERIFY(!(editor.document()->findBlock(2).blockFormat().alignment() & Qt::AlignHCenter));
    editor.SetSelection(0, 0, false);
    FormatTransfer::PasteFormat(editor, centred); // caret: its paragraph
    QVERIFY(editor.document()->findBlock(2).blockFormat().alignment() & Qt::AlignHCenter);
  }

  // A link keeps its target when it takes another look.
  void linkKeepsItsTarget() {
    TRichEditPro editor;
    Prepare(editor);
    QTextCursor c = editor.CursorFor(0, 5);
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("http://example.org/"));
    c.mergeCharFormat(link);
    editor.SetSelection(6, 10, false);
    const TCopiedFormat bold = FormatTransfer::CopyFormat(editor);
    editor.SetSelection(0, 16, false);
    FormatTransfer::PasteFormat(editor, bold);
    const QTextCharFormat after = editor.CursorFor(1, 2).charFormat();
    QVERIFY(after.isAnchor());
    QCOMPARE(after.anchorHref(), QStringLiteral("http://example.org/"));
    QCOMPARE(editor.Range(0, 16).Font().Bold(), -1);
  }

  void nothingCopiedDoesNothing() {
    TRichEditPro editor;
    Prepare(editor);
    editor.SetSelection(0, 5, false);
    QVERIFY(!FormatTransfer::PasteFormat(editor, TCopiedFormat()));
    QVERIFY(!editor.CanUndo());
  }
};

QTEST_MAIN(TestFormatTransfer)
#include "tst_formattransfer.moc"
