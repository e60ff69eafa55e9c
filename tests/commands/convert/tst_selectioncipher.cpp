/*
 * Checks the selection cipher against an external Python reference and inside the editor. Encrypt
 * and Decrypt build the key from the passphrase in windows-1252, run Cfb8 in one direction, and
 * convert to or from Base64 groups. Each data row compares both directions with the reference, so
 * output made on either side must be readable by the other. Further tests cover Base64 group
 * parsing, padding lengths, and passphrase dialogs driven by ModalScript. They also cover refusal
 * of characters outside the code page, the question asked after a wrong passphrase, and which
 * control characters count as foreign.
 */
#include "commands/convert/SelectionCipher.h"
#include "commands/convert/SelectionEncryption.h"
#include "core/CodePage.h"
#include "editor/control/RichEditPro.h"
#include "storage/etf/EtfCipher.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestSupport.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

using SelectionCipher::TDirection;

namespace {

// Runs the Python reference; its output, or a failure.
QByteArray Reference(const QString &mode, const QString &passphrase, const QByteArray &input) {
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               {TestDataPath(QStringLiteral("commands/selection_cipher.py")), mode, passphrase,
                QStringLiteral("cp1252")});
  // Failures come back as bracketed text instead of bytes, so a broken reference shows up in the
  // QCOMPARE output.
  if (!python.waitForStarted(10000))
    return "<python did not start>";
  python.write(input);
  // Closing the write channel tells the script that its input has ended.
  python.closeWriteChannel();
  python.waitForFinished(60000);
  if (python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
    return "<python failed: " + python.readAllStandardError() + ">";
  return python.readAllStandardOutput();
}

QByteArray Encrypt(const QString &passphrase, const QByteArray &plain) {
  const QByteArray key = PassphraseBytes(passphrase, QStringLiteral("windows-1252"));
  return SelectionCipher::ToBase64(SelectionCipher::Cfb8(key, plain, TDirection::Encrypt));
}

QByteArray Decrypt(const QString &passphrase, const QString &text) {
  const QByteArray key = PassphraseBytes(passphrase, QStringLiteral("windows-1252"));
  return SelectionCipher::Cfb8(key, SelectionCipher::FromBase64Groups(text), TDirection::Decrypt);
}

QByteArray Sample(int length) {
  QByteArray bytes(length, Qt::Uninitialized);
  // The generator is seeded from the length, so each row gets the same bytes on every run.
  QRandomGenerator generator(quint32(length) + 7);
  for (char &b : bytes)
    b = char(generator.bounded(256));
  return bytes;
}

} // namespace

class TestSelectionCipher : public QObject {
  Q_OBJECT
private slots:
  void interoperatesWithReference_data() {
    QTest::addColumn<QString>("passphrase");
    QTest::addColumn<QByteArray>("plain");
    // Lengths around 6 cross Base64 group borders of 3 bytes per 4 characters, 0 checks empty
    // input, and 65536 checks a long stream.
    for (int length : {0, 1, 5, 6, 7, 8, 9, 65536})
      QTest::addRow("%d random bytes", length) << QStringLiteral("secret") << Sample(length);
    QTest::newRow("paragraph ends") << QStringLiteral("secret") << QByteArray("one\rtwo\r\rthree\r");
    QTest::newRow("non-ASCII passphrase") << QString::fromUtf8("Pässwörd €uro") << QByteArray("Grüße\r");
  }
  void interoperatesWithReference() {
    QFETCH(QString, passphrase);
    QFETCH(QByteArray, plain);
    const QByteArray ours = Encrypt(passphrase, plain);
    QCOMPARE(Reference(QStringLiteral("decrypt"), passphrase, ours), plain);
    const QByteArray theirs = Reference(QStringLiteral("encrypt"), passphrase, plain);
    QCOMPARE(theirs, ours);
    QCOMPARE(Decrypt(passphrase, QString::fromLatin1(theirs)), plain);
  }

  void base64Lengths() {
    // Cfb8 keeps the length. 5 bytes need two 3-byte groups, giving 8 characters with one = pad,
    // while 6 bytes fill two groups with no pad. The same key and input always give the same
    // output.
    QCOMPARE(Encrypt(QStringLiteral("k"), "12345").size(), 8);
    QVERIFY(Encrypt(QStringLiteral("k"), "12345").endsWith('='));
    QVERIFY(!Encrypt(QStringLiteral("k"), "123456").contains('='));
    QCOMPARE(Encrypt(QStringLiteral("k"), "abc"), Encrypt(QStringLiteral("k"), "abc"));
  }

