/*
 * Tests commands of TMainForm that act on the window rather than on text, as well as the tab
 * strip's mouse handling and hints, undo captions, and the idle processing that runs between
 * events. Commands are looked up by name in the form's command table and triggered only when
 * enabled. Dialogs and external opening are replaced through the form's Context() hooks, so
 * nothing interactive appears. Idle tests run a real QEventLoop and either count passes or read
 * this thread's voluntary context switches from /proc, to show the loop sleeps when nothing
 * happens.
 */
#include "app/MainForm.h"
#include "app/commands/CommandTable.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "app/window/IdleProcessing.h"
#include "app/window/StatusPanels.h"
#include "app/window/TabStrip.h"
#include "core/ColourCode.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QHelpEvent>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

// Commands of the main window that act on the window itself: background colour,
// Execute, Purge, and the mouse rules of the tab strip.
class TestMainWindowCommands : public QObject {
  Q_OBJECT

  // A real event loop: only a loop that waits for events becomes idle.
  static void RunLoop(int ms) {
    // A single-shot timer quits the loop after ms milliseconds, so every event in between, timers
    // and idle work included, is dispatched by exec.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
  }
  // How often this thread has gone to sleep waiting for something.
  static qint64 VoluntarySwitches() {
    // Reads the Linux per-thread status file; gives -1 if it cannot be opened or has no such line.
    QFile status(QStringLiteral("/proc/thread-self/status"));
    if (!status.open(QIODevice::ReadOnly))
      return -1;
    // The prefix is 24 characters long, so mid(24) leaves the number: a line
    // "voluntary_ctxt_switches:  17" gives 17.
    for (const QByteArray &line : status.readAll().split('\n'))
      if (line.startsWith("voluntary_ctxt_switches:"))
        return line.mid(24).trimmed().toLongLong();
    return -1;
  }
  // The form's first QTabWidget child, which holds the document tabs.
  static QTabWidget *Tabs(TMainForm &form) { return form.findChild<QTabWidget *>(); }
  static void Run(TMainForm &form, const char *command) {
    // QVERIFY returns only from this helper, so a disabled command is reported as a failure while
    // the calling test goes on.
    QAction *a = form.Commands().Command(QString::fromLatin1(command));
    QVERIFY(a->isEnabled());
    a->trigger();
  }

private slots:
  void init() {
    Options() = TOptions();
    // A clipboard left non-empty by an earlier test would enable Paste.
    QGuiApplication::clipboard()->clear();
  }

  // The chosen background goes to every editor, and the default text colour
  // becomes its inverse so the text stays readable.
  // Menus, toolbars and every Connect function name commands the table holds;
  // a misspelt name would leave a command dead without a word.
  void everyNamedCommandExists() {
    TMainForm form;
    form.show();
    QTRY_VERIFY(!form.FirstShow);
    // UnknownNames lists each name used by menus, toolbars or Connect functions that the table
    // lacks; it must be empty after the first show.
    QCOMPARE(form.Commands().UnknownNames(), QStringList());
  }

  void backgroundColour() {
    TMainForm form;
    form.Documents().NewUntitled();
    QColor offered;
    // The colour dialog is replaced: it records the colour it is offered and answers with a fixed
    // one.
    form.Context().chooseColor = [&offered](const QColor &initial) {
      offered = initial;
      return QColor(10, 200, 30);
    };
    Options().Background = CodeFromColour(QColor(1, 2, 3));
    Run(form, "EditBackColor");
    QCOMPARE(offered, QColor(1, 2, 3));
    QCOMPARE(ColourFromCode(Options().Background), QColor(10, 200, 30));
    // The text colour is each channel subtracted from 255, so (10, 200, 30) gives (245, 55, 225).
    QCOMPARE(ColourFromCode(Options().FontColor), QColor(245, 55, 225));
    for (TDocumentForm *doc : form.Documents().Documents()) {
      QCOMPARE(doc->Editor()->palette().color(QPalette::Base), QColor(10, 200, 30));
      QCOMPARE(doc->Editor()->palette().color(QPalette::Text), QColor(245, 55, 225));
    }

    // Cancelling the dialog changes nothing.
    form.Context().chooseColor = [](const QColor &) { return QColor(); };
    Run(form, "EditBackColor");
    QCOMPARE(ColourFromCode(Options().Background), QColor(10, 200, 30));
  }

