// The Tip of the Day window as a user meets it: from the Help menu and at
// start-up, walking the tips, and where it leaves the settings.
#include "app/MainForm.h"
#include "app/help/HelpWindows.h"
#include "app/help/TipFile.h"
#include "app/help/TipOfTheDay.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "tests/support/MenuPath.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestFiles.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

namespace {
// The shown text, with the bold parts in brackets.
QString Shown(QWidget *dialog) {
  // Walks every block and every fragment of the reTip editor, bracketing fragments whose weight is
  // at least bold. Blocks are joined with nothing between them.
  auto *box = dialog->findChild<TRichEditPro *>("reTip");
  QString out;
  for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      out += f.charFormat().fontWeight() >= QFont::Bold ? "[" + f.text() + "]" : f.text();
    }
  return out;
}

void Click(QWidget *dialog, const char *button) {
  QTest::mouseClick(dialog->findChild<QPushButton *>(button), Qt::LeftButton);
}
} // namespace

class TestTipOfTheDay : public QObject {
  Q_OBJECT
  QTemporaryDir shipped;

  // Writes the tip file into the temporary directory that initTestCase points the shipped-data
  // variable at.
  void useTips(const QByteArray &bytes) { WriteTestFile(shipped.filePath("Scribora.tip"), bytes); }

private Q_SLOTS:
  // Set once, before any dialog looks up the shipped data, so every test reads the file written by
  // useTips.
  void initTestCase() { qputenv("SCRIBORA_SHIPPED_DATA", shipped.path().toUtf8()); }
  void init() {
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
    // Three tips with CRLF ends; the third has an unclosed quote, so its bold runs to the end of
    // the line.
    useTips("First \"bold\" tip.\r\nSecond tip.\r\nThird \"open to the end\r\n");
  }

  // With three tips and CurrentTip 2, Next shows tip 0 and Previous goes
  // back round to tip 2; Escape closes, and the next opening shows the tip
  // after the one shown last.
  void nextAndPreviousWrapRound() {
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_VERIFY(!form.FirstShow);
    Options().CurrentTip = 2;
    QStringList seen;
    ModalScript script;
    script.then(Inspect(
        [&](QWidget *w) {
          QCOMPARE(w->windowTitle(), QStringLiteral("Tip of the Day"));
          QCOMPARE(w->findChild<QLabel *>("lblHeading")->text(), QStringLiteral("Did you know..."));
          QVERIFY(!w->findChild<QLabel *>("imgTip")->pixmap().isNull());
          QCOMPARE(w->findChild<QLabel *>("lblHeading")->font().family(), QStringLiteral("Times New Roman"));
          QCOMPARE(w->findChild<QPushButton *>("btnClose")->toolTip(), QStringLiteral("Close this window"));
          QCOMPARE(w->findChild<QPushButton *>("btnNext")->text(), QStringLiteral("&Next Tip"));
          QCOMPARE(w->findChild<QPushButton *>("btnNext")->toolTip(), QStringLiteral("Show next tip"));
          QCOMPARE(w->findChild<QPushButton *>("btnPrevious")->text(), QStringLiteral("&Previous Tip"));
          QCOMPARE(w->findChild<QPushButton *>("btnPrevious")->toolTip(),
                   QStringLiteral("Show previous tip"));
          QCOMPARE(w->findChild<QCheckBox *>("chkShowTips")->text(), QStringLiteral("&Show tips at startup"));
          QVERIFY(w->findChild<QCheckBox *>("chkShowTips")->isChecked());
          // With three tips, starting at 2 shows Third; Next wraps to 0, First; Previous wraps
          // back to 2; a second Previous goes to 1, Second.
          seen << Shown(w);
          Click(w, "btnNext");
          seen << Shown(w);
          Click(w, "btnPrevious");
          seen << Shown(w);
          Click(w, "btnPrevious");
          seen << Shown(w);
        },
        PressEscape()));
    QVERIFY(ChooseMenuItem(form.menuBar(), {"Help", "Tip of the Day"}));
    QVERIFY(script.waitFinished());
    QCOMPARE(script.unexpected, QStringList());
    QCOMPARE(seen, (QStringList{"Third [open to the end]", "First [bold] tip.", "Third [open to the end]",
                                "Second tip."}));
    // Index 1 was shown last, so closing stores the one after it, 2.
    QCOMPARE(Options().CurrentTip, 2);
  }

