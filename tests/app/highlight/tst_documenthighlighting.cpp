/*
 * Drives the real main window through whole highlighting scenarios. Each test writes a file into a
 * temporary folder, opens it through the document list, and inspects character formats, the status
 * panel, the undo state and the stored options. init runs before every test and rebuilds a known
 * setup: the settings file is removed, options are reset, two definition files are copied into a
 * private folder that the highlighting folder points at, and only "cpp" is associated. Dialog
 * steps are queued on a ModalScript before the action that opens the dialog, and waitFinished
 * blocks until the script has run.
 */
#include "app/MainForm.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "app/highlight/SelectHighlighterDialog.h"
#include "app/window/StatusPanels.h"
#include "editor/control/RichEditPro.h"
#include "editor/rtf/RtfDocumentDump.h"
#include "editor/rtf/RtfReader.h"
#include "editor/rtf/RtfWriter.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "storage/formats/FormatDispatch.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ShownMainWindow.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>

// Highlighting of documents in the running program: chosen by extension at
// open and by hand in "Select Highlighter", re-coloured after typing, and
// never an edit of its own.
namespace {

// Resolves a definition file under the data folder, relative to whatever base TestDataPath uses.
QString ShippedDefinition(const char *name) {
  return TestDataPath(QStringLiteral("../../data/highlighting/") + QLatin1String(name));
}

// A cursor's charFormat is that of the character before it, so the cursor goes to pos + 1 to read
// the character at pos; for pos 0 it sits at 1 and reports the first character.
QTextCharFormat FormatAt(TRichEditPro *editor, int pos) {
  QTextCursor c(editor->document());
  c.setPosition(pos + 1);
  return c.charFormat();
}

// Any weight at or above Bold passes, so heavier weights count as bold too.
bool BoldAt(TRichEditPro *editor, int pos) { return FormatAt(editor, pos).fontWeight() >= QFont::Bold; }

QColor ColourAt(TRichEditPro *editor, int pos) { return FormatAt(editor, pos).foreground().color(); }

// A double-click on the status bar's highlighting panel opens "Select Highlighter".
void DoubleClickLanguagePanel(TMainForm &form) {
  QWidget *panel = form.Surface().statusPanels->PanelWidget(TStatusPanels::Highlighting);
  QTest::mouseDClick(panel, Qt::LeftButton);
}

// In "Select Highlighter": picks the row whose text is `name`, ticks the
// association when asked, and presses Enter.
ModalScript::Step PickHighlighter(const QString &name, bool associate, QStringList *seen = nullptr,
                                  QString *checkCaption = nullptr) {
  // The lambda captures by value, so the seen and checkCaption pointers must stay valid until the
  // dialog runs. seen gets every row, with "*" after the row that was current when the dialog
  // opened, before any change is made. checkCaption gets the association box text, plus "
  // [disabled]" when the box cannot be ticked.
  return [=](QWidget *w) {
    auto *list = w->findChild<QListWidget *>(QStringLiteral("lstHighlighters"));
    auto *check = w->findChild<QCheckBox *>(QStringLiteral("chkAssociate"));
    // Without either widget the step presses nothing.
    if (!list || !check)
      return;
    if (seen) {
      for (int i = 0; i < list->count(); ++i)
        *seen << list->item(i)->text() +
                     (list->item(i) == list->currentItem() ? QStringLiteral("*") : QString());
    }
    if (checkCaption)
      *checkCaption = check->text() + (check->isEnabled() ? QString() : QStringLiteral(" [disabled]"));
    // Only an exact match is used; when no row matches, the current row is kept and Enter confirms
    // it.
    const auto items = list->findItems(name, Qt::MatchExactly);
    if (!items.isEmpty())
      list->setCurrentItem(items.first());
    if (associate)
      check->setChecked(true);
    QTest::keyClick(list, Qt::Key_Return);
  };
}

} // namespace

// m_dir is one temporary folder for the whole run, so the definition folder and the written
// documents persist between tests, which is why init removes and re-copies the definitions.
class TestDocumentHighlighting : public QObject {
  Q_OBJECT
private:
  QTemporaryDir m_dir;
  QString m_folder;

