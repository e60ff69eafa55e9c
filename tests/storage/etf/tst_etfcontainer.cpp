/*
 * Checks the ETF container codec against reference files and against its own output. A file starts
 * with a mode byte: 0 stored, 1 bzip2-compressed, 2 encrypted, 3 both. In stored mode the mode
 * byte is followed by a 16-byte header and the RTF. EncodeEtf writes into a QByteArray, and
 * DecodeEtf returns an EtfDecoded holding the status, mode, RTF and accepted passphrase.
 * Passphrases reach DecodeEtf only through a prompt callback, so tests count or stub it, and a
 * fixed salt makes encrypted output repeatable.
 */
#include "storage/etf/Bzip2Stream.h"
#include "storage/etf/EtfCipher.h"
#include "storage/etf/EtfContainer.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>

namespace {
// Used to write and to open every fixture; the badInput rows make a wrong passphrase from it by
// changing the case of one letter.
const QString kPassphrase = QStringLiteral("correct horse");
// The ANSI code page the passphrase is taken in.
const QString kCodePage = QStringLiteral("windows-1252");
// Passed as the last EncodeEtf argument wherever output is compared byte for byte; calls that omit
// it produce different bytes on each save, as twoSavesDifferButBothOpen checks.
const TEtfSalt kSalt{1, 2, 3, 4, 5, 6, 7, 8};
// Ample for the small documents here.
constexpr qint64 kInflateLimit = 64 << 20;

// Aborts the whole run with qFatal when a reference file is missing, so a fixture that fails to
// load never becomes an empty expected value.
QByteArray fixture(const QString &name) {
  QFile f(TestDataPath(QStringLiteral("storage/etf/") + name));
  if (!f.open(QIODevice::ReadOnly))
    qFatal("missing fixture %s", qPrintable(name));
  return f.readAll();
}

// The 16 bytes EncodeEtf writes before the RTF of a plain document; the stored and compressed
// layout tests expect them in front of the RTF.
QByteArray header() {
  return QByteArray::fromHex("00000000"
                             "00000000"
                             "10000000"
                             "ffffffff");
}

// Builds a prompt that returns the same string on every call; an empty string is how the
// prompt-cancelled row in badInput stands for the user cancelling.
std::function<QString()> answer(const QString &passphrase) {
  return [passphrase] { return passphrase; };
}
} // namespace

