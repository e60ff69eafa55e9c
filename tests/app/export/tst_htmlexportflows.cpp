/*
 * Tests HTML Export and the browser preview by driving the main window's menus in a
 * TShownMainWindow, then reading back the files written. FillExportDialog builds a ModalScript
 * step that checks and fills the export dialog when it appears, and ReadAll returns a file's bytes
 * for the checks. init turns browser auto-update off before each test, so no test inherits
 * another's setting. The last test runs the program named by SCRIBORA_BINARY as a separate
 * process, with its settings folder inside a temporary directory.
 */
#include "app/docking/DockManager.h"
#include "app/docking/ToolRegistry.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "app/export/HtmlExportDialog.h"
#include "app/export/WebBrowserPreview.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "tests/support/HtmlPageChecks.h"
#include "tests/support/MenuPath.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ShownMainWindow.h"
#include "tests/support/TestFiles.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Works the HTML Export dialog: checks what it proposes, fills it in, OK.
ModalScript::Step FillExportDialog(const QString &proposed, const QString &file, const QString &title,
                                   bool formatting) {
  // The lambda captures by value because it runs later, when ModalScript hands it the dialog,
  // after this function has returned.
  return [=](QWidget *w) {
    auto *dialog = qobject_cast<TfrmHtmlExport *>(w);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("HTML Export"));
    auto *edFile = dialog->findChild<QLineEdit *>(QStringLiteral("edFile"));
    auto *edTitle = dialog->findChild<QLineEdit *>(QStringLiteral("edTitle"));
    // An empty proposed name skips the check, for tests where the proposal depends on the document
    // or the environment.
    if (!proposed.isEmpty())
      QCOMPARE(edFile->text(), proposed);
    // Every caller relies on the title field starting as "My Web Page"; an empty title argument
    // keeps that default.
    QCOMPARE(edTitle->text(), QStringLiteral("My Web Page"));
    // Select all, then Delete, clears the field through real keys before the new path is typed, so
    // the dialog sees the same edits a user makes.
    edFile->selectAll();
    QTest::keyClick(edFile, Qt::Key_Delete);
    QTest::keyClicks(edFile, file);
    if (!title.isEmpty()) {
      // Typing over the selection replaces the default title rather than appending to it.
      edTitle->selectAll();
      QTest::keyClicks(edTitle, title);
    }
    auto *box = dialog->findChild<QCheckBox *>(QStringLiteral("chkFormatting"));
    // Formatting starts on, so one click is enough to switch it off for a plain page.
    QVERIFY(box->isChecked());
    if (!formatting)
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    // OK closes the dialog, and the export runs after this step ends.
    QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  };
}

