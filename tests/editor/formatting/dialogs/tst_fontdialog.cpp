/*
 * Checks the font dialog against an editor whose selection mixes bold and plain text. The fixture
 * loads the dialog from the selection font with LoadFrom, and the test then changes controls.
 * PressOk accepts the dialog, and Apply then writes it to the selection with ApplyTo, so results
 * can be read back character by character. Tests cover grayed check boxes, mutually exclusive
 * boxes, the location and spacing lists, refusing a bad size, one undo step for all changes,
 * kerning, and the face and size lists.
 */
#include "editor/control/RichEditPro.h"
#include "editor/formatting/dialogs/FontDialog.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

namespace {

// An editor holding "abcdef" with "abc" bold, all selected, and a dialog filled from it.
struct TFontFixture {
  TRichEditPro editor;
  TfrmFontDlg dialog;
  // ClearUndo after setting bold means only the dialog's own writes can be undone.
  TFontFixture() {
    editor.SetText(QStringLiteral("abcdef"));
    editor.Range(0, 3).Font().SetBold(tomTrue);
    editor.ClearUndo();
    editor.SetSelection(0, 6, false);
    // With only "abc" bold, the loaded font's bold is mixed.
    dialog.LoadFrom(editor.SelectionFont());
    dialog.show();
  }
  // OK as a user presses it; true when the dialog closed.
  bool PressOk() {
    // When OK is refused, as for a bad size, the result is not Accepted and this returns false.
    dialog.accept();
    return dialog.result() == QDialog::Accepted;
  }
  void Apply() {
    TTextFont font = editor.SelectionFont();
    // Apply is kept apart from PressOk, so a test can see that a refused OK left the editor
    // untouched.
    dialog.ApplyTo(&editor, font);
  }
  // Reads one attribute per character through a const member function of TTextFont, giving x where
  // it is tomTrue and . otherwise; the fixture's bold reads "xxx...".
  QString Map(int (TTextFont::*read)() const) {
    QString map;
    for (int i = 0; i < 6; ++i)
      map += (editor.Range(i, i + 1).Font().*read)() == tomTrue ? QLatin1Char('x') : QLatin1Char('.');
    return map;
  }
};

} // namespace

class TestFontDialog : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void mixedBoldShowsGrayedAndStaysMixed() {
    TFontFixture f;
    QCOMPARE(f.dialog.chkBold->checkState(), Qt::PartiallyChecked);
    QCOMPARE(f.dialog.chkItalic->checkState(), Qt::Unchecked);
    QTest::mouseClick(f.dialog.chkItalic, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(f.PressOk());
    f.Apply();
    // Left untouched, the grayed bold box keeps each character's own bold, while the clicked
    // italic goes to all six.
    QCOMPARE(f.Map(&TTextFont::Bold), QStringLiteral("xxx..."));
    QCOMPARE(f.Map(&TTextFont::Italic), QStringLiteral("xxxxxx"));
  }

  void clickingAGrayedBoxDecides() {
    TFontFixture f;
    QTest::mouseClick(f.dialog.chkBold, Qt::LeftButton, {}, QPoint(5, 5));
    // A click on the grayed box checks it rather than returning to grayed, and makes all six
    // characters bold.
    QCOMPARE(f.dialog.chkBold->checkState(), Qt::Checked);
    QVERIFY(f.PressOk());
    f.Apply();
    QCOMPARE(f.Map(&TTextFont::Bold), QStringLiteral("xxxxxx"));
  }