  void readsBase64Groups_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain") << "QUJD" << QByteArray("ABC");
    QTest::newRow("one pad") << "QUI=" << QByteArray("AB");
    QTest::newRow("two pads") << "QQ==" << QByteArray("A");
    // A pad ends its group and reading continues with a new one: QQ== gives A, then QUJD gives
    // ABC.
    QTest::newRow("pad mid-text ends its group") << "QQ==QUJD" << QByteArray("AABC");
    // Characters outside the Base64 alphabet, such as >, spaces and line ends, are skipped before
    // grouping.
    QTest::newRow("wrapped in a mail") << "> QU\r\n> JD\t" << QByteArray("ABC");
    QTest::newRow("no Base64 characters") << QString::fromUtf8("¿¡ -- !") << QByteArray();
    QTest::newRow("fewer than four") << "QUJ" << QByteArray();
    // QQ is only half a group, so it is dropped.
    QTest::newRow("leftover ignored") << "QUJDQQ" << QByteArray("ABC");
    QTest::newRow("pad first gives nothing") << "=QUJ" << QByteArray();
  }
  void readsBase64Groups() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(SelectionCipher::FromBase64Groups(text), bytes);
  }

  void encryptAndDecryptInTheEditor() {
    TRichEditPro editor;
    editor.SetText(QString::fromUtf8("Dear Anna,\rthe code is 1234 — €5.\rBye"));
    editor.SetSelection(0, editor.TextLength() - 1, false);
    const QString original = editor.SelText();
    {
      ModalScript script;
      script.then(TypePassphrase(QStringLiteral("open sesame")));
      QVERIFY(EncryptSelection(editor, QStringLiteral("windows-1252")));
      QVERIFY(script.finished());
    }
    const QString cipher = editor.SelText();
    // The cipher holds no paragraph ends and has 4 characters for every 3 bytes, rounded up; for
    // example, 37 characters give 13 groups, or 52 characters.
    QVERIFY(!cipher.contains(QChar(13)));
    QCOMPARE(cipher.size(), (original.size() + 2) / 3 * 4);
    // A paragraph end put into the cipher is skipped when the groups are read, so decryption still
    // returns the original.
    editor.SetSelText(cipher.left(20) + QStringLiteral("\r") + cipher.mid(20));
    editor.SetSelection(0, editor.TextLength() - 1, false);
    {
      ModalScript script;
      script.then(TypePassphrase(QStringLiteral("open sesame")));
      QVERIFY(DecryptSelection(editor, QStringLiteral("windows-1252")));
      QVERIFY(script.finished());
    }
    QCOMPARE(editor.SelText(), original);
  }

  void encryptRefusesCharactersOutsideTheCodePage() {
    MessageRecorder messages;
    TRichEditPro editor;
    // Cyrillic letters have no windows-1252 byte, so encryption shows one warning and leaves the
    // text alone.
    editor.SetText(QString::fromUtf8("Привет"));
    editor.SetSelection(0, 6, false);
    QVERIFY(!EncryptSelection(editor, QStringLiteral("windows-1252")));
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages.first().kind, MsgKind::Warning);
    QCOMPARE(editor.Text(), QString::fromUtf8("Привет"));
  }

  void wrongPassphraseAsksFirst() {
    TRichEditPro editor;
    const QByteArray plain = Sample(200);
    editor.SetText(QString::fromLatin1(Encrypt(QStringLiteral("right"), plain)));
    editor.SetSelection(0, editor.TextLength() - 1, false);
    const QString before = editor.Text();
    MessageRecorder messages;
    // The recorder answers No to the next question, which must default to No; the text then stays
    // as it was and DecryptSelection returns false.
    messages.answerNext(MsgResult::No);
    ModalScript script;
    script.then(TypePassphrase(QStringLiteral("wrong")));
    QVERIFY(!DecryptSelection(editor, QStringLiteral("windows-1252")));
    QVERIFY(script.finished());
    QCOMPARE(messages.messages.size(), 1);
    QVERIFY(messages.messages.first().defaultNo);
    QCOMPARE(editor.Text(), before);
  }

  void decryptWithoutEncryptedTextSaysSo_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("no Base64 characters") << QString::fromUtf8("¿¡ -- !");
    QTest::newRow("fewer than four") << "QUJ";
    // Pads with no data read as no bytes.
    QTest::newRow("pads only") << "====";
  }
  void decryptWithoutEncryptedTextSaysSo() {
    QFETCH(QString, text);
    MessageRecorder messages;
    TRichEditPro editor;
    editor.SetText(text);
    editor.SetSelection(0, editor.TextLength() - 1, false);
    // A script with no steps checks that no passphrase dialog opens, because missing cipher text
    // is reported before any prompt.
    ModalScript script;
    QVERIFY(!DecryptSelection(editor, QStringLiteral("windows-1252")));
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("The selected text holds no encrypted text.")});
    QCOMPARE(editor.Text(), text);
    QVERIFY(script.unexpected.isEmpty());
  }

  void foreignControls_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("foreign");
    // Paragraph end, tab, line break, page break, cell end and line feed are normal text controls,
    // while NUL, backspace and escape count as foreign.
    QTest::newRow("paragraphs, tabs, breaks") << "a\rb\tc\x0b\x0c\x07\n" << false;
    QTest::newRow("nul") << QString(QChar(0)) << true;
    QTest::newRow("backspace") << "\x08" << true;
    QTest::newRow("escape") << "\x1b" << true;
  }
  void foreignControls() {
    QFETCH(QString, text);
    QFETCH(bool, foreign);
    QCOMPARE(HoldsForeignControls(text), foreign);
  }
};

QTEST_MAIN(TestSelectionCipher)
#include "tst_selectioncipher.moc"
