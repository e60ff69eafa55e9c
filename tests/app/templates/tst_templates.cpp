// The Templates menu as a user works it: entries listed afresh each time it
// opens, a document made from one, Save as Template with its input box
// (hostile names refused), Default, Remove Templates, and the warning for an
// encrypted document.
#include "app/MainForm.h"
#include "app/commands/CommandTable.h"
#include "app/commands/MenuBuilder.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ShownMainWindow.h"
#include "tests/support/UserInput.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

namespace {
// Gives an empty array when the file cannot be opened, so a missing file reads as empty and does
// not abort the test.
QByteArray readFile(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Truncate makes a rewrite replace longer old content. A failing QVERIFY here returns only from
// this helper, and the caller goes on.
void writeFile(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}
// The tests append file names directly to this string, so it has to end with a slash, as init
// checks.
QString folder() { return Folders().Templates; }

// The shown main window, plus helpers that reach the Templates menu, commands and the active
// document.
struct Window : TShownMainWindow {
  // Clears the modified flag of every open document, so no document is left marked as changed when
  // the window closes.
  ~Window() {
    for (TDocumentForm *doc : form.Documents().Documents())
      doc->Editor()->SetModified(false);
  }
  QMenu *menu() { return form.Surface().templatesMenu; }
  // Opens the Templates menu as a click on the menu bar does, and closes it.
  QList<QAction *> entries() {
    QMenu *m = menu();
    // The menu is popped up for real because the tests expect its entries to be listed afresh each
    // time it is shown.
    m->popup(form.mapToGlobal(QPoint(10, 10)));
    // Waits up to 2000 ms. On a timeout it only warns and still reads the actions, so the calling
    // test fails on its own checks.
    if (!QTest::qWaitFor([m] { return m->isVisible(); }, 2000))
      qWarning("the Templates menu did not open");
    QList<QAction *> found;
    // Only actions named "TemplateEntry" are returned; other items in the menu, such as the empty
    // marker, are skipped.
    for (QAction *a : m->actions())
      if (a->objectName() == QLatin1String("TemplateEntry"))
        found.append(a);
    // The tests trigger the returned actions after the menu has been hidden.
    m->hide();
    return found;
  }
  QAction *command(const char *name) { return form.Commands().Command(QLatin1String(name)); }
  TDocumentForm *active() { return form.Documents().Active(); }
};
} // namespace

class TestTemplates : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Every test starts with no settings file, default options and an empty templates folder.
  void init() {
    QFile::remove(SettingsFilePath());
    Options() = DefaultOptions();
    // Never clear a folder that is not this test's templates folder.
    QVERIFY(folder().endsWith("/Templates/") && QDir::isAbsolutePath(folder()));
    // removeRecursively deletes the folder itself, so mkpath recreates it empty.
    QDir(folder()).removeRecursively();
    QDir().mkpath(folder());
  }

  void menuListsTemplates() {
    writeFile(folder() + "b.etm", "{\\rtf1 b}");
    writeFile(folder() + "A & B.etm", "{\\rtf1 a}");
    writeFile(folder() + "Normal.etm", "{\\rtf1 normal}");
    writeFile(folder() + "notes.txt", "not a template");
    // A folder named like a template and a file without the .etm suffix must both stay out of the
    // menu, leaving three entries.
    QDir().mkpath(folder() + "x.etm");
    Window w;
    const QList<QAction *> entries = w.entries();
    QStringList captions;
    for (QAction *a : entries)
      captions << a->text();
    // Sorted by name, case ignored; each inserted above the one before.
    QCOMPARE(captions, (QStringList{"Normal", "b", "A && B"}));
    // The ampersand is doubled in the caption so that it shows as "&", and the path in the status
    // tip carries the same doubled form.
    QCOMPARE(entries[2]->statusTip(),
             "Create a new document from the template: " + QDir(folder()).absoluteFilePath("A && B.etm"));
    QVERIFY(!w.form.Surface().templatesEmpty->isVisible());
    QVERIFY(w.command("ToolsRemoveTemplate")->isEnabled());

    // Listed afresh at every opening.
    QDir(folder()).removeRecursively();
    // With the folder gone, the next opening lists nothing, shows the empty marker and disables
    // Remove Templates.
    QCOMPARE(w.entries().size(), 0);
    QVERIFY(w.form.Surface().templatesEmpty->isVisible());
    QVERIFY(!w.command("ToolsRemoveTemplate")->isEnabled());
  }

