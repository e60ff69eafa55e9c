/*
 * Checks RTF reading against golden files, and a write-then-read round trip. Describe turns a
 * document into its plain text followed by RtfDocumentDump's formatting, and both tests compare
 * these descriptions. Each .rtf file in the fidelity data folder becomes one row for both test
 * slots.
 */
#include "editor/rtf/RtfDocumentDump.h"
#include "editor/rtf/RtfReader.h"
#include "editor/rtf/RtfWriter.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

// RTF written by other programs (see tests/data/rtf/fidelity/make-fixtures.sh):
// each file read gives the text and formatting kept beside it in
// <name>.expected.txt, and writing it back and reading that again changes
// nothing. SCRIBORA_REGENERATE=1 rewrites the expectations after an intended change.
namespace {

QString Describe(const QTextDocument &doc) {
  return QStringLiteral("== text\n") + doc.toPlainText() + QStringLiteral("\n== formatting\n") +
         RtfDocumentDump(doc);
}

bool Load(const QByteArray &rtf, QTextDocument &doc) {
  QTextCursor c(&doc);
  return ReadRtf(rtf, c);
}

} // namespace

class TestRtfFidelity : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void readMatchesExpectation_data();
  void readMatchesExpectation();
  void saveAndReloadChangesNothing_data() { readMatchesExpectation_data(); }
  void saveAndReloadChangesNothing();
};

void TestRtfFidelity::readMatchesExpectation_data() {
  QTest::addColumn<QString>("path");
  const QDir dir(TestDataPath(QStringLiteral("rtf/fidelity")));
  const QStringList files = dir.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
  // With no .rtf files the test fails and names the folder it searched, instead of passing with no
  // rows.
  QVERIFY2(!files.isEmpty(), qPrintable(dir.path()));
  for (const QString &f : files)
    QTest::newRow(qPrintable(f)) << dir.filePath(f);
}

void TestRtfFidelity::readMatchesExpectation() {
  QFETCH(QString, path);
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QTextDocument doc;
  QVERIFY(Load(file.readAll(), doc));
  const QString actual = Describe(doc);
  // chopped(4) drops '.rtf', so name.rtf is compared with name.expected.txt.
  const QString goldenPath = path.chopped(4) + QStringLiteral(".expected.txt");
  CompareWithGolden(actual, goldenPath);
}

void TestRtfFidelity::saveAndReloadChangesNothing() {
  QFETCH(QString, path);
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QTextDocument first;
  QVERIFY(Load(file.readAll(), first));
  QTextDocument second;
  // The second document is read from what WriteRtf made of the first. Anything the writer drops,
  // or the reader takes back differently, shows in the descriptions.
  QVERIFY(Load(WriteRtf(first), second));
  const QString before = Describe(first), after = Describe(second);
  // FirstDifference builds the failure message that shows where the two descriptions part.
  QVERIFY2(after == before, qPrintable(FirstDifference(after, before)));
}

QTEST_MAIN(TestRtfFidelity)
#include "tst_rtffidelity.moc"
