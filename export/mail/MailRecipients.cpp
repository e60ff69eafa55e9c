/*
 * Parses To, Cc and Bcc fields into mailboxes and checks addresses. splitEntries cuts a field at
 * commas and semicolons outside quotes and brackets. SplitRecipients turns each entry into one
 * bracketed mailbox or several bare addresses.
 */
#include "export/mail/MailRecipients.h"

#include <QRegularExpression>

namespace {
QStringList splitEntries(const QString &field) {
  QStringList entries;
  QString current;
  bool quoted = false;
  int angle = 0;
  for (QChar c : field) {
    // Quote state flips on each double quote; a '>' with no open bracket is ignored, so the count
    // never goes negative.
    if (c == u'"')
      quoted = !quoted;
    else if (!quoted && c == u'<')
      ++angle;
    else if (!quoted && c == u'>' && angle > 0)
      --angle;
    if (!quoted && angle == 0 && (c == u',' || c == u';')) {
      entries.append(current);
      current.clear();
      continue;
    }
    current.append(c);
  }
  // The last entry is added even when empty; SplitRecipients skips empty entries.
  entries.append(current);
  return entries;
}

QString unquote(QString text) {
  text.remove(u'"');
  return text.simplified();
}
} // namespace

QList<TMailbox> SplitRecipients(const QString &field) {
  QList<TMailbox> result;
  for (const QString &raw : splitEntries(field)) {
    const QString entry = raw.trimmed();
    if (entry.isEmpty())
      continue;
    const int open = entry.indexOf(u'<');
    const int close = open >= 0 ? entry.indexOf(u'>', open) : -1;
    if (open >= 0 && close > open) {
      result.append({unquote(entry.left(open)), entry.mid(open + 1, close - open - 1).trimmed()});
      continue;
    }
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (QString word : entry.split(blanks, Qt::SkipEmptyParts)) {
      word.remove(u'"');
      const int colon = word.lastIndexOf(u':');
      if (colon >= 0)
        word = word.mid(colon + 1);
      if (!word.isEmpty())
        result.append({QString(), word});
    }
  }
  return result;
}

bool IsValidMailAddress(const QString &address) {
  const int at = address.indexOf(u'@');
  // Rejects an @ at either end, a missing @ or a second @.
  if (at <= 0 || at == address.size() - 1 || address.indexOf(u'@', at + 1) >= 0)
    return false;
  for (QChar c : address) {
    if (c.isSpace() || c.unicode() < 32 || c.unicode() == 127 || c.category() == QChar::Other_Control ||
        QStringLiteral("<>,;\"").contains(c))
      return false;
  }
  return true;
}

QString FirstInvalidAddress(const QList<TMailbox> &mailboxes) {
  for (const TMailbox &m : mailboxes)
    if (!IsValidMailAddress(m.address))
      return QStringLiteral("Invalid e-mail address: %1").arg(m.address);
  return QString();
}
