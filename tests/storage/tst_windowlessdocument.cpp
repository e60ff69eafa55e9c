/*
 * Checks that each listed file format can be written from and read back into a bare QTextDocument
 * with no window involved. Each test builds documents through type(), hands WriteDocument and
 * ReadDocument a TDocumentRecord plus the settings of a TQuietSettings, and then compares the
 * text, the file bytes, the undo history, the modified flag and the record fields the call fills
 * or must leave alone. TQuietSettings answers the passphrase request with a fixed string and
 * counts how often it is asked. One temporary folder, checked once in initTestCase, holds every
 * file the tests write.
 */
#include "editor/TextModel.h"
#include "storage/etf/EtfContainer.h"
#include "storage/formats/FormatDispatch.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

// Every format is read into and written from a bare QTextDocument. The test
// runs without QApplication, so a widget made anywhere on the way would end it.
namespace {
// characterCount() includes the paragraph separator a QTextDocument always ends with, so taking
// one less gives exactly the typed text; an empty document yields the range 0 to 0.
QString textOf(const QTextDocument &doc) { return TextModel::Text(doc, 0, doc.characterCount() - 1); }

// Types the text (text model characters) as one undoable step.
void type(QTextDocument &doc, const QString &text) {
  // The cursor goes to the end first, so text typed into a document that already holds some is
  // appended rather than put in front of it.
  QTextCursor c(&doc);
  c.movePosition(QTextCursor::End);
  // The tests that compare availableUndoSteps or call undo() once rely on each typed text being a
  // single step.
  c.beginEditBlock();
  TextModel::InsertText(c, text);
  c.endEditBlock();
}

// A caller without a window: no dialog, the passphrase given, each request counted.
struct TQuietSettings {
  TFileSettings settings;
  int asked = 0;
  explicit TQuietSettings(const QString &passphrase = QString(), int textEncoding = EncodingAuto) {
    settings.textEncoding = textEncoding;
    // The lambda captures this, so an object must stay where it was built while its settings are
    // in use; a temporary such as TQuietSettings().settings lasts to the end of the call it is
    // passed to, which is long enough. An empty passphrase is returned as given.
    settings.askPassphrase = [this, passphrase] {
      ++asked;
      return passphrase;
    };
  }
};

// kLatin goes only to the ANSI and OEM rows, and kUnicode, which adds characters beyond kLatin's,
// to every other row; the \r, \x0B and \x0C characters are part of the text, so their round trip
// is part of each comparison.
const QString kLatin = QStringLiteral(u"Grüße, café\rsecond paragraph\x0Bline break\x0Cnew page");
const QString kUnicode = kLatin + QStringLiteral(u" — κόσμε 😀");
} // namespace