  // Opens the file through the program's own call, with the format taken from the extension, and
  // returns whichever document is active afterwards.
  TDocumentForm *Open(TMainForm &form, const QString &path) {
    form.Documents().OpenDocument(path, FormatFromExtension(path), false, true);
    return form.Documents().Active();
  }
  // Returns the path even when the file could not be opened, so a failed write only shows up in
  // the test's later checks.
  QString Write(const QString &name, const QByteArray &bytes) {
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
      f.write(bytes);
    return path;
  }

private slots:
  void init() {
    // Removing the settings file and resetting Options keeps a test from seeing associations saved
    // by another, such as the "Htm" entry stored by the manual selection test.
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
    Options().ShowTipsAtStartup = false;
    m_folder = m_dir.filePath(QStringLiteral("syn"));
    QDir().mkpath(m_folder);
    // QFile::copy does not overwrite an existing file, so each definition is removed first.
    for (const char *name : {"cpp.syn", "html.syn"}) {
      QFile::remove(m_folder + QLatin1Char('/') + QLatin1String(name));
      QVERIFY(QFile::copy(ShippedDefinition(name), m_folder + QLatin1Char('/') + QLatin1String(name)));
    }
    Folders().Highlighting = m_folder + QLatin1Char('/');
    // Only lower-case "cpp" is associated, while the next test opens MAIN.CPP, so the extension
    // match must ignore case.
    Options().Highlighting = {{QStringLiteral("cpp"), QStringLiteral("cpp.syn")}};
    QVERIFY(SaveOptions());
  }

  void extensionInCapitalsChoosesTheHighlighter() {
    TShownMainWindow w;
    // In "int x; // note", index 0 is the keyword, index 4 is the identifier, and index 9 is the
    // space after "//", inside the comment.
    TDocumentForm *doc = Open(w.form, Write(QStringLiteral("MAIN.CPP"), "int x; // note\nx = 2;\n"));
    QVERIFY(doc && doc->Highlighter);
    TRichEditPro *e = doc->Editor();
    QVERIFY(BoldAt(e, 0));                // "int"
    QVERIFY(!BoldAt(e, 4));               // "x"
    QVERIFY(FormatAt(e, 9).fontItalic()); // the comment
    QCOMPARE(ColourAt(e, 9), QColor(0, 128, 0));
    QCOMPARE(ColourAt(e, 0), QColor(0, 0, 128));
    QCOMPARE(w.form.Surface().statusPanels->PanelText(TStatusPanels::Highlighting), QStringLiteral("C/C++"));
    // A load is no edit: nothing to undo, nothing modified.
    QVERIFY(!e->Modified());
    QVERIFY(!e->CanUndo());
  }

  void rtfDocumentKeepsItsColoursThroughSave() {
    // "rtf" is mapped to the C++ definition, so an RTF file is highlighted on top of its own
    // formatting.
    Options().Highlighting.insert(QStringLiteral("rtf"), QStringLiteral("cpp.syn"));
    QVERIFY(SaveOptions());
    TShownMainWindow w;
    // The RTF underlines "return" only, so position 0 carries both the document's underline and
    // the keyword's bold.
    TDocumentForm *doc =
        Open(w.form, Write(QStringLiteral("code.rtf"), "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\\f0 "
                                                       "\\ul return\\ul0  1;\\par}"));
    QVERIFY(doc && doc->Highlighter);
    TRichEditPro *e = doc->Editor();
    QVERIFY(BoldAt(e, 0));
    // Underline is the document's own: highlighting sets bold, italic and colour only.
    QVERIFY(FormatAt(e, 0).fontUnderline());
    QTextDocument reread;
    QTextCursor c(&reread);
    // The editor's document is written to RTF and read into a fresh document; equal dumps mean
    // every format, highlighting colours included, survives a save.
    QVERIFY(ReadRtf(WriteRtf(*e->document()), c));
    QCOMPARE(RtfDocumentDump(reread), RtfDocumentDump(*e->document()));
  }

