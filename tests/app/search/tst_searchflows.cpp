// Find, Replace, Find Next and Go to Line as a user works them: the keys of
// the main window, the "Find and Replace" window's own controls, the
// messages, and the Go to Line dialog.
#include "app/MainForm.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "editor/control/RichEditPro.h"
#include "search/FindReplace.h"
#include "search/FindReplaceDialog.h"
#include "search/GotoLineDialog.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ShownMainWindow.h"
#include "tests/support/UserInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

namespace {
struct Window : TShownMainWindow {
  // The body runs before the TShownMainWindow base is torn down, so a Find and Replace window left
  // open by a test is deleted and every document is marked unmodified while the main window still
  // exists.
  ~Window() {
    if (TfrmFindReplace *w = TfrmFindReplace::Current())
      delete w;
    for (TDocumentForm *doc : form.Documents().Documents())
      doc->Editor()->SetModified(false);
  }
  // Returns the editor of whichever document is active when called, so it follows any change of
  // document.
  TRichEditPro *editor() { return form.Documents().Active()->Editor(); }
  // A key typed in the document: the main window is brought forward first,
  // as a click into the text does.
  void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    form.activateWindow();
    // A failed wait only warns. The key is still sent, and the test's own checks then show what
    // went wrong.
    if (!QTest::qWaitForWindowActive(&form))
      qWarning("the main window did not become active");
    editor()->setFocus();
    QTest::keyClick(editor(), Qt::Key(k), m);
  }
  TfrmFindReplace *dialog() {
    TfrmFindReplace *w = nullptr;
    // Polls for up to 3000 ms until Current() returns a visible window. On timeout it returns the
    // last value seen, which is nullptr when no window was created, so callers check the result
    // with QVERIFY.
    if (!QTest::qWaitFor([&] { return (w = TfrmFindReplace::Current()) && w->isVisible(); }, 3000))
      qWarning("the Find and Replace window did not open");
    return w;
  }
};

// Retypes a combo box's text as a user does: select all, type.
void Retype(QComboBox *box, const QString &text) {
  // Selecting all and deleting first makes the typed text replace whatever the box was pre-filled
  // with, such as the editor's selection, instead of being appended to it. On an empty box the
  // Delete does nothing.
  box->lineEdit()->selectAll();
  QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
  TypeText(box->lineEdit(), text);
}
} // namespace

