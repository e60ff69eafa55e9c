/*
 * Tests the passphrase pieces from the rating text up to the security page: the strength table,
 * the masking line edit, the two passphrase dialogs and their warnings, the prompt
 * SetDocumentPassphrase uses, and how TSecurityPage loads a TDocumentRecord and applies its boxes
 * back to it and to an editor. Warnings are captured through MessageRecorder instead of being
 * shown, and the modal helpers are driven by zero-delay timers acting on the active modal widget.
 */
#include "editor/control/RichEditPro.h"
#include "storage/etf/EncryptionStrength.h"
#include "storage/ui/DocumentPassphrase.h"
#include "storage/ui/PassphraseDialog.h"
#include "storage/ui/PasswordEdit.h"
#include "storage/ui/SecurityPage.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QTimer>

class TestPassphrase : public QObject {
  Q_OBJECT
private slots:
  void strengthTable_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("text");
    // Rows sit on both sides of each band edge: below 5 the text reports the length, then the
    // bands run 5 to 6, 7, 8 to 10, 11 to 14, 15 to 23, 24 to 40 and 41 upward.
    QTest::newRow("0") << 0 << "bad passphrase - 0 character(s)";
    QTest::newRow("4") << 4 << "bad passphrase - 4 character(s)";
    QTest::newRow("5") << 5 << "breakable on a powerful PC";
    QTest::newRow("6") << 6 << "breakable on a powerful PC";
    QTest::newRow("7") << 7 << "breakable by companies";
    QTest::newRow("8") << 8 << "breakable by large companies";
    QTest::newRow("10") << 10 << "breakable by large companies";
    QTest::newRow("11") << 11 << "breakable by major governments";
    QTest::newRow("14") << 14 << "breakable by major governments";
    QTest::newRow("15") << 15 << "not breakable today";
    QTest::newRow("23") << 23 << "not breakable today";
    QTest::newRow("24") << 24 << "not breakable in 50 years";
    QTest::newRow("40") << 40 << "not breakable in 50 years";
    QTest::newRow("41") << 41 << "probably not breakable?";
  }
  void strengthTable() {
    QFETCH(int, length);
    QFETCH(QString, text);
    QCOMPARE(RateEncryptionStrength(length), text);
  }

  void passwordEditMasksUntilShown() {
    TPasswordEdit e;
    QVERIFY(!e.ShowPassword());
    QCOMPARE(e.echoMode(), QLineEdit::Password);
    e.setText(QStringLiteral("abc"));
    e.SetShowPassword(true);
    QCOMPARE(e.echoMode(), QLineEdit::Normal);
    QCOMPARE(e.text(), QStringLiteral("abc"));
  }

  void passphraseDialogRefusesEmpty() {
    MessageRecorder messages;
    TfrmPasswordInp dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Passphrase"));
    dialog.show();
    // accept() with an empty box shows a warning and keeps the dialog open; once text is entered
    // the same call closes it as Accepted.
    dialog.accept();
    QCOMPARE(messages.texts(), QStringList{"Please enter the passphrase!"});
    QCOMPARE(int(messages.messages.at(0).kind), int(MsgKind::Warning));
    QVERIFY(dialog.isVisible());
    dialog.Edit()->setText(QStringLiteral("x"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
  }

  void newPassphraseDialog_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("warning");
    // An empty first box gives "enter twice" whatever the second holds; otherwise any difference,
    // an empty second box included, gives the mismatch text. The dialog stays visible exactly when
    // a warning was shown.
    QTest::newRow("equal") << "abc"
                           << "abc"
                           << "";
    QTest::newRow("different") << "abc"
                               << "abd"
                               << "The passphrases you entered do not match. Please try again.";
    QTest::newRow("second empty") << "abc"
                                  << ""
                                  << "The passphrases you entered do not match. Please try again.";
    QTest::newRow("both empty") << ""
                                << ""
                                << "Please enter the passphrase twice!";
    QTest::newRow("first empty") << ""
                                 << "abc"
                                 << "Please enter the passphrase twice!";
  }
  void newPassphraseDialog() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, warning);
    MessageRecorder messages;
    TfrmPasswordSet dialog;
    dialog.show();
    dialog.Edit1()->setText(first);
    dialog.Edit2()->setText(second);
    dialog.accept();
    QCOMPARE(messages.texts(), warning.isEmpty() ? QStringList() : QStringList{warning});
    QCOMPARE(dialog.isVisible(), !warning.isEmpty());
  }

  void askingThroughTheRealDialogs() {
    // The timer fires inside AskPassphrase's modal loop, types into the dialog and accepts it; the
    // second timer closes the new-passphrase dialog, which makes AskNewPassphrase return an empty
    // string.
    QTimer::singleShot(0, [] {
      auto *d = qobject_cast<TfrmPasswordInp *>(QApplication::activeModalWidget());
      QVERIFY(d);
      d->Edit()->setText(QStringLiteral("typed"));
      d->accept();
    });
    QCOMPARE(AskPassphrase(), QStringLiteral("typed"));
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    QCOMPARE(AskNewPassphrase(), QString());
  }

  void setDocumentPassphrase() {
    TRichEditPro editor;
    TDocumentRecord record;
    const TDocumentRef doc{&editor, &record};
    // SetNewPassphrasePrompt returns the prompt it replaces, so the previous one is put back at
    // the end for later tests.
    auto old = SetNewPassphrasePrompt([] { return QString(); });
    // An empty answer makes SetDocumentPassphrase return false with the mode at 1 and the editor
    // unmodified; a non-empty one gives mode 3, stores the passphrase and marks the editor
    // modified.
    QVERIFY(!SetDocumentPassphrase(doc));
    QCOMPARE(int(record.EtfMode), 1);
    QVERIFY(!editor.Modified());
    SetNewPassphrasePrompt([] { return QStringLiteral("new one"); });
    QVERIFY(SetDocumentPassphrase(doc));
    QCOMPARE(int(record.EtfMode), 3);
    QCOMPARE(record.Passphrase, QStringLiteral("new one"));
    QVERIFY(editor.Modified());
    SetNewPassphrasePrompt(old);
  }

  void securityPageLoadsTheDocument_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("encrypt");
    QTest::addColumn<bool>("compress");
    // By these rows mode 2 means encryption, mode 1 compression, mode 3 both and mode 0 neither.
    QTest::newRow("0") << 0 << false << false;
    QTest::newRow("1") << 1 << false << true;
    QTest::newRow("2") << 2 << true << false;
    QTest::newRow("3") << 3 << true << true;
  }
  void securityPageLoadsTheDocument() {
    QFETCH(int, mode);
    QFETCH(bool, encrypt);
    QFETCH(bool, compress);
    TDocumentRecord record;
    record.EtfMode = quint8(mode);
    record.Passphrase = QStringLiteral("pw");
    TSecurityPage page;
    page.Load(record);
    QCOMPARE(page.chkEncrypt->isChecked(), encrypt);
    QCOMPARE(page.chkCompress->isChecked(), compress);
    // Hide typing starts checked on every load, and both edits hold the stored passphrase whether
    // or not encryption is on.
    QVERIFY(page.chkHideTyping->isChecked());
    QCOMPARE(page.edPassphrase->text(), QStringLiteral("pw"));
    QCOMPARE(page.edConfirmation->text(), QStringLiteral("pw"));
    QCOMPARE(page.edPassphrase->isEnabled(), encrypt);
    QCOMPARE(page.lblStrength->isEnabled(), encrypt);
    QVERIFY(page.chkCompress->isEnabled());
    const QColor base = page.edPassphrase->palette().color(QPalette::Base);
    // The passphrase edit takes the Base colour when encryption is on and the Button colour when
    // it is off.
    QCOMPARE(base, QApplication::palette().color(encrypt ? QPalette::Base : QPalette::Button));
  }

  void strengthLabelFollowsTyping() {
    TSecurityPage page;
    page.chkEncrypt->setChecked(true);
    page.edPassphrase->setText(QStringLiteral("abcd"));
    // The label puts "Encryption strength: " before the rating of the typed length; the
    // four-character "abcd" gets dark red, the eight-character text the palette's Highlight
    // colour.
    QCOMPARE(page.lblStrength->text(),
             QStringLiteral("Encryption strength: bad passphrase - 4 character(s)"));
    QCOMPARE(page.lblStrength->palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
    page.edPassphrase->setText(QStringLiteral("abcdefgh"));
    QCOMPARE(page.lblStrength->text(), QStringLiteral("Encryption strength: breakable by large companies"));
    QCOMPARE(page.lblStrength->palette().color(QPalette::WindowText),
             QApplication::palette().color(QPalette::Highlight));
  }

  void hideTypingMasksBothEdits() {
    TSecurityPage page;
    page.chkEncrypt->setChecked(true);
    // Unchecking hide typing switches both edits to normal echo, and checking it again masks both.
    QCOMPARE(page.edPassphrase->echoMode(), QLineEdit::Password);
    page.chkHideTyping->setChecked(false);
    QCOMPARE(page.edPassphrase->echoMode(), QLineEdit::Normal);
    QCOMPARE(page.edConfirmation->echoMode(), QLineEdit::Normal);
    page.chkHideTyping->setChecked(true);
    QCOMPARE(page.edConfirmation->echoMode(), QLineEdit::Password);
  }

  void applyRules_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("passphrase");
    QTest::addColumn<bool>("encrypt");
    QTest::addColumn<bool>("compress");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("newMode");
    QTest::addColumn<bool>("modified");
    // In each row both edits get the same typed text, so CheckPassphrases passes and Apply decides
    // alone. Encryption with no passphrase leaves mode 1, emptying the passphrase turns encryption
    // off, a passphrase typed while not encrypting is still stored, and Apply returns true only
    // when mode or passphrase changed, the editor's modified flag following that result.
    QTest::newRow("encrypt without passphrase stays plain") << 1 << "" << true << true << "" << 1 << false;
    QTest::newRow("clearing compress gives mode 2") << 3 << "pw" << true << false << "pw" << 2 << true;
    QTest::newRow("nothing changed") << 3 << "pw" << true << true << "pw" << 3 << false;
    QTest::newRow("new passphrase kept while not encrypting")
        << 1 << "" << false << true << "later" << 1 << true;
    QTest::newRow("emptied passphrase turns encryption off") << 3 << "pw" << true << true << "" << 1 << true;
    QTest::newRow("stored") << 1 << "" << false << false << "" << 0 << true;
  }
  void applyRules() {
    QFETCH(int, mode);
    QFETCH(QString, passphrase);
    QFETCH(bool, encrypt);
    QFETCH(bool, compress);
    QFETCH(QString, typed);
    QFETCH(int, newMode);
    QFETCH(bool, modified);
    TRichEditPro editor;
    TDocumentRecord record;
    record.EtfMode = quint8(mode);
    record.Passphrase = passphrase;
    TSecurityPage page;
    page.Load(record);
    page.chkEncrypt->setChecked(encrypt);
    page.chkCompress->setChecked(compress);
    page.edPassphrase->setText(typed);
    page.edConfirmation->setText(typed);
    MessageRecorder messages;
    QVERIFY(page.CheckPassphrases());
    QCOMPARE(page.Apply({&editor, &record}), modified);
    QCOMPARE(int(record.EtfMode), newMode);
    // In every row the record ends up holding exactly the typed passphrase.
    QCOMPARE(record.Passphrase, typed);
    QCOMPARE(editor.Modified(), modified);
    QVERIFY(messages.messages.isEmpty());
  }

  void mismatchingConfirmationAppliesNothing() {
    TSecurityPage page;
    page.chkEncrypt->setChecked(true);
    page.edPassphrase->setText(QStringLiteral("one"));
    page.edConfirmation->setText(QStringLiteral("two"));
    MessageRecorder messages;
    // Differing edits make CheckPassphrases return false and show the mismatch warning.
    QVERIFY(!page.CheckPassphrases());
    QCOMPARE(messages.texts(), QStringList{"The passphrases you entered do not match. Please try again."});
  }
};

QTEST_MAIN(TestPassphrase)
#include "tst_passphrase.moc"
