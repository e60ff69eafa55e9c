/*
 * Tests snippet handling: inserting a snippet into a TRichEditPro around or in place of the
 * selection, storing it on a TElementNode, reading its plain flag, and the add/edit dialog. Each
 * case builds its own editor or node, so no state is shared between slots. The dialog case runs
 * TfrmSnippet::Execute modally, and a ModalScript callback drives the open window. The snippet
 * from the first dialog run is then reopened for editing and finally inserted, so the two runs
 * must stay in this order.
 */
#include "editor/control/RichEditPro.h"
#include "organizers/elementtree/ElementTree.h"
#include "organizers/snippets/Snippet.h"
#include "organizers/snippets/SnippetDialog.h"
#include "tests/support/ModalScript.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTextCursor>

namespace {
// An RTF document whose only text is a bold "Dear". It serves as a whole snippet and as both
// halves of a wrapping one, and it adds just the four characters "Dear" to the editor's plain
// Text().
const QString kBoldRtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\b Dear}}");
} // namespace

class TestSnippetInsert : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // Each row starts from "one two three". For "plain wraps selection", the selection 4..7 is
  // "two": "<b>" goes before it and "</b>" after, and the selection moves to 4+3 = 7, still three
  // long. A replacing snippet leaves the caret after the inserted text, e.g. 4 + len("2") = 5.
  void insertsAroundOrInsteadOfTheSelection_data() {
    QTest::addColumn<bool>("plain");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("text");    // the document afterwards
    QTest::addColumn<int>("newSelStart"); // the selection afterwards
    QTest::addColumn<int>("newSelLength");
    // The document is "one two three".
    QTest::newRow("plain replaces selection")
        << true << QStringLiteral("2") << QString() << 4 << 3 << QStringLiteral("one 2 three") << 5 << 0;
    QTest::newRow("plain at caret") << true << QStringLiteral("xy") << QString() << 3 << 0
                                    << QStringLiteral("onexy two three") << 5 << 0;
    QTest::newRow("plain wraps selection") << true << QStringLiteral("<b>") << QStringLiteral("</b>") << 4
                                           << 3 << QStringLiteral("one <b>two</b> three") << 7 << 3;
    QTest::newRow("plain wraps caret") << true << QStringLiteral("(") << QStringLiteral(")") << 4 << 0
                                       << QStringLiteral("one ()two three") << 5 << 0;
    // The CR LF pair becomes one paragraph break, which Text() reports as a single "\r", so the
    // caret ends after "a\rb" at 3.
    QTest::newRow("CR LF is one break") << true << QStringLiteral("a\r\nb") << QString() << 0 << 0
                                        << QStringLiteral("a\rbone two three") << 3 << 0;
    QTest::newRow("rich replaces selection")
        << false << kBoldRtf << QString() << 4 << 3 << QStringLiteral("one Dear three") << 8 << 0;
    // The start RTF lands before "two" and the end RTF after it, and "two" stays selected at 4 + 4
    // = 8.
    QTest::newRow("rich wraps selection")
        << false << kBoldRtf << kBoldRtf << 4 << 3 << QStringLiteral("one DeartwoDear three") << 8 << 3;
  }
  void insertsAroundOrInsteadOfTheSelection() {
    QFETCH(bool, plain);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, text);
    QFETCH(int, newSelStart);
    QFETCH(int, newSelLength);
    TRichEditPro editor;
    editor.SetText(QStringLiteral("one two three"));
    // Clearing the history leaves the snippet as the only undoable change, so the single Undo
    // below shows the whole insertion is one step.
    editor.ClearUndo();
    editor.SetSelection(selStart, selStart + selLength, false);
    // The snippet is braced as name, start, end and plain flag, the same order the dialog test
    // reads back.
    InsertSnippet(editor, {QStringLiteral("s"), start, end, plain});
    QCOMPARE(editor.Text(), text);
    QCOMPARE(editor.SelStart(), newSelStart);
    QCOMPARE(editor.SelLength(), newSelLength);
    // One undo step takes it all back.
    editor.Undo();
    QCOMPARE(editor.Text(), QStringLiteral("one two three"));
  }

  void richSnippetKeepsItsFormatting() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("x"));
    editor.SetSelection(1, 1, false);
    InsertSnippet(editor, {QStringLiteral("s"), kBoldRtf, QString(), false});
    QTextCursor c(editor.document());
    // charFormat() gives the format of the character before the position, so position 2 checks the
    // "D" inserted after "x".
    c.setPosition(2);
    QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
  }

  void attributesKeepTheirOrder() {
    TElementNode e(QStringLiteral("snippet"));
    e.SetAttribute(QStringLiteral("plain"), QStringLiteral("0"));
    e.SetAttribute(QStringLiteral("extra"), QStringLiteral("gone"));
    // The node already holds "plain" and an unrelated "extra". After the store, exactly the four
    // snippet attributes remain, in this order.
    StoreSnippet(e, {QStringLiteral("n"), QStringLiteral("a"), QStringLiteral("b"), true});
    QStringList names;
    for (const auto &a : e.Attributes())
      names << a.first;
    QCOMPARE(names, QStringList({"name", "start", "end", "plain"}));
    // Storing with an empty end removes the "end" attribute, and a false flag is written as "0".
    StoreSnippet(e, {QStringLiteral("n"), QStringLiteral("a"), QString(), false});
    QCOMPARE(e.Attribute(QStringLiteral("plain")), QStringLiteral("0"));
    QVERIFY(!e.HasAttribute(QStringLiteral("end")));
  }

  void flagReading_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("on");
    // Rows that expect on: -1, 1, 2 and "true" in both casings. "0", an empty string, "False" and
    // "yes" read as off.
    for (auto [v, on] : {std::pair{"-1", true},
                         {"1", true},
                         {"2", true},
                         {"TRUE", true},
                         {"true", true},
                         {"0", false},
                         {"", false},
                         {"False", false},
                         {"yes", false}})
      QTest::newRow(v[0] ? v : "empty") << QString::fromLatin1(v) << on;
  }
  void flagReading() {
    QFETCH(QString, value);
    QFETCH(bool, on);
    QCOMPARE(ReadSnippetFlag(value), on);
  }

  void dialogSwitchesAndReturns() {
    TSnippet s{QStringLiteral("Untitled"), QString(), QString(), true};
    ModalScript script;
    // The callback receives the open dialog, as its title check shows.
    script.then([](QWidget *w) {
      QCOMPARE(w->windowTitle(), QStringLiteral("Add Snippet"));
      auto *replace = w->findChild<QCheckBox *>(QStringLiteral("chkReplace"));
      auto *endBox = w->findChild<TRichEditPro *>(QStringLiteral("edEnd"));
      // A new plain snippet with no end text opens with Replace ticked and the end box disabled.
      QVERIFY(replace->isChecked());
      QVERIFY(!endBox->isEnabled());
      auto *desc = w->findChild<QLineEdit *>(QStringLiteral("edDescription"));
      // Selecting first makes the typed name replace "Untitled".
      desc->selectAll();
      QTest::keyClicks(desc, QStringLiteral("Sig"));
      QTest::keyClicks(w->findChild<TRichEditPro *>(QStringLiteral("edStart")), QStringLiteral("Hi"));
      // A real mouse click near the box's left edge, at half its height, unticks Replace, which
      // enables the end box.
      QTest::mouseClick(replace, Qt::LeftButton, {}, QPoint(4, replace->height() / 2));
      QVERIFY(endBox->isEnabled());
      QTest::keyClicks(endBox, QStringLiteral("Bye"));
      // Return in the description field accepts the dialog, so Execute returns true.
      QTest::keyClick(desc, Qt::Key_Return);
    });
    QVERIFY(TfrmSnippet::Execute(nullptr, QStringLiteral("Add Snippet"), s));
    QVERIFY(script.finished());
    QCOMPARE(s.name, QStringLiteral("Sig"));
    QCOMPARE(s.start, QStringLiteral("Hi"));
    QCOMPARE(s.end, QStringLiteral("Bye"));
    QVERIFY(s.plain);

    // Editing: an end text unticks Replace; ticking it again drops the end
    // text; a rich snippet comes back as an RTF document.
    ModalScript again;
    again.then([](QWidget *w) {
      auto *replace = w->findChild<QCheckBox *>(QStringLiteral("chkReplace"));
      // The stored end text "Bye" makes the dialog open with Replace unticked. Ticking it discards
      // that end text.
      QVERIFY(!replace->isChecked());
      replace->click();
      // Clearing the plain tick turns the snippet rich, so its start comes back as RTF.
      w->findChild<QCheckBox *>(QStringLiteral("chkPlain"))->click();
      QTest::keyClick(w->findChild<QLineEdit *>(QStringLiteral("edDescription")), Qt::Key_Return);
    });
    QVERIFY(TfrmSnippet::Execute(nullptr, QStringLiteral("Edit Snippet"), s));
    QVERIFY(s.end.isEmpty());
    QVERIFY(!s.plain);
    QVERIFY(s.start.startsWith(QLatin1String("{\\rtf")));
    TRichEditPro check;
    // The RTF start still inserts as the plain text "Hi".
    InsertSnippet(check, s);
    QCOMPARE(check.Text(), QStringLiteral("Hi"));
  }
};

QTEST_MAIN(TestSnippetInsert)
#include "tst_snippetinsert.moc"