  // An untouched new document takes the template; otherwise New runs first.
  void chooseTemplate() {
    writeFile(folder() + "Letter.etm", "{\\rtf1\\ansi Dear reader}");
    Window w;
    w.entries().value(0)->trigger();
    // The only document is new and untouched, so it takes the template itself and the count stays
    // at one.
    QCOMPARE(w.form.Documents().Count(), 1);
    QCOMPARE(w.active()->Editor()->toPlainText(), QStringLiteral("Dear reader"));
    // Typing changes the document, so the second choice opens a second document for the template.
    TypeText(w.active()->Editor(), QStringLiteral("changed"));
    w.entries().value(0)->trigger();
    QCOMPARE(w.form.Documents().Count(), 2);
    QCOMPARE(w.active()->Editor()->toPlainText(), QStringLiteral("Dear reader"));
  }

  // Each entry keeps its file: a template gone since the menu opened is
  // reported, never swapped for a neighbour.
  void entryKeepsItsPath() {
    writeFile(folder() + "a.etm", "{\\rtf1\\ansi first}");
    writeFile(folder() + "b.etm", "{\\rtf1\\ansi second}");
    Window w;
    const QList<QAction *> entries = w.entries();
    // The file is deleted after the menu was listed. Entry 0 is "b" because each entry is inserted
    // above the one before.
    QFile::remove(folder() + "b.etm");
    ModalScript script;
    // The error box is answered with Ok, and its text is read from script.messages.
    script.then(PressButton(QMessageBox::Ok));
    entries.value(0)->trigger(); // "b", listed first
    QVERIFY(script.waitFinished());
    QCOMPARE(script.messages.value(0),
             QDir(folder()).absoluteFilePath("b.etm") + "\nCannot load the template!");
  }

