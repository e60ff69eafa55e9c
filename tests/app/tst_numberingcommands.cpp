/*
 * Tests Format > Numbering Style against a real main window, covering how markers are drawn, how
 * the list survives an RTF round trip, which paragraphs a caret or selection changes, and how a
 * list is continued. TListWindow types paragraphs into the active editor, chooses menu items
 * through ChooseMenuItem, and reads each paragraph's numbering by moving the caret into it.
 * TextStarts and MarkerDrawnBefore check the screen: where each paragraph's first character sits,
 * and whether anything other than the background is painted to its left. init deletes the settings
 * file and resets Options before each test, so no test inherits numbering or options from an
 * earlier run.
 */
#include "app/MainForm.h"
#include "app/commands/CommandTable.h"
#include "app/documents/DocumentForm.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "tests/support/MenuPath.h"

#include <QAction>
#include <QMenuBar>
#include <QTextBlock>
#include <QTextList>
#include <QtTest>

namespace {

const QString kFormat = QStringLiteral("F&ormat");
const QString kNumbering = QStringLiteral("&Numbering Style");

// A main window on screen whose document holds the given paragraphs.
struct TListWindow {
  TMainForm form;

  explicit TListWindow(const QStringList &paragraphs) {
    form.resize(800, 500);
    form.show();
    // Typing waits until the window is active, so the editor that just took the focus receives the
    // key clicks.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    Editor()->setFocus();
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
      // Return goes only between paragraphs, so {"one", "two", "three"} gives exactly three blocks
      // and no empty trailing one.
      if (i > 0)
        QTest::keyClick(Editor(), Qt::Key_Return);
      QTest::keyClicks(Editor(), paragraphs.at(i));
    }
  }
  TRichEditPro *Editor() { return form.ActiveDocument()->Editor(); }
  // The result tells whether the menu path was followed, so callers wrap it in QVERIFY.
  bool Choose(const QString &item) { return ChooseMenuItem(form.menuBar(), {kFormat, kNumbering, item}); }
  void CaretInParagraph(int paragraph) {
    const QTextBlock block = Editor()->document()->findBlockByNumber(paragraph);
    // The collapsed caret sits one character into the paragraph. For "one", "two", "three" the
    // blocks start at 0, 4 and 8, so paragraph 1 puts the caret at 5.
    Editor()->SetSelection(block.position() + 1, block.position() + 1, false);
  }
  // The numbering of each paragraph, read with the caret in it.
  QList<int> Numbering() {
    // Reading moves the caret through every block, so any selection the caller had is lost; tests
    // call this last.
    QList<int> kinds;
    for (QTextBlock b = Editor()->document()->begin(); b.isValid(); b = b.next()) {
      // The caret goes to the block start because Paragraph() reports the paragraph at the caret.
      Editor()->SetSelection(b.position(), b.position(), false);
      kinds << int(Editor()->Paragraph().Numbering());
    }
    return kinds;
  }
};

// Where the first line of each paragraph starts on screen.
QList<int> TextStarts(TRichEditPro *editor) {
  // The x of each block's first character is compared before and after a command to detect an
  // indent.
  QList<int> xs;
  for (QTextBlock b = editor->document()->begin(); b.isValid(); b = b.next())
    xs << editor->GetCharPos(b.position()).x();
  return xs;
}

// Whether anything is drawn left of where the paragraph's text starts, on its first line.
bool MarkerDrawnBefore(TRichEditPro *editor, int paragraph) {
  const QTextBlock block = editor->document()->findBlockByNumber(paragraph);
  const QPoint text = editor->GetCharPos(block.position());
  // Only a band one line of the block's font high is scanned, so markers on later lines or other
  // paragraphs are not counted.
  const int height = QFontMetrics(block.charFormat().font()).height();
  const QImage image = editor->viewport()->grab().toImage();
  // Any pixel that differs from the Base palette colour counts, whatever colour the marker is
  // drawn in.
  const QColor base = editor->palette().color(QPalette::Base);
  // Clear of the caret, which stands at the text's start.
  for (int y = qMax(0, text.y()); y < qMin(image.height(), text.y() + height); ++y)
    for (int x = 0; x < text.x() - 2; ++x)
      if (image.pixelColor(x, y) != base)
        return true;
  return false;
}

} // namespace