// The reference files come from an independent writer of the container
// (tests/data/storage/etf/make-vectors.py): our writer must produce the same
// bytes for the same R, and our reader must open them.
class TestEtfContainer : public QObject {
  Q_OBJECT
private slots:
  // "{\\rtf1 Hi there}" is 16 bytes, so with the 16-byte header the plaintext is 32 bytes, while
  // "{\\rtf1 Hello}" is 13 bytes, giving 29; referenceFilesOpen reuses these rows.
  void referenceFilesAreWrittenByteForByte_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("rtf");
    const QByteArray hello("{\\rtf1 Hello}");
    QTest::newRow("stored") << "mode0.etf" << 0 << hello;
    QTest::newRow("compressed") << "mode1.etf" << 1 << hello;
    QTest::newRow("encrypted, whole blocks") << "mode2-even.etf" << 2 << QByteArray("{\\rtf1 Hi there}");
    QTest::newRow("encrypted, partial block") << "mode2-odd.etf" << 2 << hello;
    QTest::newRow("compressed and encrypted") << "mode3.etf" << 3 << hello;
    QTest::newRow("encrypted, several pieces") << "mode2-pieces.etf" << 2 << fixture("pieces.rtf");
    QTest::newRow("both, several pieces") << "mode3-pieces.etf" << 3 << fixture("pieces.rtf");
  }
  // Comparing hex strings makes a failure print the differing bytes readably.
  void referenceFilesAreWrittenByteForByte() {
    QFETCH(QString, file);
    QFETCH(int, mode);
    QFETCH(QByteArray, rtf);
    QByteArray written;
    QVERIFY(EncodeEtf(quint8(mode), kPassphrase, kCodePage, rtf, written, &kSalt));
    QCOMPARE(written.toHex(), fixture(file).toHex());
  }

  // The key is the passphrase's bytes in the code page given: the same bytes
  // typed in another script open the file.
  void passphraseIsTakenInTheGivenCodePage() {
    QByteArray file;
    QVERIFY(EncodeEtf(EtfEncrypted, QStringLiteral(u"Пароль"), QStringLiteral("windows-1251"), "{\\rtf1 x}",
                      file, &kSalt));
    const auto open = [&](const QString &passphrase, const QString &codePage) {
      return int(DecodeEtf(file, answer(passphrase), codePage, kInflateLimit).status);
    };
    QCOMPARE(open(QStringLiteral(u"Пароль"), QStringLiteral("windows-1251")), int(EtfStatus::Ok));
    QCOMPARE(open(QStringLiteral(u"Ïàðîëü"), kCodePage), int(EtfStatus::Ok));
    // The same letters taken in windows-1252 yield other key bytes, and the result is
    // WrongPassphrase rather than Damaged.
    QCOMPARE(open(QStringLiteral(u"Пароль"), kCodePage), int(EtfStatus::WrongPassphrase));
  }

  void referenceFilesOpen_data() { referenceFilesAreWrittenByteForByte_data(); }
  void referenceFilesOpen() {
    QFETCH(QString, file);
    QFETCH(int, mode);
    QFETCH(QByteArray, rtf);
    // Counts prompt calls: stored and compressed files must never ask, and encrypted ones must ask
    // exactly once.
    int asked = 0;
    const EtfDecoded d = DecodeEtf(
        fixture(file),
        [&] {
          ++asked;
          return kPassphrase;
        },
        kCodePage, kInflateLimit);
    QCOMPARE(int(d.status), int(EtfStatus::Ok));
    QCOMPARE(int(d.mode), mode);
    QCOMPARE(d.rtf, rtf);
    QCOMPARE(asked, mode >= 2 ? 1 : 0);
    // The accepted passphrase is handed back only for modes 2 and 3 and is empty for modes 0 and
    // 1.
    QCOMPARE(d.passphrase, mode >= 2 ? kPassphrase : QString());
  }

  void storedLayoutIsModeHeaderRtf() {
    QByteArray file;
    QVERIFY(EncodeEtf(0, QString(), kCodePage, "{\\rtf1 x}", file));
    // The stored file is the zero mode byte, the header and then the RTF unchanged.
    QCOMPARE(file.toHex(), (QByteArray(1, '\0') + header() + "{\\rtf1 x}").toHex());
  }

  void compressedFileIsStandardBzip2AfterModeByte() {
    const QString bzip2 = QStandardPaths::findExecutable(QStringLiteral("bzip2"));
    if (bzip2.isEmpty())
      QSKIP("bzip2 is not installed");
    QByteArray file;
    QVERIFY(EncodeEtf(1, QString(), kCodePage, "{\\rtf1 compressed}", file));
    // The mode byte 1 is followed directly by the bzip2 magic with block size digit 9.
    QCOMPARE(file.left(5), QByteArray("\x01"
                                      "BZh9"));
    QProcess p;
    p.start(bzip2, {QStringLiteral("-d"), QStringLiteral("-c")});
    p.write(file.mid(1));
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 0);
    // The header sits inside the compressed stream, not in front of it.
    QCOMPARE(p.readAllStandardOutput(), header() + "{\\rtf1 compressed}");
  }

  void modeThreeLeavesOutTheMagic() {
    QByteArray file;
    QVERIFY(EncodeEtf(3, kPassphrase, kCodePage, "{\\rtf1 secret}", file, &kSalt));
    // In mode 3 the encrypted payload is the bzip2 stream without its four-byte BZh9 prefix, so
    // the buffer is seeded with that prefix and the test relies on DecryptStream appending the
    // decrypted bytes after it.
    QByteArray plain("BZh9");
    // sliced(1) drops the mode byte before decryption.
    QVERIFY(DecryptStream(kPassphrase, kCodePage, QByteArrayView(file).sliced(1), plain));
    QByteArray inflated;
    QVERIFY(Bzip2Decompress(plain, inflated, kInflateLimit));
    QCOMPARE(inflated, header() + "{\\rtf1 secret}");
  }

  void encryptedFilesAre29BytesLongerThanPlaintext_data() {
    QTest::addColumn<int>("length");
    // Lengths sit on both sides of multiples of 8, 16, 8192 and 16384, so any length-dependent
    // padding would show up as a size other than the fixed overhead.
    for (int n : {0, 1, 7, 8, 9, 15, 16, 8191, 8192, 8193, 16384, 20000})
      QTest::addRow("%d", n) << n;
  }
  void encryptedFilesAre29BytesLongerThanPlaintext() {
    QFETCH(int, length);
    QByteArray rtf(length, Qt::Uninitialized);
    // Random bytes make the round trip cover every byte value, not only RTF text.
    for (char &c : rtf)
      c = char(QRandomGenerator::global()->bounded(256));
    QByteArray file;
    QVERIFY(EncodeEtf(2, kPassphrase, kCodePage, rtf, file));
    // The mode byte plus a fixed 28 bytes over header and RTF whatever the length; for length 8193
    // that is 1 + EtfHeader::Size + 8221.
    QCOMPARE(file.size(), 1 + EtfHeader::Size + length + 28);
    const EtfDecoded d = DecodeEtf(file, answer(kPassphrase), kCodePage, kInflateLimit);
    QCOMPARE(int(d.status), int(EtfStatus::Ok));
    QCOMPARE(d.rtf, rtf);
  }

  void twoSavesDifferButBothOpen() {
    QByteArray a, b;
    QVERIFY(EncodeEtf(2, kPassphrase, kCodePage, "{\\rtf1 same}", a));
    QVERIFY(EncodeEtf(2, kPassphrase, kCodePage, "{\\rtf1 same}", b));
    QVERIFY(a != b);
    QCOMPARE(DecodeEtf(a, answer(kPassphrase), kCodePage, kInflateLimit).rtf, QByteArray("{\\rtf1 same}"));
    QCOMPARE(DecodeEtf(b, answer(kPassphrase), kCodePage, kInflateLimit).rtf, QByteArray("{\\rtf1 same}"));
  }

  void badInput_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("passphrase");
    QTest::addColumn<int>("status");
    const QByteArray mode1 = fixture("mode1.etf");
    const QByteArray mode2 = fixture("mode2-odd.etf");
    const QByteArray mode3 = fixture("mode3.etf");
    const int wrong = int(EtfStatus::WrongPassphrase);
    const int damaged = int(EtfStatus::Damaged);
    QTest::newRow("empty file") << QByteArray() << kPassphrase << damaged;
    QTest::newRow("mode 4") << QByteArray("\x04"
                                          "abc")
                            << kPassphrase << int(EtfStatus::Unsupported);
    QTest::newRow("mode 255") << QByteArray("\xff") << kPassphrase << int(EtfStatus::Unsupported);
    // Nine zero bytes: a stored-mode byte and only 8 of the 16 header bytes.
    QTest::newRow("stored, header cut") << QByteArray(9, '\0') << kPassphrase << damaged;
    QTest::newRow("compressed, cut by one") << mode1.chopped(1) << kPassphrase << damaged;
    QTest::newRow("compressed, only mode") << QByteArray(1, '\x01') << kPassphrase << damaged;
    // Once a file is encrypted, truncation is reported as WrongPassphrase, unlike the same damage
    // to a mode 1 file, which is Damaged.
    QTest::newRow("encrypted, cut by one") << mode2.chopped(1) << kPassphrase << wrong;
    QTest::newRow("both, cut by one") << mode3.chopped(1) << kPassphrase << wrong;
    QTest::newRow("encrypted, only mode") << QByteArray(1, '\x02') << kPassphrase << wrong;
    QTest::newRow("encrypted, wrong passphrase") << mode2 << "correct horsE" << wrong;
    QTest::newRow("both, wrong passphrase") << mode3 << "x" << wrong;
    QTest::newRow("encrypted, prompt cancelled") << mode2 << QString() << int(EtfStatus::Cancelled);
    QByteArray flipped = mode3;
    // One flipped bit in byte 20 must be caught: the result is WrongPassphrase, not altered RTF.
    flipped[20] = char(flipped[20] ^ 1);
    QTest::newRow("both, one bit flipped") << flipped << kPassphrase << wrong;
  }
  void badInput() {
    QFETCH(QByteArray, file);
    QFETCH(QString, passphrase);
    QFETCH(int, status);
    const EtfDecoded d = DecodeEtf(file, answer(passphrase), kCodePage, kInflateLimit);
    QCOMPARE(int(d.status), status);
    // Every failure leaves both rtf and passphrase empty, so no partial document or rejected
    // passphrase escapes a failed decode.
    QVERIFY(d.rtf.isEmpty());
    QVERIFY(d.passphrase.isEmpty());
  }

  void offsetPastThePayloadGivesAnEmptyDocument_data() {
    QTest::addColumn<quint32>("offset");
    // RtfOffset counts from the first header byte: the 16 header bytes plus the 5 of "{\\rt}" make
    // 21, one past the last byte.
    QTest::newRow("just past") << quint32(16 + 5);
    // Near the top of the 32-bit range, so the offset must still land past the payload.
    QTest::newRow("far past") << quint32(0xFFFFFFF0);
  }
  void offsetPastThePayloadGivesAnEmptyDocument() {
    QFETCH(quint32, offset);
    EtfHeader h;
    h.RtfOffset = offset;
    const QByteArray file = QByteArray(1, '\0') + h.toBytes() + "{\\rt}";
    // An empty prompt function is enough, as mode 0 never asks.
    const EtfDecoded d = DecodeEtf(file, {}, kCodePage, kInflateLimit);
    QCOMPARE(int(d.status), int(EtfStatus::Ok));
    QVERIFY(d.rtf.isEmpty());
  }

  void offsetInsideThePayloadSkipsExtraHeaderBytes() {
    EtfHeader h;
    // 20 is the 16 header bytes plus the 4 X bytes, so reading starts at the opening brace.
    h.RtfOffset = 20;
    const QByteArray file = QByteArray(1, '\0') + h.toBytes() + "XXXX{\\rtf1 y}";
    QCOMPARE(DecodeEtf(file, {}, kCodePage, kInflateLimit).rtf, QByteArray("{\\rtf1 y}"));
  }

  void inflationBeyondTheLimitStops() {
    QByteArray file(1, '\x01');
    // Bzip2Compress appends the stream after the mode byte already in file; 8 MiB of letters
    // inflate past a 1 MiB cap but fit under 9 MiB.
    QVERIFY(Bzip2Compress(QByteArray(8 << 20, 'a'), file));
    QCOMPARE(int(DecodeEtf(file, {}, kCodePage, 1 << 20).status), int(EtfStatus::Damaged));
    QCOMPARE(int(DecodeEtf(file, {}, kCodePage, 9 << 20).status), int(EtfStatus::Ok));
  }

  void randomBytesInEveryModeNeverCrash() {
    // A fixed seed keeps the 400 rounds reproducible; files are 0 to 199 bytes long, and the first
    // byte cycles through modes 0 to 3.
    QRandomGenerator rng(20261213);
    for (int round = 0; round < 400; ++round) {
      QByteArray file(rng.bounded(200), Qt::Uninitialized);
      for (char &c : file)
        c = char(rng.bounded(256));
      if (!file.isEmpty())
        file[0] = char(round % 4);
      const EtfDecoded d = DecodeEtf(file, answer(kPassphrase), kCodePage, 1 << 20);
      // Random bytes can form a valid stored file, so only modes 1 to 3 must fail; mode 0 rounds
      // need only return.
      if (round % 4 >= 1)
        QVERIFY(d.status != EtfStatus::Ok);
    }
  }
};

QTEST_MAIN(TestEtfContainer)
#include "tst_etfcontainer.moc"
