/*
 * Checks case and text conversions of the rich editor's selection: converted text keeps
 * per-character formatting, the selection range and pictures, can be undone in one step, and an
 * empty selection is refused. It also checks NextCycleCase, which picks the following case from
 * the current text, and ChangeCaseCycle, which applies that case to the selection or to the word
 * at the caret. FillMixed builds a three-run document and BoldAt reads the format back at one
 * position. The US English default locale is set once so that case mapping does not depend on the
 * machine.
 */
#include "commands/convert/ConvertSelection.h"
#include "editor/TextRange.h"
#include "editor/control/RichEditPro.h"

#include <QImage>
#include <QLocale>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QtTest>

namespace {

// "plain bold plain" with the middle word bold.
void FillMixed(TRichEditPro &editor) {
  QTextCursor c(editor.document());
  c.insertText(QStringLiteral("plain "));
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  c.insertText(QStringLiteral("bold"), bold);
  c.insertText(QStringLiteral(" tail"), QTextCharFormat());
}

bool BoldAt(TRichEditPro &editor, int pos) {
  QTextCursor c(editor.document());
  // The format reported at a cursor belongs to the character before it, so the cursor is moved one
  // past pos to read the character at pos.
  c.setPosition(pos + 1);
  return c.charFormat().fontWeight() == QFont::Bold;
}

} // namespace

class TestConvertSelection : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

  void keepsFormattingSelectsAndUndoesInOneStep_data() {
    QTest::addColumn<int>("conversion");
    QTest::addColumn<QString>("result");
    QTest::newRow("upper") << int(TConversion::Upper) << "PLAIN BOLD TAIL";
    QTest::newRow("title") << int(TConversion::Title) << "Plain Bold Tail";
    QTest::newRow("rot13") << int(TConversion::Rot13) << "cynva obyq gnvy";
  }
  void keepsFormattingSelectsAndUndoesInOneStep() {
    QFETCH(int, conversion);
    QFETCH(QString, result);
    TRichEditPro editor;
    FillMixed(editor);
    // Clearing undo first makes the conversion the only undo step, so a single Undo must restore
    // the exact RTF and leave nothing more to undo.
    editor.ClearUndo();
    const QByteArray before = editor.GetRtfText();
    // 0 to 15 covers all of "plain bold tail": positions 0-5 are plain, 6-9 bold and 10-14 plain,
    // and the checks at 1, 7 and 12 sample each run.
    editor.SetSelection(0, 15, false);
    QVERIFY(ConvertSelection(editor, TConversion(conversion)));
    QCOMPARE(editor.SelText(), result);
    QCOMPARE(editor.GetSelection(), (TCharRange{0, 15}));
    QVERIFY(!BoldAt(editor, 1));
    QVERIFY(BoldAt(editor, 7));
    QVERIFY(!BoldAt(editor, 12));
    editor.Undo();
    QCOMPARE(editor.GetRtfText(), before);
    QVERIFY(!editor.CanUndo());
  }

  void upperCaseMayGrowAndKeepsPictures() {
    TRichEditPro editor;
    QTextCursor c(editor.document());
    // The upper case of ß is SS, so the text grows by one character. The picture appears in
    // SelText as the U+FFFC object character and must still be an image afterwards.
    c.insertText(QString::fromUtf8("straße "));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    editor.SetSelection(7, 7, false);
    editor.InsertBitmap(image);
    QTextCursor end(editor.document());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral(" ok"));
    editor.SetSelection(0, editor.TextLength() - 1, false);
    QVERIFY(ConvertSelection(editor, TConversion::Upper));
    QCOMPARE(editor.SelText(), QString::fromUtf8("STRASSE \uFFFC OK"));
    QVERIFY(editor.document()->toHtml().contains(QLatin1String("<img")));
  }

  void clearHtmlKeepsParagraphEndAndTable() {
    TRichEditPro editor;
    QTextCursor c(editor.document());
    c.insertText(QStringLiteral("<b>a</b>"));
    QTextTable *table = c.insertTable(1, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("<i>x</i>"));
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("y<br>"));
    editor.SetSelection(0, editor.TextLength() - 1, false);
    QVERIFY(ConvertSelection(editor, TConversion::ClearHtml));
    // The tags go, but the paragraph end after a (shown as \r) and both cell ends (shown as \x07)
    // remain, and the table keeps its two columns.
    QCOMPARE(editor.Text(), QStringLiteral("a\rx\x07y\x07"));
    QCOMPARE(table->columns(), 2);
  }

  void emptySelectionChangesNothing() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("abc"));
    editor.SetSelection(1, 1, false);
    QVERIFY(!ConvertSelection(editor, TConversion::Upper));
    QCOMPARE(editor.Text(), QStringLiteral("abc"));
  }

  void cycleCase_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("next");
    // The order is upper, lower, title, then upper again. Text with no letters moves on to title
    // like lower-case text, and the rows expect straße to count as lower and STRAßE as upper.
    QTest::newRow("mixed to upper") << "Hello" << int(tomUpperCase);
    QTest::newRow("upper to lower") << "HELLO" << int(tomLowerCase);
    QTest::newRow("lower to title") << "hello" << int(tomTitleCase);
    QTest::newRow("sharp s in lower") << QString::fromUtf8("straße") << int(tomTitleCase);
    QTest::newRow("sharp s in upper") << QString::fromUtf8("STRAßE") << int(tomLowerCase);
    QTest::newRow("digits only") << "123" << int(tomTitleCase);
  }
  void cycleCase() {
    QFETCH(QString, text);
    QFETCH(int, next);
    QCOMPARE(NextCycleCase(text), next);
  }

  void cycleOnWordAtCaretKeepsCaretAndFormatting() {
    TRichEditPro editor;
    FillMixed(editor);
    editor.SetModified(false);
    // With a caret inside the bold word and nothing selected, the cycle acts on the word from 6 to
    // 10 and leaves the caret at 8.
    editor.SetSelection(8, 8, false);
    QSignalSpy changes(&editor, &TRichEditPro::OnChange);
    const QStringList expected{"Bold", "BOLD", "bold", "Bold"};
    for (const QString &word : expected) {
      ChangeCaseCycle(editor);
      QCOMPARE(editor.GetTextRange(6, 10), word);
      QCOMPARE(editor.GetSelection(), (TCharRange{8, 8}));
      QVERIFY(BoldAt(editor, 7));
    }
    QVERIFY(editor.Modified());
    // Each step must mark the editor modified and raise at least one change signal; the plain word
    // before it must stay untouched.
    QVERIFY(changes.count() >= 4);
    QCOMPARE(editor.GetTextRange(0, 5), QStringLiteral("plain"));
  }

  void cycleWithSharpSComesBack() {
    TRichEditPro editor;
    // Starting from title case, the cycle runs upper, lower, title, upper. The upper form keeps ß
    // rather than SS, so the word stays six characters long and returns unchanged.
    editor.SetText(QString::fromUtf8("Straße"));
    editor.SetSelection(0, 6, false);
    QStringList seen;
    for (int i = 0; i < 4; ++i) {
      ChangeCaseCycle(editor);
      seen << editor.SelText();
    }
    QCOMPARE(seen, (QStringList{QString::fromUtf8("STRAßE"), QString::fromUtf8("straße"),
                                QString::fromUtf8("Straße"), QString::fromUtf8("STRAßE")}));
  }
};

QTEST_MAIN(TestConvertSelection)
#include "tst_convertselection.moc"
