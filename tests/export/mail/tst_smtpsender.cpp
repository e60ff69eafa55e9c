/*
 * Exercises SendMail and SplitRecipients directly, without the mail window, against a local SMTP
 * test server. job builds a TMailJob from comma- or semicolon-separated recipient fields. Each
 * test starts a server in a named mode and reads back its envelope and raw message, while
 * TMailProgress callbacks collect status and action texts. The slots cover recipient parsing,
 * header and body encoding, attachments, TLS modes, refused recipients and the exact error text of
 * each failure. cleanup unsets SSL_CERT_FILE so that one test's trusted CA does not carry over to
 * the next.
 */
#include "export/mail/MailRecipients.h"
#include "export/mail/SmtpSender.h"
#include "tests/support/SmtpTestServer.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

// Messages sent with libcurl to a real aiosmtpd on 127.0.0.1; the checks read
// the bytes the server received.
class TestSmtpSender : public QObject {
  Q_OBJECT

  static TMailJob job(int port, const QString &to, const QString &cc = {}, const QString &bcc = {}) {
    // The sender's display name is non-ASCII, so the From header must be encoded and still decode
    // back to the same text.
    TMailJob j;
    j.host = QStringLiteral("127.0.0.1");
    j.port = port;
    j.from = {QStringLiteral("Zoë Sender"), QStringLiteral("zoe@example.org")};
    j.to = SplitRecipients(to);
    j.cc = SplitRecipients(cc);
    j.bcc = SplitRecipients(bcc);
    j.subject = QStringLiteral("Quarterly report");
    j.body = QStringLiteral("Hello");
    return j;
  }
  // Turns a JSON array of strings, such as the envelope's recipients, into a list for QCOMPARE; a
  // value that is not an array gives an empty list.
  static QStringList strings(const QJsonValue &v) {
    QStringList out;
    for (const QJsonValue &x : v.toArray())
      out << x.toString();
    return out;
  }

private slots:
  // Only tests that trust the server's own CA set SSL_CERT_FILE, so it is cleared at start and
  // after every test.
  void initTestCase() { qunsetenv("SSL_CERT_FILE"); }
  void cleanup() { qunsetenv("SSL_CERT_FILE"); }

