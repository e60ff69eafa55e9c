/*
 * Drives the formatting dialogs through a shown main window. Each test types into the active
 * document's editor and queues handlers on a ModalScript; the script passes each modal window to
 * the next handler as the window opens. The test then triggers a popup item or a command and waits
 * for the script to finish. Handlers cast the window to the dialog they expect and stop at the
 * QVERIFY when a different window comes up; the test then reads paragraph and font attributes back
 * from the editor. The screenshots test builds its dialogs directly rather than through menus, and
 * runs only when its directory variable is set.
 */
#include "app/MainForm.h"
#include "app/commands/CommandTable.h"
#include "app/commands/MenuBuilder.h"
#include "app/documents/DocumentForm.h"
#include "editor/control/RichEditPro.h"
#include "editor/formatting/MeasureUnit.h"
#include "editor/formatting/ParaAttributes.h"
#include "editor/formatting/dialogs/AutoFormatDialog.h"
#include "editor/formatting/dialogs/FontDialog.h"
#include "editor/formatting/dialogs/NumberingDialog.h"
#include "editor/formatting/dialogs/ParagraphDialog.h"
#include "editor/formatting/dialogs/TabsDialog.h"
#include "editor/gutter/Gutter.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "settings/dialog/OptionsDialogHooks.h"
#include "tests/support/MenuPath.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ShownMainWindow.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

namespace {

// Searches only the actions of the document popup, matching on object name, and returns nullptr
// when none has that name.
QAction *PopupItem(TMainForm &form, const char *name) {
  for (QAction *a : form.Surface().documentPopup->actions())
    if (a->objectName() == QLatin1String(name))
      return a;
  return nullptr;
}

} // namespace

