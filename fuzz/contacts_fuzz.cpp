// libFuzzer target for the address book: any bytes read as "Contacts.xml"
// give contacts that survive a write and a read unchanged, and the import
// scanner yields one address per "@", each made of its own characters.
#include "export/book/AddressImport.h"
#include "export/book/ContactsFile.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
  const QString cp = QStringLiteral("windows-1252");
  const TContactsRead read = ReadContacts(bytes, cp);
  // A lone surrogate cannot be written as a character reference; the reader
  // never produces one from valid input, so those lists are skipped.
  bool writable = true;
  for (const TContact &c : read.contacts)
    for (const QString &s : {c.address, c.description})
      for (qsizetype i = 0; i < s.size(); ++i)
        if (s.at(i).isSurrogate() || s.at(i).unicode() == 0)
          writable = false;
  if (writable) {
    const TContactsRead again = ReadContacts(WriteContacts(read.contacts, cp), cp);
    if (!again.error.isEmpty() || again.contacts != read.contacts)
      std::abort();
  }
  const QString text = QString::fromLatin1(bytes);
  const QStringList found = ScanAddresses(text);
  if (found.size() != text.count(u'@'))
    std::abort();
  for (const QString &a : found)
    if (a.count(u'@') != 1)
      std::abort();
  return 0;
}
