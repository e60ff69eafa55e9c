/*
 * Tests how file names and filter entries choose a format, and drives the real Open and Save
 * dialogs with a ModalScript that inspects the dialog and picks an entry and a file. The table
 * tests call the pure functions directly; the dialog tests set the global Options() folder and
 * default extension before running a dialog, and check that the script ran to its end before
 * looking at the result. Filter indices reported by the dialogs and taken by the format functions
 * count from 1.
 */
#include "settings/Options.h"
#include "storage/formats/DocumentRecord.h"
#include "storage/formats/FormatDispatch.h"
#include "storage/ui/FileDialogs.h"
#include "tests/support/ModalScript.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

class TestFileDialogs : public QObject {
  Q_OBJECT
private slots:
  void extensionTable_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("format");
    // Only the last extension of the file name counts, in any letter case: a dot in a folder name,
    // the inner ".rtf" of "a.rtf.txt" and a bare trailing dot all give the text format, as does a
    // name with no extension.
    QTest::newRow("rtf") << "/d/a.rtf" << 0;
    QTest::newRow("upper case") << "/d/A.RTF" << 0;
    QTest::newRow("etf") << "x.Etf" << 2;
    QTest::newRow("doc") << "report.doc" << 3;
    QTest::newRow("dot") << "t.dot" << 3;
    QTest::newRow("docx") << "a.docx" << 4;
    QTest::newRow("docm") << "a.DOCM" << 4;
    QTest::newRow("dotx") << "a.dotx" << 4;
    QTest::newRow("dotm") << "a.dotm" << 4;
    QTest::newRow("log") << "notes.log" << 1;
    QTest::newRow("no extension") << "README" << 1;
    QTest::newRow("dot in folder only") << "/my.rtf/README" << 1;
    QTest::newRow("double extension") << "a.rtf.txt" << 1;
    QTest::newRow("trailing dot") << "a.rtf." << 1;
  }
  void extensionTable() {
    QFETCH(QString, name);
    QFETCH(int, format);
    QCOMPARE(int(FormatFromExtension(name)), format);
  }

  void defaultFormat_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("format");
    QTest::newRow("rtf") << "rtf" << 0;
    QTest::newRow("txt") << "TXT" << 1;
    QTest::newRow("etf") << "etf" << 2;
    QTest::newRow("doc") << "Doc" << 3;
    // A "docx" setting yields the text format even though the .docx extension has a format of its
    // own; an empty setting does too.
    QTest::newRow("docx is text") << "docx" << 1;
    QTest::newRow("empty is text") << "" << 1;
  }
  void defaultFormat() {
    QFETCH(QString, setting);
    QFETCH(int, format);
    QCOMPARE(int(FormatFromDefaultExt(setting)), format);
  }

  void openFilterFormats_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("format");
    // Entries 1 and 7 choose by extension, every other entry forces its format whatever the name,
    // and indices outside 1 to 7 open nothing, which the test writes as -1.
    QTest::newRow("1 by extension") << 1 << "a.etf" << 2;
    QTest::newRow("1 log is text") << 1 << "notes.log" << 1;
    QTest::newRow("2 always RTF") << 2 << "a.txt" << 0;
    QTest::newRow("3 RTF file as text") << 3 << "data.rtf" << 1;
    QTest::newRow("4 etf") << 4 << "a.rtf" << 2;
    QTest::newRow("5 word 97") << 5 << "a.rtf" << 3;
    QTest::newRow("6 word 2007") << 6 << "a.doc" << 4;
    QTest::newRow("7 by extension") << 7 << "a.docx" << 4;
    QTest::newRow("0 opens nothing") << 0 << "a.rtf" << -1;
    QTest::newRow("8 opens nothing") << 8 << "a.rtf" << -1;
  }
  void openFilterFormats() {
    QFETCH(int, filter);
    QFETCH(QString, name);
    QFETCH(int, format);
    const auto f = FormatForOpenFilter(filter, name);
    QCOMPARE(f ? int(*f) : -1, format);
  }

  void saveFilterNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("format");
    // A chosen entry replaces the extension or adds one where the name has none, while entry 6
    // keeps the name; "/d/.profile" counts as having no extension and becomes "/d/.profile.txt",
    // and entries 3 and 4 both give ".etf". Each resulting name is then fed back to
    // FormatForSaveFilter.
    QTest::newRow("rtf to txt") << "/d/report.rtf" << 2 << "/d/report.txt" << 1;
    QTest::newRow("all files keeps the name") << "/d/report.rtf" << 6 << "/d/report.rtf" << 0;
    QTest::newRow("all files log") << "/d/notes.log" << 6 << "/d/notes.log" << 1;
    QTest::newRow("no extension gets one") << "/d/report" << 1 << "/d/report.rtf" << 0;
    QTest::newRow("encrypted etf") << "report.txt" << 4 << "report.etf" << 2;
    QTest::newRow("etf") << "report.txt" << 3 << "report.etf" << 2;
    QTest::newRow("word") << "report.txt" << 5 << "report.doc" << 3;
    QTest::newRow("dot in folder") << "/a.b/report" << 2 << "/a.b/report.txt" << 1;
    QTest::newRow("hidden file") << "/d/.profile" << 2 << "/d/.profile.txt" << 1;
  }
  void saveFilterNames() {
    QFETCH(QString, name);
    QFETCH(int, filter);
    QFETCH(QString, expected);
    QFETCH(int, format);
    const QString result = NameForSaveFilter(name, filter);
    QCOMPARE(result, expected);
    QCOMPARE(int(FormatForSaveFilter(filter, result)), format);
  }

  void filterTexts() {
    // The Open list has seven entries and the Save list six; at() counts from 0, so at(4) is Open
    // entry 5, the index openFilterFormats maps to format 3.
    QCOMPARE(OpenFilters().size(), 7);
    QCOMPARE(SaveFilters().size(), 6);
    QCOMPARE(OpenFilters().at(4).text, QStringLiteral("Microsoft Word 95-2003 (*.doc; *.dot)"));
    QCOMPARE(SaveFilters().at(3).text, QStringLiteral("Enhanced Text Format - Encrypted (*.etf)"));
    // patterns is a semicolon-separated list, and the first Open entry must include "*.shtm".
    QVERIFY(OpenFilters().at(0).patterns.split(';').contains(QStringLiteral("*.shtm")));
  }

  // The real Open dialog starts in the document folder and reports the entry
  // the user picked, although it shows the entries without their patterns.
  void openDialogReportsTheChosenEntry_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("index");
    // Row i checks that picking the entry with text i makes the dialog report i + 1.
    for (int i = 0; i < OpenFilters().size(); ++i)
      QTest::newRow(qPrintable(OpenFilters().at(i).text)) << OpenFilters().at(i).text << i + 1;
  }
  void openDialogReportsTheChosenEntry() {
    QFETCH(QString, filter);
    QFETCH(int, index);
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.rtf"));
    const QString b = dir.filePath(QStringLiteral("b.txt"));
    for (const QString &name : {a, b}) {
      QFile f(name);
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // The default extension is set to etf, yet the result must still follow the entry the script
    // picked.
    Options().DocumentFolder = dir.path();
    Options().DefaultExt = QStringLiteral("etf");
    QString folder;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    ModalScript script;
    // Inspect runs before ChooseFile while the dialog is open, so the folder and file mode are
    // read from the live dialog.
    script.then(Inspect(
        [&](QWidget *w) {
          auto *dialog = qobject_cast<QFileDialog *>(w);
          folder = dialog->directory().absolutePath();
          mode = dialog->fileMode();
        },
        ChooseFile(filter, b)));
    const TOpenDialogResult opened = RunOpenDialog(QStringLiteral("Open"));
    QVERIFY(script.finished());
    QCOMPARE(folder, QDir(dir.path()).absolutePath());
    QCOMPARE(mode, QFileDialog::ExistingFiles);
    QCOMPARE(opened.filterIndex, index);
    QCOMPARE(opened.files, QStringList{b});
  }

  void saveDialogReportsTheChosenEntry_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("saved");
    QTest::newRow("rtf") << "Rich Text Format (*.rtf)" << 1 << "x.rtf";
    QTest::newRow("text") << "Text Files (*.txt)" << 2 << "x.txt";
    QTest::newRow("etf") << "Enhanced Text Format (*.etf)" << 3 << "x.etf";
    QTest::newRow("etf encrypted") << "Enhanced Text Format - Encrypted (*.etf)" << 4 << "x.etf";
    QTest::newRow("word") << "Microsoft Word (*.doc)" << 5 << "x.doc";
    QTest::newRow("all files") << "All Files (*.*)" << 6 << "x.log";
  }
  void saveDialogReportsTheChosenEntry() {
    QFETCH(QString, filter);
    QFETCH(int, index);
    QFETCH(QString, saved);
    QTemporaryDir dir;
    Options().DocumentFolder = dir.path();
    ModalScript script;
    // Entry 6 gets a name that already ends in ".log", which it must keep; the other entries get a
    // bare "x" and must add their own extension.
    script.then(ChooseFile(filter, dir.filePath(index == 6 ? QStringLiteral("x.log") : QStringLiteral("x"))));
    const TSaveDialogResult result = RunSaveDialog(QStringLiteral("Save As"), QString(), 1);
    QVERIFY(script.finished());
    QCOMPARE(result.filterIndex, index);
    QCOMPARE(result.name, dir.filePath(saved));
  }

  // Switching the entry rewrites the extension in the name box; "All Files"
  // leaves the name alone.
  void switchingTheFilterReplacesTheExtension() {
    QString afterText;
    QString afterAll;
    ModalScript script;
    script.then([&](QWidget *w) {
      auto *dialog = qobject_cast<QFileDialog *>(w);
      QVERIFY(dialog);
      auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
      auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
      QVERIFY(edit && combo);
      // Typing into the name box first gives the filter change a name whose extension it can
      // rewrite.
      edit->setFocus();
      QTest::keyClicks(edit, QStringLiteral("report.rtf"));
      combo->setFocus();
      // One Down step moves from the first entry to Text Files and End jumps to All Files, the
      // last one; after that second step the name must still read "report.txt".
      QTest::keyClick(combo, Qt::Key_Down); // Text Files
      afterText = edit->text();
      QTest::keyClick(combo, Qt::Key_End); // All Files
      afterAll = edit->text();
      // Escape cancels, so RunSaveDialog returns an empty name while the texts captured above
      // remain.
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // The folder is set before RunSaveDialog, so the dialog opens in a folder that exists.
    Options().DocumentFolder = QDir::tempPath();
    const TSaveDialogResult result = RunSaveDialog(QStringLiteral("Save As"), QString(), 1);
    QVERIFY(script.finished());
    QVERIFY(result.name.isEmpty());
    QCOMPARE(afterText, QStringLiteral("report.txt"));
    QCOMPARE(afterAll, QStringLiteral("report.txt"));
  }
};

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
