/*
 * Checks HasUniformFormatting on a shown editor whose document starts as two plain paragraphs.
 * Each row's Change edits that document, and the expected flag says whether it should still count
 * as uniform. Typing, clearing, and a bold weight set then taken back keep it uniform. A bold run,
 * a centred paragraph, a list, a table or another font family break it.
 */
#include "editor/control/RichEditPro.h"
#include "editor/formatting/UniformFormatting.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QtTest>

#include <functional>

using Change = std::function<void(TRichEditPro &)>;
// Registering the std::function type lets QTest store a lambda in a data column and QFETCH return
// it.
Q_DECLARE_METATYPE(Change)

class TestUniformFormatting : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void looks_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("uniform");
    QTest::newRow("text as read") << Change([](TRichEditPro &) {}) << true;
    QTest::newRow("typed after reading") << Change([](TRichEditPro &e) {
      QTextCursor c = e.textCursor();
      c.movePosition(QTextCursor::End);
      e.setTextCursor(c);
      // Return and the typed words go through the editor's own key handling, so the new text takes
      // whatever format the editor gives typed text.
      QTest::keyClick(&e, Qt::Key_Return);
      QTest::keyClicks(&e, QStringLiteral("typed words"));
    }) << true;
    QTest::newRow("empty document") << Change([](TRichEditPro &e) { e.document()->clear(); }) << true;
    QTest::newRow("one bold word") << Change([](TRichEditPro &e) {
      QTextCursor c(e.document());
      QTextCharFormat bold;
      bold.setFontWeight(QFont::Bold);
      c.insertText(QStringLiteral("B"), bold);
    }) << false;
    QTest::newRow("bold set and taken back") << Change([](TRichEditPro &e) {
      QTextCursor c(e.document());
      c.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
      QTextCharFormat f;
      f.setFontWeight(QFont::Bold);
      // Bold is merged onto the first word and then set back to Normal. The text keeps an explicit
      // weight property that matches the plain look, and the row expects uniform.
      c.mergeCharFormat(f);
      f.setFontWeight(QFont::Normal);
      c.mergeCharFormat(f);
    }) << true;
    QTest::newRow("second paragraph centred") << Change([](TRichEditPro &e) {
      QTextCursor c(e.document()->lastBlock());
      QTextBlockFormat f;
      f.setAlignment(Qt::AlignHCenter);
      c.mergeBlockFormat(f);
    }) << false;
    QTest::newRow("a bulleted paragraph") << Change([](TRichEditPro &e) {
      QTextCursor(e.document()->lastBlock()).createList(QTextListFormat::ListDisc);
    }) << false;
    QTest::newRow("a table") << Change([](TRichEditPro &e) {
      QTextCursor c(e.document());
      c.movePosition(QTextCursor::End);
      c.insertTable(1, 2);
    }) << false;
    QTest::newRow("another face") << Change([](TRichEditPro &e) {
      QTextCursor c(e.document());
      c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
      QTextCharFormat f;
      f.setFontFamilies({QStringLiteral("DejaVu Serif")});
      c.mergeCharFormat(f);
    }) << false;
  }
  void looks() {
    QFETCH(Change, change);
    QFETCH(bool, uniform);
    TRichEditPro editor;
    editor.show();
    // The change runs after the text is set, so every row starts from the same two paragraphs.
    editor.document()->setPlainText(QStringLiteral("first paragraph\nsecond one"));
    change(editor);
    QCOMPARE(HasUniformFormatting(*editor.document()), uniform);
  }
};

QTEST_MAIN(TestUniformFormatting)
#include "tst_uniformformatting.moc"
