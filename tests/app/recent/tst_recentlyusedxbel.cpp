// The desktop's recently-used list: our uses join it, everything else in it
// stays, and a file we cannot read safely is never replaced.
#include "app/documents/DocumentList.h"
#include "app/recent/RecentlyUsedXbel.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "storage/formats/FormatDispatch.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrl>
#include <QXmlStreamReader>
#include <QtTest>

namespace {
// One application element of a bookmark: its name, its use count and its modified attribute as
// written.
struct Application {
  QString name;
  int count = 0;
  QString modified;
};

// One bookmark as the test reads it: the local path from href, the modified text, the mime type,
// then its groups and applications in file order.
struct Bookmark {
  QString file;
  QString modified;
  QString mimeType;
  QStringList groups;
  QList<Application> applications;
};

// The list as a desktop reads it; empty when it does not parse.
QList<Bookmark> ReadXbel(const QByteArray &bytes) {
  // Only group and application are matched with this namespace; bookmark and mime-type are matched
  // by their local name alone.
  const QString ns = QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks");
  QXmlStreamReader r(bytes);
  QList<Bookmark> list;
  while (!r.atEnd()) {
    // Only start elements matter; text, end tags and everything else are skipped.
    if (r.readNext() != QXmlStreamReader::StartElement)
      continue;
    const auto a = r.attributes();
    // href holds a file URL, which toLocalFile turns back into a path with its escapes decoded;
    // later child elements attach to the last bookmark started.
    if (r.name() == u"bookmark")
      list.append(
          {QUrl(a.value("href").toString()).toLocalFile(), a.value("modified").toString(), {}, {}, {}});
    else if (r.name() == u"mime-type")
      list.last().mimeType = a.value("type").toString();
    else if (r.namespaceUri() == ns && r.name() == u"group")
      list.last().groups << r.readElementText();
    else if (r.namespaceUri() == ns && r.name() == u"application")
      list.last().applications.append(
          {a.value("name").toString(), a.value("count").toInt(), a.value("modified").toString()});
  }
  // A parse error discards everything read so far, so a broken file yields an empty list and not a
  // partial one.
  return r.hasError() ? QList<Bookmark>() : list;
}

// One use of file by a fixed application at a fixed UTC time whose minute is the argument, so
// successive uses differ in time.
TRecentUse Use(const QString &file, int minute = 0) {
  return {file, "text/rtf", "Scribora", "'/usr/bin/scribora' %u",
          QDateTime(QDate(2026, 12, 14), QTime(4, minute), QTimeZone::utc())};
}

QByteArray Fixture(const QString &name) { return ReadTestFile(TestDataPath("xbel/" + name)); }
} // namespace

class TestRecentlyUsedXbel : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

