/*
 * Drives the mail window with clicks and typed keys against a local SMTP test server, then checks
 * the bytes the server received. useServer points the shared mail options and connection settings
 * at that server. Each send goes through the Send tool button: the form hides while a status
 * window reports progress, and it reappears when that window closes. Failures instead raise a
 * message box, which ModalScript answers, and leave the form up with its fields kept. Other slots
 * cover the address-book buttons and writing sender fields back to the options on close.
 */
#include "export/mail/MailForm.h"
#include "export/mail/MailStatusForm.h"
#include "settings/MailConnection.h"
#include "settings/Options.h"
#include "tests/support/ModalScript.h"
#include "tests/support/SmtpTestServer.h"
#include "tests/support/UserInput.h"

#include <QAction>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

// The mail window as a user works it, sending to a real aiosmtpd.
class TestMailForm : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;

  // These are global settings that the form reads. Every test that sends must repoint them after
  // its server starts, because each server gets its own port. The user name is cleared so no login
  // is configured.
  void useServer(const SmtpTestServer &server) {
    TMailOptions &mail = Options().Mail;
    mail.Host = QStringLiteral("127.0.0.1");
    MailConnection().Port = server.Port();
    MailConnection().Security = 0;
    MailConnection().UserName.clear();
    mail.Name = QStringLiteral("Ann Sender");
    mail.Address = QStringLiteral("ann@example.org");
  }
  static void clickSend(TfrmMail &form) {
    // Clicking the action's tool button, rather than triggering the action, sends the click
    // through the widget as a user's click would.
    QToolBar *bar = form.findChild<QToolBar *>();
    QTest::mouseClick(bar->widgetForAction(form.actSend), Qt::LeftButton);
  }
  QString writeFile(const QString &name, const QByteArray &bytes) {
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
      f.write(bytes);
    return path;
  }

