// Autosave in the running main window: what a tick copies and leaves alone,
// which copies stay, and recovery of copies left by instances that ended
// without closing, through the real question box and passphrase prompt.
#include "app/MainForm.h"
#include "app/autosave/Autosave.h"
#include "app/autosave/AutosaveCopy.h"
#include "app/autosave/AutosaveFolder.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "storage/etf/EtfContainer.h"
#include "tests/support/ModalScript.h"
#include "tests/support/UserInput.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QtTest>

namespace {
// Gives an empty array when the file cannot be opened, so a later contains check fails instead of
// crashing.
QByteArray readFile(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  // A QVERIFY failure here returns only from this helper, but the test is still marked failed.
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// A folder left by an instance that is gone: its lock names a process that
// does not run (or says nothing readable).
QString staleFolder(const QString &name, const QByteArray &lock) {
  // The folder sits directly under AutosaveRoot, where recovery looks for folders of other
  // instances.
  const QString path = AutosaveRoot() + "/" + name;
  MakePrivateFolder(path);
  writeFile(path + "/instance.lock", lock);
  return path;
}

// The lines follow QLockFile's layout of process id, application name and host name. The host is
// this machine's, so the lock reads as stale when no process with that id runs here.
QByteArray deadLock() { return "999999999\nscribora\n" + QSysInfo::machineHostName().toUtf8() + "\n"; }

// Defaults give format 0 and mode 1, the value SecurityPage's Apply writes for compression without
// encryption.
QByteArray copyBytes(const QString &name, const QByteArray &rtf, int format = 0, int mode = 1,
                     const QString &passphrase = {}) {
  TDocumentRecord r;
  r.FileName = name;
  r.DocumentFormat = quint8(format);
  r.EtfMode = quint8(mode);
  r.Passphrase = passphrase;
  return *EncodeAutosaveCopy(r, rtf, {});
}

struct Window {
  TMainForm form;
  // asks: the first show puts up the recovery question, so the window
  // itself is not active until it is answered.
  explicit Window(bool asks = false) {
    // The window loads the stored settings; the test's come after.
    Options().AutoSaveInterval = 1;
    // An interval of 1 is applied after the constructor has loaded the stored settings; the timer
    // test shows it becomes 60000 ms.
    form.ApplySettings();
    form.resize(900, 600);
    form.show();
    // When asks is set, the recovery question box holds the focus, so only exposure is awaited.
    if (asks ? !QTest::qWaitForWindowExposed(&form) : !QTest::qWaitForWindowActive(&form))
      qWarning("the main window did not show");
    // Waits until the form clears FirstShow, by which time the first-show recovery has run.
    QTRY_VERIFY(!form.FirstShow);
  }
  ~Window() {
    // Clears every modified flag so that the form's teardown meets no unsaved documents.
    for (TDocumentForm *doc : form.Documents().Documents())
      doc->Editor()->SetModified(false);
  }
  TDocumentList &docs() { return form.Documents(); }
  bool tick() {
    // The spy exists before the timer slot is called, so a TickDone emitted synchronously is
    // already recorded; otherwise the tick waits up to 10 s for one emitted later.
    QSignalSpy done(&form.Autosave(), &TAutosave::TickDone);
    form.Autosave().AutoSaveTimerTimer();
    return !done.isEmpty() || done.wait(10000);
  }
  QString copyOf(int n) const {
    // Autosave() is called on a non-const form, hence the const_cast.
    return AutosaveCopyPath(const_cast<TMainForm &>(form).Autosave().Folder(), n);
  }
};
} // namespace

class TestAutosave : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

private Q_SLOTS:
  // Removing the settings file and resetting Options gives every test the defaults.
  void init() {
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
    // Guards the recursive removal: the root must end in "/autosave" and be longer than 10
    // characters before anything is deleted.
    QVERIFY(AutosaveRoot().endsWith("/autosave") && AutosaveRoot().size() > 10);
    QDir(AutosaveRoot()).removeRecursively();
  }

  void timerFollowsTheSetting() {
    Window w;
    QTimer *timer = w.form.Autosave().AutoSaveTimer();
    QVERIFY(timer->isActive());
    // The interval is in minutes: 1 gives 60000 ms, 5 gives 300000 ms, and 0 stops the timer.
    QCOMPARE(timer->interval(), 60000);
    Options().AutoSaveInterval = 5;
    w.form.ApplySettings();
    QCOMPARE(timer->interval(), 300000);
    Options().AutoSaveInterval = 0;
    w.form.ApplySettings();
    QVERIFY(!timer->isActive());
  }

