// The autosave copy as bytes: what is written, what comes back, what a
// damaged or hostile copy gives, and how the file lands on disk.
#include "app/autosave/AutosaveCopy.h"
#include "storage/etf/EtfContainer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Returns a marker instead of empty bytes on failure, so a comparison with expected contents fails
// visibly.
QByteArray readFile(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}
// The marker is searched for in encrypted copies to show that no plain text leaks.
const QByteArray kRtf("{\\rtf1\\ansi The MARKER-7731 paragraph\\par}");
} // namespace

class TestAutosaveCopy : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

private Q_SLOTS:
  void plainRoundTrip() {
    TDocumentRecord r;
    r.FileName = QStringLiteral("/home/u/Grüße.txt");
    r.DocumentFormat = FormatPlainText;
    r.Encoding = 3;
    r.EtfMode = 1;
    const std::optional<QByteArray> bytes = EncodeAutosaveCopy(r, kRtf, {});
    QVERIFY(bytes);
    // Layout: the name in UTF-8, CRLF, a record line "Format=1 Encoding=3 EtfMode=1", CRLF, then
    // the RTF body; the non-ASCII name checks the UTF-8 round trip.
    QVERIFY(bytes->startsWith(r.FileName.toUtf8() + "\r\nFormat=1 Encoding=3 EtfMode=1\r\n"));
    const std::optional<TAutosaveCopy> c = DecodeAutosaveCopy(*bytes);
    QVERIFY(c);
    QCOMPARE(c->name, r.FileName);
    QVERIFY(c->hasRecord);
    QCOMPARE(int(c->format), 1);
    QCOMPARE(int(c->encoding), 3);
    QCOMPARE(int(c->etfMode), 1);
    QVERIFY(!c->Encrypted());
    QCOMPARE(c->body, kRtf);
  }

  // An encrypted document's copy holds no plain text; its container opens
  // with the document's passphrase, in the document's mode.
  void encryptedCopy_data() {
    QTest::addColumn<int>("mode");
    // Both modes set the encryption bit: 2 encrypts only, and 3 also compresses.
    QTest::newRow("mode 2") << 2;
    QTest::newRow("mode 3") << 3;
  }
  void encryptedCopy() {
    QFETCH(int, mode);
    TDocumentRecord r;
    r.FileName = QStringLiteral("/home/u/secret.etf");
    r.DocumentFormat = FormatEtf;
    r.EtfMode = quint8(mode);
    r.Passphrase = QStringLiteral("open sesame");
    const std::optional<QByteArray> bytes = EncodeAutosaveCopy(r, kRtf, {});
    QVERIFY(bytes);
    QVERIFY(!bytes->contains("MARKER-7731"));
    const std::optional<TAutosaveCopy> c = DecodeAutosaveCopy(*bytes);
    QVERIFY(c && c->Encrypted());
    QCOMPARE(int(c->etfMode), mode);
    // The body is an ETF container opened with a passphrase callback, a codec name and a size
    // limit of 1 << 20, which is 1048576 bytes.
    const EtfDecoded wrong = DecodeEtf(
        c->body, [] { return QStringLiteral("guess"); }, QStringLiteral("windows-1252"), 1 << 20);
    QCOMPARE(wrong.status, EtfStatus::WrongPassphrase);
    const EtfDecoded d = DecodeEtf(
        c->body, [] { return QStringLiteral("open sesame"); }, QStringLiteral("windows-1252"), 1 << 20);
    QCOMPARE(d.status, EtfStatus::Ok);
    QCOMPARE(int(d.mode), mode);
    QCOMPARE(d.rtf, kRtf);
  }

  void badInput_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("hasRecord");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("body");
    // Empty input, a missing line end or a 1048576-character name line make the copy unreadable.
    QTest::newRow("empty") << QByteArray() << false << "" << false << 0 << 1 << 1 << QByteArray();
    QTest::newRow("no line end") << QByteArray("/a/b.rtf") << false << "" << false << 0 << 1 << 1
                                 << QByteArray();
    QTest::newRow("1 MB name line") << QByteArray(1 << 20, 'a') + "\r\n{\\rtf1}" << false << "" << false << 0
                                    << 1 << 1 << QByteArray();
    // A control-character, relative or untitled name is dropped to "" with no record, but the body
    // after the first line break is kept.
    QTest::newRow("control characters in the name") << QByteArray("/a/b\x1b[2J.rtf\r\n{\\rtf1 x}") << true
                                                    << "" << false << 0 << 1 << 1 << QByteArray("{\\rtf1 x}");
    QTest::newRow("relative name") << QByteArray("../etc/passwd\r\n{\\rtf1 x}") << true << "" << false << 0
                                   << 1 << 1 << QByteArray("{\\rtf1 x}");
    QTest::newRow("untitled name") << QByteArray("Document4\r\n{\\rtf1 x}") << true << "" << false << 0 << 1
                                   << 1 << QByteArray("{\\rtf1 x}");
    // A record line with values out of range still counts as a record, but format, encoding and
    // mode fall back to 0, 1 and 1.
    QTest::newRow("record out of range") << QByteArray("/a/b.txt\r\nFormat=9 Encoding=0 EtfMode=200\r\nbody")
                                         << true << "/a/b.txt" << true << 0 << 1 << 1 << QByteArray("body");
    // Without a record line everything after the first line break, including later CRLFs, is the
    // body.
    QTest::newRow("no record line, older copy")
        << QByteArray("/a/b.rtf\r\n{\\rtf1 x}\r\nmore") << true << "/a/b.rtf" << false << 0 << 1 << 1
        << QByteArray("{\\rtf1 x}\r\nmore");
    QTest::newRow("name only") << QByteArray("/a/b.rtf\r\n") << true << "/a/b.rtf" << false << 0 << 1 << 1
                               << QByteArray();
    // The body is not checked for being RTF.
    QTest::newRow("body not rtf") << QByteArray("/a/b.rtf\r\nFormat=0 Encoding=1 EtfMode=1\r\nplain words")
                                  << true << "/a/b.rtf" << true << 0 << 1 << 1 << QByteArray("plain words");
  }
  void badInput() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readable);
    QFETCH(QString, name);
    QFETCH(bool, hasRecord);
    QFETCH(int, format);
    QFETCH(int, encoding);
    QFETCH(int, mode);
    QFETCH(QByteArray, body);
    const std::optional<TAutosaveCopy> c = DecodeAutosaveCopy(bytes);
    QCOMPARE(bool(c), readable);
    if (!c)
      return;
    QCOMPARE(c->name, name);
    QCOMPARE(c->hasRecord, hasRecord);
    QCOMPARE(int(c->format), format);
    QCOMPARE(int(c->encoding), encoding);
    QCOMPARE(int(c->etfMode), mode);
    QCOMPARE(c->body, body);
  }

  void filesAreTheOwnersOnly() {
    const QString folder = dir.filePath("autosave/run");
    QVERIFY(MakePrivateFolder(folder));
    QCOMPARE(int(QFile::permissions(folder) & 0x0FFF), 0x0700);
    const QString path = folder + "/Autosave[1].tmp";
    QVERIFY(WriteAutosaveFile(path, "first"));
    // A second write replaces the contents instead of appending.
    QVERIFY(WriteAutosaveFile(path, "second"));
    QCOMPARE(readFile(path), QByteArray("second"));
    QCOMPARE(int(QFile::permissions(path) & 0x0FFF), 0x0600);
    // Listing hidden files too shows that writing leaves nothing beside the copy itself.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Autosave[1].tmp"});
  }

  void linkIsNeverWrittenThrough() {
    const QString folder = dir.filePath("linked");
    QVERIFY(MakePrivateFolder(folder));
    const QString outside = dir.filePath("outside.txt");
    {
      QFile f(outside);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("keep me");
    }
    const QString path = folder + "/Autosave[1].tmp";
    // A symbolic link at the copy's path must be replaced, not followed, so the link's target
    // keeps its contents.
    QVERIFY(QFile::link(outside, path));
    QVERIFY(WriteAutosaveFile(path, "copy"));
    QCOMPARE(readFile(outside), QByteArray("keep me"));
    QVERIFY(!QFileInfo(path).isSymLink());
    QCOMPARE(readFile(path), QByteArray("copy"));

    const QString folderName = folder + "/Autosave[2].tmp";
    QVERIFY(QDir().mkpath(folderName));
    // A directory at the copy's path makes the write fail and is left in place.
    QVERIFY(!WriteAutosaveFile(folderName, "copy"));
    QVERIFY(QFileInfo(folderName).isDir());

    const QString linkedFolder = dir.filePath("linked-folder");
    QVERIFY(QFile::link(folder, linkedFolder));
    // A folder reached through a link is refused.
    QVERIFY(!MakePrivateFolder(linkedFolder));
  }
};

QTEST_GUILESS_MAIN(TestAutosaveCopy)
#include "tst_autosavecopy.moc"
