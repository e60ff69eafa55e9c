/*
 * Tests the Document Properties feature along its path: a TDocumentFacts filled by hand goes
 * through DocumentPropertyRows, which gives caption and value pairs, and TfrmDocumentProperties
 * shows those pairs in a tree. Other tests check the name given to each format code. They also
 * check that DocumentFileSize matches what the RTF and text writers actually produce.
 */
#include "commands/statistics/DocumentProperties.h"
#include "commands/statistics/DocumentPropertiesDialog.h"
#include "storage/encoding/TextEncoding.h"
#include "storage/formats/DocumentRecord.h"
#include "storage/formats/RtfFile.h"

#include <QPushButton>
#include <QTextDocument>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Keeps the order and any duplicates, so the whole caption list can be compared in one step.
QStringList Captions(const QList<QPair<QString, QString>> &rows) {
  QStringList out;
  for (const auto &row : rows)
    out.append(row.first);
  return out;
}

// Builds the caption as the rows write it, with a leading space and a trailing ": ", so callers
// pass the bare name. The first match wins, and a missing row shows up as the value "<missing>"
// rather than as an empty string.
QString Value(const QList<QPair<QString, QString>> &rows, const QString &name) {
  for (const auto &row : rows)
    if (row.first == QLatin1Char(' ') + name + QLatin1String(": "))
      return row.second;
  return QStringLiteral("<missing>");
}

} // namespace

class TestDocumentProperties : public QObject {
  Q_OBJECT
private slots:
  void rowsOfUnsavedDocument() {
    TDocumentFacts facts;
    facts.fileName = QStringLiteral("Untitled1.rtf");
    facts.fileSize = 120;
    facts.lines = 3;
    facts.counts = CountText(u"Hello, world!");
    const auto rows = DocumentPropertyRows(facts);
    // With no selection, an unsaved document gets twelve rows in this fixed order, and Total Pages
    // is the last of them.
    QCOMPARE(Captions(rows),
             QStringList({" Path: ", " Name: ", " Type: ", " Objects: ", " File Size: ", " Saved: ",
                          " Modified: ", " Total Lines: ", " Total Words: ", " Total Characters: ",
                          " Total Characters and Spaces: ", " Total Pages: "}));
    QCOMPARE(Value(rows, "Path"), QStringLiteral("N/A (Not Saved)"));
    QCOMPARE(Value(rows, "Name"), QStringLiteral("Untitled1.rtf"));
    QCOMPARE(Value(rows, "Type"), QStringLiteral("Rich Text Format"));
    QCOMPARE(Value(rows, "Objects"), QStringLiteral("No"));
    QCOMPARE(Value(rows, "File Size"), QStringLiteral("120 bytes"));
    QCOMPARE(Value(rows, "Saved"), QStringLiteral("N/A (Not Saved)"));
    // "Hello, world!" has two words, 12 characters that are not spaces, and 13 counting its one
    // space.
    QCOMPARE(Value(rows, "Total Words"), QStringLiteral("2"));
    QCOMPARE(Value(rows, "Total Characters"), QStringLiteral("12"));
    QCOMPARE(Value(rows, "Total Characters and Spaces"), QStringLiteral("13"));
    QCOMPARE(Value(rows, "Total Pages"), QStringLiteral("N/A"));
  }

  void rowsOfSavedSelection() {
    TDocumentFacts facts;
    facts.saved = true;
    facts.fileName = QStringLiteral("/tmp/notes/plan.txt");
    facts.format = FormatPlainText;
    facts.objects = true;
    facts.savedTime = QDateTime(QDate(2024, 3, 5), QTime(7, 4));
    facts.modified = true;
    facts.selection = true;
    facts.lines = 1;
    const auto rows = DocumentPropertyRows(facts);
    // The path is the directory with its trailing slash; the file name has a row of its own.
    QCOMPARE(Value(rows, "Path"), QStringLiteral("/tmp/notes/"));
    QCOMPARE(Value(rows, "Type"), QStringLiteral("Text File"));
    QCOMPARE(Value(rows, "Objects"), QStringLiteral("Yes"));
    // 5 March 2024 at 07:04 shows as day.month.year, two spaces, and the hour without a leading
    // zero.
    QCOMPARE(Value(rows, "Saved"), QStringLiteral("05.03.2024  7:04"));
    QCOMPARE(Value(rows, "Modified"), QStringLiteral("Yes"));
    // With a selection, the line row is captioned Selected Lines and the Total Pages row is left
    // out, which gives 11 rows.
    QCOMPARE(Value(rows, "Selected Lines"), QStringLiteral("1"));
    QVERIFY(!Captions(rows).contains(QStringLiteral(" Total Pages: ")));
    QCOMPARE(rows.size(), 11);
  }