  // Commas, semicolons and runs of blanks all separate mailboxes, but a comma inside quotes stays
  // in the name. Text before a colon is dropped, and a field holding only separators yields no
  // mailbox. A mailbox without a display name has an empty name.
  void splitsRecipients_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("comma and blank") << "a@x.org, b@y.org" << QStringList{"a@x.org", "b@y.org"}
                                     << QStringList{"", ""};
    QTest::newRow("name and brackets")
        << "Jane Roe <jane@x.org>" << QStringList{"jane@x.org"} << QStringList{"Jane Roe"};
    QTest::newRow("semicolon list") << "a@x.org;b@y.org; " << QStringList{"a@x.org", "b@y.org"}
                                    << QStringList{"", ""};
    QTest::newRow("quoted comma") << "\"Roe, Jane\" <jane@x.org>, c@z.org"
                                  << QStringList{"jane@x.org", "c@z.org"} << QStringList{"Roe, Jane", ""};
    QTest::newRow("blanks only") << "a@x.org   b@y.org" << QStringList{"a@x.org", "b@y.org"}
                                 << QStringList{"", ""};
    QTest::newRow("text before colon") << "mailto:a@x.org" << QStringList{"a@x.org"} << QStringList{""};
    QTest::newRow("empty") << " ,; " << QStringList{} << QStringList{};
  }
  void splitsRecipients() {
    QFETCH(QString, field);
    QFETCH(QStringList, addresses);
    QFETCH(QStringList, names);
    QStringList gotAddresses, gotNames;
    for (const TMailbox &m : SplitRecipients(field)) {
      gotAddresses << m.address;
      gotNames << m.name;
    }
    QCOMPARE(gotAddresses, addresses);
    QCOMPARE(gotNames, names);
  }

  // The envelope lists the To, CC and Bcc addresses in that order, yet the Bcc address must never
  // appear in the message bytes.
  void envelopeAndHeaders() {
    SmtpTestServer server(QStringLiteral("plain"));
    QVERIFY2(server.Started(), qPrintable(server.Error()));
    TMailJob j = job(server.Port(), QStringLiteral("a@x.org, Jane Roe <jane@x.org>"),
                     QStringLiteral("\"Roe, J\" <j@x.org>; c@x.org"), QStringLiteral("hidden@x.org"));
    // The CRLF and the fake Bcc line in the subject must not start a new header. They decode as a
    // blank inside the Subject text.
    j.subject = QStringLiteral("Ünïcode subject – with a dash\r\nBcc: evil@x.org");
    QStringList statuses;
    TMailProgress report;
    report.status = [&](const QString &s) { statuses << s; };
    const TMailResult r = SendMail(j, report);
    QVERIFY2(r.ok, qPrintable(r.error));
    // A successful send with no TLS reports these four status texts in exactly this order.
    QCOMPARE(statuses,
             (QStringList{"Connecting 127.0.0.1...", "Sending mail...", "Disconnecting...", "Completed"}));

    const QJsonObject env = server.Envelope();
    QCOMPARE(env.value("from").toString(), QStringLiteral("zoe@example.org"));
    QCOMPARE(strings(env.value("to")),
             (QStringList{"a@x.org", "jane@x.org", "j@x.org", "c@x.org", "hidden@x.org"}));
    QVERIFY(!env.value("helo").toString().isEmpty());

    const QByteArray raw = server.Message();
    QVERIFY(!raw.contains("hidden@x.org"));
    QVERIFY(!raw.contains("evil@x.org\r\n"));
    // Each line, counting its CR, must be at most 999 bytes, which keeps it within the SMTP limit
    // of 1000 bytes including LF.
    for (const QByteArray &line : raw.split('\n')) {
      QVERIFY(line.size() <= 999);
      QVERIFY2(line.isEmpty() || line.endsWith('\r') || &line == &raw.split('\n').last(), line.constData());
    }
    // No doubled CR means no line end was given a second CR when line ends were converted to CRLF.
    QVERIFY(!raw.contains("\r\r"));
    // Exactly one MIME-Version header, whatever its case.
    QCOMPARE(raw.toLower().count("mime-version:"), 1);
    const QJsonObject headers = ParseMail(raw).value("headers").toObject();
    QCOMPARE(headers.value("From").toString(), QStringLiteral("Zoë Sender <zoe@example.org>"));
    QCOMPARE(headers.value("To").toString(), QStringLiteral("a@x.org, Jane Roe <jane@x.org>"));
    // Mailboxes in the CC header are rejoined with commas, and the quoted name that contains a
    // comma is kept.
    QCOMPARE(headers.value("CC").toString(), QStringLiteral("\"Roe, J\" <j@x.org>, c@x.org"));
    QCOMPARE(headers.value("Subject").toString(),
             QStringLiteral("Ünïcode subject – with a dash Bcc: evil@x.org"));
    QVERIFY(!headers.contains("Bcc"));
    QVERIFY(headers.contains("Date"));
    // The Message-ID must end in the sender's domain.
    QVERIFY(headers.value("Message-ID").toString().endsWith("@example.org>"));
    QCOMPARE(headers.value("MIME-Version").toString(), QStringLiteral("1.0"));
  }

  // Short ASCII lines go as 7bit, with the dot lines carried intact. Non-ASCII text, or a
  // 3000-character line beyond the 998-byte limit, needs quoted-printable. Every body must decode
  // back exactly.
  void bodies_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoding");
    QTest::newRow("short ascii") << "Hello\r\n.\r\n..two dots\r\nend"
                                 << "7bit";
    QTest::newRow("non-ascii") << "Grüße aus Köln\r\n€ 5"
                               << "quoted-printable";
    QTest::newRow("long line") << QString(3000, u'x') + "\r\n."
                               << "quoted-printable";
  }
  void bodies() {
    QFETCH(QString, text);
    QFETCH(QString, encoding);
    SmtpTestServer server(QStringLiteral("plain"));
    QVERIFY2(server.Started(), qPrintable(server.Error()));
    TMailJob j = job(server.Port(), QStringLiteral("a@x.org"));
    j.body = text;
    const TMailResult r = SendMail(j, {});
    QVERIFY2(r.ok, qPrintable(r.error));
    const QByteArray raw = server.Message();
    for (const QByteArray &line : raw.split('\n'))
      QVERIFY(line.size() <= 999);
    const QJsonArray parts = ParseMail(raw).value("parts").toArray();
    QCOMPARE(parts.size(), 1);
    const QJsonObject part = parts.at(0).toObject();
    QCOMPARE(part.value("encoding").toString(), encoding);
    // The parsed payload is base64 of the decoded body whatever the transfer encoding, so one
    // comparison serves every row.
    QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(part.value("payload").toString().toLatin1())), text);
  }

  // 70000 bytes are generated with i*7 % 256, which cycles through all 256 byte values because 7
  // and 256 share no factor. A CRLF.CRLF tail is added, which would end the DATA stage if it were
  // sent unencoded. The filename has accents and an ampersand.
  void attachment() {
    SmtpTestServer server(QStringLiteral("plain"));
    QVERIFY2(server.Started(), qPrintable(server.Error()));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Résumé & notes.rtf"));
    QByteArray content;
    for (int i = 0; i < 70000; ++i)
      content.append(char(i * 7 % 256));
    content.append("\r\n.\r\n");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    TMailJob j = job(server.Port(), QStringLiteral("a@x.org"));
    j.attachmentPath = path;
    const TMailResult r = SendMail(j, {});
    QVERIFY2(r.ok, qPrintable(r.error));
    const QJsonArray parts = ParseMail(server.Message()).value("parts").toArray();
    QCOMPARE(parts.size(), 2);
    const QJsonObject file = parts.at(1).toObject();
    QCOMPARE(file.value("type").toString(), QStringLiteral("application/octet-stream"));
    QCOMPARE(file.value("encoding").toString(), QStringLiteral("base64"));
    QCOMPARE(file.value("filename").toString(), QStringLiteral("Résumé & notes.rtf"));
    QCOMPARE(QByteArray::fromBase64(file.value("payload").toString().toLatin1()), content);
  }

  // Security 0 uses STARTTLS when the server offers it, 1 requires STARTTLS, and 2 uses TLS from
  // the first byte. Each row logs in with the user and password set below.
  void secured_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("security");
    QTest::newRow("starttls when offered, with a login") << "starttls-auth" << 0;
    QTest::newRow("starttls required") << "starttls-auth" << 1;
    QTest::newRow("smtps") << "smtps" << 2;
  }
  void secured() {
    QFETCH(QString, mode);
    QFETCH(int, security);
    SmtpTestServer server(mode);
    QVERIFY2(server.Started(), qPrintable(server.Error()));
    // Trusting the server's own CA file lets the certificate check pass.
    qputenv("SSL_CERT_FILE", server.CaFile().toLocal8Bit());
    TMailJob j = job(server.Port(), QStringLiteral("a@x.org"));
    j.security = TMailSecurity(security);
    j.userName = QStringLiteral("user");
    j.password = "secret pass";
    const TMailResult r = SendMail(j, {});
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(strings(server.Envelope().value("to")), QStringList{"a@x.org"});
  }

  // One of three recipients is refused. The send still succeeds, the other two are in the
  // envelope, and the refusal is reported once as an action and in r.refused, starting with the
  // 550 reply.
  void refusedRecipientIsReported() {
    SmtpTestServer server(QStringLiteral("plain"));
    QVERIFY2(server.Started(), qPrintable(server.Error()));
    QStringList actions;
    TMailProgress report;
    report.action = [&](const QString &s) { actions << s; };
    const TMailResult r =
        SendMail(job(server.Port(), QStringLiteral("a@x.org, refuse@x.org, b@x.org")), report);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(strings(server.Envelope().value("to")), (QStringList{"a@x.org", "b@x.org"}));
    QCOMPARE(r.refused.size(), 1);
    QVERIFY(r.refused.first().startsWith("refuse@x.org: 550"));
    QCOMPARE(actions.size(), 1);
  }

  // An error ending in * is matched as a prefix, and a bare * needs only a non-empty error. This
  // lets the untrusted-certificate row accept whatever TLS error text comes back.
  void failures_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port"); // 0: the server's
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("trustCa");
    QTest::addColumn<QString>("error");
    QTest::newRow("no recipient") << "plain"
                                  << " ; "
                                  << "127.0.0.1" << 0 << "" << false << "Incomplete Header";
    // Without angle brackets, the blank makes the name a mailbox of its own, and that mailbox
    // fails validation.
    QTest::newRow("name split wrongly") << "plain"
                                        << "Jane Roe jane@x.org"
                                        << "127.0.0.1" << 0 << "" << false << "Invalid e-mail address: Jane";
    QTest::newRow("two @") << "plain"
                           << "a@b@x.org"
                           << "127.0.0.1" << 0 << "" << false << "Invalid e-mail address: a@b@x.org";
    QTest::newRow("host with slash") << "plain"
                                     << "a@x.org"
                                     << "x/y" << 0 << "" << false << "Invalid mail server: x/y";
    QTest::newRow("host with @") << "plain"
                                 << "a@x.org"
                                 << "a@b" << 0 << "" << false << "Invalid mail server: a@b";
    // 70000 is above the largest TCP port, 65535.
    QTest::newRow("port too big") << "plain"
                                  << "a@x.org"
                                  << "127.0.0.1" << 70000 << "" << false << "Invalid port: 70000";
    QTest::newRow("data refused") << "reject-data"
                                  << "a@x.org"
                                  << "127.0.0.1" << 0 << "" << false << "554 5.6.0 Message refused by policy";
    QTest::newRow("wrong password") << "starttls-auth"
                                    << "a@x.org"
                                    << "127.0.0.1" << 0 << "wrong" << true << "Authentication failed";
    QTest::newRow("untrusted certificate") << "smtps"
                                           << "a@x.org"
                                           << "127.0.0.1" << 0 << "secret pass" << false << "*";
    QTest::newRow("all refused") << "plain"
                                 << "refuse@x.org"
                                 << "127.0.0.1" << 0 << "" << false << "550*";
  }
  void failures() {
    QFETCH(QString, mode);
    QFETCH(QString, to);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, password);
    QFETCH(bool, trustCa);
    QFETCH(QString, error);
    SmtpTestServer server(mode);
    QVERIFY2(server.Started(), qPrintable(server.Error()));
    if (trustCa)
      qputenv("SSL_CERT_FILE", server.CaFile().toLocal8Bit());
    // Port 0 in a row means the running server's port.
    TMailJob j = job(port ? port : server.Port(), to);
    j.host = host;
    if (!password.isEmpty()) {
      j.userName = QStringLiteral("user");
      j.password = password.toUtf8();
      // A row with a password also turns on TLS: implicit TLS for smtps mode, required STARTTLS
      // otherwise.
      j.security = mode == "smtps" ? TMailSecurity::Smtps : TMailSecurity::StartTlsRequired;
    }
    const TMailResult r = SendMail(j, {});
    QVERIFY(!r.ok);
    if (error == "*")
      QVERIFY(!r.error.isEmpty());
    else if (error.endsWith('*'))
      QVERIFY2(r.error.startsWith(error.chopped(1)), qPrintable(r.error));
    else
      QCOMPARE(r.error, error);
    // Every failing row must leave the server without a message.
    QCOMPARE(server.MessageCount(), 0);
  }

  // The server is destroyed at the end of the inner block, so nothing listens on its port any
  // more, and sending there must fail with some error text.
  void connectionRefused() {
    int port = 0;
    {
      SmtpTestServer server(QStringLiteral("plain"));
      QVERIFY2(server.Started(), qPrintable(server.Error()));
      port = server.Port();
    }
    const TMailResult r = SendMail(job(port, QStringLiteral("a@x.org")), {});
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestSmtpSender)
#include "tst_smtpsender.moc"