  void typedKeyRecoloursItsLineButPasteDoesNot() {
    TShownMainWindow w;
    // Text is "x\n" with the caret at 1; the paste makes "x return", where index 2 is the "r" of
    // the keyword.
    TDocumentForm *doc = Open(w.form, Write(QStringLiteral("t.cpp"), "x\n"));
    TRichEditPro *e = doc->Editor();
    e->SetSelection(1, 1, true);
    QApplication::clipboard()->setText(QStringLiteral(" return"));
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(e->Text().left(8), QStringLiteral("x return"));
    QVERIFY(!BoldAt(e, 2)); // pasted: not coloured yet
    // Typing ";" on the same line is what makes that line recolour.
    TypeText(e, QStringLiteral(";"));
    QVERIFY(BoldAt(e, 2)); // a key on the line colours it
    QCOMPARE(ColourAt(e, 2), QColor(0, 0, 128));
    // The colouring belongs to the key's step, of kind typing: one Undo takes both back.
    QCOMPARE(e->UndoKind(), int(ukTyping));
    e->Undo();
    // With Continue, the test goes on past the expected failure of the next comparison and still
    // runs the check after it.
    QEXPECT_FAIL("", "a key typed right after a paste is undone together with the paste", Continue);
    QCOMPARE(e->Text().left(8), QStringLiteral("x return"));
    QVERIFY(!BoldAt(e, 2));
  }

  void wrappedCommentStaysACommentWhileTyping() {
    TShownMainWindow w;
    // QByteArray::replace changes every run of five w's, so after "// " the line is 80 copies of
    // "int w": a single comment, long enough to wrap several times.
    const QByteArray longComment = "// " + QByteArray(400, 'w').replace("wwwww", "int w") + "\n";
    TDocumentForm *doc = Open(w.form, Write(QStringLiteral("wrap.cpp"), longComment));
    TRichEditPro *e = doc->Editor();
    QVERIFY(e->LineCount() > 2); // wrapped in the window
    // LineIndex(1) is the first character of the second visual line. Typing there checks that
    // recolouring does not start a fresh scan at the wrap.
    const int secondLine = e->LineIndex(1);
    e->SetSelection(secondLine + 2, secondLine + 2, true);
    TypeText(e, QStringLiteral("q"));
    // Position secondLine + 4 lies after the typed "q"; italic and not bold means it is still
    // comment text.
    QVERIFY(FormatAt(e, secondLine + 4).fontItalic());
    QVERIFY(!BoldAt(e, secondLine + 4));
  }

  void selectHighlighterByHandKeepsUndoAndAssociates() {
    TShownMainWindow w;
    // "Htm" has no association yet, so the document opens without a highlighter.
    TDocumentForm *doc = Open(w.form, Write(QStringLiteral("page.Htm"), "<p>x</p>\n"));
    QVERIFY(doc && !doc->Highlighter);
    TRichEditPro *e = doc->Editor();
    e->SetSelection(0, 0, true);
    // The typed "a" gives the undo stack one typing step to compare against after the highlighter
    // changes. The text becomes "a<p>x</p>", so index 1 is "<".
    TypeText(e, QStringLiteral("a"));
    QVERIFY(e->Modified());

    QStringList seen;
    QString caption;
    ModalScript script;
    script.then(PickHighlighter(QStringLiteral("html.syn"), true, &seen, &caption));
    DoubleClickLanguagePanel(w.form);
    QVERIFY(script.waitFinished());
    // The rows are "(None)" followed by the definition files found in the folder; "(None)" is
    // current because the document had no highlighter.
    QCOMPARE(seen, (QStringList{"(None)*", "cpp.syn", "html.syn"}));
    // The caption shows the extension spelled as in the file name, and the option below is stored
    // under that same spelling.
    QCOMPARE(caption, QStringLiteral("Associate with current file extension (*.Htm)"));
    QVERIFY(doc->Highlighter);
    QVERIFY(BoldAt(e, 1)); // "<p"
    QCOMPARE(w.form.Surface().statusPanels->PanelText(TStatusPanels::Highlighting),
             QStringLiteral("HTML/XML"));
    QCOMPARE(Options().Highlighting.value(QStringLiteral("Htm")), QStringLiteral("html.syn"));
    // No step of its own: the typed "a" is still what Undo takes back.
    QCOMPARE(e->UndoKind(), int(ukTyping));
    QVERIFY(e->Modified());

    // "(None)" with the association: the entry goes, the colours stay.
    seen.clear();
    // In this second run html.syn is now the current row (index 2 in seen), and choosing "(None)"
    // with the box ticked removes the "Htm" entry.
    ModalScript none;
    none.then(PickHighlighter(QStringLiteral("(None)"), true, &seen));
    DoubleClickLanguagePanel(w.form);
    QVERIFY(none.waitFinished());
    QCOMPARE(seen.value(2), QStringLiteral("html.syn*"));
    QVERIFY(!doc->Highlighter);
    QVERIFY(!Options().Highlighting.contains(QStringLiteral("Htm")));
    QVERIFY(BoldAt(e, 1));
    QVERIFY(w.form.Surface().statusPanels->PanelText(TStatusPanels::Highlighting).isEmpty());
    QVERIFY(e->CanUndo());
    QCOMPARE(e->UndoKind(), int(ukTyping));
  }

