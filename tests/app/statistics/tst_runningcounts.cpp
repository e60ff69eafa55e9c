#include "app/MainForm.h"
#include "app/documents/DocumentForm.h"
#include "app/window/StatusPanels.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ShownMainWindow.h"
#include "tests/support/UserInput.h"

#include <QEventLoop>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {

QString Shown(TMainForm &form, int panel) { return form.Surface().statusPanels->PanelText(panel); }
bool Hidden(TMainForm &form, int panel) {
  return form.Surface().statusPanels->PanelWidget(panel)->isHidden();
}

// The counts follow in the program's idle time: an event loop that runs out
// of work and waits, as the program's does between keys (QTRY_ waits without
// ever letting the loop wait).
void Idle() {
  QEventLoop loop;
  QTimer::singleShot(60, &loop, &QEventLoop::quit);
  loop.exec();
}

// In "Document Properties": reads every row as name + value, then closes it.
ModalScript::Step ReadPropertyRows(QStringList &values) {
  return Inspect(
      [&values](QWidget *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Document Properties"));
        auto *list = dialog->findChild<QTreeWidget *>();
        for (int i = 0; list && i < list->topLevelItemCount(); ++i)
          values << list->topLevelItem(i)->text(0) + list->topLevelItem(i)->text(1);
      },
      PressEscape());
}

} // namespace

// The word and character counts of the status bar, as the user types and selects.
class TestRunningCounts : public QObject {
  Q_OBJECT
private slots:
  void init() {
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
    Options().ShowTipsAtStartup = false;
  }

  void panelsFollowTheOptions() {
    Options().ShowWordCount = true;
    Options().ShowCharacterCountWithSpaces = true;
    QVERIFY(SaveOptions());
    TShownMainWindow w;
    Idle();
    QVERIFY(!Hidden(w.form, TStatusPanels::Words));
    QVERIFY(Hidden(w.form, TStatusPanels::Chars));
    QVERIFY(!Hidden(w.form, TStatusPanels::CharsAndSpaces));
    QCOMPARE(Shown(w.form, TStatusPanels::Words), QStringLiteral("Words: 0"));
    Options().ShowWordCount = false;
    Options().ShowCharacterCount = true;
    w.form.ApplySettings();
    Idle();
    QVERIFY(Hidden(w.form, TStatusPanels::Words));
    Idle();
    QCOMPARE(Shown(w.form, TStatusPanels::Chars), QStringLiteral("Chars: 0"));
  }

  void countsFollowTypingAndSelection() {
    Options().ShowWordCount = true;
    Options().ShowCharacterCount = true;
    Options().ShowCharacterCountWithSpaces = true;
    QVERIFY(SaveOptions());
    TShownMainWindow w;
    TRichEditPro *editor = w.form.ActiveDocument()->Editor();
    editor->setFocus();
    TypeText(editor, QStringLiteral("Hello, world!"));
    Idle();
    QCOMPARE(Shown(w.form, TStatusPanels::Words), QStringLiteral("Words: 2"));
    QCOMPARE(Shown(w.form, TStatusPanels::Chars), QStringLiteral("Chars: 12"));
    QCOMPARE(Shown(w.form, TStatusPanels::CharsAndSpaces), QStringLiteral("Chars and Spaces: 13"));
    QTest::keyClick(editor, Qt::Key_Return);
    TypeText(editor, QStringLiteral("e-mail"));
    Idle();
    QCOMPARE(Shown(w.form, TStatusPanels::Words), QStringLiteral("Words: 4"));
    QCOMPARE(Shown(w.form, TStatusPanels::CharsAndSpaces), QStringLiteral("Chars and Spaces: 20"));
    // Shift+Home selects "e-mail": the panels describe the selection.
    QTest::keyClick(editor, Qt::Key_Home, Qt::ShiftModifier);
    Idle();
    QCOMPARE(Shown(w.form, TStatusPanels::Words), QStringLiteral("Words: 2"));
    QCOMPARE(Shown(w.form, TStatusPanels::Chars), QStringLiteral("Chars: 6"));
    // Without a selection the whole document again.
    QTest::keyClick(editor, Qt::Key_End);
    Idle();
    QCOMPARE(Shown(w.form, TStatusPanels::Words), QStringLiteral("Words: 4"));
    QCOMPARE(w.form.ActiveDocument()->WordCount, 4);
  }

