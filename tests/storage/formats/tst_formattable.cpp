/*
 * Checks that every row of the format table agrees with the lookups, the extension mapping and the
 * open and save dialog entries built from it. Save entries are numbered from 1, so entry i is
 * SaveFilters().at(i - 1). The preselection rows fix which entry a document gets for its format,
 * its encryption and its file name.
 */
#include "storage/formats/FormatDispatch.h"
#include "storage/formats/FormatTable.h"
#include "storage/ui/FileDialogs.h"

#include <QtTest>

// The format table is the one place that ties a format to its extensions,
// dialog entries, name and reader/writer; what the rest derives must agree.
class TestFormatTable : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void everyRowAgreesWithItself() {
    for (const TFileFormat &f : FileFormats()) {
      // Every row needs both a reader and a writer; the open entry's text names the failing row.
      QVERIFY2(f.read && f.write, qPrintable(f.openEntry.text));
      QCOMPARE(FindFileFormat(f.code), &f);
      if (!f.name.isEmpty())
        QCOMPARE(FindFileFormatNamed(f.name.toUpper()), &f);
      const QStringList patterns = f.openEntry.patterns.split(QLatin1Char(';'));
      for (const QString &ext : f.extensions) {
        QCOMPARE(int(FormatFromExtension(QLatin1String("a.") + ext.toLower())), int(f.code));
        QVERIFY2(patterns.contains(QLatin1String("*.") + ext.toLower()), qPrintable(ext));
        // The first open entry must also list every extension of every format.
        QVERIFY2(OpenFilters().constFirst().patterns.contains(QLatin1String("*.") + ext.toLower()),
                 qPrintable(ext));
      }
    }
  }

  // Each Save entry writes its format and puts the format's extension on;
  // only the encrypted entry encrypts.
  void saveEntriesFollowTheirFormat() {
    for (int i = 1; i < SaveFilters().size(); ++i) {
      const quint8 code = FormatForSaveFilter(i, QString());
      const TFileFormat *f = FindFileFormat(code);
      QVERIFY(f);
      QCOMPARE(ExtensionForSaveFilter(i), QLatin1Char('.') + f->extensions.constFirst().toLower());
      QCOMPARE(SaveFilterEncrypts(i), SaveFilters().at(i - 1).text.contains(QLatin1String("Encrypted")));
    }
    // The loop stops before the last entry, which is checked here on its own never to encrypt.
    QVERIFY(!SaveFilterEncrypts(int(SaveFilters().size())));
  }

  void preselectedSaveEntry_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("encrypted");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("entry");
    QTest::newRow("rtf") << 0 << false << "a.rtf" << 1;
    QTest::newRow("text") << 1 << false << "a.txt" << 2;
    QTest::newRow("text under a .doc name") << 1 << false << "a.doc" << 2;
    // A text document under a .log name gets entry 6, while one under a .doc name keeps the text
    // entry 2.
    QTest::newRow("text under another name") << 1 << false << "notes.log" << 6;
    QTest::newRow("etf") << 2 << false << "a.etf" << 3;
    QTest::newRow("etf encrypted") << 2 << true << "a.etf" << 4;
    QTest::newRow("word 97") << 3 << false << "a.doc" << 5;
    QTest::newRow("word 2007") << 4 << false << "a.docx" << 6;
  }
  void preselectedSaveEntry() {
    QFETCH(int, format);
    QFETCH(bool, encrypted);
    QFETCH(QString, name);
    QFETCH(int, entry);
    QCOMPARE(SaveFilterForDocument(quint8(format), encrypted, name), entry);
  }
};

QTEST_MAIN(TestFormatTable)
#include "tst_formattable.moc"