  // Two modified documents of three: two copies, numbered 1 and 2, and
  // nothing about the documents changes.
  void twoModifiedOfThree() {
    Window w;
    // The window's initial untitled document is the first; the second stays untouched.
    TDocumentForm *first = w.docs().Active();
    TypeText(first->Editor(), QStringLiteral("first document"));
    TDocumentForm *second = w.docs().NewUntitled();
    TDocumentForm *third = w.docs().NewUntitled();
    TypeText(third->Editor(), QStringLiteral("typed"));
    {
      QTextCursor lines(third->Editor()->document());
      lines.movePosition(QTextCursor::End);
      // 200 extra lines make the third editor scrollable, so the scroll position can be checked
      // after the tick.
      for (int i = 0; i < 200; ++i) {
        lines.insertBlock();
        lines.insertText(QStringLiteral("line %1").arg(i));
      }
    }
    // The selection 10–20, scroll value 3 and undo count are recorded to prove that taking a copy
    // disturbs none of them.
    QTextCursor c = third->Editor()->textCursor();
    c.setPosition(10);
    c.setPosition(20, QTextCursor::KeepAnchor);
    third->Editor()->setTextCursor(c);
    QTRY_VERIFY(third->Editor()->verticalScrollBar()->maximum() > 3);
    third->Editor()->verticalScrollBar()->setValue(3);
    const int undoSteps = third->Editor()->document()->availableUndoSteps();

    QVERIFY(w.tick());
    // Copies are numbered over the modified documents only, so the third document gets copy 2, not
    // 3.
    QCOMPARE(AutosaveCopyNumbers(w.form.Autosave().Folder()), (QList<int>{1, 3 - 1}));
    const std::optional<TAutosaveCopy> one = DecodeAutosaveCopy(readFile(w.copyOf(1)));
    const std::optional<TAutosaveCopy> two = DecodeAutosaveCopy(readFile(w.copyOf(2)));
    QVERIFY(one && two);
    // The copy keeps each document's untitled number: 1 and 3 here, though the copies are numbered
    // 1 and 2.
    QCOMPARE(one->untitled, 1);
    QVERIFY(one->body.contains("first document"));
    QCOMPARE(two->untitled, 3);
    QVERIFY(two->body.contains("line 199"));
    QVERIFY(first->Editor()->Modified());
    QVERIFY(!second->Editor()->Modified());
    QVERIFY(third->Editor()->Modified());
    QCOMPARE(third->Editor()->textCursor().selectionStart(), 10);
    QCOMPARE(third->Editor()->textCursor().selectionEnd(), 20);
    QCOMPARE(third->Editor()->verticalScrollBar()->value(), 3);
    QCOMPARE(third->Editor()->document()->availableUndoSteps(), undoSteps);
    // Masking with 0x0FFF drops Qt's Owner flags and keeps the User, Group and Other ones. 0x0700
    // is read, write and execute for the user alone; 0x0600 is read and write.
    QCOMPARE(int(QFile::permissions(w.form.Autosave().Folder()) & 0x0FFF), 0x0700);
    QCOMPARE(int(QFile::permissions(w.copyOf(1)) & 0x0FFF), 0x0600);
  }

  // A document saved or closed keeps no copy; one modified later gets one.
  void onlyModifiedDocumentsKeepCopies() {
    const QString path = dir.filePath("kept.rtf");
    writeFile(path, "{\\rtf1\\ansi saved text}");
    Window w;
    // The file opened from disk, modified by typing, gets its own copy alongside the untitled
    // draft.
    w.docs().OpenDocument(path, 0, false, false);
    TDocumentForm *file = w.docs().Active();
    TypeText(file->Editor(), QStringLiteral("more "));
    TDocumentForm *untitled = w.docs().NewUntitled();
    TypeText(untitled->Editor(), QStringLiteral("draft"));
    QVERIFY(w.tick());
    QCOMPARE(AutosaveCopyNumbers(w.form.Autosave().Folder()).size(), 2);
    const QString fileCopy = w.copyOf(w.form.Autosave().CopyNumber(file));

    // Saving removes the file's copy at once, without waiting for a tick.
    w.docs().SaveDocument(file);
    QVERIFY(!QFile::exists(fileCopy));
    QVERIFY(w.tick());
    QCOMPARE(AutosaveCopyNumbers(w.form.Autosave().Folder()),
             QList<int>{w.form.Autosave().CopyNumber(untitled)});

    // The flag is cleared first so closing the untitled document raises no save question.
    untitled->Editor()->SetModified(false);
    w.docs().CloseDocument(untitled);
    QVERIFY(AutosaveCopyNumbers(w.form.Autosave().Folder()).isEmpty());

    // A copy no document owns (left by an earlier numbering) goes at the next tick.
    writeFile(w.copyOf(7), copyBytes("/old/x.rtf", "{\\rtf1 old}"));
    TypeText(file->Editor(), QStringLiteral("again "));
    QVERIFY(w.tick());
    QCOMPARE(AutosaveCopyNumbers(w.form.Autosave().Folder()), QList<int>{1});
  }