  // A double click on a count panel opens Document Properties.
  void doubleClickOpensProperties() {
    Options().ShowWordCount = true;
    // Pages are counted only while the page number or borders are shown.
    Options().ShowPageCount = false;
    Options().ShowPageBorders = false;
    QVERIFY(SaveOptions());
    TShownMainWindow w;
    TRichEditPro *editor = w.form.ActiveDocument()->Editor();
    editor->SetText(QStringLiteral("one two three"));
    QStringList values;
    ModalScript script;
    script.then(ReadPropertyRows(values));
    Idle();
    QVERIFY(!Hidden(w.form, TStatusPanels::Words));
    QTest::mouseDClick(w.form.Surface().statusPanels->PanelWidget(TStatusPanels::Words), Qt::LeftButton);
    QVERIFY(script.waitFinished());
    QVERIFY2(values.contains(QStringLiteral(" Total Words: 3")), qPrintable(values.join(u'|')));
    QVERIFY2(values.contains(QStringLiteral(" Total Pages: N/A")), qPrintable(values.join(u'|')));
    QVERIFY(values.contains(QStringLiteral(" Path: N/A (Not Saved)")));
    QVERIFY(script.unexpected.isEmpty());
  }

  // With the page number shown, the background count fills "Total Pages".
  void propertiesShowCountedPages() {
    Options().ShowPageCount = true;
    QVERIFY(SaveOptions());
    TShownMainWindow w;
    TDocumentForm *doc = w.form.ActiveDocument();
    QString text;
    for (int i = 0; i < 200; ++i)
      text += QStringLiteral("Line %1 of a document long enough for several pages.\r").arg(i);
    doc->Editor()->SetText(text);
    for (int i = 0; i < 300 && doc->PageStarts.size() < 2; ++i)
      Idle();
    QVERIFY(doc->PageStarts.size() > 1);
    const int pages = int(doc->PageStarts.size());
    QStringList values;
    ModalScript script;
    script.then(ReadPropertyRows(values));
    doc->Editor()->setFocus();
    QTest::keyClick(doc->Editor(), Qt::Key_T, Qt::ControlModifier);
    QVERIFY(script.waitFinished());
    QVERIFY2(values.contains(QStringLiteral(" Total Pages: %1").arg(pages)), qPrintable(values.join(u'|')));
  }

  // Ctrl+T opens the same window; a selection turns the rows into "Selected ...".
  void propertiesOfSelection() {
    QVERIFY(SaveOptions());
    TShownMainWindow w;
    TRichEditPro *editor = w.form.ActiveDocument()->Editor();
    editor->SetText(QStringLiteral("alpha beta\rgamma"));
    editor->SetSelection(6, 16, false);
    editor->setFocus();
    QStringList values;
    ModalScript script;
    script.then(ReadPropertyRows(values));
    QTest::keyClick(editor, Qt::Key_T, Qt::ControlModifier);
    QVERIFY(script.waitFinished());
    QVERIFY2(values.contains(QStringLiteral(" Selected Words: 2")), qPrintable(values.join(u'|')));
    QVERIFY(values.contains(QStringLiteral(" Selected Lines: 2")));
    QVERIFY(values.contains(QStringLiteral(" Selected Characters and Spaces: 10")));
    // The selection is as it was.
    QCOMPARE(editor->textCursor().selectionStart(), 6);
    QCOMPARE(editor->textCursor().selectionEnd(), 16);
  }
};

QTEST_MAIN(TestRunningCounts)
#include "tst_runningcounts.moc"
