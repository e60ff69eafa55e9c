/*
 * Checks that the View > Word Wrap items set the editor's own wrap mode, that LineCount matches
 * the Qt layout of the single paragraph, and that a Shift+F1 zoom to 120 percent keeps both the
 * mode and the line count. LongParagraph joins 400 words with spaces, so the text is one block
 * that spans several lines in the default mode. Settings are deleted and Options reset before each
 * test.
 */
#include "app/MainForm.h"
#include "app/documents/DocumentForm.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "tests/support/MenuPath.h"

#include <QMenuBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

// View > Word Wrap: the mode reaches the editor itself, so that its line
// list and a later zoom follow it.
class TestWrapMode : public QObject {
  Q_OBJECT

  static QString LongParagraph() {
    QStringList words;
    for (int i = 0; i < 400; ++i)
      words << QStringLiteral("word%1").arg(i);
    return words.join(u' ');
  }

private Q_SLOTS:
  void init() {
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
  }

  void menuItemSetsTheEditorsMode_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("mode");
    QTest::newRow("no wrap") << "&No Wrap" << int(wmNoWrap);
    QTest::newRow("wrap to page") << "Wrap to &Page" << int(wmPageWidth);
  }
  void menuItemSetsTheEditorsMode() {
    QFETCH(QString, item);
    QFETCH(int, mode);
    TMainForm form;
    form.resize(700, 500);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TRichEditPro *editor = form.ActiveDocument()->Editor();
    editor->setFocus();
    editor->SetText(LongParagraph());
    const int windowLines = editor->LineCount();
    // More than one line here shows that the starting mode wraps, so a change to the line count
    // can be seen.
    QVERIFY(windowLines > 1);

    QVERIFY(ChooseMenuItem(form.menuBar(), {QStringLiteral("&View"), QStringLiteral("&Word Wrap"), item}));
    QCOMPARE(int(editor->WrapMode()), mode);
    const int lines = editor->LineCount();
    // The line list follows the new wrap at once.
    QCOMPARE(lines, editor->document()->firstBlock().layout()->lineCount());
    if (mode == wmNoWrap)
      QCOMPARE(lines, 1);
    else
      QVERIFY(lines != windowLines);

    // A zoom keeps the chosen mode.
    QTest::keyClick(editor, Qt::Key_F1, Qt::ShiftModifier);
    QCOMPARE(editor->ZoomPercent(), 120);
    QCOMPARE(int(editor->WrapMode()), mode);
    // The zoom must keep the same number of lines as before it.
    QCOMPARE(editor->LineCount(), lines);
    QCOMPARE(editor->CaretPos(), QPoint(0, 0));
  }
};

QTEST_MAIN(TestWrapMode)
#include "tst_wrapmode.moc"