  void typeNames_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("name");
    QTest::newRow("rtf") << int(FormatRtf) << "Rich Text Format";
    QTest::newRow("text") << int(FormatPlainText) << "Text File";
    QTest::newRow("etf") << int(FormatEtf) << "Enhanced Text Format";
    QTest::newRow("word 97") << int(FormatWord97) << "MS Word Document";
    QTest::newRow("word 2007") << int(FormatWord2007) << "MS Word 2007 Document";
  }
  void typeNames() {
    QFETCH(int, format);
    QFETCH(QString, name);
    // The data column is an int because that is how the row was stored; FormatTypeName takes the
    // format code as a quint8.
    QCOMPARE(FormatTypeName(quint8(format)), name);
  }

  // An empty rich-text document still takes the bytes of an empty RTF file.
  void fileSizeOfEmptyRtfDocument() {
    QTextDocument doc;
    TDocumentRecord record;
    const TCodePages pages = ConfiguredCodePages();
    const qint64 size = DocumentFileSize(doc, record, pages);
    QVERIFY(size > 0);
    // The measured size must equal the bytes DocumentRtf writes for the same document, so what is
    // measured and what is written cannot drift apart.
    QCOMPARE(size, DocumentRtf(doc, {}, pages)->size());
  }

  // A text document is measured as the text writer writes it, in its encoding.
  void fileSizeOfTextDocument_data() {
    QTest::addColumn<int>("encoding");
    QTest::addColumn<int>("size");
    QTest::newRow("ansi") << int(EncodingAnsi) << 7; // "café\r\nx"
    // UTF-8 writes é as 2 bytes, so the 7 ANSI bytes become 8, plus the 3-byte mark.
    QTest::newRow("utf-8 with its mark") << int(EncodingUtf8) << 3 + 8;
    // UTF-16 writes the 7 code units as 14 bytes, plus the 2-byte mark.
    QTest::newRow("utf-16 with its mark") << int(EncodingUtf16LE) << 2 + 14;
  }
  void fileSizeOfTextDocument() {
    QFETCH(int, encoding);
    QFETCH(int, size);
    QTextDocument doc;
    // The \n becomes a paragraph break, which the text writer writes as \r\n; the byte counts in
    // the data rows rely on that.
    doc.setPlainText(QString::fromUtf8("café\nx"));
    TDocumentRecord record;
    record.DocumentFormat = FormatPlainText;
    record.Encoding = quint8(encoding);
    QCOMPARE(DocumentFileSize(doc, record, ConfiguredCodePages()), size);
  }

  void dialogShowsRowsAndMoreFollowsSaving() {
    TDocumentFacts facts;
    facts.fileName = QStringLiteral("Untitled1.rtf");
    // An empty callback leaves the More button disabled.
    TfrmDocumentProperties unsaved(DocumentPropertyRows(facts), {});
    QCOMPARE(unsaved.windowTitle(), QStringLiteral("Document Properties"));
    QCOMPARE(unsaved.minimumSize(), QSize(192, 155));
    QVERIFY(!unsaved.MoreButton()->isEnabled());
    QCOMPARE(unsaved.List()->topLevelItemCount(), 12);
    QCOMPARE(unsaved.List()->headerItem()->text(0), QStringLiteral("Property"));
    // Item 1 is the Name row, since the rows keep their order in the tree.
    QCOMPARE(unsaved.List()->topLevelItem(1)->text(1), QStringLiteral("Untitled1.rtf"));

    int opened = 0;
    // Whether More is enabled depends on a callback being given, not on the facts, which are the
    // same unsaved facts as above; one click must call the callback exactly once.
    TfrmDocumentProperties saved(DocumentPropertyRows(facts), [&opened] { ++opened; });
    saved.show();
    QVERIFY(saved.MoreButton()->isEnabled());
    QTest::mouseClick(saved.MoreButton(), Qt::LeftButton);
    QCOMPARE(opened, 1);
  }
};

QTEST_MAIN(TestDocumentProperties)
#include "tst_documentproperties.moc"
