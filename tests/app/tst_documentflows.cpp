/*
 * Drives the main window's document list through its public calls instead of keys: untitled
 * documents, opening and closing files, the reopen list kept in the settings file, pushing options
 * to every editor, and command-line hand-over. Each test builds its own TMainForm after init() has
 * deleted the settings file and reset the global Options(), so one test's state reaches the next
 * only through settings a test saves on purpose. The helpers alter and read documents directly, so
 * assertions depend on the list's own state rather than on focus or a visible window.
 */
#include "app/MainForm.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "app/documents/DocumentTabIcon.h"
#include "editor/control/RichEditPro.h"
#include "editor/formatting/UniformFormatting.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "storage/formats/FormatDispatch.h"
#include "storage/ui/FileDialogs.h"
#include "storage/ui/PassphraseDialog.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QFileDialog>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Types at the start of the document.
void type(TDocumentForm *doc, const QString &text) {
  // A cursor made on the document stands at position 0, so the text goes in front of anything
  // already there, and the document becomes modified without focus or a shown window.
  QTextCursor c(doc->Editor()->document());
  c.insertText(text);
}

// Gives the bare file names in list order; untitled documents give their generated names, such as
// "Document2", since FileName() holds them.
QStringList names(const TMainForm &w) {
  QStringList n;
  for (auto *d : w.Documents().Documents())
    n << QFileInfo(d->FileName()).fileName();
  return n;
}
} // namespace

class TestDocumentFlows : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

