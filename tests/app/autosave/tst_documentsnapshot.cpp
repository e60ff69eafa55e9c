// A snapshot taken in slices writes the same RTF as the document it was taken
// from, wherever the slices cut; a change between slices starts it over.
#include "app/autosave/DocumentSnapshot.h"
#include "storage/formats/FormatDispatch.h"
#include "storage/formats/RtfFile.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>
#include <QtTest>

namespace {
QByteArray rtfOf(const QTextDocument &doc) { return DocumentRtf(doc, {}, {}).value_or(QByteArray("<none>")); }

// Takes a snapshot the way the tick does, with the event loop running.
std::unique_ptr<QTextDocument> snapshot(const QTextDocument &doc, int blocksPerStep,
                                        const std::function<void()> &betweenSlices = {}) {
  // The snapshot copies blocksPerStep blocks per slice. The spy is attached before Start, so a
  // Finished emitted inside Start is still recorded.
  TDocumentSnapshot s(&doc, 0, blocksPerStep);
  QSignalSpy done(&s, &TDocumentSnapshot::Finished);
  s.Start();
  // betweenSlices runs only while the snapshot is unfinished, so the change lands between slices
  // rather than after the copy has been handed over.
  if (betweenSlices && done.isEmpty())
    betweenSlices();
  // Waits only if Finished has not been recorded yet, because waiting for a signal that has
  // already been emitted would block until the timeout. After 10 seconds it gives nullptr, which
  // the callers' QVERIFY turns into a failure.
  if (done.isEmpty() && !done.wait(10000))
    return nullptr;
  // The first argument of the first Finished emission carries the copy. The unique_ptr makes the
  // test its owner, so the copy is deleted at the end of the caller's scope.
  return std::unique_ptr<QTextDocument>(done.first().first().value<QTextDocument *>());
}

// Gives the snapshot varied content to cut through: a centred bold title, a margin-indented
// paragraph with Greek letters, a three-item decimal list, a 2x2 table with two filled cells, and
// a right-aligned italic closing line. Slice boundaries therefore fall inside the list and the
// table.
void buildMixed(QTextDocument &doc) {
  QTextCursor c(&doc);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  c.setBlockFormat(centred);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  c.insertText(QStringLiteral("Centred title"), bold);
  QTextBlockFormat indented;
  indented.setLeftMargin(36);
  c.insertBlock(indented, QTextCharFormat());
  c.insertText(QStringLiteral("Indented Ωμέγα text"));
  c.insertBlock(QTextBlockFormat(), QTextCharFormat());
  QTextListFormat lf;
  lf.setStyle(QTextListFormat::ListDecimal);
  c.insertList(lf);
  c.insertText(QStringLiteral("one"));
  c.insertBlock();
  c.insertText(QStringLiteral("two"));
  c.insertBlock();
  c.insertText(QStringLiteral("three"));
  c.insertBlock(QTextBlockFormat(), QTextCharFormat());
  // The plain block format is set again so that "between" is an ordinary paragraph rather than a
  // fourth list item.
  c.setBlockFormat(QTextBlockFormat());
  c.insertText(QStringLiteral("between"));
  QTextTable *t = c.insertTable(2, 2);
  t->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("a1"));
  t->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("b2"));
  // The table's cells are filled through their own cursors; moving to End puts the closing
  // paragraph after the table.
  c.movePosition(QTextCursor::End);
  QTextBlockFormat right;
  right.setAlignment(Qt::AlignRight);
  c.insertBlock(right);
  QTextCharFormat italic;
  italic.setFontItalic(true);
  c.insertText(QStringLiteral("closing"), italic);
}
} // namespace

class TestDocumentSnapshot : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Six sources (the built document plus five RTF fixtures) times three slice sizes gives 18 rows.
  // A slice of 1 block cuts at every block and 3 cuts inside lists and tables. An empty fixture
  // names its row "built".
  void sameRtf_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("blocksPerStep");
    const QStringList fixtures = {"",
                                  "rtf/reader/word-sample.rtf",
                                  "rtf/reader/wordpad-sample.rtf",
                                  "rtf/fidelity/libreoffice-odt.rtf",
                                  "rtf/fidelity/abiword-cyrillic.rtf",
                                  "rtf/fidelity/pandoc-md.rtf"};
    for (const QString &f : fixtures)
      for (int step : {1, 3, 1000})
        QTest::addRow("%s, %d", f.isEmpty() ? "built" : qPrintable(f), step) << f << step;
  }
  void sameRtf() {
    QFETCH(QString, fixture);
    QFETCH(int, blocksPerStep);
    QTextDocument doc;
    if (fixture.isEmpty()) {
      buildMixed(doc);
    } else {
      QTextCursor cursor(&doc);
      TDocumentRecord record;
      QVERIFY(ReadDocument(cursor, record, TestDataPath(fixture), FormatRtf, false, TFileSettings()));
    }
    const std::unique_ptr<QTextDocument> copy = snapshot(doc, blocksPerStep);
    QVERIFY(copy);
    // Plain text is compared first so that a content mismatch shows readably before the
    // byte-for-byte RTF comparison.
    QCOMPARE(copy->toPlainText(), doc.toPlainText());
    QCOMPARE(rtfOf(*copy), rtfOf(doc));
  }

  // Even with no content to copy, the snapshot must still emit Finished with a copy whose RTF
  // matches.
  void emptyDocument() {
    QTextDocument doc;
    const std::unique_ptr<QTextDocument> copy = snapshot(doc, 1);
    QVERIFY(copy);
    QCOMPARE(rtfOf(*copy), rtfOf(doc));
  }

  // A change between slices: the copy holds the document after the change.
  void changeStartsOver() {
    QTextDocument doc;
    QTextCursor c(&doc);
    // 2000 paragraphs at one block per slice keep the snapshot running past Start, which the check
    // after Start confirms.
    for (int i = 0; i < 2000; ++i) {
      c.insertText(QStringLiteral("paragraph %1").arg(i));
      c.insertBlock();
    }
    TDocumentSnapshot s(&doc, 0, 1);
    QSignalSpy done(&s, &TDocumentSnapshot::Finished);
    s.Start();
    QVERIFY(done.isEmpty());
    // Inserting at position 0 changes the document between slices. The copy must then match the
    // changed text, and Restarts must show at least one new start.
    QTextCursor(&doc).insertText(QStringLiteral("typed meanwhile "));
    QVERIFY(done.wait(10000));
    std::unique_ptr<QTextDocument> copy(done.first().first().value<QTextDocument *>());
    QVERIFY(s.Restarts() >= 1);
    QCOMPARE(copy->toPlainText(), doc.toPlainText());
  }

  void documentGoneAbandons() {
    auto *doc = new QTextDocument;
    QTextCursor c(doc);
    // 500 blocks at one per slice keep the snapshot unfinished when the document is deleted right
    // after Start; it must then emit Abandoned within 5 seconds.
    for (int i = 0; i < 500; ++i) {
      c.insertText(QStringLiteral("paragraph"));
      c.insertBlock();
    }
    TDocumentSnapshot s(doc, 0, 1);
    QSignalSpy abandoned(&s, &TDocumentSnapshot::Abandoned);
    s.Start();
    delete doc;
    QVERIFY(abandoned.wait(5000));
  }
};

QTEST_MAIN(TestDocumentSnapshot)
#include "tst_documentsnapshot.moc"
