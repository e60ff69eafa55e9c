/*
 * Replays every kept fuzz input through the ETF reader and the plain-text decoder as ordinary
 * data-driven rows, one row per file, named after it. ETF rows check that a decode either succeeds
 * or yields no RTF, and then that re-encoding the payload round-trips. Text rows decode under each
 * encoding code and, for codes from EncodingUtf16LE upward, check that encoding and decoding again
 * give the same text.
 */
#include "storage/encoding/TextEncoding.h"
#include "storage/etf/EtfContainer.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
// Seeds and inputs the fuzz targets once failed on, beside the fuzz targets.
QStringList inputsIn(const QString &kind) {
  QStringList files;
  // Both folders use the same kind subfolder, for example fuzz/corpus/etf and
  // fuzz/regressions/etf, relative to the test data path. A folder that does not exist lists no
  // files.
  for (const QString &folder : {QStringLiteral("corpus/"), QStringLiteral("regressions/")}) {
    QDir dir(TestDataPath(QStringLiteral("../../fuzz/") + folder + kind));
    for (const QString &name : dir.entryList(QDir::Files))
      files << dir.filePath(name);
  }
  return files;
}

QByteArray readFile(const QString &name) {
  QFile f(name);
  // A file that cannot be opened yields empty bytes, which the checks then treat as an empty
  // input.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// The checks of fuzz/etf_reader_fuzz.cpp and fuzz/text_decoder_fuzz.cpp on
// every kept input, so a fixed fault stays fixed without the fuzzer.
class TestFuzzRegressions : public QObject {
  Q_OBJECT
private slots:
  void etfInputs_data() {
    QTest::addColumn<QString>("file");
    for (const QString &f : inputsIn(QStringLiteral("etf")))
      QTest::newRow(qPrintable(QFileInfo(f).fileName())) << f;
    // With no rows the test would pass without checking anything, so a single empty row is added,
    // and it fails with the missing-corpus message.
    if (inputsIn(QStringLiteral("etf")).isEmpty())
      QTest::newRow("no inputs found") << QString();
  }
  void etfInputs() {
    QFETCH(QString, file);
    QVERIFY2(!file.isEmpty(), "fuzz/corpus/etf is missing");
    const QByteArray bytes = readFile(file);
    const EtfDecoded d = DecodeEtf(
        bytes, [] { return QStringLiteral("fuzz passphrase"); }, TCodePages().ansi, 64 << 20);
    // Arbitrary bytes may fail to decode, but a failed decode must not hand back partial RTF.
    QVERIFY(d.status == EtfStatus::Ok || d.rtf.isEmpty());
    // The low two bits of the first byte pick a mode from 0 to 3, and the rest of the bytes are
    // the payload. An empty input gives mode 0 and an empty payload, so even an empty input
    // reaches the encoder.
    const quint8 mode = bytes.isEmpty() ? 0 : quint8(bytes.at(0) & 3);
    QByteArray written;
    // Encoding any payload in the chosen mode must succeed. Decoding it with the same passphrase
    // must then give back exactly the same bytes.
    QVERIFY(EncodeEtf(mode, QStringLiteral("p"), TCodePages().ansi, bytes.mid(1), written));
    const EtfDecoded back = DecodeEtf(
        written, [] { return QStringLiteral("p"); }, TCodePages().ansi, 64 << 20);
    QCOMPARE(int(back.status), int(EtfStatus::Ok));
    QCOMPARE(back.rtf, bytes.mid(1));
  }

  void textInputs_data() {
    QTest::addColumn<QString>("file");
    for (const QString &f : inputsIn(QStringLiteral("text")))
      QTest::newRow(qPrintable(QFileInfo(f).fileName())) << f;
    if (inputsIn(QStringLiteral("text")).isEmpty())
      QTest::newRow("no inputs found") << QString();
  }
  void textInputs() {
    QFETCH(QString, file);
    QVERIFY2(!file.isEmpty(), "fuzz/corpus/text is missing");
    const QByteArray bytes = readFile(file);
    for (quint8 code = EncodingAnsi; code <= EncodingUtf8; ++code) {
      quint8 encoding = code;
      const QString text = DecodePlainText(bytes, encoding, TCodePages());
      // The round trip is checked only where the decoder kept the requested encoding and the text
      // is valid UTF-16. 'again' starts at that encoding and must come back unchanged.
      if (code >= EncodingUtf16LE && encoding == code && text.isValidUtf16()) {
        quint8 again = encoding;
        QCOMPARE(DecodePlainText(EncodePlainText(text, encoding, TCodePages()), again, TCodePages()), text);
        QCOMPARE(int(again), int(encoding));
      }
    }
  }
};

QTEST_MAIN(TestFuzzRegressions)
#include "tst_fuzzregressions.moc"
