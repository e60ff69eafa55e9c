/*
 * Checks line sorting. LineSort::Run is run on strings under each TLineSortOptions filter. The
 * TfrmLineSorting dialog is checked for its defaults and for boxes that tick themselves.
 * RunLineSorting is run on an editor, with ModalScript driving the modal dialog. Run gives the
 * sorted text, or nothing when cancelled. RunLineSorting returns false when cancelled, whether
 * before OK or during the run.
 */
#include "commands/sort/LineSort.h"
#include "commands/sort/LineSortDialog.h"
#include "editor/control/RichEditPro.h"
#include "tests/support/ModalScript.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

// Lets TLineSortOptions go into QTest data columns.
Q_DECLARE_METATYPE(TLineSortOptions)

namespace {

// Turns off the two options that are on by default, trimming and removing empty lines, so that
// each row checks one option at a time.
TLineSortOptions Plain() {
  TLineSortOptions o;
  o.removeEmpty = false;
  o.trim = false;
  return o;
}

// Joins with CR LF, the separator Run's output uses whatever the input used.
QString Lines(std::initializer_list<const char *> lines) {
  QStringList list;
  for (const char *l : lines)
    list << QString::fromUtf8(l);
  return list.join(QStringLiteral("\r\n"));
}

// Returns null with a warning when the modal window is of another kind, so callers can QVERIFY the
// result.
TfrmLineSorting *SortingDialog(QWidget *w) {
  auto *dialog = qobject_cast<TfrmLineSorting *>(w);
  if (!dialog)
    qWarning("the modal window is not Line Sorting");
  return dialog;
}

} // namespace

class TestLineSort : public QObject {
  Q_OBJECT
private slots:
  // A fixed locale keeps "école" between b and z on every machine.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

