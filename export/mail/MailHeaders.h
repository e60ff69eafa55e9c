#pragma once

#include "export/mail/MailRecipients.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// The header lines of an outgoing message, each without its line end. Every
// field is cleaned of line breaks and other control characters first, so no
// text a user typed can start a header of its own; text outside ASCII goes as
// RFC 2047 encoded words.
struct TMailHeaderFields {
  TMailbox from;
  QList<TMailbox> to;
  QList<TMailbox> cc; // Bcc recipients have no header.
  QString subject;
  QDateTime date;
  QByteArray messageId; // without the angle brackets
};
QList<QByteArray> BuildMailHeaders(const TMailHeaderFields &fields);

// "Mon, 14 Dec 2026 16:04:50 +0100": the date as mail carries it.
QByteArray MailDate(const QDateTime &date);
// A unique id at the sender's domain.
QByteArray NewMessageId(const QString &fromAddress);
// Text for a header: ASCII as it is, else UTF-8 encoded words.
QByteArray EncodeHeaderWord(const QString &text);
// A mailbox: "name <address>" with the name quoted or encoded as needed.
QByteArray FormatMailbox(const TMailbox &mailbox);
// The Content-Disposition of an attached file; a name outside ASCII goes
// as RFC 2231 `filename*`.
QByteArray AttachmentDisposition(const QString &fileName);

// How a body goes out: short ASCII lines stay 7bit us-ascii, anything else
// is UTF-8 quoted-printable.
struct TBodyEncoding {
  QByteArray contentType;
  QByteArray transferEncoding;
};
TBodyEncoding ChooseBodyEncoding(const QByteArray &utf8Body);
// Lines joined with CR LF whatever line ends the text had.
QByteArray BodyBytes(const QString &text);
