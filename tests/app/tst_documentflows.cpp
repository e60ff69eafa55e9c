#include "app/documents/DocumentForm.h"
#include "app/DocumentTabIcon.h"
#include "app/MainForm.h"
#include "app/documents/DocumentList.h"
#include "editor/RichEditPro.h"
#include "editor/UniformFormatting.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "storage/FileDialogs.h"
#include "storage/FormatDispatch.h"
#include "storage/PassphraseDialog.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QFileDialog>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content) {
  const QString path = dir.filePath(name);
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(content);
  return path;
}

QByteArray readFile(const QString &path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

// Types at the start of the document.
void type(TDocumentForm *doc, const QString &text) {
  QTextCursor c(doc->Editor()->document());
  c.insertText(text);
}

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

  void defaultFormatFollowsSetting_data() {
    QTest::addColumn<QString>("ext");
    QTest::addColumn<int>("format");
    QTest::newRow("rtf") << "rtf" << 0;
    QTest::newRow("TXT upper") << "TXT" << 1;
    QTest::newRow("etf") << "etf" << 2;
    QTest::newRow("doc") << "doc" << 3;
    QTest::newRow("other") << "html" << 1;
  }
  void defaultFormatFollowsSetting() {
    QFETCH(QString, ext);
    QFETCH(int, format);
    Options().DefaultExt = ext;
    SaveOptions();
    TMainForm w;
    QCOMPARE(int(w.ActiveDocument()->Record().DocumentFormat), format);
  }

  void openReusesEmptyUntitledThenAddsTabs() {
    const QString a = writeFile(dir, "a.txt", "alpha");
    const QString b = writeFile(dir, "b.txt", "beta");
    TMainForm w;
    w.Documents().OpenDocument(a, FormatPlainText, false, false);
    QCOMPARE(names(w), QStringList{"a.txt"});
    QCOMPARE(w.windowTitle(), QStringLiteral("a.txt - Scribora"));
    QCOMPARE(w.ActiveDocument()->Editor()->toPlainText(), QStringLiteral("alpha"));
    QVERIFY(!w.ActiveDocument()->Editor()->Modified());
    w.Documents().OpenDocument(b, FormatPlainText, false, false);
    QCOMPARE(names(w), (QStringList{"a.txt", "b.txt"}));
    QCOMPARE(w.Documents().RecentFiles, (QStringList{b, a}));
  }

  void openAlreadyOpenFileAsksToRevertOnlyWhenModified() {
    const QString a = writeFile(dir, "r.txt", "saved");
    TMainForm w;
    MessageRecorder rec;
    w.Documents().OpenDocument(a, FormatPlainText, false, false);
    w.Documents().NewUntitled();
    w.Documents().OpenDocument(a, FormatPlainText, false, false);
    QCOMPARE(w.ActiveDocument()->FileName(), a);
    QVERIFY(rec.messages.isEmpty());
    type(w.ActiveDocument(), "edit ");
    rec.answerNext(MsgResult::No);
    w.Documents().OpenDocument(a, FormatPlainText, false, false);
    QCOMPARE(rec.texts(), QStringList{a + "\r\nDo you want to revert to the saved copy?"});
    QCOMPARE(w.ActiveDocument()->Editor()->toPlainText(), QStringLiteral("edit saved"));
    rec.answerNext(MsgResult::Yes);
    w.Documents().OpenDocument(a, FormatPlainText, false, false);
    QCOMPARE(w.ActiveDocument()->Editor()->toPlainText(), QStringLiteral("saved"));
    QVERIFY(!w.ActiveDocument()->Editor()->Modified());
    QCOMPARE(w.Documents().Documents().size(), 2);
  }

  void missingFileWarnsAndOpensNothing() {
    TMainForm w;
    MessageRecorder rec;
    const QString missing = dir.filePath("nope & gone.rtf");
    w.Documents().OpenDocument(missing, FormatRtf, false, false);
    QCOMPARE(rec.texts(), QStringList{missing + "\r\nDocument not found!"});
    QCOMPARE(rec.messages.first().kind, MsgKind::Warning);
    QCOMPARE(names(w), QStringList{"Document1"});
    QVERIFY(w.Documents().RecentFiles.isEmpty());
  }

  void unreadableFileLeavesNoTab() {
    TMainForm w;
    type(w.ActiveDocument(), "keep me");
    MessageRecorder rec;
    QDir(dir.path()).mkdir("folder.txt");
    w.Documents().OpenDocument(dir.filePath("folder.txt"), FormatPlainText, false, false);
    QCOMPARE(rec.texts(), QStringList{dir.filePath("folder.txt") + "\r\nCannot open the document!"});
    QCOMPARE(w.Documents().Documents().size(), 1);
    QCOMPARE(w.ActiveDocument()->Editor()->toPlainText(), QStringLiteral("keep me"));
  }

  void closingLastDocumentKeepsCounterRising() {
    TMainForm w;
    MessageRecorder rec;
    type(w.ActiveDocument(), "x");
    rec.answerNext(MsgResult::No);
    QVERIFY(w.Documents().CloseDocument(w.ActiveDocument()));
    QCOMPARE(rec.texts(), QStringList{"Save changes to Document1?"});
    QCOMPARE(rec.messages.first().caption, QStringLiteral("Confirm"));
    QCOMPARE(rec.messages.first().buttons, MsgButtons::YesNoCancel);
    QCOMPARE(names(w), QStringList{"Document2"});
    QVERIFY(w.ActiveDocument()->Editor()->toPlainText().isEmpty());
    QVERIFY(w.Documents().CloseDocument(w.ActiveDocument()));
    QCOMPARE(names(w), QStringList{"Document3"});
    w.Documents().NewUntitled();
    QCOMPARE(names(w), (QStringList{"Document3", "Document4"}));
  }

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

  void activationAfterCloseGoesToNextThenPrevious() {
    TMainForm w;
    w.Documents().NewUntitled();
    w.Documents().NewUntitled();
    w.Documents().Activate(1);
    w.Documents().CloseDocument(w.ActiveDocument());
    QCOMPARE(w.ActiveDocument()->FileName(), QStringLiteral("Document3"));
    w.Documents().CloseDocument(w.ActiveDocument());
    QCOMPARE(w.ActiveDocument()->FileName(), QStringLiteral("Document1"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Document1 - Scribora"));
  }

  void closeOthersKeepsActive() {
    TMainForm w;
    w.Documents().NewUntitled();
    w.Documents().NewUntitled();
    w.Documents().Activate(1);
    QVERIFY(w.Documents().CloseOthers());
    QCOMPARE(names(w), QStringList{"Document2"});
  }

  void nextAndPreviousWrap() {
    TMainForm w;
    w.Documents().NewUntitled();
    w.Documents().NewUntitled();
    QCOMPARE(w.ActiveDocument()->FileName(), QStringLiteral("Document3"));
    w.Documents().ActivateNext();
    QCOMPARE(w.ActiveDocument()->FileName(), QStringLiteral("Document1"));
    w.Documents().ActivatePrevious();
    QCOMPARE(w.ActiveDocument()->FileName(), QStringLiteral("Document3"));
    w.Documents().ActivatePrevious();
    QCOMPARE(w.ActiveDocument()->FileName(), QStringLiteral("Document2"));
  }

  void saveAllWritesEveryDocument() {
    const QString a = writeFile(dir, "sa.txt", "a");
    const QString b = writeFile(dir, "sb.txt", "b");
    TMainForm w;
    w.Documents().OpenDocument(a, FormatPlainText, false, false);
    w.Documents().OpenDocument(b, FormatPlainText, false, false);
    type(w.Documents().Documents().at(0), "1");
    type(w.Documents().Documents().at(1), "2");
    w.Documents().SaveAll();
    QCOMPARE(readFile(a), QByteArray("1a"));
    QCOMPARE(readFile(b), QByteArray("2b"));
    QVERIFY(!w.Documents().Documents().at(0)->Editor()->Modified());
    QVERIFY(!w.Documents().Documents().at(1)->Editor()->Modified());
  }

  void tabIconShowsUnsavedChanges() {
    const QString a = writeFile(dir, "icon.txt", "a");
    TMainForm w;
    w.Documents().OpenDocument(a, FormatPlainText, false, false);
    const QTabWidget *tabs = w.findChild<QTabWidget *>();
    QVERIFY(tabs);
    auto shown = [&] { return tabs->tabIcon(tabs->currentIndex()).pixmap(16, 16).toImage(); };
    const QImage saved = DocumentTabIcon(false).pixmap(16, 16).toImage();
    const QImage unsaved = DocumentTabIcon(true).pixmap(16, 16).toImage();
    QVERIFY(saved != unsaved);
    QCOMPARE(shown(), saved);
    type(w.ActiveDocument(), "1");
    QCOMPARE(shown(), unsaved);
    QVERIFY(w.Documents().SaveDocument(w.ActiveDocument()));
    QCOMPARE(shown(), saved);
  }

  void failedSaveKeepsFileNameAndFlag() {
    // The folder of an open file disappears before it is saved.
    QTemporaryDir gone;
    const QString a = writeFile(gone, "lost.txt", "original");
    TMainForm w;
    w.Documents().OpenDocument(a, FormatPlainText, false, false);
    type(w.ActiveDocument(), "new ");
    gone.remove();
    MessageRecorder rec;
    QVERIFY(!w.Documents().SaveDocument(w.ActiveDocument()));
    QCOMPARE(rec.texts(), QStringList{a + "\r\nCannot save the document!"});
    QVERIFY(w.ActiveDocument()->Editor()->Modified());
    QCOMPARE(w.ActiveDocument()->FileName(), a);
    QCOMPARE(w.ActiveDocument()->Record().DocumentFormat, quint8(FormatPlainText));
  }

  void failedSaveKeepsPreviousFileIntact() {
    // A save that cannot finish (the target is a folder's name here) leaves no partial file.
    const QString a = writeFile(dir, "intact.txt", "original");
    TMainForm w;
    w.Documents().OpenDocument(a, FormatPlainText, false, false);
    type(w.ActiveDocument(), "changed ");
    QFile::remove(a);
    QDir(dir.path()).mkdir("intact.txt");
    MessageRecorder rec;
    QVERIFY(!w.Documents().SaveDocument(w.ActiveDocument()));
    QVERIFY(QFileInfo(a).isDir());
    QVERIFY(w.ActiveDocument()->Editor()->Modified());
    QDir(dir.path()).rmdir("intact.txt");
  }

  void plainTextSaveOfFormattedTextAsks() {
    const QString a = writeFile(dir, "fmt.txt", "plain");
    TMainForm w;
    w.Documents().OpenDocument(a, FormatPlainText, false, false);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCursor c(w.ActiveDocument()->Editor()->document());
    c.insertText("B", bold);
    QVERIFY(!HasUniformFormatting(*w.ActiveDocument()->Editor()->document()));
    MessageRecorder rec;
    rec.answerNext(MsgResult::Yes);
    QVERIFY(w.Documents().SaveDocument(w.ActiveDocument()));
    QVERIFY(rec.texts().first().startsWith("You are about to save the document in plain text format"));
    QCOMPARE(readFile(a), QByteArray("Bplain"));
  }

  void refreshFromDiskReloads() {
    const QString a = writeFile(dir, "ref.txt", "one");
    TMainForm w;
    w.Documents().OpenDocument(a, FormatPlainText, false, false);
    writeFile(dir, "ref.txt", "two");
    w.Documents().RefreshFromDisk();
    QCOMPARE(w.ActiveDocument()->Editor()->toPlainText(), QStringLiteral("two"));
    QCOMPARE(w.Documents().Documents().size(), 1);
  }

  void deleteDocumentRemovesFileAndWindow() {
    const QString a = writeFile(dir, "del.txt", "bye");
    TMainForm w;
    w.Documents().NewUntitled();
    w.Documents().OpenDocument(a, FormatPlainText, false, false);
    QCOMPARE(w.Documents().Documents().size(), 2);
    MessageRecorder rec;
    w.Documents().DeleteDocument();
    QCOMPARE(rec.texts(), QStringList{"Are you sure you want to delete " + a + "?"});
    QVERIFY(!QFile::exists(a));
    QCOMPARE(names(w), QStringList{"Document1"});
    // An untitled document is only closed.
    w.Documents().NewUntitled();
    w.Documents().DeleteDocument();
    QCOMPARE(names(w), QStringList{"Document1"});
  }

  void insertKeepsDocumentAndPlacesCaretAfterInsertedText() {
    const QString a = writeFile(dir, "ins.txt", "XYZ");
    TMainForm w;
    type(w.ActiveDocument(), "ab");
    QTextCursor c = w.ActiveDocument()->Editor()->textCursor();
    c.setPosition(1);
    w.ActiveDocument()->Editor()->setTextCursor(c);
    w.Documents().OpenDocument(a, FormatPlainText, true, false);
    QCOMPARE(w.ActiveDocument()->Editor()->toPlainText(), QStringLiteral("aXYZb"));
    QCOMPARE(w.ActiveDocument()->FileName(), QStringLiteral("Document1"));
    QCOMPARE(w.ActiveDocument()->Editor()->textCursor().position(), 4);
  }

  void wordWrapModes() {
    TMainForm w;
    w.Documents().SetWrapMode(0);
    QCOMPARE(w.ActiveDocument()->Editor()->lineWrapMode(), QTextEdit::NoWrap);
    w.Documents().SetWrapMode(2);
    QCOMPARE(w.ActiveDocument()->Editor()->lineWrapMode(), QTextEdit::FixedPixelWidth);
    w.Documents().SetWrapMode(1);
    QCOMPARE(w.ActiveDocument()->Editor()->lineWrapMode(), QTextEdit::WidgetWidth);
    QCOMPARE(Options().Wrap, 1);
  }

  void rtfOpensEditsAndSavesWithFormatting() {
    const QString a = writeFile(dir, "styled.rtf",
                                "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}\\f0\\fs24 plain "
                                "{\\b bold}\\par second\\par}");
    TMainForm w;
    w.Documents().OpenDocument(a, FormatRtf, false, false);
    QCOMPARE(w.ActiveDocument()->Editor()->toPlainText(), QStringLiteral("plain bold\nsecond"));
    type(w.ActiveDocument(), "new ");
    QVERIFY(w.Documents().SaveDocument(w.ActiveDocument()));
    QVERIFY(readFile(a).startsWith("{\\rtf1"));
    w.Documents().CloseDocument(w.ActiveDocument());
    w.Documents().OpenDocument(a, FormatRtf, false, false);
    TRichEditPro *e = w.ActiveDocument()->Editor();
    QCOMPARE(e->toPlainText(), QStringLiteral("new plain bold\nsecond"));
    QTextCursor c(e->document());
    c.setPosition(12);
    QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
    c.setPosition(5);
    QVERIFY(c.charFormat().fontWeight() != int(QFont::Bold));
  }

  void saveAsThroughFiltersSetsFormatAndName_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("head");
    QTest::newRow("rtf") << 1 << "out1.rtf" << 0 << QByteArray("{\\rtf1");
    QTest::newRow("text") << 2 << "out2.txt" << 1 << QByteArray("hello");
    QTest::newRow("etf compressed") << 3 << "out3.etf" << 2 << QByteArray("\x01");
    QTest::newRow("word") << 5 << "out5.doc" << 3 << QByteArray("{\\rtf1");
    QTest::newRow("all files by extension") << 6 << "out6.etf" << 2 << QByteArray("\x01");
  }
  void saveAsThroughFiltersSetsFormatAndName() {
    QFETCH(int, filter);
    QFETCH(QString, name);
    QFETCH(int, format);
    QFETCH(QByteArray, head);
    TMainForm w;
    type(w.ActiveDocument(), "hello");
    QString offered;
    const QString target = dir.filePath(name);
    QFile::remove(target);
    ModalScript script;
    script.then(Inspect([&](QWidget *d) { offered = qobject_cast<QFileDialog *>(d)->selectedNameFilter(); },
                        ChooseFile(SaveFilters().at(filter - 1).text, target)));
    QVERIFY(w.Documents().SaveDocumentAs(w.ActiveDocument()));
    QVERIFY(script.finished());
    // A new document is RTF: the first filter is preselected.
    QVERIFY(offered.startsWith(SaveFilters().at(0).text));
    QCOMPARE(int(w.ActiveDocument()->Record().DocumentFormat), format);
    QCOMPARE(w.ActiveDocument()->FileName(), target);
    QCOMPARE(w.windowTitle(), name + " - Scribora");
    QVERIFY(readFile(target).startsWith(head));
    QVERIFY(!w.ActiveDocument()->Editor()->Modified());
  }

  void encryptedFilterAsksForPassphraseAndCancelWritesNothing() {
    TMainForm w;
    type(w.ActiveDocument(), "secret text");
    const QString target = dir.filePath("enc.etf");
    const QString encrypted = QStringLiteral("Enhanced Text Format - Encrypted (*.etf)");
    ModalScript cancel;
    cancel.then(ChooseFile(encrypted, target)).then(PressEscape());
    QVERIFY(!w.Documents().SaveDocumentAs(w.ActiveDocument()));
    QVERIFY(cancel.finished());
    QVERIFY(!QFile::exists(target));
    ModalScript script;
    script.then(ChooseFile(encrypted, target)).then(TypePassphrase(QStringLiteral("pass word")));
    QVERIFY(w.Documents().SaveDocumentAs(w.ActiveDocument()));
    QVERIFY(script.finished());
    QCOMPARE(readFile(target).at(0), char(3));
    QVERIFY(!readFile(target).contains("secret"));
    QVERIFY(w.ActiveDocument()->Record().IsEncrypted());
    // It opens again with the passphrase, in a fresh window.
    TMainForm w2;
    ModalScript ask;
    ask.then(TypePassphrase(QStringLiteral("pass word")));
    w2.Documents().OpenDocument(target, FormatEtf, false, false);
    QVERIFY(ask.finished());
    QCOMPARE(w2.ActiveDocument()->Editor()->toPlainText(), QStringLiteral("secret text"));
    QCOMPARE(int(w2.ActiveDocument()->Record().EtfMode), 3);
  }

  void saveAsTextOfFormattedDocumentAsksAgainOnNo() {
    TMainForm w;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    type(w.ActiveDocument(), "x");
    QTextCursor end(w.ActiveDocument()->Editor()->document());
    end.movePosition(QTextCursor::End);
    end.insertText("B", bold);
    const QString target = dir.filePath("asked.txt");
    ModalScript script;
    script.then(ChooseFile(QStringLiteral("Text Files (*.txt)"), target))
        .then(PressButton(QMessageBox::No))
        .then(PressEscape());
    QVERIFY(!w.Documents().SaveDocumentAs(w.ActiveDocument()));
    QVERIFY(script.finished());
    QCOMPARE(script.unexpected, QStringList());
    QVERIFY(script.messages.value(0).startsWith("You are about to save the document in plain text format"));
    QVERIFY(!QFile::exists(target));
  }

  void reopenListRestoresDocumentsAndActiveOne() {
    const QString a = writeFile(dir, "re1.txt", "1");
    const QString b = writeFile(dir, "re2.txt", "2");
    {
      Options().ReloadDocuments = true;
      SaveOptions();
      MessageRecorder first;
      TMainForm w;
      w.show();
      QTRY_VERIFY(!w.FirstShow);
      QCOMPARE(first.texts(), QStringList());
      w.Documents().OpenDocument(a, FormatPlainText, false, false);
      w.Documents().NewUntitled();
      w.Documents().OpenDocument(b, FormatPlainText, false, false);
      w.Documents().Activate(0);
      QVERIFY(w.close());
    }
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

  void handOverDecisions() {
    TMainForm w;
    w.show();
    QTRY_VERIFY(!w.FirstShow);
    const QString a = writeFile(dir, "h a.txt", "A");
    QCOMPARE(w.ProcessCommandLine("\"" + a + "\""), 0x66DFF);
    QTRY_COMPARE(w.ActiveDocument()->FileName(), a);
    w.PendingNewWindows = 2;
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
