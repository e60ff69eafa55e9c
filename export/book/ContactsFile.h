#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One entry of the address book.
struct TContact {
  QString address;
  QString description;
  bool operator==(const TContact &) const = default;
};

// "Contacts.xml": one line per contact, CR LF after each, nothing else —
//   <contact address="A" description="D" />
// in the ANSI code page, with "&", "<", ">", the double quote, CR and LF
// escaped in that order, tab as "&#9;" and characters the code page lacks
// as "&#N;". No contacts: no bytes.
QByteArray WriteContacts(const QList<TContact> &contacts, const QString &codePage);

// What was read: the contacts in file order, and for a file that could not be
// read to its end the message naming the line where reading stopped.
struct TContactsRead {
  QList<TContact> contacts;
  QString error; // empty: the whole file was read
};
// Every top-level element gives one contact (its `address` and `description`
// attributes, each empty when absent). A DOCTYPE is refused before anything
// is expanded; so are files over kMaxContactsFileSize and deep nesting.
TContactsRead ReadContacts(const QByteArray &bytes, const QString &codePage);

inline constexpr qint64 kMaxContactsFileSize = 64 * 1024 * 1024;
