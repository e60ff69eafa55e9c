/*
 * Reads whole RTF files from the test data folders and checks the documents they produce: text,
 * formats, links, lists, tables, images and document properties for a word-processor sample and a
 * WordPad sample, plus a run over every stored input. ReadFile loads each file and gives an empty
 * array when it cannot be opened, and BlockWithText finds a block by its exact text. Every stored
 * input is read into a fresh document, written with WriteRtf and read back, then read again over a
 * selection inside a table cell of another document.
 */
#include "editor/rtf/RtfFormatProperties.h"
#include "editor/rtf/RtfReader.h"
#include "editor/rtf/RtfTableGrid.h"
#include "editor/rtf/RtfWriter.h"
#include "tests/editor/rtf/RtfTestFormat.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QtTest>

namespace {

// An empty result means the file could not be opened, so callers check for an empty array before
// reading.
QByteArray ReadFile(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns the first block whose whole text equals text, or an invalid block when none does.
QTextBlock BlockWithText(const QTextDocument &doc, const QString &text) {
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    if (b.text() == text)
      return b;
  return QTextBlock();
}

} // namespace

// Whole documents as word processors write them, and every input that once
// crashed or hung the reader (kept by the fuzzer in fuzz/regressions/rtf).
class TestRtfReaderFiles : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void wordDocument() {
    const QByteArray rtf = ReadFile(TestDataPath("rtf/reader/word-sample.rtf"));
    QVERIFY(!rtf.isEmpty());
    QStringList unsupported;
    RtfReadOptions options;
    options.onUnsupportedKeyword = [&](const QString &k) { unsupported.append(k); };
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QVERIFY(ReadRtf(rtf, cursor, options));
    // Exactly these three keywords, in this order and without repeats.
    QCOMPARE(unsupported, (QStringList{"header", "footer", "footnote"}));

    const QString text = doc.toPlainText();
    QVERIFY2(text.startsWith(
                 QStringLiteral("Sample heading\nVisit our site and read the note. Café Привет € "
                                "2020\u20142021.\nFirst item\nSub item\nSecond item\nTable follows:\n")),
             qPrintable(text));
    QVERIFY(text.endsWith(QStringLiteral("Last page.")));
    // Header, footnote and font-table text must not leak into the body text.
    QVERIFY(!text.contains(QStringLiteral("Page header")));
    QVERIFY(!text.contains(QStringLiteral("footnote")));
    QVERIFY(!text.contains(QStringLiteral("Helvetica")));

    const QTextBlock heading = doc.begin();
    QCOMPARE(heading.blockFormat().intProperty(RtfProp::ParaStyleIndex), 1);
    QCOMPARE(heading.blockFormat().topMargin(), 32.0);
    QCOMPARE(FormatAt(doc, "Sample").fontWeight(), int(QFont::Bold));
    QCOMPARE(FormatAt(doc, "Sample").fontPointSize(), 14.0);
    QCOMPARE(FormatAt(doc, "Sample").foreground().color(), QColor(0, 0, 255));

    const QTextCharFormat link = FormatAt(doc, "our site");
    QCOMPARE(link.anchorHref(), QStringLiteral("http://example.com/"));
    QCOMPARE(link.intProperty(RtfProp::CharStyleIndex), 15);
    QVERIFY(!FormatAt(doc, " and read").isAnchor());
    // Visit lies outside the link and carries the document's default font.
    QCOMPARE(FormatAt(doc, "Visit").fontFamilies().toStringList(), QStringList{"Times New Roman"});

    QTextList *list = BlockWithText(doc, "First item").textList();
    QVERIFY(list);
    QCOMPARE(BlockWithText(doc, "Second item").textList(), list);
    QCOMPARE(list->format().style(), QTextListFormat::ListDecimal);
    QCOMPARE(BlockWithText(doc, "Sub item").textList()->format().style(), QTextListFormat::ListCircle);
    QCOMPARE(BlockWithText(doc, "First item").blockFormat().leftMargin(), 48.0);

    QList<QTextTable *> tables;
    for (QTextFrame *f : doc.rootFrame()->childFrames())
      if (auto *t = qobject_cast<QTextTable *>(f))
        tables.append(t);
    QCOMPARE(tables.size(), 1);
    QTextTable *t = tables.first();
    QCOMPARE(t->rows(), 2);
    QCOMPARE(t->columns(), 2);
    QCOMPARE(t->cellAt(0, 0).format().background().color(), QColor(217, 217, 217));
    // The first row's borders, repeated at its end as row borders, frame its
    // cells; the second row's definition at its end has none. The table
    // itself draws no border.
    QCOMPARE(t->format().border(), 0.0);
    for (int c = 0; c < t->columns(); ++c) {
      const QTextTableCellFormat first = t->cellAt(0, c).format().toTableCellFormat();
      QVERIFY(first.topBorder() > 0 && first.leftBorder() > 0 && first.bottomBorder() > 0 &&
              first.rightBorder() > 0);
      const QTextTableCellFormat second = t->cellAt(1, c).format().toTableCellFormat();
      // hasProperty, not a zero check: the second row's cells must carry no bottom border at all.
      QVERIFY(!second.hasProperty(QTextFormat::TableCellBottomBorder));
    }
    // Column widths are fixed lengths converted from twips: 4788 / 15 = 319.2.
    QCOMPARE(t->format().columnWidthConstraints().value(0),
             QTextLength(QTextLength::FixedLength, 4788 / 15.0));
    QCOMPARE(t->childFrames().size(), 1);
    QTextTable *inner = qobject_cast<QTextTable *>(t->childFrames().first());
    QVERIFY(inner);
    QCOMPARE(inner->columns(), 2);
    // currentTable returns the innermost table, so 42 must sit directly in the outer table, not in
    // the nested one.
    QCOMPARE(QTextCursor(BlockWithText(doc, "42")).currentTable(), t);