  // Opening and closing without Next still moves on by one; the check box
  // decides the start-up show.
  void closingMovesOnAndKeepsTheCheckBox() {
    Options().CurrentTip = 0;
    QString shown;
    {
      TfrmTipOfTheDay dialog;
      dialog.show();
      shown = Shown(&dialog);
      // The box starts checked by default, so this click clears it.
      dialog.findChild<QCheckBox *>("chkShowTips")->click();
      Click(&dialog, "btnClose");
      QVERIFY(!dialog.isVisible());
      // The setting is checked while the dialog still exists, so Close must already have written
      // it.
      QCOMPARE(Options().ShowTipsAtStartup, false);
    }
    QCOMPARE(shown, QStringLiteral("First [bold] tip."));
    QCOMPARE(Options().CurrentTip, 1);
  }

  // A stored position from a longer file, or a negative one, wraps round.
  void storedPositionWraps_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("past the end") << 7 << "Second tip.";
    QTest::newRow("negative") << -1 << "Third [open to the end]";
    QTest::newRow("huge") << INT_MAX << "Second tip.";
    QTest::newRow("most negative") << INT_MIN << "Second tip.";
  }
  void storedPositionWraps() {
    QFETCH(int, stored);
    QFETCH(QString, shown);
    Options().CurrentTip = stored;
    TfrmTipOfTheDay dialog;
    QCOMPARE(Shown(&dialog), shown);
  }

  // An empty or missing tip file shows the one "not found" line, and Next
  // and Previous keep showing it.
  void unusableTipFileShowsTheNotFoundLine_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("present");
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("binary") << QByteArray("\0\1\2\3", 4) << true;
    QTest::newRow("missing") << QByteArray() << false;
  }
  void unusableTipFileShowsTheNotFoundLine() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, present);
    useTips(bytes);
    // The missing row deletes the file that useTips has just written.
    if (!present)
      QFile::remove(shipped.filePath("Scribora.tip"));
    Options().CurrentTip = 5;
    {
      TfrmTipOfTheDay dialog;
      // The quotes round the file name in the not-found line turn into bold, which Shown marks
      // with brackets.
      const QString line = "Unable to show tips. [Scribora.tip] not found!";
      QCOMPARE(Shown(&dialog), line);
      Click(&dialog, "btnNext");
      QCOMPARE(Shown(&dialog), line);
      Click(&dialog, "btnPrevious");
      QCOMPARE(Shown(&dialog), line);
    }
    // With a single line every position wraps to 0, so the start at 5 and the index stored on
    // closing both come out as 0.
    QCOMPARE(Options().CurrentTip, 0);
  }

  void startupShowFollowsTheSetting() {
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    Options().ShowTipsAtStartup = false;
    {
      ModalScript none;
      // The script has nothing queued, so any modal window would land in unexpected; the 100 ms
      // wait gives one time to open.
      ShowTipAtStartup(form.Context());
      QTest::qWait(100);
      QCOMPARE(none.unexpected, QStringList());
    }
    Options().ShowTipsAtStartup = true;
    ModalScript script;
    QString title;
    // Escape closes the window so that waitFinished can return.
    script.then(Inspect([&](QWidget *w) { title = w->windowTitle(); }, PressEscape()));
    ShowTipAtStartup(form.Context());
    QVERIFY(script.waitFinished());
    QCOMPARE(title, QStringLiteral("Tip of the Day"));
  }
};

QTEST_MAIN(TestTipOfTheDay)
#include "tst_tipoftheday.moc"
