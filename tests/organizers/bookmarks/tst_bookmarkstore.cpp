// The bookmarks in the settings store: every name comes back as it went in,
// a name is one bookmark, and damaged entries read as something usable.
#include "organizers/bookmarks/BookmarkStore.h"
#include "organizers/bookmarks/EditBookmarksDialog.h"
#include "settings/SettingsStore.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

class TestBookmarkStore : public QObject {
  Q_OBJECT
private slots:
  // Each test starts with no stored bookmarks: the whole Bookmarks group is removed first, so
  // counts such as a single saved entry see only this test's saves.
  void init() { OpenSettings()->remove(QStringLiteral("Bookmarks")); }

  void namesRoundTrip_data() {
    // Names carry characters a settings key treats specially (slashes, backslashes, percent signs,
    // INI punctuation), plus padding, an ampersand and non-Latin letters. Each must come back
    // unchanged.
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << QStringLiteral("Chapter one");
    QTest::newRow("slash") << QStringLiteral("a/b");
    QTest::newRow("double slash") << QStringLiteral("//a//");
    QTest::newRow("backslash") << QStringLiteral("C:\\notes");
    QTest::newRow("percent") << QStringLiteral("50% done");
    QTest::newRow("looks encoded") << QStringLiteral("%2F and %25 and %5c");
    QTest::newRow("ini specials") << QStringLiteral("[a]=b;c#d,e\"f");
    QTest::newRow("spaces around") << QStringLiteral("  padded  ");
    QTest::newRow("non-latin") << QStringLiteral("Grüße – 日本");
    QTest::newRow("ampersand") << QStringLiteral("Q&A");
  }
  void namesRoundTrip() {
    QFETCH(QString, name);
    QVERIFY(SaveBookmark({name, QStringLiteral("/tmp/x.rtf"), 7}));
    const QList<TBookmark> list = LoadBookmarks();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0].name, name);
    QCOMPARE(list[0].path, QStringLiteral("/tmp/x.rtf"));
    QCOMPARE(list[0].position, 7);
    // Deleting by the original name must find the stored entry, so the key is built the same way
    // for save and delete.
    DeleteBookmark(name);
    QVERIFY(LoadBookmarks().isEmpty());
  }

  void keyEncodingDecodesEachEscapeOnce() {
    // '%' is escaped as %25, so "%2F" is stored as "%252F" and decodes once back to "%2F", not to
    // '/'. A trailing '%' with no hex digits is kept as it is.
    QCOMPARE(BookmarkKeyName(QStringLiteral("%2F")), QStringLiteral("%252F"));
    QCOMPARE(BookmarkNameFromKey(QStringLiteral("%252F")), QStringLiteral("%2F"));
    QCOMPARE(BookmarkNameFromKey(QStringLiteral("100%")), QStringLiteral("100%"));
  }

  void sameNameOverwrites() {
    QVERIFY(SaveBookmark({QStringLiteral("Mark"), QStringLiteral("/a.rtf"), 1}));
    // The second save under the same name replaces the first instead of adding an entry.
    QVERIFY(SaveBookmark({QStringLiteral("Mark"), QStringLiteral("/b.txt"), 99}));
    const QList<TBookmark> list = LoadBookmarks();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0].path, QStringLiteral("/b.txt"));
    QCOMPARE(list[0].position, 99);
  }

  void emptyNameAddsNothing() {
    // An empty name makes SaveBookmark return false and store nothing.
    QVERIFY(!SaveBookmark({QString(), QStringLiteral("/a.rtf"), 1}));
    QVERIFY(LoadBookmarks().isEmpty());
  }

  void damagedEntriesReadAsDefaults() {
    {
      const auto s = OpenSettings();
      // Entries are written straight into the settings: one without Path, and one whose Position
      // isn't a number.
      s->setValue(QStringLiteral("Bookmarks/NoPath/Position"), QStringLiteral("12"));
      s->setValue(QStringLiteral("Bookmarks/BadPos/Path"), QStringLiteral("/x.rtf"));
      s->setValue(QStringLiteral("Bookmarks/BadPos/Position"), QStringLiteral("twelve"));
    }
    const QList<TBookmark> list = LoadBookmarks();
    QCOMPARE(list.size(), 2);
    for (const TBookmark &b : list) {
      if (b.name == u"NoPath") {
        QVERIFY(b.path.isEmpty());
        // The string "12" is read as the number 12, and the missing path reads as empty.
        QCOMPARE(b.position, 12);
      } else {
        QCOMPARE(b.name, QStringLiteral("BadPos"));
        // "twelve" reads as position 0.
        QCOMPARE(b.position, 0);
      }
    }
  }

  // The window opens the selected bookmarks in list order, deletes with the
  // Delete key and selects the first remaining one, and Esc destroys it.
  void editBookmarksWindow() {
    for (const char *name : {"alpha", "beta", "gamma"})
      QVERIFY(SaveBookmark({QLatin1String(name), QStringLiteral("/f/") + QLatin1String(name), 3}));
    QStringList opened;
    // The QPointer turns null when the window is destroyed, which the Escape check at the end
    // waits for. Each opened bookmark is passed to the lambda, which records its path.
    QPointer<TfrmEditBookmarks> w = new TfrmEditBookmarks([&](const TBookmark &b) { opened.append(b.path); });
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!w->isModal());
    // On opening, exactly one bookmark is selected: the first in the list.
    QCOMPARE(w->lstBookmarks->selectedItems().size(), 1);
    QCOMPARE(w->lstBookmarks->selectedItems().first()->text(), QStringLiteral("alpha"));

    QTest::mouseClick(w->btnSelectAll, Qt::LeftButton);
    QCOMPARE(w->lstBookmarks->selectedItems().size(), 3);
    QTest::mouseClick(w->btnOpen, Qt::LeftButton);
    QCOMPARE(opened, (QStringList{"/f/alpha", "/f/beta", "/f/gamma"}));

    w->lstBookmarks->clearSelection();
    w->lstBookmarks->item(0)->setSelected(true);
    w->lstBookmarks->item(2)->setSelected(true);
    w->lstBookmarks->setFocus();
    QTest::keyClick(w->lstBookmarks, Qt::Key_Delete);
    QCOMPARE(w->lstBookmarks->count(), 1);
    QCOMPARE(w->lstBookmarks->item(0)->text(), QStringLiteral("beta"));
    QVERIFY(w->lstBookmarks->item(0)->isSelected());
    // Delete removes the stored bookmarks as well as the list items.
    QCOMPARE(LoadBookmarks().size(), 1);

    QTest::keyClick(w->lstBookmarks, Qt::Key_Escape);
    QTRY_VERIFY(w.isNull());
  }
};

QTEST_MAIN(TestBookmarkStore)
#include "tst_bookmarkstore.moc"
