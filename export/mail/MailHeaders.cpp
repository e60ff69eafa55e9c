/*
 * Builds the header lines and body bytes of an outgoing message. Each text from the user first
 * passes cleanField. It is then sent as plain ASCII, as a quoted or escaped string, or as UTF-8
 * encoded words. BuildMailHeaders joins these into From, To, CC, Subject, Date, Message-ID and
 * MIME-Version lines, folding long address lists.
 */
#include "export/mail/MailHeaders.h"

#include <QLocale>
#include <QUrl>
#include <QUuid>

namespace {
QString cleanField(const QString &text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text)
    out.append(c.unicode() < 32 || c.unicode() == 127 ? QChar(u' ') : c);
  return out.simplified();
}

bool isAscii(const QString &text) {
  // Anything above 126 counts as non-ASCII; DEL is already a space after cleanField.
  for (QChar c : text)
    if (c.unicode() > 126)
      return false;
  return true;
}

// Encoded words of at most 75 characters, split between whole characters.
QByteArray encodedWords(const QString &text) {
  QList<QByteArray> words;
  QByteArray chunk;
  auto flush = [&] {
    if (!chunk.isEmpty())
      words.append("=?UTF-8?B?" + chunk.toBase64() + "?=");
    chunk.clear();
  };
  for (int i = 0; i < text.size(); ++i) {
    // A surrogate pair is taken as one character, so its UTF-8 bytes are never split between two
    // words.
    int len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QByteArray bytes = text.mid(i, len).toUtf8();
    i += len - 1;
    // This is the Base64 length of the chunk with the new bytes added; over 60 starts a new word,
    // so each word stays within 72 characters with its 12-character wrapper. Example: 45 bytes
    // give 60 and fit, while 46 give 64 and flush first.
    if ((chunk.size() + bytes.size() + 2) / 3 * 4 > 60)
      flush();
    chunk += bytes;
  }
  flush();
  // Words are joined by a folding break, so each one after the first sits on its own continuation
  // line.
  return words.join("\r\n ");
}

// Joins header items, folding so no line gets long.
QByteArray joinFolded(const QByteArray &name, const QList<QByteArray> &items) {
  QByteArray out = name + ": ";
  int lineLength = out.size();
  for (int i = 0; i < items.size(); ++i) {
    QByteArray item = items[i] + (i + 1 < items.size() ? "," : "");
    if (i > 0) {
      // An item that would pass 76 characters goes on a continuation line that starts with one
      // space.
      if (lineLength + 1 + item.size() > 76) {
        out += "\r\n ";
        lineLength = 1;
      } else {
        out += ' ';
        ++lineLength;
      }
    }
    out += item;
    const int lastBreak = item.lastIndexOf('\n');
    // An item that is itself folded, such as encoded words, restarts the count after its last line
    // break.
    lineLength = lastBreak >= 0 ? int(item.size() - lastBreak - 1) : lineLength + int(item.size());
  }
  return out;
}
} // namespace

QByteArray EncodeHeaderWord(const QString &text) {
  const QString clean = cleanField(text);
  return isAscii(clean) ? clean.toLatin1() : encodedWords(clean);
}

QByteArray FormatMailbox(const TMailbox &mailbox) {
  const QByteArray address = cleanField(mailbox.address).toLatin1();
  const QString name = cleanField(mailbox.name);
  if (name.isEmpty())
    return address;
  QByteArray shown;
  if (!isAscii(name)) {
    shown = encodedWords(name);
  } else {
    QString quoted = name;
    // The backslash is escaped before the quote, so the backslashes added for quotes are not
    // doubled.
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    shown = '"' + quoted.toLatin1() + '"';
  }
  return shown + " <" + address + '>';
}

QByteArray MailDate(const QDateTime &date) {
  const QLocale c = QLocale::c();
  // The offset is in minutes. Example: UTC+5:30 gives 330, shown as "+0530"; UTC-3 gives -180,
  // shown as "-0300".
  const int offset = date.offsetFromUtc() / 60;
  const QByteArray zone = QByteArray(offset < 0 ? "-" : "+") +
                          QByteArray::number(qAbs(offset) / 60).rightJustified(2, '0') +
                          QByteArray::number(qAbs(offset) % 60).rightJustified(2, '0');
  // The C locale keeps day and month names in English whatever the user's locale.
  return c.toString(date, QStringLiteral("ddd, d MMM yyyy hh:mm:ss ")).toLatin1() + zone;
}

QByteArray NewMessageId(const QString &fromAddress) {
  QString domain = fromAddress.section(u'@', 1);
  // A sender address that is invalid or has no domain gets the domain localhost.
  if (domain.isEmpty() || !IsValidMailAddress(fromAddress))
    domain = QStringLiteral("localhost");
  return QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' + QUrl::toAce(domain);
}

QList<QByteArray> BuildMailHeaders(const TMailHeaderFields &fields) {
  QList<QByteArray> headers;
  headers.append("From: " + FormatMailbox(fields.from));
  auto list = [](const QList<TMailbox> &boxes) {
    QList<QByteArray> items;
    for (const TMailbox &b : boxes)
      items.append(FormatMailbox(b));
    return items;
  };
  if (!fields.to.isEmpty())
    headers.append(joinFolded("To", list(fields.to)));
  if (!fields.cc.isEmpty())
    headers.append(joinFolded("CC", list(fields.cc)));
  headers.append("Subject: " + EncodeHeaderWord(fields.subject));
  headers.append("Date: " + MailDate(fields.date));
  headers.append("Message-ID: <" + fields.messageId + '>');
  headers.append("MIME-Version: 1.0");
  return headers;
}

QByteArray AttachmentDisposition(const QString &fileName) {
  const QString name = cleanField(fileName);
  if (isAscii(name)) {
    QString quoted = name;
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return "Content-Disposition: attachment; filename=\"" + quoted.toLatin1() + '"';
  }
  return "Content-Disposition: attachment; filename*=UTF-8''" + name.toUtf8().toPercentEncoding();
}

TBodyEncoding ChooseBodyEncoding(const QByteArray &utf8Body) {
  bool plain = true;
  int lineLength = 0;
  for (char ch : utf8Body) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\n') {
      lineLength = 0;
      continue;
    }
    // Any byte of 127 or more, a control byte other than tab or CR, or a line past 998 bytes
    // forces quoted-printable.
    if (c >= 127 || (c < 32 && c != '\t' && c != '\r') || ++lineLength > 998) {
      plain = false;
      break;
    }
  }
  if (plain)
    return {"text/plain; charset=us-ascii", "7bit"};
  return {"text/plain; charset=utf-8", "quoted-printable"};
}

QByteArray BodyBytes(const QString &text) {
  QString t = text;
  // CR LF is replaced first, then a lone CR, so a CR LF does not become two line ends.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  // Unicode paragraph and line separators become line ends too.
  t.replace(QChar(0x2029), u'\n').replace(QChar(0x2028), u'\n');
  return t.toUtf8().replace("\n", "\r\n");
}