class TestNumberingCommands : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Settings are removed and Options reset before every test function.
  void init() {
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
  }

  // Select All, then Format > Numbering Style > an item: every paragraph
  // moves in and shows its marker at once.
  void markersDrawnRightAfterApplying_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("kind");
    QTest::newRow("bullets") << "&Bullets" << int(nsBullet);
    QTest::newRow("arabic numbers") << "&Arabic Numbers" << int(nsArabicNumbers);
    QTest::newRow("roman numerals") << "&Roman Numerals" << int(nsLoCaseRoman);
  }
  void markersDrawnRightAfterApplying() {
    QFETCH(QString, item);
    QFETCH(int, kind);
    TListWindow w({QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")});
    // The baseline is taken on plain paragraphs, which must have nothing drawn to the left of
    // their text.
    const QList<int> before = TextStarts(w.Editor());
    for (int i = 0; i < 3; ++i)
      QVERIFY(!MarkerDrawnBefore(w.Editor(), i));
    QTest::keyClick(w.Editor(), Qt::Key_A, Qt::ControlModifier);
    QVERIFY(w.Choose(item));
    // tbiBullets must be checked for every row, including arabic and roman numbering.
    QVERIFY(w.form.Commands().Command(QStringLiteral("tbiBullets"))->isChecked());
    // The selection is collapsed and pending events are processed before measuring, so positions
    // and the screenshot reflect the state after the command.
    w.Editor()->SetSelection(0, 0, false);
    QApplication::processEvents();
    const QList<int> after = TextStarts(w.Editor());
    for (int i = 0; i < 3; ++i) {
      // Each paragraph must move right by at least 10 pixels; a start of 4 needs 14 or more
      // afterwards.
      QVERIFY2(
          after.at(i) >= before.at(i) + 10,
          qPrintable(QStringLiteral("paragraph %1 at %2, was %3").arg(i).arg(after.at(i)).arg(before.at(i))));
      QVERIFY2(MarkerDrawnBefore(w.Editor(), i), qPrintable(QString::number(i)));
    }
    // Run last, since Numbering moves the caret.
    QCOMPARE(w.Numbering(), QList<int>(3, kind));
  }

  // What the numbering commands show is what the saved document shows when it is opened again.
  void appliedListLooksAsReopened() {
    // Bullets on all three paragraphs, then arabic numbers on the middle one only, give a mixed
    // list to save and reload.
    TListWindow w({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    QTest::keyClick(w.Editor(), Qt::Key_A, Qt::ControlModifier);
    QVERIFY(w.Choose(QStringLiteral("&Bullets")));
    w.CaretInParagraph(1);
    QVERIFY(w.Choose(QStringLiteral("&Arabic Numbers")));
    TRichEditPro reopened;
    // The same size gives the same wrapping width, so the x positions can be compared directly.
    reopened.resize(w.Editor()->size());
    reopened.SetRtfText(w.Editor()->GetRtfText());
    reopened.show();
    // Exposed is enough here, because only layout positions are read and no keys are sent.
    QVERIFY(QTest::qWaitForWindowExposed(&reopened));
    QCOMPARE(TextStarts(&reopened), TextStarts(w.Editor()));
  }

  // Three bulleted paragraphs, the caret in the second: an item changes that one only.
  void itemChangesOnlyTouchedParagraphs_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("kind");
    QTest::newRow("roman numerals") << "&Roman Numerals" << int(nsLoCaseRoman);
    QTest::newRow("arabic numbers") << "&Arabic Numbers" << int(nsArabicNumbers);
    QTest::newRow("letters") << "&Letters" << int(nsLoCaseLetter);
    QTest::newRow("none") << "&None" << int(nsNone);
  }
  void itemChangesOnlyTouchedParagraphs() {
    QFETCH(QString, item);
    QFETCH(int, kind);
    // With a collapsed caret in paragraph 1, only the middle paragraph may change; the "none" row
    // expects it to lose its marker while its neighbours keep their bullets.
    TListWindow w({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    QTest::keyClick(w.Editor(), Qt::Key_A, Qt::ControlModifier);
    QVERIFY(w.Choose(QStringLiteral("&Bullets")));
    w.CaretInParagraph(1);
    QVERIFY(w.Choose(item));
    // The braced list is wrapped in parentheses so that its commas are not taken as separate
    // QCOMPARE macro arguments.
    QCOMPARE(w.Numbering(), (QList<int>{nsBullet, kind, nsBullet}));
  }

  // A selection over two of three numbered paragraphs changes those two; the
  // whole list selected changes as one.
  void selectionDecidesWhatChanges_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("kinds");
    QTest::newRow("first two") << 0 << 1 << QList<int>{nsLoCaseRoman, nsLoCaseRoman, nsArabicNumbers};
    QTest::newRow("last two") << 1 << 2 << QList<int>{nsArabicNumbers, nsLoCaseRoman, nsLoCaseRoman};
    QTest::newRow("all three") << 0 << 2 << QList<int>{nsLoCaseRoman, nsLoCaseRoman, nsLoCaseRoman};
  }
  void selectionDecidesWhatChanges() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, kinds);
    TListWindow w({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    QTest::keyClick(w.Editor(), Qt::Key_A, Qt::ControlModifier);
    QVERIFY(w.Choose(QStringLiteral("&Arabic Numbers")));
    const QTextDocument *doc = w.Editor()->document();
    // Both ends sit one character into their blocks (starts 0, 4 and 8). "first two" selects 1 to
    // 5, "last two" 5 to 9, and "all three" 1 to 9.
    w.Editor()->SetSelection(doc->findBlockByNumber(from).position() + 1,
                             doc->findBlockByNumber(to).position() + 1, false);
    QVERIFY(w.Choose(QStringLiteral("&Roman Numerals")));
    QCOMPARE(w.Numbering(), kinds);
  }

  // A paragraph right after a list that takes the same numbering continues it.
  void sameNumberingAfterAListContinuesIt() {
    TListWindow w({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    // Selecting 0 to 5 reaches into "two", so the first two paragraphs are numbered and the third
    // is left plain.
    w.Editor()->SetSelection(0, 5, false);
    QVERIFY(w.Choose(QStringLiteral("&Arabic Numbers")));
    w.CaretInParagraph(2);
    QVERIFY(w.Choose(QStringLiteral("&Arabic Numbers")));
    const QTextBlock third = w.Editor()->document()->findBlockByNumber(2);
    QVERIFY(third.textList());
    // itemText gives the marker text for the block. "3)" shows that the third paragraph joined the
    // list of the first two, since a list of its own would number it from the start.
    QCOMPARE(third.textList()->itemText(third), QStringLiteral("3)"));
  }
};

// QTEST_MAIN creates the application and runs the slots; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestNumberingCommands)
#include "tst_numberingcommands.moc"