private Q_SLOTS:
  // Deleting the settings file and resetting Options() before each test keeps a reopen list or
  // options saved by an earlier test out of the next window.
  void init() {
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
  }

  void startsWithOneUntitledDocument() {
    TMainForm w;
    QCOMPARE(w.Documents().Documents().size(), 1);
    QCOMPARE(w.ActiveDocument()->FileName(), QStringLiteral("Document1"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Document1 - Scribora"));
    QVERIFY(w.Documents().EmptyUntitledDocument());
    QCOMPARE(w.ActiveDocument()->Record().DocumentFormat, quint8(FormatRtf));
  }

  // Two NewUntitled calls give Document1 to Document3, and only Document2 gets text. Answering its
  // prompt with Cancel makes CloseAll fail and leaves Document2 and Document3. A second Cancel
  // must also stop the window's close() and leave Closing cleared.
  void cancelStopsCloseAllAndExit() {
    TMainForm w;
    w.show();
    w.Documents().NewUntitled();
    w.Documents().NewUntitled();
    type(w.Documents().Documents().at(1), "unsaved");
    MessageRecorder rec;
    rec.answerNext(MsgResult::Cancel);
    QVERIFY(!w.Documents().CloseAll());
    QCOMPARE(names(w), (QStringList{"Document2", "Document3"}));
    rec.answerNext(MsgResult::Cancel);
    QVERIFY(!w.close());
    QVERIFY(!w.Documents().Closing);
    QCOMPARE(w.Documents().Documents().size(), 2);
  }

  void tabIconShowsUnsavedChanges() {
    const QString a = WriteTestFile(dir, "icon.txt", "a");
    TMainForm w;
    w.Documents().OpenDocument(a, FormatPlainText, false, false);
    const QTabWidget *tabs = w.findChild<QTabWidget *>();
    QVERIFY(tabs);
    // The tab icons are compared as rendered 16x16 images.
    auto shown = [&] { return tabs->tabIcon(tabs->currentIndex()).pixmap(16, 16).toImage(); };
    const QImage saved = DocumentTabIcon(false).pixmap(16, 16).toImage();
    const QImage unsaved = DocumentTabIcon(true).pixmap(16, 16).toImage();
    // If the two states rendered the same, every comparison below would pass trivially.
    QVERIFY(saved != unsaved);
    QCOMPARE(shown(), saved);
    type(w.ActiveDocument(), "1");
    QCOMPARE(shown(), unsaved);
    QVERIFY(w.Documents().SaveDocument(w.ActiveDocument()));
    QCOMPARE(shown(), saved);
  }

  void reopenListRestoresDocumentsAndActiveOne() {
    const QString a = WriteTestFile(dir, "re1.txt", "1");
    const QString b = WriteTestFile(dir, "re2.txt", "2");
    {
      Options().ReloadDocuments = true;
      SaveOptions();
      MessageRecorder first;
      TMainForm w;
      w.show();
      // Waits until first-show handling has finished, so any message it produces is recorded
      // before texts() is read.
      QTRY_VERIFY(!w.FirstShow);
      QCOMPARE(first.texts(), QStringList());
      w.Documents().OpenDocument(a, FormatPlainText, false, false);
      w.Documents().NewUntitled();
      w.Documents().OpenDocument(b, FormatPlainText, false, false);
      w.Documents().Activate(0);
      QVERIFY(w.close());
    }
    // With re1 deleted, the second window must report it once, in a CR LF message, and still open
    // re2. The untitled entry comes back as nothing.
    QFile::remove(a);
    TMainForm again;
    MessageRecorder rec;
    again.show();
    QTRY_VERIFY(!again.FirstShow);
    // re1 is gone: warned about, and the file after it still opens.
    QCOMPARE(rec.texts(), QStringList{a + "\r\nDocument not found!"});
    QCOMPARE(names(again), QStringList{"re2.txt"});
  }

  void applyingSettingsReachesEveryEditor() {
    TMainForm w;
    w.Documents().NewUntitled();
    Options().ShowSpecialSymbols = true;
    Options().URL = false;
    Options().ShowGridlines = false;
    Options().Wrap = 0;
    // ApplySettings must reach the editor of each open document, not just the active one.
    w.ApplySettings();
    for (TDocumentForm *doc : w.Documents().Documents()) {
      QVERIFY(doc->Editor()->ShowNonprintingSymbols());
      QVERIFY(!doc->Editor()->AutoURLDetect());
      QVERIFY(!doc->Editor()->ShowTableGridlines());
      QCOMPARE(doc->Editor()->lineWrapMode(), QTextEdit::NoWrap);
    }
    // A new document starts with the same display settings.
    w.Documents().NewUntitled();
    QVERIFY(w.ActiveDocument()->Editor()->ShowNonprintingSymbols());
  }

  void windowFollowsTheList() {
    TMainForm w;
    w.Documents().NewUntitled();
    w.Documents().NewUntitled();
    auto *tabs = w.findChild<QTabWidget *>();
    QCOMPARE(tabs->count(), 3);
    w.Documents().Activate(1);
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(w.windowTitle(), QStringLiteral("Document2 - Scribora"));
    // Closing the active Document2 leaves Document3 active, as the title shows.
    w.Documents().CloseDocument(w.ActiveDocument());
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(w.windowTitle(), QStringLiteral("Document3 - Scribora"));
    // Choosing a tab activates its document.
    tabs->setCurrentIndex(0);
    QCOMPARE(w.ActiveDocument()->FileName(), QStringLiteral("Document1"));
    // An ampersand is doubled in the tab text, where a single one would be read as a mnemonic
    // marker. The window title shows the name unchanged.
    w.Documents().SetFileName(w.ActiveDocument(), dir.filePath("R&D.rtf"));
    QCOMPARE(tabs->tabText(0), QStringLiteral("R&&D.rtf"));
    QCOMPARE(w.windowTitle(), QStringLiteral("R&D.rtf - Scribora"));
  }

  void handOverDecisions() {
    TMainForm w;
    w.show();
    QTRY_VERIFY(!w.FirstShow);
    const QString a = WriteTestFile(dir, "h a.txt", "A");
    // A quoted path on the command line opens that file. The return values are compared exactly as
    // they stand.
    QCOMPARE(w.ProcessCommandLine("\"" + a + "\""), 0x66DFF);
    // The file may open after ProcessCommandLine returns, so the name is polled.
    QTRY_COMPARE(w.ActiveDocument()->FileName(), a);
    w.PendingNewWindows = 2;
    // With two new windows pending, an empty command line lowers the count to 1. With
    // MultipleInstances set, a second empty one leaves it at 1.
    QCOMPARE(w.ProcessCommandLine(QString()), 0x66E00);
    QCOMPARE(w.PendingNewWindows, 1);
    Options().MultipleInstances = true;
    QCOMPARE(w.ProcessCommandLine(QString()), 0x66E00);
    QCOMPARE(w.PendingNewWindows, 1);
    QCOMPARE(w.HandleAppMessage(0x1234, QByteArray()), 0);
  }
};

QTEST_MAIN(TestDocumentFlows)
#include "tst_documentflows.moc"
