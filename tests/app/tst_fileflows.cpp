// Open and Save As as a user does them: keys in the main window, the real
// file dialog, the real passphrase prompts and message boxes.
#include "app/MainForm.h"
#include "app/documents/DocumentForm.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "storage/encoding/TextEncoding.h"
#include "storage/formats/FormatDispatch.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ShownMainWindow.h"
#include "tests/support/UserInput.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// kText holds letters outside ASCII and the euro sign, so a save in an 8-bit code page reads back
// the same only when each of its characters has a byte there.
const QString kText = QStringLiteral("Grüße, Ærø and 5 €");
const QString kPassphrase = QStringLiteral("correct horse");
// kText in windows-1252, the default ANSI code page.
const QByteArray kAnsiText("Gr\xFC\xDF"
                           "e, \xC6r\xF8 and 5 \x80");

// A file that cannot be opened gives an empty array from readAll, so a missing target shows up as
// a failed comparison.
QByteArray readFile(const QString &path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

// On failure QVERIFY returns only from this helper, and the calling test goes on. The QFile
// destructor closes the file before the window reads it.
void writeFile(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// key() and type() make the main window active before each input, because a dialog that just
// closed may have left no window active.
struct Window : TShownMainWindow {
  TRichEditPro *editor() const { return form.ActiveDocument()->Editor(); }
  QString text() const { return editor()->toPlainText(); }
  // The window manager gives the focus back to the main window when a dialog
  // closes; the offscreen platform leaves that to us.
  void activate() {
    // Activation is requested only when another window, or none, is active, so a run of keys does
    // not wait each time.
    if (QApplication::activeWindow() != &form) {
      form.activateWindow();
      // A failed activation only warns. The key is still sent straight to the editor, and a later
      // comparison shows whether it arrived.
      if (!QTest::qWaitForWindowActive(&form))
        qWarning("the main window did not become active");
    }
  }
  void key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    activate();
    QTest::keyClick(editor(), key, mods);
  }
  void type(const QString &text) {
    activate();
    TypeText(editor(), text);
  }
};

// When the dialog has no child named fileTypeCombo, the result is empty and the comparison of the
// offered entry fails.
QString shownFilter(QWidget *w) {
  auto *combo = w->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
  return combo ? combo->currentText() : QString();
}
} // namespace

class TestFileFlows : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

