#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "storage/encoding/TextEncoding.h"
#include "storage/etf/Bzip2Stream.h"
#include "storage/etf/EtfContainer.h"
#include "storage/formats/DocumentSizeLimit.h"
#include "storage/formats/FormatDispatch.h"
#include "storage/formats/InsertTextFile.h"
#include "tests/support/ModalScript.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// Documents too large for the machine are refused with the usual message
// before they are loaded. The budget is lowered here so that files just over
// and just under the limit are small; the documents that would exceed it are
// made at run time, never stored.
namespace {
const QString kPassphrase = QStringLiteral("bomb squad");
// The limit is a whole number of bytes: budget / cost per byte.
constexpr qint64 kBudget = qint64(8) << 20;

void writeFile(const QString &name, const QByteArray &bytes) {
  QFile f(name);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(name));
}

// RTF of exactly size bytes: its text is size - 8 letters.
QByteArray rtfOfSize(qint64 size) { return "{\\rtf1 " + QByteArray(size - 8, 'a') + "}"; }

struct TDoc {
  TRichEditPro editor;
  TDocumentRecord record;
  TDocumentRef ref() { return {&editor, &record}; }
};
} // namespace

class TestDocumentSizeLimit : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;
  QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
  void initTestCase() {
    QVERIFY(m_dir.isValid());
    SetDocumentMemoryBudget(kBudget);
    QVERIFY(DocumentByteLimit() > 1000);
    QVERIFY(DocumentByteLimit() < kBudget);
  }
  void cleanupTestCase() { SetDocumentMemoryBudget(0); }

  // data: the bytes of RTF or text the file holds or inflates to, relative to the limit.
  void fileAtTheLimitLoadsOneByteMoreIsRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("beyond");
    for (const char *kind : {"rtf", "txt", "etf0", "etf1", "etf2", "etf3"}) {
      QTest::addRow("%s at the limit", kind) << kind << qint64(0);
      QTest::addRow("%s one byte over", kind) << kind << qint64(1);
    }
  }
  void fileAtTheLimitLoadsOneByteMoreIsRefused() {
    QFETCH(QString, kind);
    QFETCH(qint64, beyond);
    const qint64 size = DocumentByteLimit() + beyond;
    const QString name = path(QStringLiteral("doc.") + kind.left(3));
    QByteArray file;
    if (kind == QLatin1String("txt")) {
      file = QByteArray(size, 'a');
    } else if (kind == QLatin1String("rtf")) {
      file = rtfOfSize(size);
    } else {
      const quint8 mode = quint8(kind.at(3).digitValue());
      QVERIFY(EncodeEtf(mode, kPassphrase, TCodePages().ansi, rtfOfSize(size), file));
    }
    writeFile(name, file);

    // An encrypted file too large to hold such a document is refused before
    // its passphrase is asked for; a compressed one only shows it when inflated.
    ModalScript script;
    if (kind == QLatin1String("etf3") || (kind == QLatin1String("etf2") && beyond == 0))
      script.then(TypePassphrase(kPassphrase));
    if (beyond > 0)
      script.then(PressButton(QMessageBox::Ok));
    TDoc doc;
    const bool loaded = ReadDocumentFormat(doc.ref(), name, FormatFromExtension(name), false);
    QVERIFY(script.finished());
    QCOMPARE(script.unexpected, QStringList());
    if (beyond > 0) {
      QVERIFY(!loaded);
      QCOMPARE(script.messages, QStringList{name + QStringLiteral("\nCannot open the document!")});
      QCOMPARE(doc.editor.TextLength(), 1);
    } else {
      QVERIFY(loaded);
      QCOMPARE(script.messages, QStringList());
      QCOMPARE(doc.editor.TextLength() - 1, kind == QLatin1String("txt") ? size : size - 8);
    }
  }

  // A document of paragraph marks costs far more than its bytes: it is refused
  // by its estimated size in memory while letters of the same size load.
  void paragraphsCountInTheEstimate_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("unit");
    QTest::addColumn<bool>("loads");
    QTest::newRow("text of letters") << "letters.txt" << QByteArray("a") << true;
    QTest::newRow("text of line feeds") << "lf.txt" << QByteArray("\n") << false;
    QTest::newRow("text of CR LF") << "crlf.txt" << QByteArray("\r\n") << false;
    QTest::newRow("RTF of letters") << "letters.rtf" << QByteArray("abcde") << true;
    QTest::newRow("RTF of paragraphs") << "pars.rtf" << QByteArray("\\par ") << false;
    QTest::newRow("RTF of table cells") << "cells.rtf" << QByteArray("\\cell ") << false;
  }
  void paragraphsCountInTheEstimate() {
    QFETCH(QString, name);
    QFETCH(QByteArray, unit);
    QFETCH(bool, loads);
    const qint64 size = DocumentByteLimit() / 2;
    QByteArray body = unit.repeated(size / unit.size());
    const QByteArray file = name.endsWith(QLatin1String(".rtf")) ? "{\\rtf1 " + body + "}" : body;
    writeFile(path(name), file);
    ModalScript script;
    if (!loads)
      script.then(PressButton(QMessageBox::Ok));
    TDoc doc;
    QCOMPARE(ReadDocumentFormat(doc.ref(), path(name), FormatFromExtension(name), false), loads);
    QVERIFY(script.finished());
    QCOMPARE(script.messages.size(), loads ? 0 : 1);
  }

  void insertingTooLargeATextFileLeavesTheDocumentAlone() {
    writeFile(path("big.txt"), QByteArray(DocumentByteLimit() + 1, 'x'));
    TDoc doc;
    doc.editor.SetText(QStringLiteral("kept"));
    ModalScript script;
    script.then(PressButton(QMessageBox::Ok));
    QVERIFY(!InsertTextFileAt(doc.editor, path("big.txt")));
    QVERIFY(script.finished());
    QCOMPARE(script.messages, QStringList{path("big.txt") + QStringLiteral("\nCannot open the document!")});
    QCOMPARE(doc.editor.Text(), QStringLiteral("kept"));
  }

  // Inflation stops at the limit instead of running on to the stream's end.
  void inflationStopsAtTheLimit() {
    QByteArray packed;
    QVERIFY(Bzip2Compress(QByteArray(4 << 20, 'a'), packed));
    QByteArray out;
    QVERIFY(!Bzip2Decompress(packed, out, 1 << 20));
    QVERIFY(out.size() <= 1 << 20);
  }

  // Without a budget of its own the program keeps a document within a quarter
  // of the machine's memory, and never takes more than 1 GiB of text.
  void machineBudgetKeepsADocumentWithinAQuarterOfMemory() {
    SetDocumentMemoryBudget(0);
    const qint64 memory = qint64(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
    const qint64 budget = DocumentMemoryBudget();
    const qint64 limit = DocumentByteLimit();
    SetDocumentMemoryBudget(kBudget);
    QVERIFY(limit > (1 << 20));
    QVERIFY(limit <= qint64(1) << 30);
    QVERIFY(budget <= memory / 4);
    QVERIFY(EstimatedDocumentMemory(QByteArray(1000, 'a'), TDocumentData::Text) * (limit / 1000) <= budget);
  }
};

QTEST_MAIN(TestDocumentSizeLimit)
#include "tst_documentsizelimit.moc"