  void exclusivePairs_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("superscript then subscript") << "chkSuperscript"
                                                << "chkSubscript";
    QTest::newRow("subscript then superscript") << "chkSubscript"
                                                << "chkSuperscript";
    QTest::newRow("small then all capitals") << "chkSmallCaps"
                                             << "chkAllCaps";
    QTest::newRow("all then small capitals") << "chkAllCaps"
                                             << "chkSmallCaps";
  }
  void exclusivePairs() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    TFontFixture f;
    auto *a = f.dialog.findChild<QCheckBox *>(first);
    auto *b = f.dialog.findChild<QCheckBox *>(second);
    f.dialog.pages->setCurrentIndex(0);
    // Checking the second box of a pair unchecks the first, so only the second reaches the editor.
    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(a->checkState(), Qt::Unchecked);
    QCOMPARE(b->checkState(), Qt::Checked);
    QVERIFY(f.PressOk());
    f.Apply();
    const bool super = second == QLatin1String("chkSuperscript");
    // Rows naming script boxes test superscript against subscript; the other rows test all
    // capitals against small capitals.
    if (first.contains(QLatin1String("script"))) {
      QCOMPARE(f.editor.SelectionFont().Superscript(), super ? tomTrue : tomFalse);
      QCOMPARE(f.editor.SelectionFont().Subscript(), super ? tomFalse : tomTrue);
    } else {
      const bool all = second == QLatin1String("chkAllCaps");
      QCOMPARE(f.editor.SelectionFont().AllCaps(), all ? tomTrue : tomFalse);
      QCOMPARE(f.editor.SelectionFont().SmallCaps(), all ? tomFalse : tomTrue);
    }
  }

  // The location list sets its box; the position is written as signed points.
  void locationListSetsPosition_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("box");
    QTest::addColumn<double>("points");
    QTest::newRow("Upper") << 1 << "3" << 3.0;
    QTest::newRow("Lower") << 2 << "-3" << -3.0;
    QTest::newRow("Normal") << 0 << "0" << 0.0;
  }
  void locationListSetsPosition() {
    QFETCH(int, index);
    QFETCH(QString, box);
    QFETCH(double, points);
    TFontFixture f;
    f.editor.SelectionFont().SetPosition(5);
    f.dialog.LoadFrom(f.editor.SelectionFont());
    // A position of 5 points up loads as the Upper entry, index 1.
    QCOMPARE(f.dialog.cbLocation->currentIndex(), 1);
    f.dialog.cbLocation->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which QComboBox sends only on a user's choice, so
    // it is emitted by hand to make the dialog fill the box.
    Q_EMIT f.dialog.cbLocation->activated(index);
    // Upper writes 3, Lower -3 and Normal 0 into the box, and that value, not the earlier 5, is
    // applied.
    QCOMPARE(f.dialog.edLocation->text(), box);
    QVERIFY(f.PressOk());
    f.Apply();
    QCOMPARE(f.editor.SelectionFont().Position(), points);
  }

  void numberBoxSetsItsList_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("index");
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("2") << "2" << 1;
    QTest::newRow("-2") << "-2" << 2;
  }
  void numberBoxSetsItsList() {
    QFETCH(QString, typed);
    QFETCH(int, index);
    TFontFixture f;
    f.dialog.pages->setCurrentIndex(1);
    f.dialog.edSpacing->clear();
    QTest::keyClicks(f.dialog.edSpacing, typed);
    // The list follows the sign of the typed number: 0 picks entry 0, a positive value entry 1 and
    // a negative one entry 2.
    QCOMPARE(f.dialog.cbSpacing->currentIndex(), index);
  }

  // Typing that is no number in range: the message on OK, the dialog stays
  // open and nothing is written, the face included.
  void badSizeRefusedBeforeAnything_data() {
    QTest::addColumn<QString>("size");
    // The rows cover letters, NaN and infinity spellings, an overflowing exponent, a negative
    // value, zero, a value too large and a number with trailing text.
    for (const char *text : {"abc", "nan", "inf", "1e999", "-4", "0", "5000", "12,5x"})
      QTest::newRow(text) << QString::fromLatin1(text);
  }
  void badSizeRefusedBeforeAnything() {
    QFETCH(QString, size);
    TFontFixture f;
    MessageRecorder messages;
    // A new face is typed too, so the check below shows the face is not written when the size is
    // refused.
    f.dialog.edName->setText(QStringLiteral("Liberation Mono"));
    f.dialog.edSize->setText(size);
    QVERIFY(!f.PressOk());
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("'%1' is not a valid floating point value").arg(size)});
    QVERIFY(f.dialog.isVisible());
    QVERIFY(f.editor.SelectionFont().Name() != QStringLiteral("Liberation Mono"));
    // No undo step means nothing reached the editor.
    QVERIFY(!f.editor.CanUndo());
  }

  void everythingIsOneUndoStep() {
    TFontFixture f;
    // The whole document as RTF is kept to compare after the undo.
    const QString before = QString::fromLatin1(f.editor.GetRtfText());
    f.dialog.edName->setText(QStringLiteral("Liberation Serif"));
    f.dialog.edSize->setText(QStringLiteral("10.5"));
    QTest::mouseClick(f.dialog.chkUnderline, Qt::LeftButton, {}, QPoint(5, 5));
    f.dialog.cbColor->setCurrentIndex(f.dialog.cbColor->findText(QStringLiteral("Red")));
    QVERIFY(f.PressOk());
    f.Apply();
    const TTextFont font = f.editor.SelectionFont();
    QCOMPARE(font.Name(), QStringLiteral("Liberation Serif"));
    QCOMPARE(font.Size(), 10.5);
    QCOMPARE(font.Underline(), 1);
    QCOMPARE(font.ForeColor(), 0x0000FF);
    // One Undo must restore name, size, underline and colour together, leaving nothing more to
    // undo.
    f.editor.Undo();
    QCOMPARE(QString::fromLatin1(f.editor.GetRtfText()), before);
    QVERIFY(!f.editor.CanUndo());
  }

  void kerningBoxTakesTheSize() {
    TFontFixture f;
    f.dialog.edSize->setText(QStringLiteral("14"));
    // The kerning box stays disabled until its check box is checked, and then starts from the size
    // box's 14.
    QVERIFY(!f.dialog.edKerning->isEnabled());
    f.dialog.chkKerning->setCheckState(Qt::Checked);
    QVERIFY(f.dialog.edKerning->isEnabled());
    QCOMPARE(f.dialog.edKerning->text(), QStringLiteral("14"));
    QVERIFY(f.PressOk());
    f.Apply();
    QCOMPARE(f.editor.SelectionFont().Kerning(), 14.0);
  }

  void faceListAndSizeListFollowTheName() {
    TFontFixture f;
    QStringList names;
    for (int i = 0; i < f.dialog.lstNames->count(); ++i)
      names << f.dialog.lstNames->item(i)->text();
    QStringList sorted = names;
    sorted.sort(Qt::CaseInsensitive);
    QCOMPARE(names, sorted);
    // removeDuplicates returns how many it removed, so 0 means the names are distinct.
    QCOMPARE(names.removeDuplicates(), 0);
    f.dialog.edSize->setText(QStringLiteral("12"));
    // The name is typed in lower case. The face list then selects its own spelling while the
    // sample uses the typed text, and the size list shows 16 entries with 12 current.
    f.dialog.edName->setText(QStringLiteral("liberation sans"));
    QCOMPARE(f.dialog.lstSizes->count(), 16);
    QCOMPARE(f.dialog.lstSizes->currentItem()->text(), QStringLiteral("12"));
    QCOMPARE(f.dialog.lstNames->currentItem()->text(), QStringLiteral("Liberation Sans"));
    QCOMPARE(f.dialog.lblSample->font().family(), QStringLiteral("liberation sans"));
    QCOMPARE(f.dialog.lblSample->font().pointSize(), 12);
  }
};

QTEST_MAIN(TestFontDialog)
#include "tst_fontdialog.moc"