private Q_SLOTS:
  void aNewListHoldsOurUse() {
    const QString path = dir.filePath("new.xbel");
    // The file does not exist yet, so it is created holding only this bookmark.
    QCOMPARE(RecordRecentUse(path, Use("/home/user/a b.rtf")), XbelWrite::Written);
    const QList<Bookmark> list = ReadXbel(ReadTestFile(path));
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0].file, QStringLiteral("/home/user/a b.rtf"));
    QCOMPARE(list[0].mimeType, QStringLiteral("text/rtf"));
    QCOMPARE(list[0].applications.size(), 1);
    QCOMPARE(list[0].applications[0].name, QStringLiteral("Scribora"));
    QCOMPARE(list[0].applications[0].count, 1);
    // Mode 0600: the owner reads and writes, nobody else anything.
    const QFileDevice::Permissions mode = QFileInfo(path).permissions();
    // In Qt's permission flags 0x7000 masks the owner's read, write and execute bits and 0x00FF
    // the group and other bits, which must all be clear.
    QCOMPARE(mode & 0x7000, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(mode & 0x00FF, QFileDevice::Permissions());
  }

  // Other programs' bookmarks, groups and applications stay as they were;
  // a file another program used gains our application next to its own.
  void otherApplicationsEntriesAreKept() {
    const QString path = dir.filePath("others.xbel");
    WriteTestFile(path, Fixture("others.xbel"));
    QCOMPARE(RecordRecentUse(path, Use("/home/user/report & plan.rtf", 1)), XbelWrite::Written);
    // A second use of the same file keeps a single bookmark, raises our count to 2 and takes
    // minute 02 as its modified time.
    QCOMPARE(RecordRecentUse(path, Use("/home/user/report & plan.rtf", 2)), XbelWrite::Written);
    QCOMPARE(RecordRecentUse(path, Use("/home/user/new.rtf", 3)), XbelWrite::Written);
    const QList<Bookmark> list = ReadXbel(ReadTestFile(path));
    QCOMPARE(list.size(), 3);
    // The fixture's own bookmark stays first, with its group, its one application with count 3 and
    // its modified text with six fractional digits exactly as written.
    QCOMPARE(list[0].file, QStringLiteral("/home/user/notes.txt"));
    QCOMPARE(list[0].groups, QStringList{"gedit"});
    QCOMPARE(list[0].applications.size(), 1);
    QCOMPARE(list[0].applications[0].name, QStringLiteral("gedit"));
    QCOMPARE(list[0].applications[0].count, 3);
    QCOMPARE(list[0].modified, QStringLiteral("2026-01-01T10:00:00.000000Z"));
    QCOMPARE(list[1].file, QStringLiteral("/home/user/report & plan.rtf"));
    QCOMPARE(list[1].modified, QStringLiteral("2026-12-14T04:02:00.000Z"));
    QCOMPARE(list[1].applications.size(), 2);
    // The other program's application stays first and ours is added after it.
    QCOMPARE(list[1].applications[0].name, QStringLiteral("org.gnome.Evince"));
    QCOMPARE(list[1].applications[0].count, 1);
    QCOMPARE(list[1].applications[1].name, QStringLiteral("Scribora"));
    QCOMPARE(list[1].applications[1].count, 2);
    // A file not yet in the list is appended after the existing bookmarks.
    QCOMPARE(list[2].file, QStringLiteral("/home/user/new.rtf"));
  }

  void unreadableListsAreLeftUntouched_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("malformed") << Fixture("malformed.xbel");
    QTest::newRow("entities") << Fixture("entities.xbel");
    QTest::newRow("not a bookmark list") << Fixture("wrong-root.xbel");
    QTest::newRow("NUL inside a name") << Fixture("nul-in-name.xbel");
    QTest::newRow("control character") << QByteArray("<xbel version=\"1.0\">\x01</xbel>");
    // The length 16 keeps the NUL bytes inside the array instead of ending it there.
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    QByteArray huge = Fixture("others.xbel");
    // Padding of kMaxXbelSize spaces before the closing tag makes the file larger than that size
    // while it stays well-formed.
    huge.insert(huge.indexOf("</xbel>"), QByteArray(kMaxXbelSize, ' '));
    QTest::newRow("huge") << huge;
  }
  void unreadableListsAreLeftUntouched() {
    QFETCH(QByteArray, bytes);
    const QString path = dir.filePath("bad.xbel");
    WriteTestFile(path, bytes);
    // Any result but Written passes; the real check is that the bytes on disk are unchanged.
    QVERIFY(RecordRecentUse(path, Use("/home/user/a.rtf")) != XbelWrite::Written);
    QVERIFY(ReadTestFile(path) == bytes);
  }

  void aSymbolicLinkIsLeftUntouched() {
    const QString target = dir.filePath("elsewhere.xbel");
    const QString link = dir.filePath("link.xbel");
    WriteTestFile(target, Fixture("others.xbel"));
    QVERIFY(QFile::link(target, link));
    // Writing through the link is refused: the link stays a link and its target keeps its bytes.
    QCOMPARE(RecordRecentUse(link, Use("/home/user/a.rtf")), XbelWrite::Refused);
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(ReadTestFile(target), Fixture("others.xbel"));
  }

  void aReadOnlyListIsLeftUntouched() {
    const QString path = dir.filePath("readonly.xbel");
    WriteTestFile(path, Fixture("others.xbel"));
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    // A read-only list is refused, not made writable, so it keeps its content and still lacks the
    // owner write bit.
    QCOMPARE(RecordRecentUse(path, Use("/home/user/a.rtf")), XbelWrite::Refused);
    QCOMPARE(ReadTestFile(path), Fixture("others.xbel"));
    QCOMPARE(QFileInfo(path).permissions() & QFileDevice::WriteOwner, QFileDevice::Permissions());
  }

  // Opening a document records it in the desktop's list, unless the recent
  // files are switched off.
  void openingADocumentRecordsIt() {
    QFile::remove(SettingsFilePath());
    // The settings and the desktop list are removed first, so afterwards the list holds only this
    // test's uses.
    QFile::remove(RecentlyUsedXbelPath());
    Options() = TOptions();
    const QString a = WriteTestFile(dir, "seen.txt", "text");
    const QString b = WriteTestFile(dir, "unseen.txt", "text");
    TDocumentList list;
    list.NewUntitled();
    list.OpenDocument(a, FormatPlainText, false, false);
    // With RecentFiles at 0 the second open is not recorded, which leaves one bookmark, for a.
    Options().RecentFiles = 0;
    list.OpenDocument(b, FormatPlainText, false, false);
    const QList<Bookmark> xbel = ReadXbel(ReadTestFile(RecentlyUsedXbelPath()));
    QCOMPARE(xbel.size(), 1);
    QCOMPARE(xbel[0].file, a);
    // A file opened as FormatPlainText is recorded with the type text/plain.
    QCOMPARE(xbel[0].mimeType, QStringLiteral("text/plain"));
  }
};

QTEST_MAIN(TestRecentlyUsedXbel)
#include "tst_recentlyusedxbel.moc"