class TestSearchFlows : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void init() {
    // TFindReplace::Instance() is shared by every test in the process, so its texts, options,
    // direction, wrap cycle and both histories are cleared before each test. busyDelayMs is not
    // among them, which is why cancelChangesNothing sets it back itself.
    TFindReplace &state = TFindReplace::Instance();
    state.findText.clear();
    state.replaceText.clear();
    state.options = 0;
    state.backward = false;
    state.cycle.Reset();
    state.findHistory.clear();
    state.replaceHistory.clear();
  }

  void findOpensWithSelectionAndFinds() {
    Window w;
    w.editor()->SetText(QStringLiteral("one two one two"));
    // Characters 4 to 7 of "one two one two" are the first "two", and Ctrl+F pre-fills the Find
    // box with them.
    w.editor()->SetSelection(4, 7, true);
    w.key(Qt::Key_F, Qt::ControlModifier);
    TfrmFindReplace *d = w.dialog();
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Find and Replace"));
    QCOMPARE(d->tabs->currentIndex(), int(TfrmFindReplace::FindPage));
    QVERIFY(!d->cmbReplace->isVisible());
    QVERIFY(!d->btnReplaceAll->isVisible());
    QCOMPARE(d->cmbFind->currentText(), QStringLiteral("two"));
    QVERIFY(d->windowFlags() & Qt::WindowStaysOnTopHint);
    QTest::mouseClick(d->btnFindNext, Qt::LeftButton);
    // Find Next starts after the selection. The next "two" begins at 12, so the match covers 12 to
    // 15.
    QCOMPARE(w.editor()->GetSelection(), (TCharRange{12, 15}));
    // F3 repeats it: the cycle ends where it began, and the next one starts
    // a new cycle that wraps to the first occurrence.
    ModalScript script;
    // The script is armed before the key is pressed because the message box it answers is modal
    // and runs while the key click is still being delivered.
    script.then(PressButton(QMessageBox::Ok));
    w.key(Qt::Key_F3);
    QVERIFY(script.waitFinished());
    QCOMPARE(script.messages, QStringList{QStringLiteral("Cannot find \"two\"")});
    w.key(Qt::Key_F3);
    QCOMPARE(w.editor()->GetSelection(), (TCharRange{4, 7}));
    // The searched text is recorded both in the shared history and in the box's drop-down list.
    QVERIFY(TFindReplace::Instance().findHistory.contains(QStringLiteral("two")));
    QVERIFY(d->cmbFind->findText(QStringLiteral("two")) >= 0);
  }

  void emptyFindTextDisablesButtons() {
    Window w;
    w.key(Qt::Key_H, Qt::ControlModifier);
    TfrmFindReplace *d = w.dialog();
    QVERIFY(d);
    QCOMPARE(d->tabs->currentIndex(), int(TfrmFindReplace::ReplacePage));
    QVERIFY(d->cmbReplace->isVisible());
    // With an empty Find box on the Replace page, Find Next and Replace All start disabled. One
    // typed character enables them, and Replace too.
    QVERIFY(!d->btnFindNext->isEnabled());
    QVERIFY(!d->btnReplaceAll->isEnabled());
    TypeText(d->cmbFind->lineEdit(), QStringLiteral("x"));
    QVERIFY(d->btnFindNext->isEnabled());
    QVERIFY(d->btnReplace->isEnabled());
    // Regular expressions switch off the whole-word box and the symbol menus.
    QTest::mouseClick(d->chkRegExpressions, Qt::LeftButton);
    QVERIFY(!d->chkWholeWord->isEnabled());
    QVERIFY(!d->btnFindSymbols->isEnabled());
    // init left options at 0, so after the click the flags hold soRegExpr alone.
    QCOMPARE(TFindReplace::Instance().options, int(soRegExpr));
    // The Find tab hides the replace controls again.
    d->tabs->setCurrentIndex(0);
    QVERIFY(!d->cmbReplace->isVisible());
  }

  void notFoundShowsTextAsTyped() {
    Window w;
    w.editor()->SetText(QStringLiteral("abc"));
    w.key(Qt::Key_F, Qt::ControlModifier);
    TfrmFindReplace *d = w.dialog();
    QVERIFY(d);
    TypeText(d->cmbFind->lineEdit(), QStringLiteral("R&D"));
    ModalScript script;
    script.then(PressButton(QMessageBox::Ok));
    QTest::mouseClick(d->btnFindNext, Qt::LeftButton);
    QVERIFY(script.waitFinished());
    // The message quotes the typed text exactly, with its one ampersand kept as it is.
    QCOMPARE(script.messages, QStringList{QStringLiteral("Cannot find \"R&D\"")});
  }

  void replaceAllIsOneUndoStep() {
    Window w;
    w.editor()->SetText(QStringLiteral("a a a"));
    // The caret sits after the first "a", yet Replace All still reports all three occurrences.
    w.editor()->SetSelection(1, 1, true);
    // This snapshot of the formatted text is taken before any change and compared after the single
    // Undo.
    const QByteArray before = w.editor()->GetRtfText();
    w.key(Qt::Key_H, Qt::ControlModifier);
    TfrmFindReplace *d = w.dialog();
    QVERIFY(d);
    TypeText(d->cmbFind->lineEdit(), QStringLiteral("a"));
    TypeText(d->cmbReplace->lineEdit(), QStringLiteral("aa"));
    ModalScript script;
    script.then(PressButton(QMessageBox::Ok));
    QTest::mouseClick(d->btnReplaceAll, Qt::LeftButton);
    QVERIFY(script.waitFinished());
    QCOMPARE(script.messages, QStringList{QStringLiteral("Search complete. Replaced 3 occurrences.")});
    // Each "a" becomes "aa" and the inserted text is not searched again, so "a a a" gives three
    // replacements and "aa aa aa".
    QCOMPARE(w.editor()->Text(), QStringLiteral("aa aa aa"));
    // One Undo must restore both the plain and the formatted text, so the whole Replace All counts
    // as one undo step.
    w.editor()->Undo();
    QCOMPARE(w.editor()->Text(), QStringLiteral("a a a"));
    QCOMPARE(w.editor()->GetRtfText(), before);
  }

  void replaceWithRegexTemplate() {
    Window w;
    w.editor()->SetText(QStringLiteral("ab cd"));
    // Selecting the whole text pre-fills the Find box with "ab cd", hence Retype rather than
    // TypeText for the expression.
    w.editor()->SetSelection(0, 5, true);
    w.key(Qt::Key_H, Qt::ControlModifier);
    TfrmFindReplace *d = w.dialog();
    QVERIFY(d);
    QTest::mouseClick(d->chkRegExpressions, Qt::LeftButton);
    Retype(d->cmbFind, QStringLiteral("(\\w+) (\\w+)"));
    TypeText(d->cmbReplace->lineEdit(), QStringLiteral("$2-$1"));
    ModalScript script;
    script.then(PressButton(QMessageBox::Ok));
    QTest::mouseClick(d->btnReplace, Qt::LeftButton);
    QVERIFY(script.waitFinished());
    // The groups hold "ab" and "cd", so the template $2-$1 yields "cd-ab". The script answers the
    // message box that appears after the Replace.
    QCOMPARE(w.editor()->Text(), QStringLiteral("cd-ab"));
  }

  void paragraphCodeFindsParagraphEnd() {
    Window w;
    w.editor()->SetText(QStringLiteral("one\rtwo"));
    w.key(Qt::Key_H, Qt::ControlModifier);
    TfrmFindReplace *d = w.dialog();
    QVERIFY(d);
    // A \r ends a paragraph in the editor's text. Typed without regular expressions, the code ^p
    // matches that break, so the single break becomes " + ".
    TypeText(d->cmbFind->lineEdit(), QStringLiteral("^p"));
    TypeText(d->cmbReplace->lineEdit(), QStringLiteral(" + "));
    ModalScript script;
    script.then(PressButton(QMessageBox::Ok));
    QTest::mouseClick(d->btnReplaceAll, Qt::LeftButton);
    QVERIFY(script.waitFinished());
    QCOMPARE(w.editor()->Text(), QStringLiteral("one + two"));
  }

  void invalidExpressionShowsEngineError() {
    Window w;
    w.editor()->SetText(QStringLiteral("abc"));
    w.key(Qt::Key_F, Qt::ControlModifier);
    TfrmFindReplace *d = w.dialog();
    QVERIFY(d);
    QTest::mouseClick(d->chkRegExpressions, Qt::LeftButton);
    // The group opened in "ab(c" is never closed, so the expression cannot be compiled.
    TypeText(d->cmbFind->lineEdit(), QStringLiteral("ab(c"));
    ModalScript script;
    script.then(PressButton(QMessageBox::Ok));
    QTest::mouseClick(d->btnFindNext, Qt::LeftButton);
    QVERIFY(script.waitFinished());
    QCOMPARE(script.messages.size(), 1);
    // QVERIFY2 prints the whole message if the engine's offset text is missing. Nothing gets
    // selected either.
    QVERIFY2(script.messages[0].contains(QStringLiteral("offset 5")), qPrintable(script.messages[0]));
    QCOMPARE(w.editor()->GetSelection(), (TCharRange{0, 0}));
  }

  // The busy box offers Cancel while the worker matches; cancelling changes
  // nothing. (Regular expressions upwards rescan from the document start at
  // every step, so this Replace All runs long enough to be cancelled.)
  void cancelChangesNothing() {
    Window w;
    TFindReplace &state = TFindReplace::Instance();
    // A zero delay makes the busy box appear at once instead of after a wait.
    state.busyDelayMs = 0;
    QString text;
    // 20000 copies of "ab " give 60000 characters and 20000 matches of a(b). The caret is placed
    // at the end so the upward search starts there.
    for (int i = 0; i < 20000; ++i)
      text += QStringLiteral("ab ");
    w.editor()->SetText(text);
    w.editor()->SetSelection(text.size(), text.size(), true);
    w.key(Qt::Key_H, Qt::ControlModifier);
    TfrmFindReplace *d = w.dialog();
    QVERIFY(d);
    QTest::mouseClick(d->chkRegExpressions, Qt::LeftButton);
    QTest::mouseClick(d->rbUp, Qt::LeftButton);
    TypeText(d->cmbFind->lineEdit(), QStringLiteral("a(b)"));
    TypeText(d->cmbReplace->lineEdit(), QStringLiteral("$1"));
    bool sawBusy = false;
    ModalScript script;
    // The one expected modal window is the busy box. The step checks its label and clicks its push
    // button, which cancels the work.
    script.then([&](QWidget *window) {
      auto *busy = qobject_cast<QProgressDialog *>(window);
      sawBusy = busy && busy->labelText() == QStringLiteral("Searching...");
      if (busy)
        QTest::mouseClick(busy->findChild<QPushButton *>(), Qt::LeftButton);
    });
    QTest::mouseClick(d->btnReplaceAll, Qt::LeftButton);
    // Set back after the click returns, because init does not reset this field and later tests in
    // the process would otherwise see zero.
    state.busyDelayMs = 300;
    QVERIFY(script.waitFinished());
    QVERIFY(sawBusy);
    // No unscripted window appeared, so a cancelled Replace All shows no completion message.
    QVERIFY(script.unexpected.isEmpty());
    QCOMPARE(w.editor()->Text(), text);
    QVERIFY(!w.editor()->CanUndo() || w.editor()->Text() == text);
  }

  void gotoLine_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // Valid rows expect no message. trimmed().toInt() reads " 5 " and "+5" as 5, and 40 is the
    // last line.
    QTest::newRow("last line") << "40"
                               << "";
    QTest::newRow("blanks around") << " 5 "
                                   << "";
    QTest::newRow("plus sign") << "+5"
                               << "";
    QTest::newRow("empty") << ""
                           << "'' is not a valid integer value";
    // Hexadecimal, exponents and values too large for int are all rejected as not being integers.
    QTest::newRow("hex") << "0x10"
                         << "'0x10' is not a valid integer value";
    QTest::newRow("exponent") << "1e3"
                              << "'1e3' is not a valid integer value";
    QTest::newRow("too big") << "99999999999"
                             << "'99999999999' is not a valid integer value";
    // "-3" does parse as an integer, so it fails the range check instead, like 41, which is one
    // past the last line.
    QTest::newRow("negative") << "-3"
                              << "-3 is not within the valid range of 1..40";
    QTest::newRow("past the end") << "41"
                                  << "41 is not within the valid range of 1..40";
  }
  void gotoLine() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Window w;
    QStringList lines;
    for (int i = 1; i <= 40; ++i)
      lines << QStringLiteral("line %1").arg(i);
    w.editor()->SetText(lines.join(QChar(13)));
    w.editor()->SetSelection(w.editor()->LineIndex(11) + 2, w.editor()->LineIndex(11) + 2, true);
    QString label, proposed;
    ModalScript script;
    // The first step records the label and the proposed number, then replaces the number with the
    // row's text. The second step presses Return.
    script.then(Inspect(
        [&](QWidget *dialog) {
          auto *line = qobject_cast<TfrmLine *>(dialog);
          QVERIFY(line);
          QCOMPARE(line->windowTitle(), QStringLiteral("Go to Line"));
          label = line->lblNumber->text();
          proposed = line->edNumber->text();
          line->edNumber->selectAll();
          QTest::keyClick(line->edNumber, Qt::Key_Delete);
          TypeText(line->edNumber, typed);
        },
        [](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Return); }));
    // Only rejected input raises a message box, so the OK step is queued only for those rows.
    if (!message.isEmpty())
      script.then(PressButton(QMessageBox::Ok));
    w.key(Qt::Key_G, Qt::ControlModifier);
    QVERIFY(script.waitFinished());
    QCOMPARE(label, QStringLiteral("Enter a line number (1-40)"));
    QCOMPARE(proposed, QStringLiteral("12"));
    if (message.isEmpty()) {
      const int n = typed.trimmed().toInt();
      const int start = w.editor()->LineIndex(n - 1);
      QCOMPARE(w.editor()->GetSelection(),
               (TCharRange{start, start + int(QStringLiteral("line %1").arg(n).size())}));
    } else {
      QCOMPARE(script.messages.value(0), message);
      // Rejected input leaves the caret where it was placed before the dialog opened.
      QCOMPARE(w.editor()->SelStart(), w.editor()->LineIndex(11) + 2);
    }
  }

  void gotoPageWithNoPages() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("text"));
    // Built directly with these arguments, the dialog titles itself for pages, shows the range 1-0
    // and proposes 0.
    TfrmLine dialog(nullptr, 1, 0, 0);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Go to Page"));
    QCOMPARE(dialog.lblNumber->text(), QStringLiteral("Enter a page number (1-0)"));
    QCOMPARE(dialog.edNumber->text(), QStringLiteral("0"));
  }
};

QTEST_MAIN(TestSearchFlows)
#include "tst_searchflows.moc"
