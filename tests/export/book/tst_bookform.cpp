/*
 * Drives the TfrmBook address book window with real mouse and key events, against a TContactList
 * loaded from a Contacts.xml in a temporary folder. Each test then checks both the list and the
 * bytes left on disk. Helpers write and read that file, click the toolbar widgets behind actions,
 * and select rows by clicking their centres, holding Ctrl after the first. Dialogs the window
 * raises are answered by a ModalScript queued before the step that opens them. init deletes the
 * file, so a test starts with no file unless it writes one.
 */
#include "export/book/BookForm.h"
#include "export/book/ContactList.h"
#include "tests/support/ModalScript.h"
#include "tests/support/UserInput.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

// The address book window as a user works it: toolbar, list, keys, the
// edit panel, the questions and the import dialog; the file it leaves.
class TestBookForm : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;
  // This code page is passed to every Load; the fixtures are ASCII, so their bytes do not depend
  // on it.
  const QString cp = QStringLiteral("windows-1252");

  QString file() const { return m_dir.filePath(QStringLiteral("Contacts/Contacts.xml")); }
  void writeFile(const QByteArray &bytes) {
    QDir().mkpath(m_dir.filePath(QStringLiteral("Contacts")));
    QFile f(file());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  QByteArray readFile() {
    QFile f(file());
    // A missing file reads as "<missing>", so it never matches the empty array expected from a
    // zero-byte file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  static void click(TfrmBook &book, QAction *action) {
    QToolBar *bar = book.findChild<QToolBar *>();
    // Clicking the button the toolbar made for the action sends the same mouse events a user
    // would.
    QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
  }
  static void selectRows(TfrmBook &book, const QList<int> &rows) {
    QTreeView *list = book.lstContacts;
    list->setFocus();
    for (int i = 0; i < rows.size(); ++i) {
      const QRect r = list->visualRect(list->model()->index(rows[i], 0));
      // Only the first click is plain and replaces the selection; later clicks add to it with
      // Ctrl, so the last row clicked becomes current.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, i ? Qt::ControlModifier : Qt::NoModifier,
                        r.center());
    }
  }
  // These are three contacts in the exact form the writer produces, one per CR LF line, so an
  // untouched file compares byte for byte.
  const QByteArray three = "<contact address=\"a@x.org\" description=\"Ann\" />\r\n"
                           "<contact address=\"b@x.org\" description=\"Bob\" />\r\n"
                           "<contact address=\"c@x.org\" description=\"Cy\" />\r\n";

