/*
 * Drives ReadDocumentFormat and WriteDocumentFormat through real files in a temporary folder for
 * RTF, text, ETF and both Word formats, along with the line-end export and text-file insert
 * commands. Each test builds a TDoc whose ref() hands the editor and the record to the storage
 * code, so a read can update the record's encoding, ETF mode and passphrase. The encoding chooser,
 * Word importer, URL opener and highlighting are swapped through setters that return the previous
 * function, which the test puts back. The passphrase prompt is installed once and answers from
 * m_answers. init() resets the answers, the prompt count and the text-encoding option, because
 * Options() outlives each test.
 */
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "storage/encoding/TextEncoding.h"
#include "storage/etf/EtfContainer.h"
#include "storage/formats/EtfFile.h"
#include "storage/formats/FormatDispatch.h"
#include "storage/formats/InsertTextFile.h"
#include "storage/formats/LineEndExport.h"
#include "storage/formats/WordImport.h"
#include "storage/ui/EncodingDialog.h"
#include "storage/ui/FileDialogs.h"
#include "storage/ui/PassphraseDialog.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Paragraph ends read back as CR; compare text with LF line ends.
QString textOf(TRichEditPro &e) {
  QString t = e.Text();
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

// A document window's editor and record, with a passphrase prompt that
// answers from a script.
struct TDoc {
  TRichEditPro editor;
  TDocumentRecord record;
  // The ref holds raw pointers to both members, so it must not outlive the TDoc.
  TDocumentRef ref() { return {&editor, &record}; }
};
} // namespace

class TestStorageFiles : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;
  QString path(const QString &name) const { return m_dir.filePath(name); }
  // Answers are queued per test and used up one per prompt. An empty queue answers with an empty
  // string, which the "cancelled prompt" row treats as a cancel that shows no message.
  QStringList m_answers;
  // Counts the prompts so tests can check that only encrypted modes ask for a passphrase.
  int m_prompts = 0;

