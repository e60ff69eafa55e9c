/*
 * Checks two ways of typing a character by its code in TRichEditPro. Alt+X turns the hexadecimal
 * code before the caret, or a selected code, into its character. Holding Alt while typing decimal
 * digits on the keypad inserts the character of that byte in the configured ANSI code page. Keys
 * go straight to the editor through sendEvent, so Alt stays held across the digits. init resets
 * the code page before each test so that rows changing it do not affect the tests after them.
 */
#include "editor/control/CharacterCodeKeys.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTextBlock>
#include <QtTest>

// Typing characters by their codes, through the keys a user presses.
class TestCharacterCodeKeys : public QObject {
  Q_OBJECT

  // One key event as the keyboard sends it. QTest's own key functions press
  // and release the modifiers around every key, which is not how Alt is
  // held down across several digits.
  static void Send(QWidget *w, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent event(type, key, modifiers);
    // sendEvent delivers the event at once, so the editor has handled the key by the time it
    // returns.
    QApplication::sendEvent(w, &event);
  }

  // Alt held, the keys typed on the keypad, Alt released.
  static void TypeAltKeypad(QWidget *w, const QList<int> &keys) {
    // The Alt press carries AltModifier itself; the release carries none, because Alt is no longer
    // held.
    Send(w, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    for (const int key : keys) {
      Send(w, QEvent::KeyPress, key, Qt::AltModifier | Qt::KeypadModifier);
      Send(w, QEvent::KeyRelease, key, Qt::AltModifier | Qt::KeypadModifier);
    }
    Send(w, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  }

  static void TypeAltDigits(QWidget *w, const QString &digits) {
    QList<int> keys;
    for (const QChar d : digits)
      keys << Qt::Key_0 + d.digitValue();
    TypeAltKeypad(w, keys);
  }

private slots:
  void init() { Options().AnsiCodePage = QStringLiteral("windows-1252"); }

  void hexBeforeCaret_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    // "x" is not a hex digit, so only "00e9" is taken, which is U+00E9.
    QTest::newRow("e acute") << "x00e9" << QString::fromUtf8("x\u00e9");
    // Letters that are hexadecimal digits belong to the code, up to six.
    QTest::newRow("hex letters taken along")
        << "caf00e9" << QStringLiteral("ca") + QString::fromUcs4(U"\U000F00E9");
    QTest::newRow("euro") << "price 20ac" << QString::fromUtf8("price \u20ac");
    // A "U+" in front of the digits is consumed along with them.
    QTest::newRow("U+ taken along") << "sign U+2260" << QString::fromUtf8("sign \u2260");
    QTest::newRow("astral") << "1f600" << QString::fromUcs4(U"\U0001F600");
    // Only the last six digits, "000041", are taken, which is 'A'; the first "4" stays.
    QTest::newRow("six digits at most") << "4000041" << QStringLiteral("4A");
    QTest::newRow("beyond last code point") << "ffffff" << QString::fromUcs4(U"\U000FFFFF").prepend(u'f');
    QTest::newRow("no digits") << "text "
                               << "text ";
    // Zero and a lone surrogate such as D800 are not characters, so the text stays as typed.
    QTest::newRow("zero") << "a 0"
                          << "a 0";
    QTest::newRow("surrogate") << "d800"
                               << "d800";
    QTest::newRow("empty") << ""
                           << "";
  }
  void hexBeforeCaret() {
    QFETCH(QString, typed);
    QFETCH(QString, result);
    TRichEditPro editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTest::keyClicks(&editor, typed);
    QTest::keyClick(&editor, Qt::Key_X, Qt::AltModifier);
    QCOMPARE(editor.Text(), result);
    // The caret ends just after the inserted character, counted in UTF-16 units, so the astral row
    // ends two units further on.
    QCOMPARE(editor.textCursor().position(), int(result.size()));
  }

  void hexStopsAtParagraphStart() {
    TRichEditPro editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTest::keyClicks(&editor, QStringLiteral("00"));
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClicks(&editor, QStringLiteral("e9"));
    QTest::keyClick(&editor, Qt::Key_X, Qt::AltModifier);
    // The "00" in the previous paragraph is not joined to "e9", so only U+00E9 is converted.
    QCOMPARE(editor.document()->lastBlock().text(), QStringLiteral("\u00e9"));
    QCOMPARE(editor.document()->firstBlock().text(), QStringLiteral("00"));
  }

  void hexSelectionAndUndo() {
    TRichEditPro editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTest::keyClicks(&editor, QStringLiteral("ab 263a cd"));
    // The selection from 3 to 7 is exactly "263a".
    editor.SetSelection(3, 7, false);
    QTest::keyClick(&editor, Qt::Key_X, Qt::AltModifier);
    QCOMPARE(editor.Text(), QStringLiteral("ab \u263a cd"));
    editor.Undo();
    QCOMPARE(editor.Text(), QStringLiteral("ab 263a cd"));
    // A selection that is not a code as a whole is left alone.
    editor.SetSelection(0, 7, false);
    QTest::keyClick(&editor, Qt::Key_X, Qt::AltModifier);
    QCOMPARE(editor.Text(), QStringLiteral("ab 263a cd"));
  }

  void readOnlyTypesNothing() {
    TRichEditPro editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTest::keyClicks(&editor, QStringLiteral("41"));
    editor.setReadOnly(true);
    QTest::keyClick(&editor, Qt::Key_X, Qt::AltModifier);
    // Neither Alt+X nor the Alt keypad path may type while the editor is read-only.
    TypeAltDigits(&editor, QStringLiteral("0233"));
    QCOMPARE(editor.Text(), QStringLiteral("41"));
  }

  // A window command on Alt+X must not take the key from the editor.
  void editorWinsOverShortcut() {
    QMainWindow window;
    auto *editor = new TRichEditPro(&window);
    window.setCentralWidget(editor);
    auto *action = new QAction(QStringLiteral("Exit"), &window);
    action->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    window.addAction(action);
    QSignalSpy triggered(action, &QAction::triggered);
    window.show();
    // The window has to be active for its shortcut to be live; otherwise a zero count would prove
    // nothing.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("2022"));
    QTest::keyClick(editor, Qt::Key_X, Qt::AltModifier);
    QCOMPARE(editor->Text(), QStringLiteral("\u2022"));
    QCOMPARE(triggered.count(), 0);
  }

  void altKeypadDigits_data() {
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("result");
    QTest::newRow("e acute") << "windows-1252"
                             << "0233" << QStringLiteral("\u00e9");
    QTest::newRow("euro") << "windows-1252"
                          << "0128" << QStringLiteral("\u20ac");
    QTest::newRow("cyrillic page") << "windows-1251"
                                   << "0233" << QStringLiteral("\u0439");
    QTest::newRow("plain letter") << "windows-1252"
                                  << "65" << QStringLiteral("A");
    // 321 minus 256 leaves 65, which is 'A'.
    QTest::newRow("low byte of a large number") << "windows-1252"
                                                << "321" << QStringLiteral("A");
    QTest::newRow("tab") << "windows-1252"
                         << "9" << QStringLiteral("\t");
    QTest::newRow("control byte") << "windows-1252"
                                  << "0007" << QString();
    QTest::newRow("undefined byte") << "windows-1252"
                                    << "0129" << QString();
  }
  void altKeypadDigits() {
    QFETCH(QString, codePage);
    QFETCH(QString, digits);
    QFETCH(QString, result);
    Options().AnsiCodePage = codePage;
    TRichEditPro editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTest::keyClicks(&editor, QStringLiteral("x"));
    TypeAltDigits(&editor, digits);
    // An empty result means nothing was inserted after the "x".
    QCOMPARE(editor.Text(), QStringLiteral("x") + result);
  }

  // With Num Lock off the keypad sends navigation keys; they are digits all the same.
  void keypadWithoutNumLock() {
    TRichEditPro editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // With Num Lock off, Insert, Down and PageDown are the keypad's 0, 2 and 3, so this types
    // 0233, which is é in the page set by init.
    TypeAltKeypad(&editor, {Qt::Key_Insert, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_PageDown});
    QCOMPARE(editor.Text(), QStringLiteral("\u00e9"));
  }

  // Another key while Alt is held drops the digits typed so far.
  void otherKeyCancels() {
    TRichEditPro editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    Send(&editor, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    Send(&editor, QEvent::KeyPress, Qt::Key_6, Qt::AltModifier | Qt::KeypadModifier);
    Send(&editor, QEvent::KeyPress, Qt::Key_Right, Qt::AltModifier);
    Send(&editor, QEvent::KeyPress, Qt::Key_5, Qt::AltModifier | Qt::KeypadModifier);
    Send(&editor, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    // Had the 6 been kept, 65 would have typed 'A'; the empty text shows that the 6 was dropped.
    QCOMPARE(editor.Text(), QString()); // code 5 is a control byte
  }
};

QTEST_MAIN(TestCharacterCodeKeys)
#include "tst_charactercodekeys.moc"