  void oddTemplateFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain text") << QByteArray("just words") << "just words";
    QTest::newRow("zero bytes") << QByteArray() << "";
  }
  void oddTemplateFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    writeFile(folder() + "odd.etm", bytes);
    Window w;
    ModalScript script;
    w.entries().value(0)->trigger();
    // The script has no steps, so any message box would be recorded in unexpected; a plain-text or
    // zero-byte file must open without one.
    QCOMPARE(script.unexpected, QStringList());
    QCOMPARE(w.active()->Editor()->toPlainText(), shown);
  }

  void damagedNormalNeverBlocksStart() {
    // The length 20 keeps only the first 20 bytes of the literal, so the file breaks off inside an
    // unclosed RTF with a \bin control.
    writeFile(folder() + "Normal.etm", QByteArray("{\\rtf1{{{{\\bin999999999 \x01\x02", 20));
    Window w;
    // Start still ends with an active document that is not marked modified.
    QVERIFY(w.active());
    QVERIFY(!w.active()->Editor()->Modified());
  }

  void saveAsTemplate() {
    Window w;
    w.active()->Record().DocumentFormat = 1; // a plain-text document
    TypeText(w.active()->Editor(), QStringLiteral("Boilerplate"));
    // An existing Report.etm must be overwritten without any extra box, since unexpected has to
    // stay empty.
    writeFile(folder() + "Report.etm", "older");
    ModalScript script;
    script.then(Inspect([](QWidget *box) { QCOMPARE(box->windowTitle(), QStringLiteral("New Template")); },
                        TypePassphrase("Report")));
    w.command("ToolsTemplate")->trigger();
    QVERIFY(script.waitFinished());
    QCOMPARE(script.unexpected, QStringList());
    const QByteArray saved = readFile(folder() + "Report.etm");
    // Even a document marked as plain text is saved as RTF in the template.
    QVERIFY(saved.startsWith("{\\rtf1"));
    QVERIFY(saved.contains("Boilerplate"));

    // "Default" is "Normal", which new documents start from.
    w.command("ToolsSaveAsNormal")->trigger();
    QVERIFY(readFile(folder() + "Normal.etm").contains("Boilerplate"));
    // Once Normal holds the text, a new untitled document starts with it.
    QCOMPARE(w.form.Documents().NewUntitled()->Editor()->toPlainText(), QStringLiteral("Boilerplate"));

    // An empty answer cancels.
    ModalScript cancel;
    // An empty answer saves nothing and must be followed by no other box.
    cancel.then(TypePassphrase(""));
    w.command("ToolsTemplate")->trigger();
    QVERIFY(cancel.waitFinished());
    QCOMPARE(cancel.unexpected, QStringList());
  }

  void hostileNamesRefused_data() {
    QTest::addColumn<QString>("name");
    // Each name either points at the folder, its parent or a place outside it, or is far too long
    // for a file name.
    QTest::newRow("slash") << "/";
    QTest::newRow("parent") << "..";
    QTest::newRow("dot") << ".";
    QTest::newRow("escape") << "../escaped";
    QTest::newRow("subfolder") << "a/b";
    QTest::newRow("300 characters") << QString(300, 'n');
  }
  void hostileNamesRefused() {
    QFETCH(QString, name);
    Window w;
    TypeText(w.active()->Editor(), QStringLiteral("text"));
    // The parent's listing is taken before and after, to show that nothing was written next to the
    // templates folder either.
    const QStringList before = QDir(folder() + "..").entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    ModalScript script;
    script.then(TypePassphrase(name)).then(PressButton(QMessageBox::Ok));
    w.command("ToolsTemplate")->trigger();
    QVERIFY(script.waitFinished());
    // The refusal message starts with the name exactly as it was typed.
    QCOMPARE(script.messages.value(0), name + "\nCannot save the document!");
    QVERIFY(QDir(folder()).entryList(QDir::Files).isEmpty());
    QCOMPARE(QDir(folder() + "..").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
  }

  void encryptedDocumentAsks_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
  }
  void encryptedDocumentAsks() {
    QFETCH(bool, yes);
    Window w;
    TypeText(w.active()->Editor(), QStringLiteral("secret words"));
    // With EtfMode 3 and a passphrase set, Save as Default first shows a box that mentions
    // encryption. Yes writes Normal.etm, and No writes nothing.
    w.active()->Record().EtfMode = 3;
    w.active()->Record().Passphrase = QStringLiteral("pw");
    ModalScript script;
    script.then(PressButton(yes ? QMessageBox::Yes : QMessageBox::No));
    w.command("ToolsSaveAsNormal")->trigger();
    QVERIFY(script.waitFinished());
    QVERIFY(script.messages.value(0).contains("encrypted"));
    QCOMPARE(QFile::exists(folder() + "Normal.etm"), yes);
    if (yes)
      QCOMPARE(int(QFile::permissions(folder() + "Normal.etm") & 0x0FFF), 0x0600);
  }

  void removeTemplates() {
    writeFile(folder() + "b.etm", "{\\rtf1 b}");
    writeFile(folder() + "a.etm", "{\\rtf1 a}");
    writeFile(folder() + "C.etm", "{\\rtf1 c}");
    Window w;
    // Esc leaves everything.
    ModalScript escape;
    escape.then(PressEscape());
    w.command("ToolsRemoveTemplate")->trigger();
    QVERIFY(escape.waitFinished());
    // Escape closes the dialog with all three files kept.
    QCOMPARE(QDir(folder()).entryList(QDir::Files).size(), 3);

    // The first is selected at start; Delete asks and removes it.
    ModalScript first;
    first
        .then(Inspect(
            [](QWidget *dialog) {
              QCOMPARE(dialog->windowTitle(), QStringLiteral("Remove Templates"));
              auto *list = dialog->findChild<QListWidget *>("lstTemplates");
              QCOMPARE(list->count(), 3);
              // The list is sorted with case ignored: a, b, C.
              QCOMPARE(list->item(0)->text(), QStringLiteral("a"));
              QCOMPARE(list->item(2)->text(), QStringLiteral("C"));
              QCOMPARE(list->selectedItems().size(), 1);
              QCOMPARE(list->selectedItems().first()->text(), QStringLiteral("a"));
            },
            [](QWidget *dialog) {
              auto *list = dialog->findChild<QListWidget *>("lstTemplates");
              // The key is sent from a zero-delay timer, so it arrives after this step has
              // returned and the dialog is handling events again.
              QTimer::singleShot(0, list, [list] { QTest::keyClick(list, Qt::Key_Delete); });
            }))
        .then(Inspect(
            [](QWidget *box) {
              QCOMPARE(qobject_cast<QMessageBox *>(box)->text(),
                       QStringLiteral("Are you sure you want to remove selected template(s)?"));
            },
            PressButton(QMessageBox::Yes)));
    w.command("ToolsRemoveTemplate")->trigger();
    QVERIFY(first.waitFinished());
    QVERIFY(!QFile::exists(folder() + "a.etm"));
    // Only the selected "a" was removed, so two files remain.
    QCOMPARE(QDir(folder()).entryList(QDir::Files).size(), 2);

    // Select All and Remove; No keeps them.
    for (bool yes : {false, true}) {
      ModalScript all;
      all.then([](QWidget *dialog) {
           // The clicks are queued for the same reason as the Delete key. Remove raises the
           // confirmation box, which the next step answers.
           QTimer::singleShot(0, dialog, [dialog] {
             dialog->findChild<QPushButton *>("btnSelectAll")->click();
             dialog->findChild<QPushButton *>("btnRemove")->click();
           });
         })
          .then(PressButton(yes ? QMessageBox::Yes : QMessageBox::No));
      // After No the dialog stays open, so an extra Escape is needed to close it with both files
      // kept.
      if (!yes)
        all.then(PressEscape());
      w.command("ToolsRemoveTemplate")->trigger();
      QVERIFY(all.waitFinished());
      QCOMPARE(QDir(folder()).entryList(QDir::Files).size(), yes ? 0 : 2);
    }
  }
};

QTEST_MAIN(TestTemplates)
#include "tst_templates.moc"
