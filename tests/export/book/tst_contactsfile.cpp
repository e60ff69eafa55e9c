/*
 * Tests WriteContacts and ReadContacts on byte arrays, TContactList Load, Save, Append and Sort on
 * files in a temporary folder, and ScanAddresses on plain text. The writer rows make a round trip:
 * the written bytes must equal the expected line and read back to the same contact. The bad-file
 * rows fix how many contacts survive before the error, and that the message starts with the
 * failing line.
 */
#include "export/book/AddressImport.h"
#include "export/book/ContactList.h"
#include "export/book/ContactsFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// "Contacts.xml" byte for byte, what a damaged file gives, and the import
// scanner; no window.
class TestContactsFile : public QObject {
  Q_OBJECT
  const QString cp = QStringLiteral("windows-1252");

private slots:
  void writesLines_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("plain") << "a@x.org"
                           << "Ann" << QByteArray("<contact address=\"a@x.org\" description=\"Ann\" />\r\n");
    // Ampersand, less-than, quote, greater-than, CR and LF are all escaped. CR and LF become
    // numeric references, so a contact stays on one line.
    QTest::newRow("six escapes in order")
        << "a&b@x.org"
        << "<\"q\">\r\n&"
        << QByteArray("<contact address=\"a&amp;b@x.org\" "
                      "description=\"&lt;&quot;q&quot;&gt;&#13;&#10;&amp;\" />\r\n");
    QTest::newRow("tab") << "t@x.org"
                         << "a\tb"
                         << QByteArray("<contact address=\"t@x.org\" description=\"a&#9;b\" />\r\n");
    // Characters the code page holds are written as raw single bytes, not as references.
    QTest::newRow("code page") << "e@x.org"
                               << "Café €"
                               << QByteArray(
                                      "<contact address=\"e@x.org\" description=\"Caf\xe9 \x80\" />\r\n");
    // Characters outside the code page become decimal references of their code points. 128512 lies
    // above 16 bits and is still one reference, not one per UTF-16 unit.
    QTest::newRow("outside the code page")
        << "c@x.org"
        << "Пётр 😀"
        << QByteArray("<contact address=\"c@x.org\" description=\"&#1055;&#1105;"
                      "&#1090;&#1088; &#128512;\" />\r\n");
  }
  void writesLines() {
    QFETCH(QString, address);
    QFETCH(QString, description);
    QFETCH(QByteArray, line);
    const QList<TContact> list = {{address, description}};
    const QByteArray bytes = WriteContacts(list, cp);
    QCOMPARE(bytes, line);
    const TContactsRead read = ReadContacts(bytes, cp);
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    QCOMPARE(read.contacts, list);
  }

  // No contacts gives an empty array, not even a line ending.
  void emptyListIsNoBytes() { QCOMPARE(WriteContacts({}, cp), QByteArray()); }

  void readsWhatOthersWrite() {
    // The reader accepts self-closing and paired tags, an element named person, and attributes in
    // either order split across lines. It also accepts a missing final newline, and ignores nested
    // elements and text inside a contact.
    const QByteArray bytes =
        "<contact address=\"a@x.org\"/>\r\n"
        "<person description=\"no address\"></person>\n"
        "<contact\tdescription=\"Bob\"\n address=\"b@x.org\"><inner address=\"no@x.org\"/>text</contact>";
    const TContactsRead read = ReadContacts(bytes, cp);
    QVERIFY(read.error.isEmpty());
    // A missing attribute reads as an empty string.
    QCOMPARE(read.contacts, (QList<TContact>{{"a@x.org", ""}, {"", "no address"}, {"b@x.org", "Bob"}}));
  }

  void refusesBadFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("contactsRead");
    QTest::addColumn<QString>("errorStart");
    QTest::newRow("doctype") << QByteArray(
                                    "<!DOCTYPE x [<!ENTITY a \"aaaa\">]>\r\n<contact address=\"&a;\" />")
                             << 0 << "Line 1";
    // An undefined entity fails its line; the contact before it is kept.
    QTest::newRow("unknown entity") << QByteArray(
                                           "<contact address=\"a@x.org\" />\r\n<contact address=\"&a;\" />")
                                    << 1 << "Line 2";
    QTest::newRow("truncated") << QByteArray("<contact address=\"a@x.org\" />\r\n<contact address=\"b@x") << 1
                               << "Line 2";
    QTest::newRow("deep nesting") << QByteArray("<contact address=\"a@x.org\" />\r\n") +
                                         QByteArray("<a>").repeated(5000)
                                  << 2 << "Line 2";
  }
  void refusesBadFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, contactsRead);
    QFETCH(QString, errorStart);
    const TContactsRead read = ReadContacts(bytes, cp);
    QCOMPARE(read.contacts.size(), contactsRead);
    // Only the start of the message is fixed, so the wording after the line number is free.
    QVERIFY2(read.error.startsWith(errorStart), qPrintable(read.error));
  }

  void damagedFileIsKeptUntilChanged() {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("Contacts.xml"));
    const QByteArray damaged = "<contact address=\"a@x.org\" description=\"A\" />\r\n<contact address=";
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(damaged);
    f.close();
    TContactList list;
    // The error names the file with native separators and gives the line, yet the contact read
    // before the damage is kept.
    const QString error = list.Load(name, cp);
    QVERIFY(error.contains(QDir::toNativeSeparators(name)));
    QVERIFY(error.contains(QStringLiteral("Line 2")));
    QCOMPARE(list.rowCount(), 1);
    // With nothing changed, Save writes nothing and the damaged bytes stay.
    QVERIFY(list.Save(cp).isEmpty()); // unchanged: nothing written
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), damaged);
    f.close();
    list.Append({"b@x.org", "B"});
    // Saving after a change puts the previous bytes into Contacts.xml.bak before writing the new
    // ones.
    QVERIFY(list.Save(cp).isEmpty());
    QFile backup(name + QStringLiteral(".bak"));
    QVERIFY(backup.open(QIODevice::ReadOnly));
    QCOMPARE(backup.readAll(), damaged);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("<contact address=\"a@x.org\" description=\"A\" />\r\n"
                                     "<contact address=\"b@x.org\" description=\"B\" />\r\n"));
    // The rewritten file must not be readable by group or others.
    QCOMPARE(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
  }

  void folderIsMadeOneLevelOnly() {
    QTemporaryDir dir;
    TContactList list;
    list.Load(dir.filePath(QStringLiteral("Contacts/Contacts.xml")), cp);
    list.Append({"a@x.org", ""});
    QVERIFY(list.Save(cp).isEmpty());
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Contacts/Contacts.xml"))));
    TContactList deep;
    deep.Load(dir.filePath(QStringLiteral("missing/Contacts/Contacts.xml")), cp);
    deep.Append({"a@x.org", ""});
    // Save creates only the last folder; with a missing parent it returns an error and the list
    // stays marked as changed.
    QVERIFY(!deep.Save(cp).isEmpty());
    QVERIFY(deep.Changed());
  }

  void sortsByCodes() {
    TContactList list;
    list.Append({"b@x.org", "apple"});
    list.Append({"B@x.org", "Zebra"});
    list.Append({"a@x.org", "Apple"});
    // Column 1 sorts by description using character codes, so "Apple" < "Zebra" < "apple".
    list.Sort(1);
    QCOMPARE(list.Contacts().at(0).description, QStringLiteral("Apple"));
    QCOMPARE(list.Contacts().at(1).description, QStringLiteral("Zebra"));
    QCOMPARE(list.Contacts().at(2).description, QStringLiteral("apple"));
    list.Sort(0);
    QCOMPARE(list.Contacts().at(0).address, QStringLiteral("B@x.org"));
  }

  void scansAddresses_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("addresses");
    // A trailing full stop stays part of the address.
    QTest::newRow("sentence end") << "Write to ann@x.org. Or not." << QStringList{"ann@x.org."};
    // Angle brackets and commas end an address, while dots, hyphens and underscores stay inside
    // it.
    QTest::newRow("angle brackets") << "Bob <bob@y.net>, \"C\" <c.d-e_f@z.co>"
                                    << QStringList{"bob@y.net", "c.d-e_f@z.co"};
    // A lone @ between spaces still counts as an address.
    QTest::newRow("bare @") << "a @ b" << QStringList{"@"};
    // A second @ starts a new address.
    QTest::newRow("joined") << "a@b@c" << QStringList{"a@b", "@c"};
    // Repeated addresses are all returned.
    QTest::newRow("duplicates") << "x@y x@y" << QStringList{"x@y", "x@y"};
    QTest::newRow("none") << "no address here" << QStringList{};
  }
  void scansAddresses() {
    QFETCH(QString, text);
    QFETCH(QStringList, addresses);
    // Each row is padded with a space on both sides before scanning.
    QCOMPARE(ScanAddresses(QStringLiteral(" ") + text + QStringLiteral(" ")), addresses);
  }
};

QTEST_GUILESS_MAIN(TestContactsFile)
#include "tst_contactsfile.moc"