private slots:
  void init() { QFile::remove(file()); }

  void insertGivesSelectedAddressesInOrder() {
    writeFile(three);
    TContactList list;
    QVERIFY(list.Load(file(), cp).isEmpty());
    TfrmBook book(list, TfrmBook::TMode::Modal);
    book.show();
    QVERIFY(QTest::qWaitForWindowExposed(&book));
    // The edit panel stays hidden until Add or Edit is used.
    QVERIFY(!book.edAddress->isVisible());
    // Row 2 is clicked before row 0. The fields show row 0, the current row, and Result lists the
    // addresses in list order joined by ", ".
    selectRows(book, {2, 0});
    QCOMPARE(book.edAddress->text(), QStringLiteral("a@x.org"));
    QTest::keyClick(book.lstContacts, Qt::Key_Return);
    QCOMPARE(book.Result(), QStringLiteral("a@x.org, c@x.org"));
    // Return inserts and closes the modal window.
    QVERIFY(!book.isVisible());
    QCOMPARE(readFile(), three); // nothing changed, nothing written
  }

  void onTopInsertCallsBack() {
    writeFile(three);
    TContactList list;
    list.Load(file(), cp);
    auto *book = new TfrmBook(list, TfrmBook::TMode::OnTop);
    QString inserted = "<none>";
    // In OnTop mode the chosen addresses go to the InsertText callback instead of Result.
    book->InsertText = [&](const QString &t) { inserted = t; };
    // The QPointer becomes null when the window is deleted, which shows that Insert deletes the
    // window rather than hiding it.
    QPointer<TfrmBook> alive = book;
    book->show();
    QVERIFY(QTest::qWaitForWindowExposed(book));
    selectRows(*book, {1});
    click(*book, book->actInsert);
    QCOMPARE(inserted, QStringLiteral("b@x.org"));
    // QTRY_VERIFY keeps the event loop running until the deferred deletion takes place.
    QTRY_VERIFY(!alive); // the tool window goes when it closes
  }

  void addTypeRemoveAndClose() {
    TContactList list;
    list.Load(file(), cp); // no file yet
    TfrmBook book(list, TfrmBook::TMode::Modal);
    book.show();
    QVERIFY(QTest::qWaitForWindowExposed(&book));
    click(book, book.actAdd);
    // Add checks the Edit action, shows the panel and moves focus to the address field.
    QVERIFY(book.actEdit->isChecked());
    QVERIFY(book.edAddress->isVisible());
    QCOMPARE(QApplication::focusWidget(), book.edAddress);
    TypeText(book.edAddress, QStringLiteral("new@x.org"));
    book.edDescription->setFocus();
    TypeText(book.edDescription, QStringLiteral("Say \"hi\" <&>"));
    // Typing changes the list at once; the description keeps quotes and angle brackets exactly as
    // typed.
    QCOMPARE(list.Contacts(), (QList<TContact>{{"new@x.org", "Say \"hi\" <&>"}}));
    // The second Add appends at row 1, the row that is removed later.
    click(book, book.actAdd);
    TypeText(book.edAddress, QStringLiteral("z@x.org"));
    // Several rows selected: typing changes the first of them only.
    selectRows(book, {0, 1});
    click(book, book.actEdit);
    // The first click turns the checked Edit off, and the second turns it back on for the new
    // selection.
    click(book, book.actEdit);
    book.edAddress->setFocus();
    book.edAddress->selectAll();
    TypeText(book.edAddress, QStringLiteral("first@x.org"));
    // Only row 0 took the typing; row 1 keeps its address.
    QCOMPARE(list.Contacts().at(1).address, QStringLiteral("z@x.org"));
    QCOMPARE(list.Contacts().at(0).address, QStringLiteral("first@x.org"));

    ModalScript script;
    // The answers are used in order: No for the first Delete, Yes for the second.
    script.then(PressButton(QMessageBox::No)).then(PressButton(QMessageBox::Yes));
    selectRows(book, {1});
    QTest::keyClick(book.lstContacts, Qt::Key_Delete);
    // After No, the list still has both rows.
    QCOMPARE(list.rowCount(), 2);
    QTest::keyClick(book.lstContacts, Qt::Key_Delete);
    QVERIFY(script.waitFinished());
    QCOMPARE(script.messages.first(),
             QStringLiteral("Are you sure you want to remove the selected contact(s)?"));
    QCOMPARE(list.rowCount(), 1);
    QTest::keyClick(book.lstContacts, Qt::Key_Escape);
    // Escape closes the window and saves. Quotes, <, & and > are written as entities.
    QCOMPARE(readFile(), QByteArray("<contact address=\"first@x.org\" description=\"Say &quot;hi&quot; "
                                    "&lt;&amp;&gt;\" />\r\n"));
    TContactList again;
    QVERIFY(again.Load(file(), cp).isEmpty());
    // Loading the saved file gives equal contacts, so the escapes survive a round trip.
    QCOMPARE(again.Contacts(), list.Contacts());
  }

  void emptyListLeavesZeroBytes() {
    // An existing file is used here, so the zero-byte result below cannot come from a missing
    // file.
    writeFile("<contact address=\"a@x.org\" description=\"\" />\r\n");
    TContactList list;
    list.Load(file(), cp);
    TfrmBook book(list, TfrmBook::TMode::Modal);
    book.show();
    QVERIFY(QTest::qWaitForWindowExposed(&book));
    ModalScript script;
    script.then(PressButton(QMessageBox::Yes));
    selectRows(book, {0});
    click(book, book.actRemove);
    QVERIFY(script.waitFinished());
    click(book, book.actClose);
    // An empty list is saved as an empty file, not by deleting it.
    QCOMPARE(readFile(), QByteArray());
  }

  void sortAsksFirst() {
    writeFile("<contact address=\"b@x.org\" description=\"apple\" />\r\n"
              "<contact address=\"a@x.org\" description=\"Zebra\" />\r\n");
    TContactList list;
    list.Load(file(), cp);
    TfrmBook book(list, TfrmBook::TMode::Modal);
    book.show();
    QVERIFY(QTest::qWaitForWindowExposed(&book));
    QHeaderView *header = book.lstContacts->header();
    ModalScript script;
    // No answers the address sort and Yes answers the description sort.
    script.then(PressButton(QMessageBox::No)).then(PressButton(QMessageBox::Yes));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    QCOMPARE(list.Contacts().first().address, QStringLiteral("b@x.org"));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    QVERIFY(script.waitFinished());
    QCOMPARE(script.messages, (QStringList{"Sort by addresses?", "Sort by descriptions?"}));
    // Sorting compares codes, so upper-case "Zebra" comes before "apple".
    QCOMPARE(list.Contacts().first().description, QStringLiteral("Zebra"));
    // Column widths follow the window: 48 % and 52 %.
    book.resize(500, 300);
    // Column 0 takes 48 % of the viewport width; a 480-pixel viewport gives 230.4, which rounds to
    // 230. QTRY waits until the resize has been handled.
    QTRY_COMPARE(book.lstContacts->columnWidth(0), qRound(book.lstContacts->viewport()->width() * 0.48));
  }

  void importThroughTheDialog() {
    const QString source = m_dir.filePath(QStringLiteral("people.txt"));
    QFile f(source);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The line holds one address in angle brackets after a name, and one bare address ending in a
    // full stop.
    f.write(QStringLiteral("Mail Jürgen <juergen@x.de> or ann@y.org.\r\n").toUtf8().prepend("\xef\xbb\xbf"));
    f.close();
    TContactList list;
    list.Load(file(), cp);
    TfrmBook book(list, TfrmBook::TMode::Modal);
    book.show();
    QVERIFY(QTest::qWaitForWindowExposed(&book));
    ModalScript script;
    script.then(
        Inspect([](QWidget *w) { QCOMPARE(w->windowTitle(), QStringLiteral("Import Address Book ")); },
                ChooseFile(QString(), source)));
    click(book, book.actImport);
    QVERIFY(script.waitFinished());
    // Imported contacts get empty descriptions, the name before the brackets is dropped, and the
    // full stop stays on the second address.
    QCOMPARE(list.Contacts(), (QList<TContact>{{"juergen@x.de", ""}, {"ann@y.org.", ""}}));
    // The import leaves no row selected.
    QVERIFY(book.lstContacts->selectionModel()->selectedRows().isEmpty());
  }

  void twoWindowsShareOneList() {
    writeFile(three);
    TContactList list;
    list.Load(file(), cp);
    // Both windows use the same TContactList, so an edit in one shows in the other straight away.
    auto *onTop = new TfrmBook(list, TfrmBook::TMode::OnTop);
    onTop->show();
    TfrmBook modal(list, TfrmBook::TMode::Modal);
    modal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&modal));
    selectRows(modal, {0});
    click(modal, modal.actEdit);
    modal.edDescription->setFocus();
    modal.edDescription->selectAll();
    TypeText(modal.edDescription, QStringLiteral("Anne"));
    QCOMPARE(onTop->lstContacts->model()->index(0, 1).data().toString(), QStringLiteral("Anne"));
    click(modal, modal.actClose);
    // Closing the modal window already saves the shared list.
    QVERIFY(readFile().contains("description=\"Anne\""));
    QPointer<TfrmBook> alive = onTop;
    onTop->close();
    // Closing the OnTop window deletes it, and the saved edit is still in the file afterwards.
    QTRY_VERIFY(!alive);
    QVERIFY(readFile().contains("description=\"Anne\""));
  }
};

QTEST_MAIN(TestBookForm)
#include "tst_bookform.moc"