QByteArray ReadAll(const QString &path) {
  QFile f(path);
  // A failed open gives "<missing>", which shows up in failure output and never matches expected
  // page content.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// HTML Export and the browser preview as a user reaches them in the main
// window: the dialog through Tools > Export, the preview through its menu item.
class TestHtmlExportFlows : public QObject {
  Q_OBJECT
private slots:
  void init() { SetBrowserAutoUpdate(false); }

  void exportsTheDocumentAsProposed() {
    QTemporaryDir dir;
    TShownMainWindow w;
    TRichEditPro *editor = w.form.ActiveDocument()->Editor();
    // Ampersand, angle brackets and a bare www address test both escaping and link detection in
    // one export.
    editor->SetText(QStringLiteral("Fish & <chips> at www.example.org"));
    editor->SetSelection(0, 4, false);
    // Only "Fish" (characters 0 to 4) is made bold, which is why the page must contain a <B> tag.
    editor->SelAttributes().SetStyle(fsBold);
    // An untitled document without a document folder: the personal documents folder.
    const QString untitled = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + u'/' +
                             w.form.ActiveDocument()->FileName() + QStringLiteral(".htm");
    const QString target = dir.filePath(QStringLiteral("page.htm"));
    ModalScript script;
    // The title "Fish <page>" must come out escaped as Fish &lt;page&gt; inside TITLE.
    script.then(FillExportDialog(untitled, target, QStringLiteral("Fish <page>"), true));
    QVERIFY(ChooseMenuItem(w.form.menuBar(), {"Tools", "Export", "HTML..."}));
    QVERIFY(script.waitFinished());
    // No dialog or message other than the export dialog may have appeared.
    QVERIFY(script.unexpected.isEmpty());
    const QByteArray page = ReadAll(target);
    QVERIFY2(page.contains("<TITLE>Fish &lt;page&gt;</TITLE>"), page.constData());
    QVERIFY2(page.contains("<B>"), page.constData());
    QVERIFY2(page.contains(" &amp; &lt;chips&gt; at <A HREF=\"http://www.example.org\">www.example.org</A>"),
             page.constData());
    // An empty string from each checker means it found nothing to report.
    QCOMPARE(CheckHtmlNesting(page), QString());
    QCOMPARE(TidyComplaints(page), QString());
  }

  void plainPageAndTheEditorStreamsRichTextAfter() {
    QTemporaryDir dir;
    TShownMainWindow w;
    TRichEditPro *editor = w.form.ActiveDocument()->Editor();
    // The Cyrillic letter checks that the output is read back as UTF-8, and the literal tags must
    // come out escaped, not as markup.
    editor->SetText(QStringLiteral("\u0416 <b>not bold</b>"));
    const QString target = dir.filePath(QStringLiteral("plain.html"));
    ModalScript script;
    script.then(FillExportDialog(QString(), target, QString(), false));
    QVERIFY(ChooseMenuItem(w.form.menuBar(), {"Tools", "Export", "HTML..."}));
    QVERIFY(script.waitFinished());
    const QString page = QString::fromUtf8(ReadAll(target));
    QVERIFY2(page.contains(QStringLiteral("<PRE>\r\n\u0416 &lt;b&gt;not bold&lt;/b&gt;")), qPrintable(page));
    // Even after a plain-text export, the editor's stream format must be rich text again.
    QCOMPARE(editor->Lines().StreamFormat, sfRichText);
  }

  void unwritableTargetsKeepTheOldFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing folder") << "missing";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("read-only file") << "readonly";
    // For "empty", no branch below matches, so target stays an empty string.
    QTest::newRow("empty name") << "empty";
  }
  void unwritableTargetsKeepTheOldFile() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString target;
    if (kind == QLatin1String("missing"))
      target = dir.filePath(QStringLiteral("no/such/page.htm"));
    else if (kind == QLatin1String("folder"))
      target = dir.path();
    else if (kind == QLatin1String("readonly")) {
      target = dir.filePath(QStringLiteral("old.htm"));
      WriteTestFile(target, "old page");
      // Owner read only, so writing fails and the old content must survive.
      QFile::setPermissions(target, QFileDevice::ReadOwner);
    }
    TShownMainWindow w;
    w.form.ActiveDocument()->Editor()->SetText(QStringLiteral("new text"));
    ModalScript script;
    // After the dialog, the script presses OK on the error message box.
    script.then(FillExportDialog(QString(), target, QString(), true)).then(PressButton(QMessageBox::Ok));
    QVERIFY(ChooseMenuItem(w.form.menuBar(), {"Tools", "Export", "HTML..."}));
    QVERIFY(script.waitFinished());
    // Exactly one message, made of the target path, a line feed and the error text.
    QCOMPARE(script.messages, QStringList{target + QStringLiteral("\nCannot save the file!")});
    // Only the read-only case has an earlier file whose content can be compared.
    if (kind == QLatin1String("readonly"))
      QCOMPARE(ReadAll(target), QByteArray("old page"));
  }

  void browseChoosesTheFile() {
    QTemporaryDir dir;
    TfrmHtmlExport dialog(dir.filePath(QStringLiteral("a.htm")), 0, 0xFFFFFF, {});
    dialog.show();
    const QString chosen = dir.filePath(QStringLiteral("chosen.html"));
    ModalScript script;
    // The file dialog answers with chosen, and the export dialog must adopt it as its file name.
    script.then(ChooseFile(QString(), chosen));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnBrowse")), Qt::LeftButton);
    QVERIFY(script.waitFinished());
    QCOMPARE(dialog.FileName(), chosen);
  }

  void proposedNames() {
    // The extension is replaced: notes.rtf becomes notes.htm in the same folder.
    QCOMPARE(ProposedHtmlName(QStringLiteral("/home/u/notes.rtf"), false, QString()),
             QStringLiteral("/home/u/notes.htm"));
    // With no extension, .htm is appended: README becomes README.htm.
    QCOMPARE(ProposedHtmlName(QStringLiteral("/home/u/README"), false, QString()),
             QStringLiteral("/home/u/README.htm"));
    // An untitled document with a folder lands in that folder; with an empty folder, only the file
    // name ending can be checked.
    QCOMPARE(ProposedHtmlName(QStringLiteral("Document3"), true, QStringLiteral("/data/docs")),
             QStringLiteral("/data/docs/Document3.htm"));
    QVERIFY(ProposedHtmlName(QStringLiteral("Document3"), true, QString())
                .endsWith(QStringLiteral("/Document3.htm")));
  }

  void previewBesideASavedDocumentIsRemovedOnClose() {
    QTemporaryDir dir;
    TShownMainWindow w;
    const QString name = dir.filePath(QStringLiteral("page.htm"));
    // Giving the document a saved location lets the preview file be written beside it.
    w.form.Documents().SetFileName(w.form.ActiveDocument(), name);
    w.form.ActiveDocument()->Editor()->SetText(
        QStringLiteral("<html><head><title>Mine</title></head><body>Hello</body></html>"));
    QVERIFY(ChooseMenuItem(w.form.menuBar(), {"Tools", "Preview in Browser"}));
    auto *preview = qobject_cast<TfrmWebBrowser *>(
        FindToolWindow(*w.form.Context().docking, QStringLiteral("WebBrowserPreview")));
    QVERIFY(preview);
    const QString file = dir.filePath(QStringLiteral("iepreview~.htm"));
    QCOMPARE(preview->PreviewPath(), file);
    // QTRY keeps checking until the browser shows the page or the timeout passes.
    QTRY_VERIFY(preview->Browser()->toPlainText().contains(QStringLiteral("Hello")));
    // The window title takes the page's own title element, here "Mine".
    QCOMPARE(preview->windowTitle(), QStringLiteral("Browser Preview - Mine"));
    QVERIFY(QFile::exists(file));
    preview->close();
    // Closing the preview deletes its file, which may happen only after the event loop has run.
    QTRY_VERIFY(!QFile::exists(file));
  }

  void untitledAndEncryptedPreviewsGoToAPrivateFolder() {
    QTemporaryDir dir;
    TShownMainWindow w;
    TDocumentForm *doc = w.form.ActiveDocument();
    w.form.Documents().SetFileName(doc, dir.filePath(QStringLiteral("secret.etf")));
    // An encrypted record with a passphrase must not get a preview file written beside the
    // document.
    doc->Record().EtfMode = 3;
    doc->Record().Passphrase = QStringLiteral("pass phrase");
    doc->Editor()->SetText(QStringLiteral("secret text"));
    QVERIFY(ChooseMenuItem(w.form.menuBar(), {"Tools", "Preview in Browser"}));
    auto *preview = qobject_cast<TfrmWebBrowser *>(
        FindToolWindow(*w.form.Context().docking, QStringLiteral("WebBrowserPreview")));
    QVERIFY(preview);
    const QFileInfo file(preview->PreviewPath());
    // The preview folder lies outside the document's folder, and neither the folder nor the file
    // may be readable by group or others.
    QVERIFY(!file.absolutePath().startsWith(dir.path()));
    QCOMPARE(file.fileName(), QStringLiteral("iepreview~.htm"));
    QCOMPARE(QFile::permissions(file.absolutePath()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions());
    QCOMPARE(QFile::permissions(file.absoluteFilePath()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions());
    // The preview starts with the UTF-8 byte order mark, then the text as it stands.
    QVERIFY(ReadAll(file.absoluteFilePath()).startsWith("\xEF\xBB\xBFsecret text"));
    preview->close();
    // On close, both the private file and its folder are removed.
    QTRY_VERIFY(!QFileInfo::exists(file.absoluteFilePath()) && !QFileInfo::exists(file.absolutePath()));
    doc->Record().Passphrase.clear();
  }

  void autoUpdateFollowsTypingAndReturnsToThePreview() {
    QTemporaryDir dir;
    WriteTestFile(dir.filePath(QStringLiteral("other.htm")), "<p>Other page</p>");
    TShownMainWindow w;
    w.form.Documents().SetFileName(w.form.ActiveDocument(), dir.filePath(QStringLiteral("doc.htm")));
    TRichEditPro *editor = w.form.ActiveDocument()->Editor();
    editor->SetText(QStringLiteral("<p>first</p>"));
    QVERIFY(ChooseMenuItem(w.form.menuBar(), {"Tools", "Preview in Browser"}));
    auto *preview = qobject_cast<TfrmWebBrowser *>(
        FindToolWindow(*w.form.Context().docking, QStringLiteral("WebBrowserPreview")));
    QVERIFY(preview);
    QAction *autoUpdate = preview->findChild<QAction *>(QStringLiteral("tbiAutoUpdate"));
    QVERIFY(autoUpdate);
    // Triggering toggles auto-update on, and the global setting follows.
    autoUpdate->trigger();
    QVERIFY(BrowserAutoUpdate());
    editor->setFocus();
    // Position 8 is just after "first" in "<p>first</p>", so the typed text stays inside the
    // paragraph.
    editor->SetSelection(8, 8, false);
    QTest::keyClicks(editor, QStringLiteral(" typed"));
    QTRY_VERIFY(preview->Browser()->toPlainText().contains(QStringLiteral("first typed")));
    // A link away, then a key: the preview page comes back.
    preview->Browser()->setSource(QUrl::fromLocalFile(dir.filePath(QStringLiteral("other.htm"))));
    // Following a link to another page leaves the preview page.
    QVERIFY(!preview->ShowsPreviewPage());
    QTest::keyClicks(editor, QStringLiteral("!"));
    QTRY_VERIFY(preview->ShowsPreviewPage());
    QTRY_VERIFY(preview->Browser()->toPlainText().contains(QStringLiteral("typed!")));
    // Auto Update off: Refresh still shows the current text.
    autoUpdate->trigger();
    QVERIFY(!BrowserAutoUpdate());
    QTest::keyClicks(editor, QStringLiteral("?"));
    // Waiting twice the update pause gives any pending automatic update time to run, so its
    // absence can be seen.
    QTest::qWait(2 * TfrmWebBrowser::kUpdatePauseMs);
    QVERIFY(!preview->Browser()->toPlainText().contains(QStringLiteral("!?")));
    preview->findChild<QAction *>(QStringLiteral("tbiRefresh"))->trigger();
    // Refresh is checked without QTRY: the browser must show "!?" as soon as the trigger returns.
    QVERIFY(preview->Browser()->toPlainText().contains(QStringLiteral("!?")));
    QVERIFY(!BrowserAutoUpdate());
    preview->close();
  }

  void convertsFromTheCommandLine() {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.rtf"));
    // The RTF hex escapes \'3c and \'3e give literal angle brackets, which the HTML must escape as
    // &lt;script&gt;.
    WriteTestFile(in, "{\\rtf1\\ansi {\\b Bold} \\'3cscript\\'3e\\par}");
    const QString out = dir.filePath(QStringLiteral("out.html"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child process keeps its settings in a folder inside the temporary directory, away from
    // the user's own.
    env.insert(QStringLiteral("SCRIBORA_CONFIG_DIR"), dir.filePath(QStringLiteral("config")));
    p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("SCRIBORA_BINARY"),
            {QStringLiteral("--convert"), in, out, QStringLiteral("--title"), QStringLiteral("A & B")});
    // Allows up to 120 seconds for the conversion process to finish.
    QVERIFY(p.waitForFinished(120000));
    QCOMPARE(p.exitCode(), 0);
    const QByteArray page = ReadAll(out);
    QVERIFY2(page.contains("<TITLE>A &amp; B</TITLE>"), page.constData());
    QVERIFY2(page.contains("<B>Bold</B> &lt;script&gt;"), page.constData());
    QCOMPARE(TidyComplaints(page), QString());
    p.start(qEnvironmentVariable("SCRIBORA_BINARY"),
            {QStringLiteral("--convert"), in, out, QStringLiteral("--plain")});
    QVERIFY(p.waitForFinished(120000));
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(ReadAll(out).contains("<PRE>\r\nBold &lt;script&gt;"));
  }
};

QTEST_MAIN(TestHtmlExportFlows)
#include "tst_htmlexportflows.moc"