private slots:
  // Temporary files go under the test's own folder, given with a trailing slash.
  void initTestCase() { Folders().Temp = m_dir.path() + QStringLiteral("/"); }

  void sendsTheSavedFile() {
    SmtpTestServer server(QStringLiteral("plain"));
    QVERIFY2(server.Started(), qPrintable(server.Error()));
    useServer(server);
    // The lone dot line checks that the attachment arrives byte for byte despite SMTP's
    // end-of-data marker. The ampersand in the name checks that the filename is kept as typed.
    const QByteArray content = "plain text file\r\n.\r\nwith a dot line";
    TMailRequest request;
    request.documentFile = writeFile(QStringLiteral("R&D notes.txt"), content);
    TfrmMail form(request);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Send as Attachment"));
    QCOMPARE(form.statusBar->currentMessage(), QStringLiteral(" Attachment: ") + request.documentFile);
    QCOMPARE(form.Message1->toPlainText(),
             QStringLiteral("The letter is in the attached file: R&D notes.txt\n\n"
                            "          Ann Sender (ann@example.org)"));
    // The address field must have focus when the window appears, so the user's first keystrokes
    // land there.
    QCOMPARE(QApplication::focusWidget(), form.Address);
    // The second recipient is one the test server refuses. The send still completes, and the
    // status text names that address.
    TypeText(form.Address, QStringLiteral("Bob Roe <bob@x.org>, refuse@x.org"));
    form.Subject->setFocus();
    TypeText(form.Subject, QStringLiteral("Notes"));
    clickSend(form);
    // The status window exists only once sending has started; the form stays hidden while it is
    // up.
    QTRY_VERIFY(form.StatusWindow());
    QVERIFY(!form.isVisible());
    TfrmMailStatus *status = form.StatusWindow();
    QCOMPARE(status->windowTitle(), QStringLiteral("Scribora Mail"));
    // Waits up to 30 seconds for the send to finish.
    QTRY_VERIFY_WITH_TIMEOUT(status->lblStatus->text().startsWith(QStringLiteral("Completed")), 30000);
    QTRY_VERIFY(status->lstActions->isVisible()); // once the worker has ended
    QStringList actions;
    for (int i = 0; i < status->lstActions->count(); ++i)
      actions << status->lstActions->item(i)->text();
    QCOMPARE(actions.first(), QStringLiteral("Connecting 127.0.0.1..."));
    QVERIFY(actions.contains(QStringLiteral("Completed")));
    QVERIFY(status->lblStatus->text().contains(QStringLiteral("refuse@x.org")));
    // Progress must read 100 after a completed send.
    QCOMPARE(status->prgSend->value(), 100);
    // Closing the status window brings the form back with its recipient field unchanged.
    QTest::mouseClick(status->btnClose, Qt::LeftButton);
    QTRY_VERIFY(form.isVisible());
    QCOMPARE(form.Address->text(), QStringLiteral("Bob Roe <bob@x.org>, refuse@x.org"));
    // Part 0 is the letter text and part 1 the file. The parsed payload is base64, so decoding it
    // must give back the file's exact bytes.
    const QJsonArray parts = ParseMail(server.Message()).value("parts").toArray();
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts.at(1).toObject().value("filename").toString(), QStringLiteral("R&D notes.txt"));
    QCOMPARE(QByteArray::fromBase64(parts.at(1).toObject().value("payload").toString().toLatin1()), content);
  }

  // With no document file, the form has writeRtf save the document as Document.rtf. It must place
  // that file in a private folder below the temp folder and delete it after the send.
  void untitledGoesAsRtfCopy() {
    SmtpTestServer server(QStringLiteral("plain"));
    QVERIFY2(server.Started(), qPrintable(server.Error()));
    useServer(server);
    const QByteArray rtf = "{\\rtf1\\ansi Hello}";
    TMailRequest request;
    QString written;
    request.writeRtf = [&](const QString &path) {
      written = path;
      QFile f(path);
      return f.open(QIODevice::WriteOnly) && f.write(rtf) == rtf.size();
    };
    TfrmMail form(request);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.AttachmentPath().endsWith(QStringLiteral("/Document.rtf")));
    // The copy sits in a subfolder, not directly in the temp folder.
    QVERIFY(!form.AttachmentPath().startsWith(m_dir.path() + QStringLiteral("/Document.rtf")));
    const QFileInfo folder(QFileInfo(form.AttachmentPath()).absolutePath());
    // Neither the group nor others may read that folder.
    QCOMPARE(folder.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions());
    TypeText(form.Address, QStringLiteral("bob@x.org"));
    clickSend(form);
    QTRY_VERIFY(form.StatusWindow());
    // writeRtf runs when Send is clicked, with the same path the form reports.
    QCOMPARE(written, form.AttachmentPath());
    QTRY_COMPARE_WITH_TIMEOUT(form.StatusWindow()->lblStatus->text(), QStringLiteral("Completed"), 30000);
    // Escape closes the status window just as its Close button does.
    QTest::keyClick(form.StatusWindow(), Qt::Key_Escape);
    QTRY_VERIFY(form.isVisible());
    // Once the form is back, the temporary copy must be gone.
    QVERIFY(!QFile::exists(form.AttachmentPath()));
    const QJsonArray parts = ParseMail(server.Message()).value("parts").toArray();
    QCOMPARE(parts.at(1).toObject().value("filename").toString(), QStringLiteral("Document.rtf"));
    QCOMPARE(QByteArray::fromBase64(parts.at(1).toObject().value("payload").toString().toLatin1()), rtf);
  }

  // Plain-text mode sends the document text as the only part, with no attachment. The LF in the
  // text reaches the server as CRLF, and the non-ASCII letters survive in UTF-8.
  void plainTextMode() {
    SmtpTestServer server(QStringLiteral("plain"));
    QVERIFY2(server.Started(), qPrintable(server.Error()));
    useServer(server);
    TMailRequest request;
    request.plainText = true;
    request.documentText = QStringLiteral("Grüße\nzweite Zeile");
    TfrmMail form(request);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Send as Plain Text"));
    QCOMPARE(form.statusBar->currentMessage(), QStringLiteral(" Attachment: None"));
    QCOMPARE(form.Message1->toPlainText(), request.documentText);
    TypeText(form.Address, QStringLiteral("bob@x.org"));
    clickSend(form);
    QTRY_VERIFY(form.StatusWindow());
    QTRY_COMPARE_WITH_TIMEOUT(form.StatusWindow()->lblStatus->text(), QStringLiteral("Completed"), 30000);
    const QJsonArray parts = ParseMail(server.Message()).value("parts").toArray();
    QCOMPARE(parts.size(), 1);
    QCOMPARE(QString::fromUtf8(
                 QByteArray::fromBase64(parts.at(0).toObject().value("payload").toString().toLatin1())),
             QStringLiteral("Grüße\r\nzweite Zeile"));
  }

  // The first two rows fail on the recipient field before any message goes out; the third is
  // refused by the server with its own reply text. Each must raise exactly one message box with
  // that text.
  void failuresBringTheWindowBack_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::newRow("no recipient") << "plain"
                                  << ""
                                  << "Incomplete Header";
    QTest::newRow("bad address") << "plain"
                                 << "Jane Roe jane@x.org"
                                 << "Invalid e-mail address: Jane";
    QTest::newRow("server refuses the data") << "reject-data"
                                             << "bob@x.org"
                                             << "554 5.6.0 Message refused by policy";
  }
  void failuresBringTheWindowBack() {
    QFETCH(QString, mode);
    QFETCH(QString, to);
    QFETCH(QString, message);
    SmtpTestServer server(mode);
    QVERIFY2(server.Started(), qPrintable(server.Error()));
    useServer(server);
    TMailRequest request;
    request.plainText = true;
    request.documentText = QStringLiteral("text");
    TfrmMail form(request);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    TypeText(form.Address, to);
    form.Subject->setFocus();
    TypeText(form.Subject, QStringLiteral("Kept"));
    // The answer is queued before the click because the message box is modal and would otherwise
    // block the test.
    ModalScript script;
    script.then(PressButton(QMessageBox::Ok));
    clickSend(form);
    QVERIFY(script.waitFinished(30000));
    QCOMPARE(script.messages, QStringList{message});
    QTRY_VERIFY(form.isVisible());
    // After a failure no status window remains, the typed subject is kept, and the server holds no
    // message.
    QVERIFY(!form.StatusWindow());
    QCOMPARE(form.Subject->text(), QStringLiteral("Kept"));
    QCOMPARE(server.MessageCount(), 0);
  }

  // btnBook[1] fills the Cc field from the chooser's answer. A non-empty answer replaces the whole
  // field, an empty answer leaves the field as it was, and the To field stays untouched.
  void bookButtonsReplaceTheirField() {
    TMailRequest request;
    request.plainText = true;
    QString answer;
    request.chooseAddresses = [&](QWidget *) { return answer; };
    TfrmMail form(request);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.Cc->setText(QStringLiteral("old@x.org"));
    answer = QStringLiteral("a@x.org, b@x.org");
    QTest::mouseClick(form.btnBook[1], Qt::LeftButton);
    QCOMPARE(form.Cc->text(), answer);
    answer.clear();
    QTest::mouseClick(form.btnBook[1], Qt::LeftButton);
    QCOMPARE(form.Cc->text(), QStringLiteral("a@x.org, b@x.org"));
    QVERIFY(form.Address->text().isEmpty());
  }

  void closingKeepsTheSenderSettings() {
    TMailRequest request;
    request.plainText = true;
    TfrmMail form(request);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.Host->setText(QStringLiteral("smtp.example.net"));
    form.Name->setText(QStringLiteral("New Name"));
    // Escape closes the form, and the edited Host and Name must then be found in Options().Mail.
    QTest::keyClick(&form, Qt::Key_Escape);
    QCOMPARE(Options().Mail.Host, QStringLiteral("smtp.example.net"));
    QCOMPARE(Options().Mail.Name, QStringLiteral("New Name"));
  }
};

QTEST_MAIN(TestMailForm)
#include "tst_mailform.moc"
