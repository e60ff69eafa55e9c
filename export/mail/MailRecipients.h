#pragma once

#include <QList>
#include <QString>

// One recipient or sender: the address and, when given, the display name.
struct TMailbox {
  QString name;
  QString address;
  bool operator==(const TMailbox &) const = default;
};

// Splits a To, Cc or Bcc field into mailboxes. Entries are separated by ","
// and ";" outside double quotes and angle brackets. An entry with "<…>" is one
// mailbox (the bracketed address, the text before it the display name); one
// without brackets holds addresses separated by white space (of an
// "xxx:address" word only the text after the last ":" counts).
QList<TMailbox> SplitRecipients(const QString &field);

// An address the program will hand to a server: exactly one "@" with text on
// both sides, no blanks, control characters or any of "<>,;\"".
bool IsValidMailAddress(const QString &address);

// "Invalid e-mail address: %s" for the first invalid address of the lists,
// or empty when all are valid.
QString FirstInvalidAddress(const QList<TMailbox> &mailboxes);
