#include "app/MainForm.h"
#include "app/documents/DocumentForm.h"
#include "app/window/StatusPanels.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "tests/support/MenuPath.h"
#include "tests/support/ModalScript.h"

#include <QMenuBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

namespace {

// A main window on screen, its editor focused.
struct TPanelWindow {
  TMainForm form;

  explicit TPanelWindow(QSize size = QSize(700, 500)) {
    form.resize(size);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    Editor()->setFocus();
  }
  TRichEditPro *Editor() { return form.ActiveDocument()->Editor(); }
  TStatusPanel *Panel() { return form.Surface().statusPanels->PanelWidget(TStatusPanels::LineColumn); }
  QString Shown() { return Panel()->text(); }
};

QString LineColumn(int line, int column) { return QString::asprintf("Line: %3d   Col: %3d", line, column); }

} // namespace

// Status panel 1, "Line: ... Col: ...", as the caret moves.
class TestCaretPanel : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void init() {
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
  }

  // A paragraph wrapped to several lines, Enter, a letter: the caret stands
  // on the display line after the paragraph's last one.
  void lineAfterWrappedParagraph_data() {
    QTest::addColumn<int>("words");
    QTest::newRow("two lines") << 20;
    QTest::newRow("four lines") << 45;
    QTest::newRow("many lines") << 150;
  }
  void lineAfterWrappedParagraph() {
    QFETCH(int, words);
    TPanelWindow w;
    QStringList text;
    for (int i = 0; i < words; ++i)
      text << QStringLiteral("word%1").arg(i);
    w.Editor()->SetText(text.join(u' '));
    QTest::keyClick(w.Editor(), Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    const int lines = w.Editor()->document()->firstBlock().layout()->lineCount();
    QVERIFY(lines > 1);
    QTest::keyClick(w.Editor(), Qt::Key_Return);
    QTest::keyClick(w.Editor(), Qt::Key_X);
    QCOMPARE(w.Shown(), LineColumn(lines + 1, 2));
    // The editor's own caret position says the same.
    QCOMPARE(w.Editor()->CaretPos(), QPoint(1, lines));
  }

  // Moving up and down through wrapped lines counts display lines.
  void arrowKeysThroughWrappedLines() {
    TPanelWindow w;
    QStringList text;
    for (int i = 0; i < 45; ++i)
      text << QStringLiteral("word%1").arg(i);
    w.Editor()->SetText(text.join(u' ') + QStringLiteral("\rlast"));
    QTest::keyClick(w.Editor(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(w.Shown(), LineColumn(1, 1));
    const int lines = w.Editor()->document()->firstBlock().layout()->lineCount();
    for (int i = 0; i < lines; ++i)
      QTest::keyClick(w.Editor(), Qt::Key_Down);
    QCOMPARE(w.Shown(), LineColumn(lines + 1, 1));
    QTest::keyClick(w.Editor(), Qt::Key_Up);
    QCOMPARE(w.Shown().left(10), LineColumn(lines, 1).left(10));
  }

  // A number of many digits widens the panel instead of being cut off.
  void largeNumbersFit() {
    TPanelWindow w;
    QVERIFY(ChooseMenuItem(w.form.menuBar(), {QStringLiteral("&View"), QStringLiteral("&Word Wrap"),
                                              QStringLiteral("&No Wrap")}));
    QString text(12000, u'\r');
    text += QString(23456, u'x');
    w.Editor()->SetText(text);
    QTest::keyClick(w.Editor(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(w.Shown(), LineColumn(12001, 23457));
    QApplication::processEvents();
    const int needed = w.Panel()->fontMetrics().horizontalAdvance(w.Shown());
    QVERIFY2(
        needed <= w.Panel()->contentsRect().width(),
        qPrintable(
            QStringLiteral("%1 pixels of text in %2").arg(needed).arg(w.Panel()->contentsRect().width())));
  }

  // Closing the last document turns it into a new one: the panel starts over.
  void closingLastDocumentStartsOver() {
    TPanelWindow w;
    for (const char *line : {"one", "two", "three"}) {
      QTest::keyClicks(w.Editor(), QString::fromLatin1(line));
      QTest::keyClick(w.Editor(), Qt::Key_Return);
    }
    QTest::keyClicks(w.Editor(), QStringLiteral("four"));
    QCOMPARE(w.Shown(), LineColumn(4, 5));
    ModalScript script;
    script.then(PressButton(QMessageBox::No));
    QVERIFY(ChooseMenuItem(w.form.menuBar(), {QStringLiteral("&File"), QStringLiteral("&Close")}));
    QVERIFY(script.finished());
    QVERIFY(script.unexpected.isEmpty());
    QCOMPARE(w.Editor()->Text(), QString());
    QCOMPARE(w.Shown(), LineColumn(1, 1));
  }
};

QTEST_MAIN(TestCaretPanel)
#include "tst_caretpanel.moc"