  // Every copy of the folders of ended instances is offered, gaps and all;
  // a running instance's folder is not.
  void recoveryOffersEveryStaleCopy() {
    // Folder a has copies 2 and 5 with a gap, and b has an unreadable lock. The live folder's lock
    // is held by this process, so it counts as a running instance.
    const QString a = staleFolder("instance-a", deadLock());
    writeFile(AutosaveCopyPath(a, 2), copyBytes(dir.filePath("two.rtf"), "{\\rtf1\\ansi text two}"));
    writeFile(AutosaveCopyPath(a, 5), copyBytes("Document4", "{\\rtf1\\ansi text four}"));
    const QString b = staleFolder("instance-b", "garbage, no lock of ours");
    writeFile(AutosaveCopyPath(b, 1), copyBytes(dir.filePath("notes.txt"), "{\\rtf1\\ansi plain notes}", 1));
    const QString live = AutosaveRoot() + "/instance-live";
    MakePrivateFolder(live);
    QLockFile liveLock(live + "/instance.lock");
    QVERIFY(liveLock.tryLock(0));
    writeFile(AutosaveCopyPath(live, 1), copyBytes("/elsewhere/busy.rtf", "{\\rtf1 busy}"));

    // The script checks that the question counts three copies, the two of a and the one of b, and
    // then answers Yes.
    ModalScript script;
    script.then(Inspect(
        [](QWidget *box) {
          QCOMPARE(qobject_cast<QMessageBox *>(box)->text(),
                   QStringLiteral("Scribora has found automatically saved copies (3). "
                                  "Restore documents?"));
        },
        PressButton(QMessageBox::Yes)));
    Window w(true);
    QVERIFY(script.waitFinished());
    QCOMPARE(script.unexpected, QStringList());
    const QList<TDocumentForm *> docs = w.docs().Documents();
    QCOMPARE(docs.size(), 3);
    // Copies come back in folder and number order, and the first fills the window's initial
    // document instead of opening a new one.
    QCOMPARE(docs[0]->FileName(), dir.filePath("two.rtf")); // the initial window took the first
    QCOMPARE(docs[0]->Editor()->toPlainText(), QStringLiteral("text two"));
    QCOMPARE(docs[1]->FileName(), QStringLiteral("Document4"));
    QCOMPARE(docs[2]->FileName(), dir.filePath("notes.txt"));
    // The restored plain-text copy keeps format 1 from its record line.
    QCOMPARE(int(docs[2]->Record().DocumentFormat), 1);
    for (TDocumentForm *doc : docs)
      QVERIFY(doc->Editor()->Modified());
    // The last restored document ends up active.
    QCOMPARE(w.docs().Active(), docs[2]);
    // New never repeats a restored untitled name.
    QCOMPARE(w.docs().NewUntitled()->FileName(), QStringLiteral("Document5"));

    // Once this run holds its own copies, the ones taken over go.
    QTRY_VERIFY(!QFile::exists(a));
    QTRY_VERIFY(!QFile::exists(b));
    QCOMPARE(AutosaveCopyNumbers(w.form.Autosave().Folder()).size(), 3);
    QVERIFY(QFile::exists(AutosaveCopyPath(live, 1)));
  }

