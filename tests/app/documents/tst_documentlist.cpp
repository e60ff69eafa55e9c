// The document flows on a bare document list: no main window exists.
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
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
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Types at the start of the document.
void type(TDocumentForm *doc, const QString &text) {
  // A fresh cursor sits at position 0, so the text goes before what is already there: typing "edit
  // " into "saved" gives "edit saved".
  QTextCursor c(doc->Editor()->document());
  c.insertText(text);
}

QStringList names(const TDocumentList &w) {
  QStringList n;
  // Only the file-name part is kept; an untitled name such as Document1 passes through unchanged.
  for (auto *d : w.Documents())
    n << QFileInfo(d->FileName()).fileName();
  return n;
}
} // namespace

class TestDocumentList : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

private Q_SLOTS:
  void init() {
    // Each test starts with default options and no settings file, since several tests write
    // options.
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
  }

  void defaultFormatFollowsSetting_data() {
    QTest::addColumn<QString>("ext");
    QTest::addColumn<int>("format");
    // The extension maps to a format number without regard to case: rtf 0, txt 1, etf 2, doc 3,
    // and any other (html here) falls back to 1.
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
    // The option is saved before the list is built, as it would be at a fresh start.
    SaveOptions();
    TDocumentList w;
    w.NewUntitled();
    QCOMPARE(int(w.Active()->Record().DocumentFormat), format);
  }

  void openReusesEmptyUntitledThenAddsTabs() {
    const QString a = WriteTestFile(dir, "a.txt", "alpha");
    const QString b = WriteTestFile(dir, "b.txt", "beta");
    TDocumentList w;
    w.NewUntitled();
    // The empty untitled Document1 is replaced by the first opened file rather than kept beside
    // it, so only a.txt is listed.
    w.OpenDocument(a, FormatPlainText, false, false);
    QCOMPARE(names(w), QStringList{"a.txt"});
    QCOMPARE(w.Active()->Editor()->toPlainText(), QStringLiteral("alpha"));
    QVERIFY(!w.Active()->Editor()->Modified());
    w.OpenDocument(b, FormatPlainText, false, false);
    QCOMPARE(names(w), (QStringList{"a.txt", "b.txt"}));
    // RecentFiles lists the newest file first.
    QCOMPARE(w.RecentFiles, (QStringList{b, a}));
  }

  void openAlreadyOpenFileAsksToRevertOnlyWhenModified() {
    const QString a = WriteTestFile(dir, "r.txt", "saved");
    TDocumentList w;
    w.NewUntitled();
    w.OpenDocument(a, FormatPlainText, false, false);
    w.NewUntitled();
    // A script with no steps records any modal that appears in unexpected, so an empty list shows
    // that nothing asked while the copy was unmodified.
    ModalScript none;
    // The file is already open, so opening it again only switches to its tab.
    w.OpenDocument(a, FormatPlainText, false, false);
    QCOMPARE(w.Active()->FileName(), a);
    QCOMPARE(none.unexpected, QStringList());
    type(w.Active(), "edit ");
    ModalScript keep;
    // No keeps the edits; the question is the path, a newline, and the revert prompt.
    keep.then(PressButton(QMessageBox::No));
    w.OpenDocument(a, FormatPlainText, false, false);
    QVERIFY(keep.finished());
    QCOMPARE(keep.messages, QStringList{a + "\nDo you want to revert to the saved copy?"});
    QCOMPARE(w.Active()->Editor()->toPlainText(), QStringLiteral("edit saved"));
    ModalScript revert;
    revert.then(PressButton(QMessageBox::Yes));
    // Yes reloads the file and clears the modified flag. The count stays at 2: the file's tab and
    // the second untitled document.
    w.OpenDocument(a, FormatPlainText, false, false);
    QVERIFY(revert.finished());
    QCOMPARE(w.Active()->Editor()->toPlainText(), QStringLiteral("saved"));
    QVERIFY(!w.Active()->Editor()->Modified());
    QCOMPARE(w.Documents().size(), 2);
  }

  void missingFileWarnsAndOpensNothing() {
    TDocumentList w;
    w.NewUntitled();
    // rec collects the messages shown together with their kind, so the test can read the text and
    // the warning level.
    MessageRecorder rec;
    const QString missing = dir.filePath("nope & gone.rtf");
    w.OpenDocument(missing, FormatRtf, false, false);
    // Here the path and the text are joined by \r\n, unlike the revert question.
    QCOMPARE(rec.texts(), QStringList{missing + "\r\nDocument not found!"});
    QCOMPARE(rec.messages.first().kind, MsgKind::Warning);
    QCOMPARE(names(w), QStringList{"Document1"});
    QVERIFY(w.RecentFiles.isEmpty());
  }

  void unreadableFileLeavesNoTab() {
    TDocumentList w;
    w.NewUntitled();
    type(w.Active(), "keep me");
    MessageRecorder rec;
    // A folder named folder.txt exists but cannot be read as a file.
    QDir(dir.path()).mkdir("folder.txt");
    w.OpenDocument(dir.filePath("folder.txt"), FormatPlainText, false, false);
    QCOMPARE(rec.texts(), QStringList{dir.filePath("folder.txt") + "\r\nCannot open the document!"});
    // The modified untitled document is not replaced when the open fails.
    QCOMPARE(w.Documents().size(), 1);
    QCOMPARE(w.Active()->Editor()->toPlainText(), QStringLiteral("keep me"));
  }

  void closingLastDocumentKeepsCounterRising() {
    TDocumentList w;
    w.NewUntitled();
    type(w.Active(), "x");
    // The real message box asks; No closes without saving.
    ModalScript script;
    // Inspect checks the live box before No is pressed: its title is Confirm, and it also offers
    // Cancel.
    script.then(Inspect(
        [](QWidget *box) {
          QCOMPARE(box->windowTitle(), QStringLiteral("Confirm"));
          QVERIFY(qobject_cast<QMessageBox *>(box)->button(QMessageBox::Cancel));
        },
        PressButton(QMessageBox::No)));
    QVERIFY(w.CloseDocument(w.Active()));
    QVERIFY(script.finished());
    QCOMPARE(script.messages, QStringList{"Save changes to Document1?"});
    // Closing the last document leaves a new empty untitled one, and the number keeps rising:
    // Document1 closes to Document2, that one to Document3, and the next new one is Document4.
    QCOMPARE(names(w), QStringList{"Document2"});
    QVERIFY(w.Active()->Editor()->toPlainText().isEmpty());
    QVERIFY(w.CloseDocument(w.Active()));
    QCOMPARE(names(w), QStringList{"Document3"});
    w.NewUntitled();
    QCOMPARE(names(w), (QStringList{"Document3", "Document4"}));
  }

  void saveChangesYesSavesThroughTheDialogAndCancelKeeps() {
    TDocumentList w;
    w.NewUntitled();
    w.NewUntitled();
    type(w.Active(), "kept");
    ModalScript cancel;
    // The unmodified document closes without asking, the modified one asks, and Cancel makes
    // CloseAll return false, leaving only the modified document.
    cancel.then(PressButton(QMessageBox::Cancel));
    QVERIFY(!w.CloseAll());
    QVERIFY(cancel.finished());
    QCOMPARE(w.Count(), 1);
    QVERIFY(w.Active()->Editor()->Modified());
    // Yes on an untitled document goes through the real Save As dialog.
    const QString target = dir.filePath("closed.txt");
    QFile::remove(target);
    ModalScript save;
    // Yes leads to the file dialog, where the text filter and target are chosen; the saved file
    // holds exactly the typed text.
    save.then(PressButton(QMessageBox::Yes)).then(ChooseFile(QStringLiteral("Text Files (*.txt)"), target));
    QVERIFY(w.CloseDocument(w.Active()));
    QVERIFY(save.finished());
    QCOMPARE(ReadTestFile(target), QByteArray("kept"));
  }

  void documentDeletedByItsHolderLeavesTheList() {
    // A window that shows a document may delete it with itself.
    TDocumentList w;
    w.NewUntitled();
    TDocumentForm *second = w.NewUntitled();
    // Deleting the form directly removes it from the list; because it was active, Active stays
    // null until Activate picks a document.
    delete second;
    QCOMPARE(w.Count(), 1);
    QCOMPARE(w.Active(), nullptr);
    w.Activate(0);
    QCOMPARE(names(w), QStringList{"Document1"});
  }

  void activationAfterCloseGoesToNextThenPrevious() {
    TDocumentList w;
    w.NewUntitled();
    w.NewUntitled();
    w.NewUntitled();
    // Index 1 is Document2. Closing it activates the next one, Document3, and closing that one,
    // now the last, falls back to the previous one, Document1.
    w.Activate(1);
    w.CloseDocument(w.Active());
    QCOMPARE(w.Active()->FileName(), QStringLiteral("Document3"));
    w.CloseDocument(w.Active());
    QCOMPARE(w.Active()->FileName(), QStringLiteral("Document1"));
  }

  void closeOthersKeepsActive() {
    TDocumentList w;
    w.NewUntitled();
    w.NewUntitled();
    w.NewUntitled();
    // CloseOthers keeps the active Document2 and closes the rest; none are modified, so nothing
    // asks.
    w.Activate(1);
    QVERIFY(w.CloseOthers());
    QCOMPARE(names(w), QStringList{"Document2"});
  }

  void nextAndPreviousWrap() {
    TDocumentList w;
    w.NewUntitled();
    w.NewUntitled();
    w.NewUntitled();
    QCOMPARE(w.Active()->FileName(), QStringLiteral("Document3"));
    // Document3 is the last, so Next wraps to Document1, and Previous from Document1 wraps back to
    // Document3.
    w.ActivateNext();
    QCOMPARE(w.Active()->FileName(), QStringLiteral("Document1"));
    w.ActivatePrevious();
    QCOMPARE(w.Active()->FileName(), QStringLiteral("Document3"));
    w.ActivatePrevious();
    QCOMPARE(w.Active()->FileName(), QStringLiteral("Document2"));
  }

  void saveAllWritesEveryDocument() {
    const QString a = WriteTestFile(dir, "sa.txt", "a");
    const QString b = WriteTestFile(dir, "sb.txt", "b");
    TDocumentList w;
    w.NewUntitled();
    w.OpenDocument(a, FormatPlainText, false, false);
    w.OpenDocument(b, FormatPlainText, false, false);
    // Each document gets a character at its start, so after SaveAll the files read 1a and 2b.
    type(w.Documents().at(0), "1");
    type(w.Documents().at(1), "2");
    w.SaveAll();
    QCOMPARE(ReadTestFile(a), QByteArray("1a"));
    QCOMPARE(ReadTestFile(b), QByteArray("2b"));
    QVERIFY(!w.Documents().at(0)->Editor()->Modified());
    QVERIFY(!w.Documents().at(1)->Editor()->Modified());
  }

  void failedSaveKeepsFileNameAndFlag() {
    // The folder of an open file disappears before it is saved.
    QTemporaryDir gone;
    const QString a = WriteTestFile(gone, "lost.txt", "original");
    TDocumentList w;
    w.NewUntitled();
    w.OpenDocument(a, FormatPlainText, false, false);
    type(w.Active(), "new ");
    // The folder disappears after the file was opened, so the write cannot succeed.
    gone.remove();
    MessageRecorder rec;
    QVERIFY(!w.SaveDocument(w.Active()));
    // On failure the document keeps its file name, format and modified flag, so nothing suggests
    // it was saved.
    QCOMPARE(rec.texts(), QStringList{a + "\r\nCannot save the document!"});
    QVERIFY(w.Active()->Editor()->Modified());
    QCOMPARE(w.Active()->FileName(), a);
    QCOMPARE(w.Active()->Record().DocumentFormat, quint8(FormatPlainText));
  }

  void failedSaveKeepsPreviousFileIntact() {
    // A save that cannot finish (the target is a folder's name here) leaves no partial file.
    const QString a = WriteTestFile(dir, "intact.txt", "original");
    TDocumentList w;
    w.NewUntitled();
    w.OpenDocument(a, FormatPlainText, false, false);
    type(w.Active(), "changed ");
    // Replacing the file with a folder of the same name makes the save fail; the folder still
    // being there shows that no partial file took its place.
    QFile::remove(a);
    QDir(dir.path()).mkdir("intact.txt");
    MessageRecorder rec;
    QVERIFY(!w.SaveDocument(w.Active()));
    QVERIFY(QFileInfo(a).isDir());
    QVERIFY(w.Active()->Editor()->Modified());
    // Removing the folder leaves dir free of it for the later tests.
    QDir(dir.path()).rmdir("intact.txt");
  }

  void plainTextSaveOfFormattedTextAsks() {
    const QString a = WriteTestFile(dir, "fmt.txt", "plain");
    TDocumentList w;
    w.NewUntitled();
    w.OpenDocument(a, FormatPlainText, false, false);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCursor c(w.Active()->Editor()->document());
    // Inserting bold text makes the formatting non-uniform, which triggers the plain-text warning.
    c.insertText("B", bold);
    QVERIFY(!HasUniformFormatting(*w.Active()->Editor()->document()));
    MessageRecorder rec;
    // Yes confirms the save; the saved text is Bplain, with the bold gone.
    rec.answerNext(MsgResult::Yes);
    QVERIFY(w.SaveDocument(w.Active()));
    QVERIFY(rec.texts().first().startsWith("You are about to save the document in plain text format"));
    QCOMPARE(ReadTestFile(a), QByteArray("Bplain"));
  }

  void refreshFromDiskReloads() {
    const QString a = WriteTestFile(dir, "ref.txt", "one");
    TDocumentList w;
    w.NewUntitled();
    w.OpenDocument(a, FormatPlainText, false, false);
    WriteTestFile(dir, "ref.txt", "two");
    // The new content on disk is reloaded into the same tab, and no second document appears.
    w.RefreshFromDisk();
    QCOMPARE(w.Active()->Editor()->toPlainText(), QStringLiteral("two"));
    QCOMPARE(w.Documents().size(), 1);
  }

  void deleteDocumentRemovesFileAndWindow() {
    const QString a = WriteTestFile(dir, "del.txt", "bye");
    TDocumentList w;
    w.NewUntitled();
    w.NewUntitled();
    // The second untitled document was empty, so opening del.txt replaced it, leaving Document1
    // and del.txt.
    w.OpenDocument(a, FormatPlainText, false, false);
    QCOMPARE(w.Documents().size(), 2);
    MessageRecorder rec;
    // DeleteDocument acts on the active document: it asks with the full path, removes the file and
    // closes its tab.
    w.DeleteDocument();
    QCOMPARE(rec.texts(), QStringList{"Are you sure you want to delete " + a + "?"});
    QVERIFY(!QFile::exists(a));
    QCOMPARE(names(w), QStringList{"Document1"});
    // An untitled document is only closed.
    w.NewUntitled();
    w.DeleteDocument();
    QCOMPARE(names(w), QStringList{"Document1"});
  }

  void insertKeepsDocumentAndPlacesCaretAfterInsertedText() {
    const QString a = WriteTestFile(dir, "ins.txt", "XYZ");
    TDocumentList w;
    w.NewUntitled();
    type(w.Active(), "ab");
    QTextCursor c = w.Active()->Editor()->textCursor();
    // The caret is placed at 1, between a and b.
    c.setPosition(1);
    w.Active()->Editor()->setTextCursor(c);
    // The third argument, true, inserts the file's text at the caret instead of opening a tab: a +
    // XYZ + b, with the caret after the insert at 1 + 3 = 4, and the document keeps its untitled
    // name.
    w.OpenDocument(a, FormatPlainText, true, false);
    QCOMPARE(w.Active()->Editor()->toPlainText(), QStringLiteral("aXYZb"));
    QCOMPARE(w.Active()->FileName(), QStringLiteral("Document1"));
    QCOMPARE(w.Active()->Editor()->textCursor().position(), 4);
  }

  void wordWrapModes() {
    TDocumentList w;
    w.NewUntitled();
    // The mode numbers map 0 to no wrap, 1 to the widget width and 2 to a fixed pixel width; the
    // last mode set is stored in Options().Wrap.
    w.SetWrapMode(0);
    QCOMPARE(w.Active()->Editor()->lineWrapMode(), QTextEdit::NoWrap);
    w.SetWrapMode(2);
    QCOMPARE(w.Active()->Editor()->lineWrapMode(), QTextEdit::FixedPixelWidth);
    w.SetWrapMode(1);
    QCOMPARE(w.Active()->Editor()->lineWrapMode(), QTextEdit::WidgetWidth);
    QCOMPARE(Options().Wrap, 1);
  }

  void rtfOpensEditsAndSavesWithFormatting() {
    // The RTF holds "plain ", a bold run "bold" and a second paragraph, which read back as two
    // lines.
    const QString a = WriteTestFile(dir, "styled.rtf",
                                    "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}\\f0\\fs24 plain "
                                    "{\\b bold}\\par second\\par}");
    TDocumentList w;
    w.NewUntitled();
    w.OpenDocument(a, FormatRtf, false, false);
    QCOMPARE(w.Active()->Editor()->toPlainText(), QStringLiteral("plain bold\nsecond"));
    type(w.Active(), "new ");
    // The save writes RTF again, and closing and reopening the document reads it back from disk.
    QVERIFY(w.SaveDocument(w.Active()));
    QVERIFY(ReadTestFile(a).startsWith("{\\rtf1"));
    w.CloseDocument(w.Active());
    w.OpenDocument(a, FormatRtf, false, false);
    TRichEditPro *e = w.Active()->Editor();
    QCOMPARE(e->toPlainText(), QStringLiteral("new plain bold\nsecond"));
    QTextCursor c(e->document());
    // A cursor's charFormat is that of the character before it: in "new plain bold", position 12
    // follows the o of bold, and position 5 follows the p of plain.
    c.setPosition(12);
    QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
    c.setPosition(5);
    QVERIFY(c.charFormat().fontWeight() != int(QFont::Bold));
  }

  void saveAsThroughFiltersSetsFormatAndName_data() {
    // filter is the 1-based place in SaveFilters, and format and head are the stored format number
    // and the file start each row expects. The word filter writes RTF, and the all-files row takes
    // its format from the .etf extension.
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
    TDocumentList w;
    w.NewUntitled();
    type(w.Active(), "hello");
    QString offered;
    const QString target = dir.filePath(name);
    QFile::remove(target);
    ModalScript script;
    // Inspect reads the preselected filter before ChooseFile picks the row's filter and target.
    script.then(Inspect([&](QWidget *d) { offered = qobject_cast<QFileDialog *>(d)->selectedNameFilter(); },
                        ChooseFile(SaveFilters().at(filter - 1).text, target)));
    QVERIFY(w.SaveDocumentAs(w.Active()));
    QVERIFY(script.finished());
    // A new document is RTF: the first filter is preselected.
    QVERIFY(offered.startsWith(SaveFilters().at(0).text));
    QCOMPARE(int(w.Active()->Record().DocumentFormat), format);
    QCOMPARE(w.Active()->FileName(), target);
    QVERIFY(ReadTestFile(target).startsWith(head));
    QVERIFY(!w.Active()->Editor()->Modified());
  }

  void encryptedFilterAsksForPassphraseAndCancelWritesNothing() {
    TDocumentList w;
    w.NewUntitled();
    type(w.Active(), "secret text");
    const QString target = dir.filePath("enc.etf");
    const QString encrypted = QStringLiteral("Enhanced Text Format - Encrypted (*.etf)");
    ModalScript cancel;
    // Escape on the passphrase prompt cancels the save, and no file appears.
    cancel.then(ChooseFile(encrypted, target)).then(PressEscape());
    QVERIFY(!w.SaveDocumentAs(w.Active()));
    QVERIFY(cancel.finished());
    QVERIFY(!QFile::exists(target));
    ModalScript script;
    script.then(ChooseFile(encrypted, target)).then(TypePassphrase(QStringLiteral("pass word")));
    QVERIFY(w.SaveDocumentAs(w.Active()));
    QVERIFY(script.finished());
    QCOMPARE(ReadTestFile(target).at(0), char(3));
    // The written file does not contain the plain text, and the record marks it as encrypted.
    QVERIFY(!ReadTestFile(target).contains("secret"));
    QVERIFY(w.Active()->Record().IsEncrypted());
    // It opens again with the passphrase, in a fresh list.
    TDocumentList w2;
    w2.NewUntitled();
    ModalScript ask;
    ask.then(TypePassphrase(QStringLiteral("pass word")));
    // Opening asks for the passphrase, restores the text, and reads EtfMode back into the record.
    w2.OpenDocument(target, FormatEtf, false, false);
    QVERIFY(ask.finished());
    QCOMPARE(w2.Active()->Editor()->toPlainText(), QStringLiteral("secret text"));
    QCOMPARE(int(w2.Active()->Record().EtfMode), 3);
  }

  void saveAsTextOfFormattedDocumentAsksAgainOnNo() {
    TDocumentList w;
    w.NewUntitled();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    type(w.Active(), "x");
    QTextCursor end(w.Active()->Editor()->document());
    end.movePosition(QTextCursor::End);
    end.insertText("B", bold);
    const QString target = dir.filePath("asked.txt");
    ModalScript script;
    // No on the plain-text warning brings up another modal, which Escape cancels. unexpected stays
    // empty, so every modal matched a step, and no file is written.
    script.then(ChooseFile(QStringLiteral("Text Files (*.txt)"), target))
        .then(PressButton(QMessageBox::No))
        .then(PressEscape());
    QVERIFY(!w.SaveDocumentAs(w.Active()));
    QVERIFY(script.finished());
    QCOMPARE(script.unexpected, QStringList());
    QVERIFY(script.messages.value(0).startsWith("You are about to save the document in plain text format"));
    QVERIFY(!QFile::exists(target));
  }
};

QTEST_MAIN(TestDocumentList)
#include "tst_documentlist.moc"
