/*
 * Checks plain-text encoding by numeric code, where the rows use 1 for ANSI, 2 for OEM, 3 and 4
 * for UTF-16 little and big endian, and 5 for UTF-8. Detection reads only a byte-order mark, from
 * bytes or from a file. Decoding takes the requested code and hands back, through the same
 * variable, the code it actually used. Encoding writes a mark for the Unicode codes. ANSI and OEM
 * conversion uses the TCodePages the caller passes, while AnsiToUnicode and UnicodeToAnsi follow
 * the shared Options() setting.
 */
#include "settings/Options.h"
#include "storage/encoding/TextEncoding.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestTextEncoding : public QObject {
  Q_OBJECT
private slots:
  void detection_data() {
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<int>("code");
    QTest::newRow("UTF-16 LE mark") << QByteArray("\xFF\xFE"
                                                  "a\0",
                                                  4)
                                    << 3;
    QTest::newRow("UTF-16 BE mark") << QByteArray("\xFE\xFF\0a", 4) << 4;
    QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF"
                                              "a")
                                << 5;
    // A mark that is cut short, or text with no mark, counts as ANSI.
    QTest::newRow("UTF-8 mark cut short") << QByteArray("\xEF\xBB") << 1;
    QTest::newRow("no mark") << QByteArray("plain") << 1;
    QTest::newRow("one byte") << QByteArray("\xFF") << 1;
    QTest::newRow("empty") << QByteArray() << 1;
  }
  void detection() {
    QFETCH(QByteArray, head);
    QFETCH(int, code);
    QCOMPARE(int(DetectTextEncodingBytes(head)), code);
    // The same bytes written to a file must give the same answer as the in-memory check.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("t.txt"));
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(head);
    f.close();
    QCOMPARE(int(DetectTextEncoding(name)), code);
  }

  // A file that cannot be opened is treated like one without a mark.
  void unreadableFileIsAnsi() { QCOMPARE(int(DetectTextEncoding(QStringLiteral("/nonexistent/x.txt"))), 1); }

  void decoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("resulting");
    const QString eAcute = QString(QChar(0xE9));
    QTest::newRow("ANSI") << QByteArray("caf\xE9") << 1 << (QStringLiteral("caf") + eAcute) << 1;
    QTest::newRow("ANSI euro") << QByteArray("\x80") << 1 << QString(QChar(0x20AC)) << 1;
    QTest::newRow("OEM box drawing") << QByteArray("\xC9\xCD\xBB") << 2 << QStringLiteral(u"╔═╗") << 2;
    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF"
                                                   "caf\xC3\xA9")
                                     << 5 << (QStringLiteral("caf") + eAcute) << 5;
    QTest::newRow("UTF-8 without mark")
        << QByteArray("caf\xC3\xA9") << 5 << (QStringLiteral("caf") + eAcute) << 5;
    // Only the first mark is stripped; a second one stays in the text as U+FEFF.
    QTest::newRow("UTF-8 two marks keep one") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                            "a")
                                              << 5 << QStringLiteral(u"\uFEFFa") << 5;
    // Bytes that are not valid UTF-8 (a cut character, an overlong form, or no bytes at all) are
    // decoded as ANSI and the code drops to 1, while a file holding only the mark stays UTF-8.
    QTest::newRow("malformed UTF-8 is ANSI")
        << QByteArray("caf\xE9 ok") << 5 << (QStringLiteral("caf") + eAcute + " ok") << 1;
    QTest::newRow("UTF-8 cut inside a character") << QByteArray("ab\xC3") << 5 << QStringLiteral(u"abÃ") << 1;
    QTest::newRow("UTF-8 overlong") << QByteArray("\xC0\x80") << 5 << QStringLiteral(u"À€") << 1;
    QTest::newRow("empty UTF-8 is ANSI") << QByteArray() << 5 << QString() << 1;
    QTest::newRow("UTF-8 holding only its mark") << QByteArray("\xEF\xBB\xBF") << 5 << QString() << 5;
    QTest::newRow("UTF-16 LE with mark") << QByteArray("\xFF\xFEh\0i\0", 6) << 3 << QStringLiteral("hi") << 3;
    QTest::newRow("UTF-16 LE without mark") << QByteArray("h\0i\0", 4) << 3 << QStringLiteral("hi") << 3;
    // A UTF-16 mark decides the byte order over the code that was asked for.
    QTest::newRow("code 3, BE mark wins")
        << QByteArray("\xFE\xFF\0h\0i", 6) << 3 << QStringLiteral("hi") << 3;
    QTest::newRow("code 4, LE mark wins")
        << QByteArray("\xFF\xFEh\0i\0", 6) << 4 << QStringLiteral("hi") << 4;
    QTest::newRow("UTF-16 BE without mark") << QByteArray("\0h\0i", 4) << 4 << QStringLiteral("hi") << 4;
    // An odd trailing byte is dropped.
    QTest::newRow("UTF-16 odd length drops last byte")
        << QByteArray("\xFE\xFF\0h\0i\0", 7) << 4 << QStringLiteral("hi") << 4;
    QTest::newRow("UTF-16 LE odd length") << QByteArray("\xFF\xFEh\0i", 5) << 3 << QStringLiteral("h") << 3;
    QTest::newRow("UTF-16 one byte") << QByteArray("x") << 3 << QString() << 3;
    QTest::newRow("UTF-16 only a mark") << QByteArray("\xFF\xFE") << 3 << QString() << 3;
    // A character outside the basic plane is read from its surrogate pair.
    QTest::newRow("UTF-16 surrogate pair")
        << QByteArray("\xFF\xFE\x3D\xD8\x00\xDE", 6) << 3 << QString::fromUcs4(U"\U0001F600") << 3;
  }
  void decoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(int, resulting);
    // encoding goes in as the requested code and comes back as the one DecodePlainText used.
    quint8 encoding = quint8(code);
    QCOMPARE(DecodePlainText(bytes, encoding, TCodePages()), text);
    QCOMPARE(int(encoding), resulting);
  }

  void encoding_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("bytes");
    const QString text = QStringLiteral(u"é\r\n€");
    // ANSI and OEM output has no mark; each Unicode form starts with its own.
    QTest::newRow("ANSI, no mark") << text << 1 << QByteArray("\xE9\r\n\x80");
    QTest::newRow("OEM, no mark") << QStringLiteral(u"é╔") << 2 << QByteArray("\x82\xC9");
    QTest::newRow("UTF-16 LE") << text << 3 << QByteArray("\xFF\xFE\xE9\0\r\0\n\0\xAC\x20", 10);
    QTest::newRow("UTF-16 BE") << text << 4 << QByteArray("\xFE\xFF\0\xE9\0\r\0\n\x20\xAC", 10);
    QTest::newRow("UTF-8") << text << 5 << QByteArray("\xEF\xBB\xBF\xC3\xA9\r\n\xE2\x82\xAC");
    // An empty UTF-8 text still gets its mark, while an empty ANSI text gives no bytes.
    QTest::newRow("empty UTF-8 still has its mark") << QString() << 5 << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("empty ANSI") << QString() << 1 << QByteArray();
  }
  void encoding() {
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(QByteArray, bytes);
    // Compared as hex so a failure prints readable bytes.
    QCOMPARE(EncodePlainText(text, quint8(code), TCodePages()).toHex(), bytes.toHex());
  }

  void unicodeRoundTripsThroughEveryUnicodeCode_data() {
    QTest::addColumn<int>("code");
    for (int c : {3, 4, 5})
      QTest::addRow("%d", c) << c;
  }
  void unicodeRoundTripsThroughEveryUnicodeCode() {
    QFETCH(int, code);
    // The text holds a character outside the basic plane, a line break and a U+FEFF in the middle,
    // which must not be taken for a mark.
    const QString text = QStringLiteral(u"Grüße — κόσμε 😀\r\n\uFEFFmid-text mark");
    quint8 encoding = quint8(code);
    QCOMPARE(DecodePlainText(EncodePlainText(text, encoding, TCodePages()), encoding, TCodePages()), text);
    QCOMPARE(int(encoding), code);
  }

  void configuredCodePagesAreUsed() {
    // Options() is shared by every test, so the old value is put back at the end.
    const QString oldAnsi = Options().AnsiCodePage;
    Options().AnsiCodePage = QStringLiteral("windows-1251");
    QCOMPARE(AnsiToUnicode("\xC0"), QStringLiteral(u"А"));
    QCOMPARE(UnicodeToAnsi(QStringLiteral(u"Я")), QByteArray("\xDF"));
    // An unknown code-page name falls back to one that maps 0xE9 to é.
    Options().AnsiCodePage = QStringLiteral("no-such-code-page");
    QCOMPARE(AnsiToUnicode("\xE9"), QStringLiteral(u"é"));
    Options().AnsiCodePage = oldAnsi;
  }

  // A file's ANSI and OEM text is read and written in the code pages the
  // caller gives, whatever the settings say.
  void codePagesAreTheCallersNotTheSettings_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ANSI") << 1 << QByteArray("\xC0\xDF") << QStringLiteral(u"АЯ");
    QTest::newRow("OEM") << 2 << QByteArray("\x80\x9F") << QStringLiteral(u"АЯ");
  }
  void codePagesAreTheCallersNotTheSettings() {
    QFETCH(int, code);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const TCodePages cyrillic{QStringLiteral("windows-1251"), QStringLiteral("IBM866")};
    const TCodePages settings = ConfiguredCodePages();
    // The settings' ANSI page must be the default windows-1252, which configuredCodePagesAreUsed
    // restores after changing it.
    QCOMPARE(settings.ansi, QStringLiteral("windows-1252"));
    quint8 encoding = quint8(code);
    QCOMPARE(DecodePlainText(bytes, encoding, cyrillic), text);
    // Starts at -1 so the test can see that EncodePlainText actually writes the count.
    qsizetype unmappable = -1;
    QCOMPARE(EncodePlainText(text, quint8(code), cyrillic, &unmappable), bytes);
    QCOMPARE(unmappable, 0);
    // Through the settings' pages the two Cyrillic letters cannot be mapped, so each becomes a
    // question mark and is counted.
    QCOMPARE(EncodePlainText(text, quint8(code), settings, &unmappable), QByteArray("??"));
    QCOMPARE(unmappable, 2);
  }
};

QTEST_MAIN(TestTextEncoding)
#include "tst_textencoding.moc"