private slots:
  void initTestCase() {
    QVERIFY(m_dir.isValid());
    SetPassphrasePrompt([this] {
      ++m_prompts;
      return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
    });
  }
  void init() {
    m_answers.clear();
    m_prompts = 0;
    // 0 is the automatic choice in the text rows below. Other tests change this value, and it
    // would otherwise carry over.
    Options().TextEncoding = 0;
  }

  void rtfRoundTrip() {
    TDoc a;
    // A lone CR separates paragraphs in SetText.
    a.editor.SetText(QStringLiteral("first\rsecond"));
    QVERIFY(WriteDocumentFormat(a.ref(), path("a.rtf"), FormatRtf));
    QVERIFY(ReadTestFile(path("a.rtf")).startsWith("{\\rtf"));
    TDoc b;
    QVERIFY(ReadDocumentFormat(b.ref(), path("a.rtf"), FormatRtf, false));
    QCOMPARE(textOf(b.editor), QStringLiteral("first\nsecond"));
  }

  void docHoldingRtfOpensAndSavesAsRtf() {
    // A .doc that actually holds RTF text. The Word 95-2003 format opens it without the importer
    // hook, and saving in that format writes RTF back.
    WriteTestFile(path("report.doc"), "{\\rtf1\\ansi Report text\\par}");
    TDoc d;
    QVERIFY(ReadDocumentFormat(d.ref(), path("report.doc"), FormatFromExtension(path("report.doc")), false));
    QVERIFY(textOf(d.editor).startsWith(QStringLiteral("Report text")));
    d.editor.SetText(QStringLiteral("Changed"));
    QVERIFY(WriteDocumentFormat(d.ref(), path("report.doc"), FormatWord97));
    QVERIFY(ReadTestFile(path("report.doc")).startsWith("{\\rtf"));
  }

  void rtfChosenAsTextShowsTheRawRtf() {
    WriteTestFile(path("data.rtf"), "{\\rtf1 raw}");
    TDoc d;
    // Open filter 3 forces text, so the RTF markup shows up verbatim.
    QVERIFY(ReadDocumentFormat(d.ref(), path("data.rtf"), *FormatForOpenFilter(3, path("data.rtf")), false));
    QCOMPARE(textOf(d.editor), QStringLiteral("{\\rtf1 raw}"));
  }

  void word97FilesGoThroughTheConverter() {
    // The 8 header bytes plus 504 zero bytes make a 512-byte file that is not RTF.
    const QByteArray compound = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + QByteArray(504, '\0');
    WriteTestFile(path("real.doc"), compound);
    TDoc d;
    d.editor.SetText(QStringLiteral("before"));
    {
      MessageRecorder messages;
      // With the default importer this input fails with the generic message, and the editor text
      // stays as it was.
      QVERIFY(!ReadDocumentFormat(d.ref(), path("real.doc"), FormatWord97, false));
      QCOMPARE(messages.texts(), QStringList{path("real.doc") + "\r\nCannot open the document!"});
      QCOMPARE(textOf(d.editor), QStringLiteral("before"));
    }
    QList<int> variants;
    // The reader tries variant 1 and then variant 2. The fake succeeds only on 2, and the RTF it
    // fills in is what the editor then shows.
    auto old = SetWord97Importer([&](const QString &, int variant, QByteArray &rtf) {
      variants << variant;
      rtf = "{\\rtf1 converted}";
      return variant == 2;
    });
    QVERIFY(ReadDocumentFormat(d.ref(), path("real.doc"), FormatWord97, false));
    QCOMPARE(variants, (QList<int>{1, 2}));
    QCOMPARE(textOf(d.editor), QStringLiteral("converted"));
    SetWord97Importer(old);
  }

  // Without a converter a .docx is refused: a machine without LibreOffice is
  // told that it is needed, and nothing offers a download.
  void word2007WithoutConverter_data() {
    QTest::addColumn<bool>("libreOffice");
    QTest::addColumn<QString>("message");
    QTest::newRow("no LibreOffice")
        << false
        << "\r\nOpening Word 2007 documents (*.docx, *.docm) needs LibreOffice, which is not installed on "
           "this computer. Install LibreOffice and open the document again.";
    QTest::newRow("LibreOffice, no converter") << true << "\r\nCannot open the document!";
  }
  void word2007WithoutConverter() {
    QFETCH(bool, libreOffice);
    QFETCH(QString, message);
    // PATH is pointed at a folder that holds at most the stub, so the lookup for soffice sees
    // nothing else. In the second row soffice exists but exits with 1.
    const QString bin = path(QStringLiteral("bin"));
    QDir().mkpath(bin);
    // The stub is removed first, so the row without the program never sees one written earlier.
    QFile::remove(bin + QStringLiteral("/soffice"));
    if (libreOffice) {
      WriteTestFile(bin + QStringLiteral("/soffice"), "#!/bin/sh\nexit 1\n");
      QFile::setPermissions(bin + QStringLiteral("/soffice"), QFile::ReadOwner | QFile::ExeOwner);
    }
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8());
    WriteTestFile(path("R&D.docx"), "PK\x03\x04");
    int urls = 0;
    auto oldOpener = SetUrlOpener([&](const QString &) { ++urls; });
    TDoc d;
    d.editor.SetText(QStringLiteral("kept"));
    MessageRecorder messages;
    const bool read = ReadDocumentFormat(d.ref(), path("R&D.docx"), FormatWord2007, false);
    // PATH and the URL opener are restored before any check, because a failing QVERIFY returns
    // from the function at once.
    qputenv("PATH", oldPath);
    SetUrlOpener(oldOpener);
    QVERIFY(!read);
    // The file name in the message has its & doubled, so "R&D.docx" appears as "R&&D.docx". urls
    // stays 0 because neither case opens a link.
    QCOMPARE(messages.texts(), QStringList{path("R&&D.docx") + message});
    QCOMPARE(int(messages.messages.at(0).kind), int(MsgKind::Error));
    QCOMPARE(int(messages.messages.at(0).buttons), int(MsgButtons::Ok));
    QCOMPARE(urls, 0);
    QCOMPARE(textOf(d.editor), QStringLiteral("kept"));
  }

  void word2007IsNeverWritten() {
    TDoc d;
    MessageRecorder messages;
    // The refusal is an information message, and no file is created at all.
    QVERIFY(!WriteDocumentFormat(d.ref(), path("out.docx"), FormatWord2007));
    QCOMPARE(messages.texts(),
             QStringList{"Scribora is unable to save documents in Word 2007 format. Please save "
                         "this document using another format."});
    QCOMPARE(int(messages.messages.at(0).kind), int(MsgKind::Information));
    QVERIFY(!QFile::exists(path("out.docx")));
  }

  // From the rows: 0 detects the encoding, 1 is ANSI, 2 OEM, 3 UTF-16 little-endian, 4 big-endian
  // and 5 UTF-8. A UTF-16 read of a big-endian file records 3 and saves little-endian. An odd
  // trailing byte is dropped. A file that is empty or is not UTF-8 falls back to 1, even under the
  // UTF-8 setting.
  void plainTextLoads_data() {
    QTest::addColumn<int>("setting");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("auto, UTF-8 mark kept") << 0
                                           << QByteArray("\xEF\xBB\xBF"
                                                         "caf\xC3\xA9\r\nx")
                                           << "café\nx" << 5
                                           << QByteArray("\xEF\xBB\xBF"
                                                         "caf\xC3\xA9\r\nx");
    QTest::newRow("auto, no mark is ANSI")
        << 0 << QByteArray("caf\xE9") << "café" << 1 << QByteArray("caf\xE9");
    QTest::newRow("UTF-16 setting, BE file")
        << 3 << QByteArray("\xFE\xFF\0h\0i", 6) << "hi" << 3 << QByteArray("\xFF\xFEh\0i\0", 6);
    QTest::newRow("UTF-8 setting, not UTF-8")
        << 5 << QByteArray("caf\xE9") << "café" << 1 << QByteArray("caf\xE9");
    QTest::newRow("UTF-8 setting, empty file") << 5 << QByteArray() << "" << 1 << QByteArray();
    QTest::newRow("OEM setting") << 2 << QByteArray("\xC9\xCD\xBB") << "╔═╗" << 2
                                 << QByteArray("\xC9\xCD\xBB");
    QTest::newRow("auto, UTF-16 odd length")
        << 0 << QByteArray("\xFF\xFEh\0i\0!", 7) << "hi" << 3 << QByteArray("\xFF\xFEh\0i\0", 6);
    QTest::newRow("big-endian setting saves BE")
        << 4 << QByteArray("\0h", 2) << "h" << 4 << QByteArray("\xFE\xFF\0h", 4);
    // Text is decoded once: only the file's own mark is taken off, a second
    // one is a character of the text and is saved again.
    QTest::newRow("auto, UTF-8 second mark kept")
        << 0 << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx\r\ny") << QStringLiteral(u"\uFEFFx\ny") << 5
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx\r\ny");
    QTest::newRow("auto, UTF-16 second mark kept")
        << 0 << QByteArray("\xFF\xFE\xFF\xFEx\0", 6) << QStringLiteral(u"\uFEFFx") << 3
        << QByteArray("\xFF\xFE\xFF\xFEx\0", 6);
    QTest::newRow("UTF-16 setting, BE file, second mark kept")
        << 3 << QByteArray("\xFE\xFF\xFE\xFF\0x", 6) << QStringLiteral(u"\uFEFFx") << 3
        << QByteArray("\xFF\xFE\xFF\xFEx\0", 6);
  }
  void plainTextLoads() {
    QFETCH(int, setting);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, encoding);
    QFETCH(QByteArray, saved);
    Options().TextEncoding = setting;
    WriteTestFile(path("in.txt"), bytes);
    TDoc d;
    QVERIFY(ReadDocumentFormat(d.ref(), path("in.txt"), FormatPlainText, false));
    QCOMPARE(textOf(d.editor), text);
    QCOMPARE(int(d.record.Encoding), encoding);
    // The option is reset so that the save follows d.record.Encoding rather than the setting.
    Options().TextEncoding = 0;
    QVERIFY(WriteDocumentFormat(d.ref(), path("out.txt"), FormatPlainText));
    QCOMPARE(ReadTestFile(path("out.txt")).toHex(), saved.toHex());
  }

  void promptedEncoding() {
    // Setting 6 asks the encoding chooser on each open and on each save. A null reply cancels
    // without any message and leaves the editor and the disk untouched.
    Options().TextEncoding = 6;
    WriteTestFile(path("p.txt"), "\x82");
    QList<QString> captions;
    std::optional<quint8> reply;
    auto old = SetEncodingChooser([&](const QString &caption, quint8) {
      captions << caption;
      return reply;
    });
    TDoc d;
    d.editor.SetText(QStringLiteral("unchanged"));
    MessageRecorder messages;
    QVERIFY(!ReadDocumentFormat(d.ref(), path("p.txt"), FormatPlainText, false));
    QCOMPARE(textOf(d.editor), QStringLiteral("unchanged"));
    // With reply 2 the single byte reads as "é", and the record keeps 2.
    reply = 2;
    QVERIFY(ReadDocumentFormat(d.ref(), path("p.txt"), FormatPlainText, false));
    QCOMPARE(textOf(d.editor), QStringLiteral("é"));
    QCOMPARE(int(d.record.Encoding), 2);
    reply = std::nullopt;
    // The save asks as well, with the caption "Save File As", and with no answer it writes no
    // file.
    QVERIFY(!WriteDocumentFormat(d.ref(), path("p2.txt"), FormatPlainText));
    QVERIFY(!QFile::exists(path("p2.txt")));
    QCOMPARE(captions, (QList<QString>{"Open File As", "Open File As", "Save File As"}));
    QVERIFY(messages.messages.isEmpty());
    SetEncodingChooser(old);
  }

  void etfRoundTripInEveryMode_data() {
    QTest::addColumn<int>("mode");
    for (int m = 0; m < 4; ++m)
      QTest::addRow("mode %d", m) << m;
  }
  void etfRoundTripInEveryMode() {
    QFETCH(int, mode);
    TDoc a;
    a.editor.SetText(QStringLiteral("secret text\rline two"));
    a.record.EtfMode = quint8(mode);
    a.record.Passphrase = QStringLiteral("pass phrase");
    QVERIFY(WriteDocumentFormat(a.ref(), path("r.etf"), FormatEtf));
    // The first byte of an ETF file is its mode.
    QCOMPARE(int(ReadTestFile(path("r.etf")).at(0)), mode);
    TDoc b;
    // An answer is queued for every mode, but only modes 2 and 3 prompt and keep the passphrase in
    // the record. In modes 0 and 1 the passphrase stays empty, and init() clears the unused
    // answer.
    m_answers << QStringLiteral("pass phrase");
    QVERIFY(ReadDocumentFormat(b.ref(), path("r.etf"), FormatEtf, false));
    QCOMPARE(textOf(b.editor), QStringLiteral("secret text\nline two"));
    QCOMPARE(int(b.record.EtfMode), mode);
    QCOMPARE(b.record.Passphrase, mode >= 2 ? QStringLiteral("pass phrase") : QString());
    QCOMPARE(m_prompts, mode >= 2 ? 1 : 0);
  }

  void independentReferenceFilesOpenInTheEditor_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("mode");
    QTest::newRow("0") << "mode0.etf" << 0;
    QTest::newRow("1") << "mode1.etf" << 1;
    QTest::newRow("2") << "mode2-odd.etf" << 2;
    QTest::newRow("3") << "mode3.etf" << 3;
  }
  void independentReferenceFilesOpenInTheEditor() {
    QFETCH(QString, file);
    QFETCH(int, mode);
    TDoc d;
    // Stored ETF files in each mode must open with this passphrase and read "Hello". Unencrypted
    // modes leave the answer unused.
    m_answers << QStringLiteral("correct horse");
    QVERIFY(ReadDocumentFormat(d.ref(), TestDataPath("storage/etf/" + file), FormatEtf, false));
    QCOMPARE(textOf(d.editor), QStringLiteral("Hello"));
    QCOMPARE(int(d.record.EtfMode), mode);
  }

  void insertKeepsTheReceivingDocumentsModeAndPassphrase() {
    TDoc source;
    source.editor.SetText(QStringLiteral("inserted"));
    source.record.EtfMode = 3;
    source.record.Passphrase = QStringLiteral("their secret");
    QVERIFY(WriteDocumentFormat(source.ref(), path("ins.etf"), FormatEtf));
    TDoc d;
    d.editor.SetText(QStringLiteral("own "));
    d.editor.SetSelection(4, 4, false);
    d.record.EtfMode = 2;
    d.record.Passphrase = QStringLiteral("own secret");
    // smSelection makes the read insert at the selection, here the caret after "own ", instead of
    // replacing the whole text.
    d.editor.Lines().StreamMode = smSelection;
    m_answers << QStringLiteral("their secret");
    QVERIFY(ReadDocumentFormat(d.ref(), path("ins.etf"), FormatEtf, true));
    d.editor.Lines().StreamMode = 0;
    // The source's passphrase is asked for once, yet the receiving record keeps mode 2 and its own
    // passphrase.
    QCOMPARE(m_prompts, 1);
    QCOMPARE(textOf(d.editor), QStringLiteral("own inserted"));
    QCOMPARE(int(d.record.EtfMode), 2);
    QCOMPARE(d.record.Passphrase, QStringLiteral("own secret"));
  }

  void failedReadsLeaveTheDocumentAlone_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("passphrase");
    QTest::addColumn<QString>("message");
    // %1 is filled in with the file path, ampersands escaped, in the test body.
    const QString cannotOpen = QStringLiteral("%1\r\nCannot open the document!");
    QByteArray mode1;
    // Valid mode 1 and mode 3 files are built here and cut short by one byte in the rows. The
    // short mode 1 file cannot be opened, while the short mode 3 file is reported as a wrong
    // passphrase.
    QVERIFY(EncodeEtf(1, QString(), TCodePages().ansi, "{\\rtf1 x}", mode1));
    QByteArray mode3;
    QVERIFY(EncodeEtf(3, QStringLiteral("right"), TCodePages().ansi, "{\\rtf1 x}", mode3));
    QTest::newRow("etf mode 7") << "m7.etf" << QByteArray("\x07rest") << 2 << ""
                                << "%1\r\nUnsupported file format!";
    QTest::newRow("empty etf") << "e.etf" << QByteArray() << 2 << "" << cannotOpen;
    QTest::newRow("compressed etf cut by one") << "c.etf" << mode1.chopped(1) << 2 << "" << cannotOpen;
    QTest::newRow("encrypted etf cut by one") << "k.etf" << mode3.chopped(1) << 2 << "right"
                                              << "Invalid passphrase! Access denied!";
    QTest::newRow("wrong passphrase") << "w.etf" << mode3 << 2 << "wrong"
                                      << "Invalid passphrase! Access denied!";
    // The empty answer cancels the prompt, and a cancel shows no message at all.
    QTest::newRow("cancelled prompt") << "n.etf" << mode3 << 2 << ""
                                      << "";
    QTest::newRow("missing rtf") << "gone.rtf" << QByteArray("-") << 0 << "" << cannotOpen;
    QTest::newRow("missing text") << "gone.txt" << QByteArray("-") << 1 << "" << cannotOpen;
    QTest::newRow("missing etf") << "gone.etf" << QByteArray("-") << 2 << "" << cannotOpen;
    QTest::newRow("missing doc") << "gone.doc" << QByteArray("-") << 3 << "" << cannotOpen;
    // The name has an ampersand, so the expected path in the message goes through
    // EscapeAmpersands.
    QTest::newRow("ampersand doubled") << "a&b.etf" << QByteArray("\x09") << 2 << ""
                                       << "%1\r\nUnsupported file format!";
  }
  void failedReadsLeaveTheDocumentAlone() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, format);
    QFETCH(QString, passphrase);
    QFETCH(QString, message);
    const QString file = path(name);
    // "-" stands for a file that vanished between the dialog and the read.
    if (bytes != "-")
      WriteTestFile(file, bytes);
    m_answers << passphrase;
    TDoc d;
    d.editor.SetText(QStringLiteral("active document"));
    d.record.EtfMode = 2;
    d.record.Passphrase = QStringLiteral("mine");
    d.record.Encoding = 4;
    d.editor.SetModified(false);
    MessageRecorder messages;
    // Every failure must leave the text, the modified flag, the ETF mode, the passphrase and the
    // encoding as they were.
    QVERIFY(!ReadDocumentFormat(d.ref(), file, quint8(format), false));
    if (message.contains(QLatin1String("%1")))
      message = message.arg(EscapeAmpersands(file));
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(textOf(d.editor), QStringLiteral("active document"));
    QVERIFY(!d.editor.Modified());
    QCOMPARE(int(d.record.EtfMode), 2);
    QCOMPARE(d.record.Passphrase, QStringLiteral("mine"));
    QCOMPARE(int(d.record.Encoding), 4);
  }

  // Unlike an empty ETF file, which fails above, a zero-byte RTF, text or .doc file opens as an
  // empty document with no message.
  void zeroByteFilesOfTheOtherFormatsOpenEmpty_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("rtf") << "z.rtf";
    QTest::newRow("txt") << "z.txt";
    QTest::newRow("doc") << "z.doc";
  }
  void zeroByteFilesOfTheOtherFormatsOpenEmpty() {
    QFETCH(QString, name);
    WriteTestFile(path(name), QByteArray());
    TDoc d;
    d.editor.SetText(QStringLiteral("old"));
    MessageRecorder messages;
    QVERIFY(ReadDocumentFormat(d.ref(), path(name), FormatFromExtension(name), false));
    QCOMPARE(textOf(d.editor), QString());
    QVERIFY(messages.messages.isEmpty());
  }

  void failedSavesKeepThePreviousFile_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("mode");
    QTest::newRow("rtf") << 0 << 1;
    QTest::newRow("text") << 1 << 1;
    // ETF uses mode 3 with passphrase "p", so the encrypting write is run too.
    QTest::newRow("etf") << 2 << 3;
  }
  void failedSavesKeepThePreviousFile() {
    QFETCH(int, format);
    QFETCH(int, mode);
    TDoc d;
    d.editor.SetText(QStringLiteral("new content"));
    d.record.EtfMode = quint8(mode);
    d.record.Passphrase = QStringLiteral("p");
    // A folder where the file should be: nothing can replace it.
    QDir(m_dir.path()).mkpath("taken/inside");
    MessageRecorder messages;
    QVERIFY(!WriteDocumentFormat(d.ref(), path("taken"), quint8(format)));
    QCOMPARE(messages.texts(), QStringList{path("taken") + "\r\nCannot save the document!"});
    // The folder and its contents survive the failed write.
    QVERIFY(QFileInfo(path("taken/inside")).isDir());
    // A path under folders that do not exist fails as well.
    QVERIFY(!WriteDocumentFormat(d.ref(), path("no/such/folder/x"), quint8(format)));
  }

  void encryptedModeWithoutPassphraseIsNotWritten() {
    WriteTestFile(path("keep.etf"), "previous");
    TDoc d;
    // Mode 2 with an empty passphrase is refused, and the old file keeps its bytes "previous".
    d.record.EtfMode = 2;
    MessageRecorder messages;
    QVERIFY(!WriteDocumentFormat(d.ref(), path("keep.etf"), FormatEtf));
    QCOMPARE(messages.texts(), QStringList{path("keep.etf") + "\r\nCannot save the document!"});
    QCOMPARE(ReadTestFile(path("keep.etf")), QByteArray("previous"));
  }

  void highlightingFollowsTheExtensionAfterALoad() {
    // "pas" matches "unit.PAS", so the extension match ignores case.
    Options().Highlighting = {{QStringLiteral("pas"), QStringLiteral("Pascal.syn")}};
    WriteTestFile(path("unit.PAS"), "begin end.");
    QStringList attached;
    auto old = SetHighlightingHook([&](TDocumentRef, const QString &h) { attached << h; });
    TDoc d;
    QVERIFY(ReadDocumentFormat(d.ref(), path("unit.PAS"), FormatPlainText, false));
    QVERIFY(ReadDocumentFormat(d.ref(), path("unit.PAS"), FormatPlainText, true));
    WriteTestFile(path("notes.txt"), "x");
    QVERIFY(ReadDocumentFormat(d.ref(), path("notes.txt"), FormatPlainText, false));
    // The read with true as its last argument reports nothing. The load of notes.txt, which has no
    // mapping, reports an empty name.
    QCOMPARE(attached, (QStringList{"Pascal.syn", ""}));
    SetHighlightingHook(old);
    // Cleared so that later tests see no mapping.
    Options().Highlighting.clear();
  }

  void exportWritesOneLinePerDisplayLine_data() {
    QTest::addColumn<int>("end");
    QTest::newRow("UNIX") << int('\n');
    QTest::newRow("Macintosh") << int('\r');
  }
  void exportWritesOneLinePerDisplayLine() {
    QFETCH(int, end);
    TDoc d;
    // A fixed 120-pixel wrap width makes the first paragraph span several display lines. The check
    // for more than two line ends relies on this.
    d.editor.setLineWrapMode(QTextEdit::FixedPixelWidth);
    d.editor.setLineWrapColumnOrWidth(120);
    d.editor.resize(200, 300);
    d.editor.SetText(QStringLiteral("a paragraph long enough to wrap over several display lines\rshort"));
    d.editor.SetModified(false);
    // Removed first so a file left by the other row cannot satisfy the checks.
    QFile::remove(path("export.txt"));
    QString title;
    // ModalScript answers the dialog that ExportLineEnds opens. Inspect records its title, and
    // ChooseFile picks the All Files filter and the target path.
    ModalScript script;
    script.then(Inspect([&](QWidget *dialog) { title = dialog->windowTitle(); },
                        ChooseFile(QStringLiteral("All Files (*.*)"), path("export.txt"))));
    QVERIFY(ExportLineEnds(d.editor, TLineEnd(end)));
    QVERIFY(script.finished());
    QCOMPARE(title, end == '\n' ? QStringLiteral("Export to UNIX Format")
                                : QStringLiteral("Export to Macintosh Format"));
    const QByteArray bytes = ReadTestFile(path("export.txt"));
    // Splitting on the line end leaves one empty piece after the final end. So size() - 1 is the
    // number of ends, and it must equal the editor's display line count.
    const QList<QByteArray> lines = bytes.split(char(end));
    QCOMPARE(lines.size() - 1, d.editor.Lines().Count());
    QVERIFY(lines.size() - 1 > 2);
    QVERIFY(bytes.endsWith(QByteArray("short") + char(end)));
    // Only the chosen line end appears in the file, and the export does not mark the document as
    // modified.
    QVERIFY(!bytes.contains(end == '\n' ? '\r' : '\n'));
    QVERIFY(!d.editor.Modified());
  }

  void insertedTextFileIsTakenAsAnsi() {
    // A UTF-8 file with its mark is inserted as ANSI, so each byte becomes one character, the mark
    // included, as "[ï»¿cafÃ©]" shows.
    WriteTestFile(path("utf8.txt"), "\xEF\xBB\xBF"
                                    "caf\xC3\xA9");
    TDoc d;
    d.editor.SetText(QStringLiteral("[]"));
    d.editor.SetSelection(1, 1, false);
    QString title;
    ModalScript script;
    script.then(Inspect([&](QWidget *dialog) { title = dialog->windowTitle(); },
                        ChooseFile(QStringLiteral("Text Files (*.txt)"), path("utf8.txt"))));
    QVERIFY(TextFile1Click(d.editor));
    QVERIFY(script.finished());
    QCOMPARE(title, QStringLiteral("Insert Text File"));
    QCOMPARE(textOf(d.editor), QStringLiteral(u"[ï»¿cafÃ©]"));
    // The caret ends up back at 1 with nothing selected, and the stream mode is 0 after the
    // insert.
    QCOMPARE(d.editor.SelStart(), 1);
    QCOMPARE(d.editor.SelLength(), 0);
    QCOMPARE(d.editor.Lines().StreamMode, 0);
  }
};

QTEST_MAIN(TestStorageFiles)
#include "tst_storagefiles.moc"