private Q_SLOTS:
  void init() {
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
    // The document folder points into the temporary directory. This is set again in every test
    // because Options() was reset just before.
    Options().DocumentFolder = dir.path();
  }

  // Every entry of the Open dialog opens the chosen file, read as that entry says.
  void openThroughEachFilter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("shown");
    // format is the value Record().DocumentFormat must hold once the file is open.
    QTest::addColumn<int>("format");
    const QByteArray rtf = "{\\rtf1\\ansi {\\b Bold} words}";
    QTest::newRow("all supported, rtf") << "All Supported Formats"
                                        << "a.rtf" << rtf << "Bold words" << 0;
    QTest::newRow("rtf entry") << "Rich Text Format (*.rtf)"
                               << "b.rtf" << rtf << "Bold words" << 0;
    // The text entry reads an RTF file as plain text, so the raw markup is shown and the format
    // matches the .txt row.
    QTest::newRow("text entry reads rtf as text") << "Text Files (*.txt)"
                                                  << "c.rtf" << rtf << QString(rtf) << 1;
    QTest::newRow("text entry") << "Text Files (*.txt)"
                                << "d.txt" << QByteArray("plain\r\nlines") << "plain\nlines" << 1;
    QTest::newRow("all files, log") << "All Files (*.*)"
                                    << "e.log" << QByteArray("log line") << "log line" << 1;
    // A .doc whose bytes are RTF is shown formatted as "Bold words", while the record keeps the
    // Word entry's value 3.
    QTest::newRow("word entry holding rtf") << "Microsoft Word 95-2003 (*.doc; *.dot)"
                                            << "f.doc" << rtf << "Bold words" << 3;
  }
  void openThroughEachFilter() {
    QFETCH(QString, filter);
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, shown);
    QFETCH(int, format);
    const QString path = dir.filePath(name);
    writeFile(path, content);
    Window w;
    ModalScript script;
    script.then(ChooseFile(filter, path));
    w.key(Qt::Key_O, Qt::ControlModifier);
    QVERIFY(script.waitFinished());
    QCOMPARE(script.unexpected, QStringList());
    QCOMPARE(w.form.ActiveDocument()->FileName(), path);
    QCOMPARE(w.text(), shown);
    QCOMPARE(int(w.form.ActiveDocument()->Record().DocumentFormat), format);
    // The title carries only the file name, not its folder.
    QCOMPARE(w.form.windowTitle(), name + QLatin1String(" - Scribora"));
  }

  // Save As through every entry: the bytes on disk are the entry's format, and
  // the file opens again with the same text.
  void saveAsRoundTripThroughEachFilter_data() {
    QTest::addColumn<QString>("filter");
    // typed is what goes into the dialog's name box, and saved is the name the file must end up
    // with. For example, "r1" under the RTF entry becomes "r1.rtf".
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("encrypted");
    QTest::newRow("rtf") << "Rich Text Format (*.rtf)"
                         << "r1"
                         << "r1.rtf" << QByteArray("{\\rtf1") << 0 << false;
    QTest::newRow("text") << "Text Files (*.txt)"
                          << "t1"
                          << "t1.txt" << kAnsiText << 1 << false;
    // The plain and encrypted ETF rows expect different first bytes, which is all the header check
    // looks at.
    QTest::newRow("etf") << "Enhanced Text Format (*.etf)"
                         << "e1"
                         << "e1.etf" << QByteArray("\x01", 1) << 2 << false;
    QTest::newRow("etf encrypted") << "Enhanced Text Format - Encrypted (*.etf)"
                                   << "e2"
                                   << "e2.etf" << QByteArray("\x03", 1) << 2 << true;
    // The Word entry writes bytes that begin like RTF and records its own format value 3.
    QTest::newRow("word") << "Microsoft Word (*.doc)"
                          << "w1"
                          << "w1.doc" << QByteArray("{\\rtf1") << 3 << false;
    // Under All Files the typed extension decides the format: "a1.txt" gives the text row's value
    // 1, and "a2.etf" gives the ETF value 2.
    QTest::newRow("all files, txt name") << "All Files (*.*)"
                                         << "a1.txt"
                                         << "a1.txt" << kAnsiText << 1 << false;
    QTest::newRow("all files, etf name") << "All Files (*.*)"
                                         << "a2.etf"
                                         << "a2.etf" << QByteArray("\x01", 1) << 2 << false;
  }
  void saveAsRoundTripThroughEachFilter() {
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QFETCH(QByteArray, head);
    QFETCH(int, format);
    QFETCH(bool, encrypted);
    const QString target = dir.filePath(saved);
    // Removing the target first means an earlier row or run cannot leave a file whose header
    // already passes the check.
    QFile::remove(target);
    {
      // The saving window is destroyed before the file is read. A fresh window then reopens it, so
      // the text comes from disk and not from the old editor.
      Window w;
      w.type(kText);
      ModalScript script;
      script.then(ChooseFile(filter, dir.filePath(typed)));
      if (encrypted)
        script.then(TypePassphrase(kPassphrase));
      w.key(Qt::Key_F12);
      QVERIFY(script.waitFinished());
      QCOMPARE(script.unexpected, QStringList());
      QCOMPARE(w.form.ActiveDocument()->FileName(), target);
      QCOMPARE(int(w.form.ActiveDocument()->Record().DocumentFormat), format);
      // A cleared modified flag shows that the save was completed and not just attempted.
      QVERIFY(!w.editor()->Modified());
    }
    const QByteArray bytes = readFile(target);
    QVERIFY2(bytes.startsWith(head), bytes.left(40).toHex().constData());
    if (format == 2)
      QVERIFY(!bytes.contains("rtf"));
    if (encrypted)
      QVERIFY(!bytes.contains("BZh"));

    Window again;
    ModalScript script;
    // Reopening through All Supported Formats leaves the format to the file itself, and it must
    // come back as the value recorded at save time.
    script.then(ChooseFile(QStringLiteral("All Supported Formats"), target));
    if (encrypted)
      script.then(TypePassphrase(kPassphrase));
    again.key(Qt::Key_O, Qt::ControlModifier);
    QVERIFY(script.waitFinished());
    QCOMPARE(script.unexpected, QStringList());
    QCOMPARE(again.text(), kText);
    QCOMPARE(int(again.form.ActiveDocument()->Record().DocumentFormat), format);
  }

  // An encrypted document saved under a new name with the entry the dialog
  // offers stays encrypted under its passphrase.
  void encryptedDocumentStaysEncryptedUnderNewName() {
    const QString first = dir.filePath("secret.etf");
    const QString second = dir.filePath("secret copy.etf");
    {
      Window w;
      w.type(QStringLiteral("top secret"));
      ModalScript script;
      script.then(ChooseFile(QStringLiteral("Enhanced Text Format - Encrypted (*.etf)"), first))
          .then(TypePassphrase(kPassphrase));
      w.key(Qt::Key_F12);
      QVERIFY(script.waitFinished());
    }
    Window w;
    QString offered;
    ModalScript script;
    // One script covers the file dialog and passphrase of the open and the Save As dialog after
    // it. Inspect records the entry Save As preselects, then chooses the new name without naming
    // an entry, so the save uses the one offered.
    script.then(ChooseFile(QString(), first))
        .then(TypePassphrase(kPassphrase))
        .then(Inspect([&](QWidget *d) { offered = shownFilter(d); }, ChooseFile(QString(), second)));
    w.key(Qt::Key_O, Qt::ControlModifier);
    // The open may finish after the key returns, so the text is polled before F12 is pressed.
    QTRY_COMPARE(w.text(), QStringLiteral("top secret"));
    w.key(Qt::Key_F12);
    QVERIFY(script.waitFinished());
    QCOMPARE(script.unexpected, QStringList());
    QCOMPARE(offered, QStringLiteral("Enhanced Text Format - Encrypted (*.etf)"));
    const QByteArray bytes = readFile(second);
    // The first byte must be 3, the same first byte the encrypted round-trip row expects. The
    // typed word must not appear anywhere in the bytes.
    QCOMPARE(bytes.at(0), char(3));
    QVERIFY(!bytes.contains("secret"));
  }

  // Cancelling the passphrase of the encrypted entry writes nothing.
  void cancelledPassphraseWritesNothing() {
    Window w;
    w.type(QStringLiteral("not yet"));
    const QString target = dir.filePath("never.etf");
    ModalScript script;
    script.then(ChooseFile(QStringLiteral("Enhanced Text Format - Encrypted (*.etf)"), target))
        .then(PressEscape());
    w.key(Qt::Key_F12);
    QVERIFY(script.waitFinished());
    QCOMPARE(script.unexpected, QStringList());
    QVERIFY(!QFile::exists(target));
    // The document stays modified, since nothing was saved.
    QVERIFY(w.editor()->Modified());
  }

  // A plain-text document typed into keeps being plain text on Ctrl+S, with
  // no warning: typed text has the same formatting as the text read.
  void plainTextStaysPlainOnSave() {
    const QString path = dir.filePath("simple.txt");
    writeFile(path, "first line\r\nsecond line");
    Window w;
    ModalScript script;
    script.then(ChooseFile(QStringLiteral("All Supported Formats"), path));
    w.key(Qt::Key_O, Qt::ControlModifier);
    QVERIFY(script.waitFinished());
    QCOMPARE(w.text(), QStringLiteral("first line\nsecond line"));
    w.key(Qt::Key_End, Qt::ControlModifier);
    w.key(Qt::Key_Return);
    w.type(QStringLiteral("third"));
    w.key(Qt::Key_S, Qt::ControlModifier);
    // Ctrl+S shows no dialog here, so there is nothing to wait for. The short pause gives any box
    // that appears time to be recorded before unexpected is checked.
    QTest::qWait(100);
    QCOMPARE(script.unexpected, QStringList());
    // The typed line is joined with CR LF, the same line break as the file that was read.
    QCOMPARE(readFile(path), QByteArray("first line\r\nsecond line\r\nthird"));
    QVERIFY(!w.editor()->Modified());
  }

  // A bold word in a plain-text document asks first; No offers Save As again,
  // and the entry chosen there decides the format.
  void formattedPlainTextAsksThenSavesAsChosen() {
    const QString path = dir.filePath("styled.txt");
    writeFile(path, "plain");
    Window w;
    ModalScript open;
    open.then(ChooseFile(QString(), path));
    w.key(Qt::Key_O, Qt::ControlModifier);
    QVERIFY(open.waitFinished());
    w.key(Qt::Key_End, Qt::ControlModifier);
    w.key(Qt::Key_B, Qt::ControlModifier);
    w.type(QStringLiteral(" bold"));
    const QString rtf = dir.filePath("styled.rtf");
    ModalScript script;
    // The first box is the question about removing all formatting. No keeps the .txt untouched and
    // opens Save As, where the RTF entry writes styled.rtf and the document takes that name.
    script.then(PressButton(QMessageBox::No))
        .then(ChooseFile(QStringLiteral("Rich Text Format (*.rtf)"), rtf));
    w.key(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(script.waitFinished());
    QCOMPARE(script.unexpected, QStringList());
    QVERIFY(script.messages.value(0).contains(QLatin1String("remove all formatting")));
    QCOMPARE(readFile(path), QByteArray("plain"));
    QVERIFY(readFile(rtf).startsWith("{\\rtf1"));
    QCOMPARE(w.form.ActiveDocument()->FileName(), rtf);
  }

  // Characters an 8-bit code page cannot hold are saved as "?" once the user
  // agrees, never as control characters; refusing writes nothing.
  void charactersOutsideTheCodePage_data() {
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("expected");
    // In the ANSI row the euro sign has a byte, so only ☺ and 中 become "?". In the OEM row the
    // euro sign becomes "?" as well.
    QTest::newRow("ansi") << int(EncodingAnsi) << QByteArray("5 \x80 and ? and ?");
    QTest::newRow("oem") << int(EncodingOem) << QByteArray("5 ? and ? and ?");
  }
  void charactersOutsideTheCodePage() {
    QFETCH(int, encoding);
    QFETCH(QByteArray, expected);
    // The file name includes the encoding number, so the two rows write different files.
    const QString target = dir.filePath(QStringLiteral("cp%1.txt").arg(encoding));
    QFile::remove(target);
    Window w;
    // The encoding is set in the global options after the window exists. The saves below use it,
    // as the expected bytes show.
    Options().TextEncoding = encoding;
    w.type(QStringLiteral("5 € and ☺ and 中"));
    ModalScript refuse;
    // Answering No to the question about question marks must leave no file behind.
    refuse.then(ChooseFile(QStringLiteral("Text Files (*.txt)"), target)).then(PressButton(QMessageBox::No));
    w.key(Qt::Key_F12);
    QVERIFY(refuse.waitFinished());
    QVERIFY(!QFile::exists(target));
    QVERIFY(refuse.messages.value(0).contains(QLatin1String("question marks")));

    ModalScript agree;
    // The same Save As, answered Yes, writes the converted bytes.
    agree.then(ChooseFile(QStringLiteral("Text Files (*.txt)"), target)).then(PressButton(QMessageBox::Yes));
    w.key(Qt::Key_F12);
    QVERIFY(agree.waitFinished());
    QCOMPARE(agree.unexpected, QStringList());
    QCOMPARE(readFile(target), expected);
  }
};

QTEST_MAIN(TestFileFlows)
#include "tst_fileflows.moc"