  void sorts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<TLineSortOptions>("options");
    QTest::addColumn<QString>("result");
    TLineSortOptions o = Plain();
    o.removeDuplicates = true;
    // Duplicate removal drops only identical lines, even when sorting ignores case, so A and a
    // both stay.
    QTest::newRow("case-insensitive keeps case variants") << "b\rA\ra\rB" << o << Lines({"A", "a", "B", "b"});
    QTest::newRow("exact duplicates removed") << "x\rx\ry" << o << Lines({"x", "y"});
    // Equal lines that are far apart in the input still become neighbours once sorted, and one is
    // dropped.
    QTest::newRow("duplicates split by case come together") << "b\ra\rB\ra" << o << Lines({"a", "B", "b"});
    o = Plain();
    o.caseSensitive = true;
    o.removeDuplicates = true;
    QTest::newRow("case-sensitive unique") << "b\ra\rB\ra" << o << Lines({"a", "b", "B"});
    o = Plain();
    o.descending = true;
    QTest::newRow("descending") << "a\rc\rb" << o << Lines({"c", "b", "a"});
    QTest::newRow("split at CR, LF and CR LF") << "c\nb\r\na\rd" << Plain() << Lines({"a", "b", "c", "d"});
    QTest::newRow("locale order") << QString::fromUtf8("z\récole\rb") << Plain()
                                  << Lines({"b", "école", "z"});
    o = TLineSortOptions();
    QTest::newRow("defaults trim first and drop empty lines") << "  b\r\r   \ra  " << o << Lines({"a", "b"});
    o = Plain();
    o.trim = true;
    // With trim on and removeEmpty off, a line of spaces becomes an empty line and sorts first.
    QTest::newRow("line of spaces trimmed stays") << "b\r   \ra" << o << Lines({"", "a", "b"});
    o = Plain();
    o.removeIfContains = true;
    o.contains = QStringLiteral(".*");
    // The filter text is matched literally, not as a pattern, so only "a.*b" is removed.
    QTest::newRow("contains is literal") << "a.*b\rab\rc" << o << Lines({"ab", "c"});
    o = Plain();
    o.removeIfNotContains = true;
    o.notContains = QStringLiteral("a");
    // This filter is case-sensitive even with caseSensitive off: "A" lacks "a" and is removed.
    QTest::newRow("doesn't contain") << "ab\rc\rA" << o << Lines({"ab"});
    o.notContains.clear();
    // An empty filter text removes nothing, even with its box ticked.
    QTest::newRow("doesn't contain, empty text filters nothing") << "b\ra" << o << Lines({"a", "b"});
    o = Plain();
    o.removeIfContains = true;
    QTest::newRow("contains, empty text filters nothing") << "b\ra" << o << Lines({"a", "b"});
  }
  void sorts() {
    QFETCH(QString, text);
    QFETCH(TLineSortOptions, options);
    QFETCH(QString, result);
    // value_or turns a cancelled run into a marker that no row expects.
    QCOMPARE(LineSort::Run(text, options).value_or(QStringLiteral("<cancelled>")), result);
  }

  void cancelGivesNothing() {
    // A flag already set before the run makes it return nothing.
    std::atomic_bool cancel = true;
    QVERIFY(!LineSort::Run(u"b\ra", TLineSortOptions(), &cancel));
  }

  void dialogDefaultsAndSelfTickingBoxes() {
    TfrmLineSorting dialog(QStringLiteral("b\ra"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Line Sorting"));
    QVERIFY(!dialog.chkCaseSensitive->isChecked());
    QVERIFY(!dialog.chkDescending->isChecked());
    QVERIFY(!dialog.chkRemoveDuplicates->isChecked());
    QVERIFY(dialog.chkRemoveEmpty->isChecked());
    QVERIFY(dialog.chkTrim->isChecked());
    // Typing into a filter field ticks its box, and emptying the field unticks it.
    QTest::keyClicks(dialog.edContains, QStringLiteral("x"));
    QVERIFY(dialog.chkRemoveIfContains->isChecked());
    QTest::keyClick(dialog.edContains, Qt::Key_Backspace);
    QVERIFY(!dialog.chkRemoveIfContains->isChecked());
    QTest::keyClicks(dialog.edNotContains, QStringLiteral("y"));
    QVERIFY(dialog.chkRemoveIfNotContains->isChecked());
  }

  void sortsTheSelectionAndKeepsItSelected() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("keep\rpear\rapple\rfig\rtail"));
    // 5 to 19 covers "pear\rapple\rfig", 14 characters, leaving keep and tail outside.
    editor.SetSelection(5, 19, false);
    ModalScript script;
    script.then([](QWidget *w) {
      TfrmLineSorting *dialog = SortingDialog(w);
      QVERIFY(dialog);
      // Descending order gives pear, fig, apple.
      QTest::mouseClick(dialog->chkDescending, Qt::LeftButton);
      QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    });
    QVERIFY(RunLineSorting(editor, nullptr));
    QVERIFY(script.finished());
    QCOMPARE(editor.Text(), QStringLiteral("keep\rpear\rfig\rapple\rtail"));
    QCOMPARE(editor.SelText(), QStringLiteral("pear\rfig\rapple"));
    // One Undo restores the whole sort.
    editor.Undo();
    QCOMPARE(editor.Text(), QStringLiteral("keep\rpear\rapple\rfig\rtail"));
  }

  void sortsTheWholeDocumentWithoutSelection() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("c\rb\ra"));
    // A caret with no selection sorts the whole document, and the selection then collapses to 0.
    editor.SetSelection(3, 3, false);
    ModalScript script;
    script.then([](QWidget *w) { QTest::mouseClick(SortingDialog(w)->btnOk, Qt::LeftButton); });
    QVERIFY(RunLineSorting(editor, nullptr));
    QCOMPARE(editor.Text(), QStringLiteral("a\rb\rc"));
    QCOMPARE(editor.GetSelection(), (TCharRange{0, 0}));
  }

  void cancelDuringTheRunLeavesTheDocument() {
    TRichEditPro editor;
    QString text;
    for (int i = 0; i < 20000; ++i)
      text += QString::number((i * 7919) % 20000) + QChar(13);
    editor.SetText(text);
    const QString before = editor.Text();
    editor.SetModified(false);
    ModalScript script;
    script.then([](QWidget *w) {
      TfrmLineSorting *dialog = SortingDialog(w);
      QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
      // While the run goes on, the options are disabled, Cancel stays enabled and the title
      // changes.
      QVERIFY(dialog->Running());
      QVERIFY(!dialog->chkTrim->isEnabled());
      QVERIFY(dialog->btnCancel->isEnabled());
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Optimization... Please Wait..."));
      QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
    });
    QVERIFY(!RunLineSorting(editor, nullptr));
    QVERIFY(script.finished());
    QCOMPARE(editor.Text(), before);
    // Cancelling also leaves the modified flag clear.
    QVERIFY(!editor.Modified());
  }

  void cancelBeforeOk() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("b\ra"));
    editor.SetSelection(0, 3, false);
    ModalScript script;
    // Escape closes the dialog before OK, so nothing runs.
    script.then(PressEscape());
    QVERIFY(!RunLineSorting(editor, nullptr));
    QCOMPARE(editor.Text(), QStringLiteral("b\ra"));
  }
};

QTEST_MAIN(TestLineSort)
#include "tst_linesort.moc"