class TestWindowlessDocument : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;
  QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
  void initTestCase() { QVERIFY(m_dir.isValid()); }

  // Each row names the file, the format, encoding and .etf mode numbers handed to WriteDocument,
  // the passphrase, the text and the bytes the file must start with; in the .etf rows that first
  // byte equals the mode number, from 0 for stored to 3 for compressed and encrypted.
  void roundTripInEveryFormat_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("passphrase");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("RTF") << "a.rtf" << 0 << 1 << 1 << "" << kUnicode << QByteArray("{\\rtf1");
    QTest::newRow("Word 97 name") << "a.doc" << 3 << 1 << 1 << "" << kUnicode << QByteArray("{\\rtf1");
    QTest::newRow("text, ANSI") << "a.txt" << 1 << 1 << 1 << "" << kLatin << QByteArray("Gr\xFC\xDF");
    QTest::newRow("text, OEM") << "a.txt" << 1 << 2 << 1 << "" << kLatin << QByteArray("Gr\x81\xE1");
    QTest::newRow("text, UTF-16") << "a.txt" << 1 << 3 << 1 << "" << kUnicode << QByteArray("\xFF\xFEG\0", 4);
    QTest::newRow("text, UTF-16 big-endian")
        << "a.txt" << 1 << 4 << 1 << "" << kUnicode << QByteArray("\xFE\xFF\0G", 4);
    QTest::newRow("text, UTF-8") << "a.txt" << 1 << 5 << 1 << "" << kUnicode << QByteArray("\xEF\xBB\xBFGr");
    QTest::newRow(".etf stored") << "a.etf" << 2 << 1 << 0 << "" << kUnicode << QByteArray(1, '\0');
    QTest::newRow(".etf compressed") << "a.etf" << 2 << 1 << 1 << "" << kUnicode << QByteArray("\x01");
    QTest::newRow(".etf encrypted") << "a.etf" << 2 << 1 << 2 << "open sesame" << kUnicode
                                    << QByteArray("\x02");
    QTest::newRow(".etf compressed and encrypted")
        << "a.etf" << 2 << 1 << 3 << "open sesame" << kUnicode << QByteArray("\x03");
  }
  void roundTripInEveryFormat() {
    QFETCH(QString, name);
    QFETCH(int, format);
    QFETCH(int, encoding);
    QFETCH(int, mode);
    QFETCH(QString, passphrase);
    QFETCH(QString, text);
    QFETCH(QByteArray, start);
    const bool rich = format != FormatPlainText;
    QTextDocument source;
    type(source, text);
    if (rich) {
      QTextCursor bold(&source);
      // From position 0, NextWord with KeepAnchor selects the opening word, so the first fragment
      // of the first block is bold; the check after reading looks at that same fragment.
      bold.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
      QTextCharFormat f;
      f.setFontWeight(QFont::Bold);
      bold.mergeCharFormat(f);
    }
    TDocumentRecord written;
    written.Encoding = quint8(encoding);
    written.EtfMode = quint8(mode);
    written.Passphrase = passphrase;
    TQuietSettings writing;
    // The recorder exists before the write, so a message from either the write or the read makes
    // the later empty comparison fail.
    MessageRecorder messages;
    QVERIFY(WriteDocument(source, written, path(name), quint8(format), writing.settings));
    // On a mismatch the first eight bytes of the file are printed in hex as the failure text.
    QVERIFY2(ReadTestFile(path(name)).startsWith(start),
             ReadTestFile(path(name)).left(8).toHex().constData());

    // Read over a document that has content and undo steps of its own. Text
    // without a mark is read in the encoding the settings name.
    QTextDocument back;
    // "old content" gives the target text and one undo step; after reading, both must be gone and
    // the document unmodified, so a load replaces content and history rather than adding to them.
    type(back, QStringLiteral("old content"));
    TDocumentRecord record;
    // Only the OEM row names OEM in the settings; in the ANSI row the settings say auto, yet the
    // record must still come back with encoding 1, as the comparison below checks.
    TQuietSettings reading(passphrase, encoding == EncodingOem ? EncodingOem : EncodingAuto);
    QTextCursor cursor(&back);
    QVERIFY(ReadDocument(cursor, record, path(name), quint8(format), false, reading.settings));
    QCOMPARE(textOf(back), text);
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(back.availableUndoSteps(), 0);
    QVERIFY(!back.isModified());
    if (rich)
      QCOMPARE(back.findBlock(0).begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
    // Modes 2 and 3 are the encrypted rows, so the passphrase must be asked for exactly once there
    // and never in the others.
    QCOMPARE(reading.asked, mode >= 2 ? 1 : 0);
    if (format == FormatPlainText)
      QCOMPARE(int(record.Encoding), encoding);
    if (format == FormatEtf) {
      QCOMPARE(int(record.EtfMode), mode);
      QCOMPARE(record.Passphrase, passphrase);
    }
  }

  // Text is decoded once: a file read and written again in its own encoding
  // comes back byte for byte, a second mark at its start included.
  void textComesBackByteForByte_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ANSI") << QByteArray("caf\xE9\r\n\x80\x0Bline\x0Cpage");
    QTest::newRow("UTF-8") << QByteArray("\xEF\xBB\xBF"
                                         "caf\xC3\xA9\r\n");
    QTest::newRow("UTF-8, second mark") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx");
    QTest::newRow("UTF-16, second mark") << QByteArray("\xFF\xFE\xFF\xFEx\0", 6);
    QTest::newRow("UTF-16 big-endian, second mark") << QByteArray("\xFE\xFF\xFE\xFF\0x", 6);
  }
  void textComesBackByteForByte() {
    QFETCH(QByteArray, bytes);
    WriteTestFile(path("in.txt"), bytes);
    QTextDocument doc;
    TDocumentRecord record;
    QTextCursor cursor(&doc);
    // The read fills record with what it found, and that same record is handed to the write, which
    // is how the file's own encoding reaches the output.
    QVERIFY(ReadDocument(cursor, record, path("in.txt"), FormatPlainText, false, TQuietSettings().settings));
    QVERIFY(WriteDocument(doc, record, path("out.txt"), FormatPlainText, TQuietSettings().settings));
    // Comparing hex strings makes a failure show the differing bytes in readable form.
    QCOMPARE(ReadTestFile(path("out.txt")).toHex(), bytes.toHex());
  }

  // An insert replaces the cursor's selection as one undoable step and leaves
  // the receiving document's own mode and passphrase alone.
  void insertGoesInPlaceOfTheSelection() {
    QTextDocument inserted;
    type(inserted, QStringLiteral("their text"));
    TDocumentRecord theirs;
    theirs.EtfMode = EtfCompressedEncrypted;
    theirs.Passphrase = QStringLiteral("theirs");
    QVERIFY(WriteDocument(inserted, theirs, path("ins.etf"), FormatEtf, TQuietSettings().settings));

    QTextDocument doc;
    type(doc, QStringLiteral("own [] words"));
    TDocumentRecord record;
    record.EtfMode = EtfEncrypted;
    record.Passphrase = QStringLiteral("own");
    // Positions 4 to 6 in "own [] words" select exactly "[]", so the inserted text lands between
    // the two spaces.
    QTextCursor cursor(&doc);
    cursor.setPosition(4);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    TQuietSettings settings(QStringLiteral("theirs"));
    // The settings answer with the inserted file's passphrase "theirs"; the record still holds
    // "own" and mode EtfEncrypted afterwards, so an insert opens the file with the settings'
    // answer and writes nothing of the file into the record.
    QVERIFY(ReadDocument(cursor, record, path("ins.etf"), FormatEtf, true, settings.settings));
    QCOMPARE(textOf(doc), QStringLiteral("own their text words"));
    QCOMPARE(int(record.EtfMode), int(EtfEncrypted));
    QCOMPARE(record.Passphrase, QStringLiteral("own"));
    // One undo brings back the brackets, which shows that removing the selection and inserting
    // form a single step.
    doc.undo();
    QCOMPARE(textOf(doc), QStringLiteral("own [] words"));
  }

  // A part of a document is written on its own.
  void aSpanIsWrittenAlone_data() {
    QTest::addColumn<int>("format");
    QTest::newRow("RTF") << int(FormatRtf);
    QTest::newRow("text") << int(FormatPlainText);
    QTest::newRow(".etf") << int(FormatEtf);
  }
  void aSpanIsWrittenAlone() {
    QFETCH(int, format);
    QTextDocument doc;
    type(doc, QStringLiteral("first\rmiddle part\rlast"));
    TDocumentRecord record;
    const QString name = path(QStringLiteral("span"));
    // The span {6, 12} covers positions 6 to 11 of "first\rmiddle part\rlast", the six characters
    // of "middle"; the record filled by the write is then reused for the read.
    QVERIFY(WriteDocument(doc, record, name, quint8(format), TQuietSettings().settings, {6, 12}));
    QTextDocument back;
    QTextCursor cursor(&back);
    QVERIFY(ReadDocument(cursor, record, name, quint8(format), false, TQuietSettings().settings));
    QCOMPARE(textOf(back), QStringLiteral("middle"));
  }

  // Each row tries one failing read: a path that does not exist, the locked file with a wrong
  // passphrase, and the locked file with an empty answer to the passphrase request, which must
  // fail without any message.
  void failedReadsLeaveTheDocumentAsItWas_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("passphrase");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << "gone.txt"
                                  << "" << path("gone.txt") + "\r\nCannot open the document!";
    QTest::newRow("wrong passphrase") << "locked.etf"
                                      << "wrong"
                                      << "Invalid passphrase! Access denied!";
    QTest::newRow("no passphrase given") << "locked.etf"
                                         << ""
                                         << "";
  }
  void failedReadsLeaveTheDocumentAsItWas() {
    QFETCH(QString, name);
    QFETCH(QString, passphrase);
    QFETCH(QString, message);
    QByteArray locked;
    // The locked file is built with EncodeEtf around a minimal RTF body and the passphrase
    // "right", which no row gives.
    QVERIFY(EncodeEtf(EtfEncrypted, QStringLiteral("right"), TCodePages().ansi, "{\\rtf1 secret}", locked));
    WriteTestFile(path("locked.etf"), locked);
    QTextDocument doc;
    type(doc, QStringLiteral("kept"));
    // The target has text, one undo step, the modified flag and record fields set to values a
    // successful read would change; each check after the failed read expects all of them as they
    // were.
    doc.setModified(true);
    TDocumentRecord record;
    record.Encoding = EncodingUtf8;
    record.Passphrase = QStringLiteral("mine");
    QTextCursor cursor(&doc);
    MessageRecorder messages;
    // FormatFromExtension picks the format from the row's file name, so the locked file is read as
    // .etf.
    QVERIFY(!ReadDocument(cursor, record, path(name), FormatFromExtension(name), false,
                          TQuietSettings(passphrase).settings));
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(textOf(doc), QStringLiteral("kept"));
    QVERIFY(doc.isModified());
    QCOMPARE(doc.availableUndoSteps(), 1);
    QCOMPARE(int(record.Encoding), int(EncodingUtf8));
    QCOMPARE(record.Passphrase, QStringLiteral("mine"));
  }

  // What a load had to leave out is noted for the save's warning; an insert
  // does not mark the receiving document.
  void droppedRtfContentIsNotedOnALoad() {
    WriteTestFile(path("note.rtf"), "{\\rtf1 a{\\footnote left out}b}");
    // The same file is read once as a load and once as an insert; the footnote group is dropped
    // both times, leaving "ab", but only the load sets UnsupportedRtfSeen.
    for (const bool insert : {false, true}) {
      QTextDocument doc;
      TDocumentRecord record;
      QTextCursor cursor(&doc);
      QVERIFY(ReadDocument(cursor, record, path("note.rtf"), FormatRtf, insert, TQuietSettings().settings));
      QCOMPARE(textOf(doc), QStringLiteral("ab"));
      QCOMPARE(record.UnsupportedRtfSeen, !insert);
    }
  }
};

int main(int argc, char **argv) {
  // QTest::qExec runs each private slot, once per row where a _data slot exists, and returns 0
  // only if no test failed.
  QGuiApplication app(argc, argv);
  TestWindowlessDocument test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_windowlessdocument.moc"