// The formatting dialogs reached as a user reaches them: the document popup
// and the menus, each dialog worked through its own controls.
class TestFormattingDialogs : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void init() {
    // Both steps are needed: removing the file clears the stored settings, and assigning fresh
    // defaults to the object Options() returns drops values an earlier test set in memory.
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
  }

  // The popup's Paragraph shows a change at once; "&Tabs..." takes it back
  // and opens Tabs, whose stop stays.
  void paragraphThenTabsFromThePopup() {
    TShownMainWindow w;
    TRichEditPro *editor = w.form.ActiveDocument()->Editor();
    QTest::keyClicks(editor, QStringLiteral("a\tb"));
    ModalScript script;
    script
        .then([editor](QWidget *window) {
          auto *dialog = qobject_cast<TParaFormatDlg *>(window);
          QVERIFY(dialog);
          // Index 1 is expected to be centre alignment, and the next line checks that the editor
          // already shows it while the dialog is still open.
          dialog->cbAlignment->setCurrentIndex(1);
          QCOMPARE(editor->Paragraph().Alignment(), paCenter);
          // Tabs is expected to leave this dialog and open the Tabs dialog as the next modal
          // window, which the script's second handler receives.
          QTest::mouseClick(dialog->btnTabs, Qt::LeftButton);
        })
        .then([editor](QWidget *window) {
          auto *dialog = qobject_cast<TfrmTabs *>(window);
          QVERIFY(dialog);
          // Left-justify again shows that leaving through Tabs undid the centring made above.
          QCOMPARE(editor->Paragraph().Alignment(), paLeftJustify);
          // The typed "1" is read in the current measure unit; Set adds the stop, and Return is
          // then expected to close the dialog with that stop kept.
          QTest::keyClicks(dialog->edPosition, QStringLiteral("1"));
          QTest::mouseClick(dialog->btnSet, Qt::LeftButton);
          QTest::keyClick(dialog->edPosition, Qt::Key_Return);
        });
    PopupItem(w.form, "Paragraph2")->trigger();
    QVERIFY(script.waitFinished());
    // An empty unexpected list means no modal window opened beyond the two the handlers took.
    QVERIFY(script.unexpected.isEmpty());
    QCOMPARE(editor->Paragraph().Alignment(), paLeftJustify);
    QCOMPARE(editor->Paragraph().TabCount(), 1);
    // Kept to the twip.
    QVERIFY(qAbs(editor->Paragraph().Tab(0) - UnitToPoints(1, CurrentMeasureUnit())) < 0.05);
  }

  void bulletsFromThePopup() {
    TShownMainWindow w;
    TRichEditPro *editor = w.form.ActiveDocument()->Editor();
    QTest::keyClicks(editor, QStringLiteral("item"));
    ModalScript script;
    script.then([](QWidget *window) {
      auto *dialog = qobject_cast<TfrmNumbering *>(window);
      QVERIFY(dialog);
      // The numbering style value is used directly as the combo index, so the combo's order must
      // follow the style values.
      dialog->cbStyle->setCurrentIndex(nsBullet);
      dialog->accept();
    });
    PopupItem(w.form, "BulletsAndNumbering1")->trigger();
    QVERIFY(script.waitFinished());
    QCOMPARE(editor->Paragraph().Numbering(), nsBullet);
    // The toolbar's bullets command should show checked once the paragraph has bullet numbering.
    QVERIFY(w.form.Commands().Command(QStringLiteral("tbiBullets"))->isChecked());
  }

  void autoFormatFromTheMenu() {
    TShownMainWindow w;
    TRichEditPro *editor = w.form.ActiveDocument()->Editor();
    QTest::keyClicks(editor, QStringLiteral("title"));
    editor->Paragraph().SetAlignment(paCenter);
    // Range 0 to 5 covers the five characters of "title", so the text already carries formatting
    // before auto format runs.
    editor->Range(0, 5).Font().SetSize(12);
    ModalScript script;
    script.then([](QWidget *window) {
      auto *dialog = qobject_cast<TfrmFormat *>(window);
      QVERIFY(dialog);
      // The dialog is expected to open with the plain choice selected; the handler switches to
      // rich before accepting.
      QVERIFY(dialog->rbPlain->isChecked());
      dialog->rbRich->click();
      dialog->accept();
    });
    w.form.Commands().Command(QStringLiteral("EditAutoformatCmd"))->trigger();
    QVERIFY(script.waitFinished());
    // Bold is compared with tomTrue because the font reports a tri-state TOM value rather than a
    // bool.
    QCOMPARE(editor->Range(0, 5).Font().Bold(), tomTrue);
  }
  // Pictures of the dialogs and of a document with line numbers for the user
  // help: run with SCRIBORA_SCREENSHOT_DIR set.
  void screenshots() {
    const QString dir = qEnvironmentVariable("SCRIBORA_SCREENSHOT_DIR");
    if (dir.isEmpty())
      QSKIP("SCRIBORA_SCREENSHOT_DIR not set");
    // Shows the widget, waits until it is exposed and then 50 ms more so it has painted, and saves
    // a grab as a PNG named after the given name. A failed check inside returns only from this
    // lambda.
    const auto save = [&](QWidget *widget, const QString &name) {
      widget->show();
      QVERIFY(QTest::qWaitForWindowExposed(widget));
      QTest::qWait(50);
      QVERIFY(widget->grab().save(QDir(dir).filePath(name + QStringLiteral(".png"))));
    };
    TRichEditPro editor;
    // Paragraphs in the editor's text are separated by '\r', as in the join near the end of this
    // test.
    editor.SetText(QStringLiteral("Sample text\rSecond paragraph"));
    editor.SetSelection(0, 6, false);
    {
      TfrmFontDlg font;
      font.LoadFrom(editor.SelectionFont());
      save(&font, QStringLiteral("font-font"));
      // Page 1 is grabbed as the spacing picture; page 0 gave the font picture just before.
      font.pages->setCurrentIndex(1);
      save(&font, QStringLiteral("font-spacing"));
    }
    // Each line-spacing rule value is also used as its combo index and is paired with the suffix
    // of its file name.
    const std::pair<int, const char *> modes[] = {
        {lsSingle, "single"}, {lsExactly, "points"}, {lsMultiple, "lines"}};
    for (const auto &[rule, name] : modes) {
      TParaFormatDlg paragraph(&editor, muInches);
      paragraph.cbLineSpacing->setCurrentIndex(rule);
      // Only the multiple rule gets a value, 1.5 lines, so that picture shows a value other than
      // the default.
      if (rule == lsMultiple)
        paragraph.edAt->setValue(1.5);
      save(&paragraph, QStringLiteral("paragraph-%1").arg(QLatin1String(name)));
      // Rejecting closes the dialog without applying anything to the editor before the next mode
      // builds a new one.
      paragraph.reject();
    }
    {
      editor.Paragraph().SetTabStop(0, 36, taLeft, tlNone);
      // At 72 points per inch, 36 and 180 points are 0.5 and 2.5 inches, a left stop and a right
      // stop with a dot leader.
      editor.Paragraph().SetTabStop(1, 180, taRight, tlDots);
      TfrmTabs tabs(&editor, muInches);
      save(&tabs, QStringLiteral("tabs"));
    }
    {
      TfrmNumbering numbering(&editor, muCentimeters);
      numbering.cbStyle->setCurrentIndex(nsArabicNumbers);
      numbering.cbFormat->setCurrentIndex(nsPeriod);
      save(&numbering, QStringLiteral("numbering-style"));
    }
    {
      TfrmFormat format;
      save(&format, QStringLiteral("autoformat"));
    }
    TShownMainWindow w;
    // Line numbers are turned on before the long text is set, so the gutter shows from the first
    // grab.
    w.form.Commands().Command(QStringLiteral("EditLineNumbers"))->trigger();
    TRichEditPro *doc = w.form.ActiveDocument()->Editor();
    QStringList lines;
    // Sixty lines, more than the window shows at once, so the gutter's numbers run the full
    // height.
    for (int i = 1; i <= 60; ++i)
      lines << QStringLiteral("Line %1 of a document with its numbers beside it.").arg(i);
    doc->SetText(lines.join(QLatin1Char('\r')));
    for (const int percent : {100, 200}) {
      // The 100 ms wait lets the zoom change lay out again before the whole main form is grabbed.
      doc->SetZoom(percent, 100);
      QTest::qWait(100);
      QVERIFY(w.form.grab().save(QDir(dir).filePath(QStringLiteral("line-numbers-%1.png").arg(percent))));
    }
  }
};

QTEST_MAIN(TestFormattingDialogs)
#include "tst_formattingdialogs.moc"