  void executeNeedsSavedDocument() {
    // MessageRecorder collects message texts, and the external opener is replaced, so opening a
    // file only records its URL.
    MessageRecorder messages;
    TMainForm form;
    QList<QUrl> opened;
    form.Context().openExternally = [&opened](const QUrl &url) {
      opened << url;
      return true;
    };
    Run(form, "ToolsExecute");
    // An untitled document cannot be executed: the message names it and nothing is opened.
    QCOMPARE(messages.texts(), QStringList{QStringLiteral(
                                   "Document1\r\nThe file must be saved before performing this operation!")});
    QVERIFY(opened.isEmpty());

    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("R&D notes.txt"));
    TRichEditPro *editor = form.ActiveDocument()->Editor();
    editor->SetText(QStringLiteral("text"));
    // After the file is written and named and the modified flag is cleared, Execute opens the
    // file's URL.
    QVERIFY(form.Documents().WriteDocumentFile(form.ActiveDocument(), name, 1));
    form.Documents().SetFileName(form.ActiveDocument(), name);
    editor->SetModified(false);
    Run(form, "ToolsExecute");
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(name)});

    editor->InsertTextAtCaret(QStringLiteral("more"));
    Run(form, "ToolsExecute");
    QCOMPARE(messages.messages.size(), 2);
    // Once modified again, Execute refuses once more; the ampersand is doubled, so "R&D" reads
    // "R&&D" in the recorded text, and still only one URL was opened.
    QCOMPARE(messages.texts().last(),
             QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")) +
                 QStringLiteral("\r\nThe file must be saved before performing this operation!"));
    QCOMPARE(opened.size(), 1);
  }

  void purge() {
    TMainForm form;
    TRichEditPro *editor = form.ActiveDocument()->Editor();
    editor->InsertTextAtCaret(QStringLiteral("typed"));
    // RefreshCommandState updates the enabled state after typing, which Run requires.
    form.RefreshCommandState();
    QVERIFY(editor->CanUndo());
    // Undo2 empties the undo history without touching the text, and the Undo command then
    // disables.
    Run(form, "Undo2");
    QVERIFY(!editor->CanUndo());
    QVERIFY(!form.Commands().Command(QStringLiteral("Undo2"))->isEnabled());

    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    editor->InsertTextAtCaret(QStringLiteral("again"));
    form.RefreshCommandState();
    // All1 empties both the undo history and the clipboard, while the text "typedagain" stays.
    Run(form, "All1");
    QVERIFY(!editor->CanUndo());
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    QCOMPARE(editor->Text(), QStringLiteral("typedagain"));
  }

  void middleClickClosesTab() {
    TMainForm form;
    form.show();
    TDocumentForm *first = form.ActiveDocument();
    form.Documents().NewUntitled();
    QTabBar *bar = Tabs(form)->tabBar();
    QCOMPARE(bar->count(), 2);
    // A middle click on tab 0 closes the form's starting document.
    QTest::mouseClick(bar, Qt::MiddleButton, {}, bar->tabRect(0).center());
    QCOMPARE(form.Documents().Documents().size(), 1);
    QVERIFY(!form.Documents().Documents().contains(first));
    // A left click only selects.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QCOMPARE(form.Documents().Documents().size(), 1);
  }

  void doubleClickOnEmptyAreaCreatesDocument() {
    TMainForm form;
    form.resize(800, 500);
    form.show();
    QTabWidget *tabs = Tabs(form);
    QTabBar *bar = tabs->tabBar();
    // A point 10 px from the tab widget's right edge, at the bar's middle height, which must lie
    // outside the last tab.
    const QPoint emptyArea(tabs->width() - 10, bar->geometry().center().y());
    QVERIFY(!bar->tabRect(bar->count() - 1).contains(bar->mapFrom(tabs, emptyArea)));
    // The strip's row right of the last tab: the bar's own space, or the tab widget's beyond it.
    if (bar->geometry().contains(emptyArea))
      QTest::mouseDClick(bar, Qt::LeftButton, {}, bar->mapFrom(tabs, emptyArea));
    else
      QTest::mouseDClick(tabs, Qt::LeftButton, {}, emptyArea);
    QCOMPARE(form.Documents().Documents().size(), 2);
    // The new untitled document is numbered after the first, so it is Document2.
    QCOMPARE(form.ActiveDocument()->Record().FileName, QStringLiteral("Document2"));
    // On a tab a double click creates nothing.
    QTest::mouseDClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QCOMPARE(form.Documents().Documents().size(), 2);
  }

  void hints() {
    TMainForm form;
    form.resize(800, 500);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTabWidget *tabs = Tabs(form);
    QTabBar *bar = tabs->tabBar();
    auto hintAt = [](QWidget *w, QPoint pos) {
      // Any tooltip still shown is hidden first so a stale text is not read; a synthetic ToolTip
      // help event then asks the widget for its hint.
      QToolTip::hideText();
      QHelpEvent help(QEvent::ToolTip, pos, w->mapToGlobal(pos));
      QCoreApplication::sendEvent(w, &help);
      return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(hintAt(bar, bar->tabRect(0).center()),
             QStringLiteral("Middle-click the tab to close; double-click or drag to undock"));
    // A point 10 px from the bar's right edge, past the tabs of an 800 px wide window, lies in the
    // strip's empty space.
    QCOMPARE(hintAt(bar, QPoint(bar->width() - 10, bar->height() / 2)),
             QStringLiteral(
                 "Click and drag the empty space to move the window; double-click to create a new tab"));
  }

  void closeTabButtonAndActivationFocus() {
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TDocumentForm *first = form.ActiveDocument();
    TDocumentForm *second = form.Documents().NewUntitled();
    // Making a tab current moves the focus into that document's editor.
    Tabs(form)->setCurrentIndex(0);
    QCOMPARE(QApplication::focusWidget(), first->Editor());
    Tabs(form)->setCurrentIndex(1);
    QCOMPARE(QApplication::focusWidget(), second->Editor());
    // tbiMDIClose closes the active tab, the second one, leaving only the first.
    Run(form, "tbiMDIClose");
    QCOMPARE(form.Documents().Documents(), QList<TDocumentForm *>{first});
  }

  // The Undo and Redo captions name what they undo, through a real editor.
  void undoCaptionsAfterTypingAndPaste() {
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TRichEditPro *editor = form.ActiveDocument()->Editor();
    editor->setFocus();
    QAction *undo = form.Commands().Command(QStringLiteral("EditUndoCmd"));
    QAction *redo = form.Commands().Command(QStringLiteral("EditRedoCmd"));
    QTest::keyClicks(editor, QStringLiteral("abc"));
    // Opening a menu brings its items up to date at once.
    Q_EMIT form.Surface().editMenu->aboutToShow();
    QCOMPARE(undo->text(), QStringLiteral("&Undo Typing"));
    QGuiApplication::clipboard()->setText(QStringLiteral(" pasted"));
    Run(form, "EditPasteCmd");
    // The short loops after paste and undo let the captions update before they are read.
    RunLoop(30);
    QCOMPARE(undo->text(), QStringLiteral("&Undo Paste"));
    Run(form, "EditUndoCmd");
    RunLoop(30);
    QCOMPARE(editor->Text(), QStringLiteral("abc"));
    QCOMPARE(undo->text(), QStringLiteral("&Undo Typing"));
    QCOMPARE(redo->text(), QStringLiteral("&Redo Paste"));
    QVERIFY(redo->isEnabled());
  }

  void settingsAppliedToWindow() {
    TMainForm form;
    form.show();
    QVERIFY(!(form.windowFlags() & Qt::WindowStaysOnTopHint));
    // Changing window flags hides a Qt widget, so the isVisible checks show that ApplySettings
    // shows the window again each time.
    Options().StayOnTop = true;
    form.ApplySettings();
    QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(form.isVisible());
    Options().StayOnTop = false;
    form.ApplySettings();
    QVERIFY(!(form.windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(form.isVisible());
  }

  // However busy the loop, the idle pass runs, and never twice within 10 ms.
  void idlePassesAreSpaced() {
    int passes = 0;
    TIdleProcessing idle([&passes] { ++passes; }, nullptr);
    QTimer busy;
    // A 1 ms timer keeps the loop busy. With the 10 ms minimum gap, 100 ms allows at most 100 / 10
    // + 1 = 11 passes.
    busy.start(1);
    RunLoop(100);
    QVERIFY(passes >= 1);
    QVERIFY2(passes <= 100 / TIdleProcessing::kMinimumGapMs + 1, qPrintable(QString::number(passes)));
  }

  // Nothing happening, nothing to do: the loop sleeps instead of running a pass
  // every 10 ms.
  void idleLoopSleeps() {
    int passes = 0;
    TIdleProcessing idle([&passes] { ++passes; }, nullptr);
    // The first 50 ms let the passes settle. In the next 300 ms a pass every 10 ms would give
    // about 30, while at most 2 are allowed.
    RunLoop(50);
    const int settled = passes;
    RunLoop(300);
    QVERIFY2(passes - settled <= 2, qPrintable(QString::number(passes - settled)));
  }

  // The same for a whole window left alone: its thread wakes for the caret's
  // blinking, not a hundred times a second.
  void idleWindowSleeps() {
    TMainForm form;
    form.show();
    // 100 ms let the window settle. After that, a wake-up every 10 ms would come to about 50 in
    // 500 ms, and fewer than 20 are allowed.
    RunLoop(100);
    const qint64 before = VoluntarySwitches();
    RunLoop(500);
    const qint64 wakeUps = VoluntarySwitches() - before;
    QVERIFY2(wakeUps < 20, qPrintable(QString::number(wakeUps)));
  }

  void idlePassRefillsEmptyStrip() {
    TMainForm form;
    form.show();
    QTabWidget *tabs = Tabs(form);
    TDocumentForm *old = form.ActiveDocument();
    // Removing the only tab and hiding its form leaves the strip empty; within 50 ms the idle pass
    // must add a new document and make it current.
    tabs->removeTab(0);
    old->hide();
    QCOMPARE(tabs->count(), 0);
    RunLoop(50);
    QCOMPARE(tabs->count(), 1);
    QVERIFY(form.ActiveDocument() != old);
    QCOMPARE(tabs->currentWidget(), form.ActiveDocument());
  }

  void clipboardChangeRefreshesPaste() {
    TMainForm form;
    QAction *paste = form.Commands().Command(QStringLiteral("EditPasteCmd"));
    // QTRY_VERIFY keeps processing events until Paste follows the clipboard: enabled once it holds
    // text, disabled once it is cleared.
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    QTRY_VERIFY(paste->isEnabled());
    QGuiApplication::clipboard()->clear();
    QTRY_VERIFY(!paste->isEnabled());
  }
};

QTEST_MAIN(TestMainWindowCommands)
#include "tst_mainwindowcommands.moc"