  void untitledDocumentCannotAssociate() {
    TShownMainWindow w;
    // No document is opened, so the active one is the untitled document the window starts with.
    QString caption;
    ModalScript script;
    script.then(PickHighlighter(QStringLiteral("cpp.syn"), false, nullptr, &caption));
    DoubleClickLanguagePanel(w.form);
    QVERIFY(script.waitFinished());
    // An untitled document has no extension, so the association box is disabled, yet the chosen
    // highlighter is still applied.
    QVERIFY(caption.endsWith(QStringLiteral("[disabled]")));
    QVERIFY(w.form.Documents().Active()->Highlighter);
    QVERIFY(!w.form.Documents().Active()->Editor()->Modified());
  }

  void brokenDefinitionIsReportedAndPartlyUsed() {
    QFile broken(m_folder + QStringLiteral("/broken.syn"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The lines before the last are valid; the last line "A1(0 L);" lacks a comma, and that is the
    // error reported below.
    broken.write("Property(Language, \"Half\");\nL: 'a'..'z';\nA1(0, L, 1);\nA1(1, L, 1);\nA2(1, W);\n"
                 "Highlight(TokenKind: W, Style: [Bold]);\nA1(0 L);\n");
    broken.close();
    // "txt" points to the broken definition, and "log" to a file that does not exist in the
    // folder.
    Options().Highlighting = {{QStringLiteral("txt"), QStringLiteral("broken.syn")},
                              {QStringLiteral("log"), QStringLiteral("missing.syn")}};
    QVERIFY(SaveOptions());
    TShownMainWindow w;
    ModalScript script;
    // Each error appears as a message box; PressButton closes it, and script.messages keeps its
    // text.
    script.then(PressButton(QMessageBox::Ok));
    TDocumentForm *doc = Open(w.form, Write(QStringLiteral("a.txt"), "abc\n"));
    QVERIFY(script.waitFinished());
    QCOMPARE(script.messages, QStringList{QStringLiteral("Error: \",\" expected.")});
    // The rules read before the error still apply: "abc" is bold, and the language name from the
    // first line is shown.
    QVERIFY(BoldAt(doc->Editor(), 0));
    QCOMPARE(w.form.Surface().statusPanels->PanelText(TStatusPanels::Highlighting), QStringLiteral("Half"));

    ModalScript missing;
    missing.then(PressButton(QMessageBox::Ok));
    // A missing definition is reported by file name; the document opens without a highlighter and
    // its text loads unchanged.
    doc = Open(w.form, Write(QStringLiteral("b.log"), "abc\n"));
    QVERIFY(missing.waitFinished());
    QVERIFY(missing.messages.value(0).contains(QStringLiteral("missing.syn")));
    QVERIFY(doc && !doc->Highlighter);
    QCOMPARE(doc->Editor()->Text().left(3), QStringLiteral("abc"));
  }
};

QTEST_MAIN(TestDocumentHighlighting)
#include "tst_documenthighlighting.moc"