    int images = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
      for (auto it = b.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat()) {
          ++images;
          QCOMPARE(it.fragment().charFormat().toImageFormat().width(), 3.0);
        }
    QCOMPARE(images, 1);
    // A page break before the last paragraph is kept as a block format flag.
    QVERIFY(BlockWithText(doc, "Last page.").blockFormat().pageBreakPolicy() &
            QTextFormat::PageBreak_AlwaysBefore);

    QCOMPARE(doc.property(RtfDocProp::DefaultTabTwips).toInt(), 720);
    QCOMPARE(doc.property(RtfDocProp::DefaultLanguage).toInt(), 1033);
  }

  void wordPadDocument() {
    const QByteArray rtf = ReadFile(TestDataPath("rtf/reader/wordpad-sample.rtf"));
    QVERIFY(!rtf.isEmpty());
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QVERIFY(ReadRtf(rtf, cursor));
    QCOMPARE(doc.toPlainText(), QStringLiteral("Γεια σου world\none\ntwo\nfirst\nsecond\na\tb\tc"));
    QVERIFY(FormatAt(doc, "σου").fontWeight() == int(QFont::Bold));
    QCOMPARE(FormatAt(doc, "σου").foreground().color(), QColor(255, 0, 0));
    QTextList *bullets = BlockWithText(doc, "one").textList();
    QVERIFY(bullets);
    QCOMPARE(BlockWithText(doc, "two").textList(), bullets);
    QTextList *numbers = BlockWithText(doc, "first").textList();
    QVERIFY(numbers && numbers != bullets);
    QCOMPARE(BlockWithText(doc, "second").textList(), numbers);
    QCOMPARE(numbers->format().style(), QTextListFormat::ListDecimal);
    // The tabbed paragraph after the lists must not stay in either list, and it keeps two tab
    // stops.
    QVERIFY(!BlockWithText(doc, "a\tb\tc").textList());
    QCOMPARE(BlockWithText(doc, "a\tb\tc").blockFormat().tabPositions().size(), 2);
    // The \ansicpg value is kept as a document property.
    QCOMPARE(doc.property(RtfDocProp::AnsiCodePage).toInt(), 1253);
  }

  void storedInputs_data() {
    QTest::addColumn<QString>("path");
    const QStringList folders{TestDataPath("../../fuzz/regressions/rtf"), TestDataPath("rtf/reader")};
    for (const QString &folder : folders) {
      const QDir dir(folder);
      for (const QFileInfo &file : dir.entryInfoList(QDir::Files, QDir::Name))
        if (file.suffix() != QLatin1String("md"))
          QTest::newRow(qPrintable(dir.dirName() + "/" + file.fileName())) << file.absoluteFilePath();
    }
    // A missing regressions folder fails here instead of silently yielding no rows.
    QVERIFY(QDir(folders.first()).exists());
  }
  void storedInputs() {
    // Each must load both as a whole document and as a paste into a table
    // cell, and leave a document that can still be read and edited.
    QFETCH(QString, path);
    QByteArray rtf = ReadFile(path);
    // Inputs without an RTF header get one, since ReadRtf rejects input that does not start as
    // RTF.
    if (!rtf.startsWith("{\\rtf"))
      rtf.prepend("{\\rtf1 ");
    QTextDocument whole;
    QTextCursor cursor(&whole);
    QVERIFY(ReadRtf(rtf, cursor));
    QVERIFY(AllTablesTileGrids(*whole.rootFrame()));
    // What was read survives being written and read again: checked for the
    // inputs kept for losing text that way and for the real documents; the
    // others are mangled fuzzer output kept for having crashed the reader.
    QTextDocument again;
    QTextCursor againCursor(&again);
    // The written document must read back for every input, even where its text is not compared.
    QVERIFY(ReadRtf(WriteRtf(whole), againCursor));
    const QFileInfo file(path);
    if (file.fileName().startsWith(QLatin1String("roundtrip-")) ||
        file.dir().dirName() == QLatin1String("reader"))
      QCOMPARE(again.toPlainText(), whole.toPlainText());
    // Appending at the end must still work after the load.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("end"));
    QVERIFY(whole.toPlainText().endsWith(QStringLiteral("end")));

    QTextDocument paste;
    QTextCursor at(&paste);
    at.insertText(QStringLiteral("before"));
    // Inserts a 1 by 2 table after before; the cursor moves into the first cell, where cell text
    // is typed.
    at.insertTable(1, 2);
    at.insertText(QStringLiteral("cell text"));
    // Selects the last four characters, text, so the read replaces a selection inside a cell.
    at.setPosition(at.position() - 4, QTextCursor::KeepAnchor);
    QVERIFY(ReadRtf(rtf, at));
    QVERIFY(AllTablesTileGrids(*paste.rootFrame()));
    QVERIFY(paste.toPlainText().startsWith(QStringLiteral("before")));
    // A single undo must bring back the selected word.
    paste.undo();
    QVERIFY(paste.toPlainText().contains(QStringLiteral("cell text")));
  }
};

QTEST_MAIN(TestRtfReaderFiles)
#include "tst_rtfreader_files.moc"
