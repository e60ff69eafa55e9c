/*
 * Checks the pure mappings from file names, default-extension settings and dialog filter indexes
 * to document formats, the filter lists themselves, and the two dialog entry points. Formats
 * appear as plain ints (0 RTF, 1 text, 2 ETF, 3 Word 95-2003, 4 Word 2007), and filter indexes
 * count from 1. The hook test swaps in fake dialogs and puts the old hooks back, so the last test
 * reaches the real QFileDialog. Options() is shared between tests, so each dialog test sets the
 * folder it needs itself.
 */
#include "settings/Options.h"
#include "storage/DocumentRecord.h"
#include "storage/FileDialogs.h"
#include "storage/FormatDispatch.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

class TestFileDialogs : public QObject {
  Q_OBJECT
private slots:
  // Only the last suffix of the file name counts, compared without regard to case.
  // "/my.rtf/README" has no suffix and "a.rtf.txt" ends in txt, so both are text. So is "a.rtf.",
  // whose suffix is empty, and so is ".log".
  void extensionTable_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("format");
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

  // Only rtf, txt, etf and doc are recognised, in any case. "docx" and an empty setting both fall
  // back to text, so the docx setting does not pick Word 2007.
  void defaultFormat_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("format");
    QTest::newRow("rtf") << "rtf" << 0;
    QTest::newRow("txt") << "TXT" << 1;
    QTest::newRow("etf") << "etf" << 2;
    QTest::newRow("doc") << "Doc" << 3;
    QTest::newRow("docx is text") << "docx" << 1;
    QTest::newRow("empty is text") << "" << 1;
  }
  void defaultFormat() {
    QFETCH(QString, setting);
    QFETCH(int, format);
    QCOMPARE(int(FormatFromDefaultExt(setting)), format);
  }

  // Filters 1 and 7 follow the extension. Filters 2 and 3 force RTF and text whatever the name, so
  // data.rtf opens as text. Filters 4 to 6 force ETF, Word 95-2003 and Word 2007. Indexes outside
  // 1..7 give an empty optional, written here as -1.
  void openFilterFormats_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("format");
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
    // An empty optional becomes -1 so it can be compared with the int column.
    QCOMPARE(f ? int(*f) : -1, format);
  }

  // The chosen save filter replaces the name's suffix, or adds one when there is none, so
  // "/d/report" with filter 1 becomes "/d/report.rtf". Filter 6 keeps the name as typed, and the
  // format then comes from its extension. A dot in a folder name is not a suffix, and
  // "/d/.profile" counts as having none, so it gains ".txt".
  void saveFilterNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("format");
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
    // The format is worked out from the rewritten name, so filter and name have to agree for the
    // row to pass.
    QCOMPARE(int(FormatForSaveFilter(filter, result)), format);
  }

  void filterTexts() {
    // Seven open and six save filters. The 1-based indexes above land on these 0-based entries:
    // open filter 5 is at(4), the Word 95-2003 entry, and save filter 4 is at(3), the encrypted
    // ETF entry.
    QCOMPARE(OpenFilters().size(), 7);
    QCOMPARE(SaveFilters().size(), 6);
    QCOMPARE(OpenFilters().at(4).text, QStringLiteral("Microsoft Word 95-2003 (*.doc; *.dot)"));
    QCOMPARE(SaveFilters().at(3).text, QStringLiteral("Enhanced Text Format - Encrypted (*.etf)"));
    QVERIFY(OpenFilters().at(0).patterns.split(';').contains(QStringLiteral("*.shtm")));
  }

  // The hooks replace the dialogs. The request each hook receives shows what RunOpenDialog and
  // RunSaveDialog take from Options() and the filter lists, and whatever the hook returns is
  // handed back unchanged.
  void hooksReceiveTheDocumentSettings() {
    Options().DocumentFolder = QStringLiteral("/docs");
    Options().DefaultExt = QStringLiteral("etf");
    TOpenDialogRequest seenOpen;
    auto oldOpen = SetOpenDialogHook([&](const TOpenDialogRequest &r) {
      seenOpen = r;
      return TOpenDialogResult{{QStringLiteral("/docs/a.rtf"), QStringLiteral("/docs/b.txt")}, 3};
    });
    const TOpenDialogResult opened = RunOpenDialog(QStringLiteral("Open"));
    QCOMPARE(opened.files.size(), 2);
    QCOMPARE(opened.filterIndex, 3);
    QCOMPARE(seenOpen.folder, QStringLiteral("/docs"));
    QCOMPARE(seenOpen.defaultSuffix, QStringLiteral("etf"));
    QVERIFY(seenOpen.multiSelect);
    QCOMPARE(seenOpen.filters.size(), 7);
    // The previous hook goes back in because the last test needs the real dialog, not this fake.
    SetOpenDialogHook(oldOpen);

    TSaveDialogRequest seenSave;
    auto oldSave = SetSaveDialogHook([&](const TSaveDialogRequest &r) {
      seenSave = r;
      return TSaveDialogResult{QStringLiteral("/docs/x.etf"), 4};
    });
    const TSaveDialogResult saved = RunSaveDialog(QStringLiteral("Save As"), QStringLiteral("x.rtf"), 1);
    QCOMPARE(saved.name, QStringLiteral("/docs/x.etf"));
    QCOMPARE(saved.filterIndex, 4);
    QCOMPARE(seenSave.initialName, QStringLiteral("x.rtf"));
    QCOMPARE(seenSave.filters.size(), 6);
    QVERIFY(seenSave.followFilter);
    SetSaveDialogHook(oldSave);
  }

  // The real dialog: switching the filter rewrites the name box.
  void switchingTheFilterReplacesTheExtension() {
    QString typedAfterSwitch;
    // The zero-delay timer fires once the modal dialog's own event loop is running. At that point
    // the lambda finds the dialog as the active modal widget and drives it the way a user would.
    QTimer::singleShot(0, [&] {
      auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
      QVERIFY(edit);
      edit->setText(QStringLiteral("report.rtf"));
      const QStringList filters = dialog->nameFilters();
      // filters.at(1) is save filter 2, the text entry, so "report.rtf" has to turn into
      // "report.txt". filterSelected is emitted by hand so that the handler which rewrites the
      // name box runs.
      dialog->selectNameFilter(filters.at(1));
      Q_EMIT dialog->filterSelected(filters.at(1));
      typedAfterSwitch = edit->text();
      // at(5) is save filter 6, All Files, which keeps the name as it is. Rejecting the dialog
      // closes it so that RunSaveDialog returns.
      dialog->selectNameFilter(filters.at(5));
      Q_EMIT dialog->filterSelected(filters.at(5));
      edit->setText(edit->text());
      dialog->reject();
    });
    // DocumentFolder is pointed at an existing folder before the dialog opens.
    Options().DocumentFolder = QDir::tempPath();
    RunSaveDialog(QStringLiteral("Save As"), QString(), 1);
    QCOMPARE(typedAfterSwitch, QStringLiteral("report.txt"));
  }
};

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