  void declinedCopiesGoAtNormalExit() {
    const QString a = staleFolder("instance-a", deadLock());
    writeFile(AutosaveCopyPath(a, 1), copyBytes(dir.filePath("x.rtf"), "{\\rtf1 x}"));
    ModalScript script;
    script.then(PressButton(QMessageBox::No));
    {
      Window w(true);
      QVERIFY(script.waitFinished());
      // After No, only the initial document is open, and the declined copy stays while the window
      // runs.
      QCOMPARE(w.docs().Count(), 1);
      QVERIFY(QFile::exists(AutosaveCopyPath(a, 1)));
      w.form.close();
    }
    QVERIFY(!QFile::exists(a));
    // A normal close removes the declined folder and this run's own folder, leaving the root
    // empty.
    QVERIFY(QDir(AutosaveRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
  }

  // An encrypted document's copy comes back with its mode and passphrase
  // after the prompt; a wrong passphrase keeps the copy for the next start.
  void encryptedCopyRestored_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("restored");
    // Each row types a passphrase; only the first matches the one the copy was encrypted with.
    QTest::newRow("right passphrase") << "open sesame" << true;
    QTest::newRow("wrong passphrase") << "guess" << false;
  }
  void encryptedCopyRestored() {
    QFETCH(QString, typed);
    QFETCH(bool, restored);
    const QString a = staleFolder("instance-a", deadLock());
    const QString secret = dir.filePath("secret.etf");
    // Format 2 with mode 3 asks for compression and encryption, so the marker must not appear in
    // the bytes.
    const QByteArray bytes =
        copyBytes(secret, "{\\rtf1\\ansi MARKER-5521 words}", 2, 3, QStringLiteral("open sesame"));
    QVERIFY(!bytes.contains("MARKER-5521"));
    writeFile(AutosaveCopyPath(a, 1), bytes);
    ModalScript script;
    // After Yes the passphrase prompt appears; a wrong entry is followed by the invalid-passphrase
    // warning.
    script.then(PressButton(QMessageBox::Yes)).then(TypePassphrase(typed));
    if (!restored)
      script.then(Inspect(
          [](QWidget *box) {
            QCOMPARE(qobject_cast<QMessageBox *>(box)->text(),
                     QStringLiteral("Invalid passphrase! Access denied!"));
          },
          PressButton(QMessageBox::Ok)));
    {
      Window w(true);
      QVERIFY(script.waitFinished());
      QCOMPARE(script.unexpected, QStringList());
      TDocumentForm *doc = w.docs().Active();
      if (restored) {
        QCOMPARE(doc->FileName(), secret);
        QCOMPARE(doc->Editor()->toPlainText(), QStringLiteral("MARKER-5521 words"));
        QCOMPARE(int(doc->Record().DocumentFormat), 2);
        QCOMPARE(int(doc->Record().EtfMode), 3);
        QCOMPARE(doc->Record().Passphrase, QStringLiteral("open sesame"));
        QVERIFY(doc->Editor()->Modified());
        // This run's copy of it is encrypted too.
        QTRY_VERIFY(!QFile::exists(a));
        const QByteArray own = readFile(AutosaveCopyPath(w.form.Autosave().Folder(), 1));
        // The record line stays readable in this run's copy while the body is still encrypted.
        QVERIFY(own.contains("EtfMode=3"));
        QVERIFY(!own.contains("MARKER-5521"));
      } else {
        // On a wrong passphrase nothing is restored, and only the unmodified initial document
        // remains.
        QCOMPARE(w.docs().Count(), 1);
        QVERIFY(doc->FileName().startsWith("Document"));
        QVERIFY(!doc->Editor()->Modified());
      }
      w.form.close();
    }
    // The copy survives the close only when it could not be decrypted.
    QCOMPARE(QFile::exists(AutosaveCopyPath(a, 1)), !restored);
  }

  void unreadableCopyReportedAndKept() {
    const QString a = staleFolder("instance-a", deadLock());
    // A copy without a line end cannot be decoded and should be reported, while copy 2 is still
    // restored.
    writeFile(AutosaveCopyPath(a, 1), "no line end at all");
    writeFile(AutosaveCopyPath(a, 2), copyBytes(dir.filePath("fine.rtf"), "{\\rtf1\\ansi fine}"));
    ModalScript script;
    script.then(PressButton(QMessageBox::Yes)).then(PressButton(QMessageBox::Ok));
    Window w(true);
    QVERIFY(script.waitFinished());
    // Message 0 is the recovery question, and message 1 is the error naming the copy's path.
    QCOMPARE(script.messages.value(1), AutosaveCopyPath(a, 1) + "\nCannot open the document!");
    QCOMPARE(w.docs().Active()->FileName(), dir.filePath("fine.rtf"));
    // The restored copy goes, and the unreadable one stays for a later start.
    QTRY_VERIFY(!QFile::exists(AutosaveCopyPath(a, 2)));
    QVERIFY(QFile::exists(AutosaveCopyPath(a, 1)));
  }

  // A folder that cannot be made: one warning, then notes, every tick tried.
  void unwritableFolderWarnsOnce() {
    QDir().mkpath(QFileInfo(AutosaveRoot()).absolutePath());
    // A plain file at the root's path makes creating the autosave folder fail.
    writeFile(AutosaveRoot(), "a file where the folder goes");
    Window w;
    TypeText(w.docs().Active()->Editor(), QStringLiteral("x"));
    ModalScript script;
    script.then(PressButton(QMessageBox::Ok));
    QSignalSpy notes(&w.form.Autosave(), &TAutosave::StatusNote);
    w.form.Autosave().AutoSaveTimerTimer();
    QVERIFY(script.waitFinished());
    w.form.Autosave().AutoSaveTimerTimer();
    w.form.Autosave().AutoSaveTimerTimer();
    // Three failed ticks show a single message box but emit a status note each time.
    QCOMPARE(script.messages.size(), 1);
    QCOMPARE(notes.size(), 3);
    QFile::remove(AutosaveRoot());
    QVERIFY(w.tick());
    // Once the folder can be made, the tick emits an empty note, and the first copy is numbered 1.
    QCOMPARE(notes.last().first().toString(), QString());
    QCOMPARE(AutosaveCopyNumbers(w.form.Autosave().Folder()), QList<int>{1});
  }
};

QTEST_MAIN(TestAutosave)
#include "tst_autosave.moc"
