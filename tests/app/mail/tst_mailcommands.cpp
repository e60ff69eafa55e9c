/*
 * Opens the address book and the send-as-attachment form from Tools > Mail in the main window,
 * then checks what reaches the editor or a local SMTP test server. Each test builds the window
 * first and sets folders and mail settings afterwards, because the window reads settings when it
 * starts. Forms are found among the visible top-level widgets with topLevel.
 */
#include "app/MainForm.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "editor/control/RichEditPro.h"
#include "export/book/BookForm.h"
#include "export/mail/MailForm.h"
#include "export/mail/MailStatusForm.h"
#include "settings/MailConnection.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "tests/support/MenuPath.h"
#include "tests/support/ShownMainWindow.h"
#include "tests/support/SmtpTestServer.h"
#include "tests/support/UserInput.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeView>
#include <QtTest>

// The mail commands from the main window's menus.
class TestMailCommands : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;

  // Returns the first visible top-level widget of type T, or nullptr; hidden instances are
  // skipped, so a closed form counts as gone.
  template <typename T> static T *topLevel() {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
        return t;
    return nullptr;
  }

  // The window reads the settings when it starts; the folders are set after.
  void useFolders() {
    Folders().Contacts = m_dir.path() + QStringLiteral("/Contacts/");
    Folders().Temp = m_dir.path() + QStringLiteral("/");
  }

private slots:
  void init() {
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
    Options().ShowTipsAtStartup = false;
    QVERIFY(SaveOptions());
  }

  void addressBookInsertsAtTheCaret() {
    TShownMainWindow w;
    useFolders();
    QDir().mkpath(Folders().Contacts);
    QFile f(Folders().Contacts + QStringLiteral("Contacts.xml"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Two contacts, whose addresses are later inserted together.
    f.write("<contact address=\"a@x.org\" description=\"Ann\" />\r\n"
            "<contact address=\"b@x.org\" description=\"Bob\" />\r\n");
    f.close();
    TRichEditPro *editor = w.form.Documents().Active()->Editor();
    TypeText(editor, QStringLiteral("To: NAME."));
    // Selects "NAME" (positions 4 to 8), so the inserted addresses replace it.
    editor->SetSelection(4, 8, false);
    QVERIFY(ChooseMenuItem(w.form.menuBar(), {"Tools", "Mail", "Address Book"}));
    TfrmBook *book = topLevel<TfrmBook>();
    QVERIFY(book);
    QVERIFY(QTest::qWaitForWindowExposed(book));
    QCOMPARE(book->Mode(), TfrmBook::TMode::OnTop);
    // A second menu choice must not open a second address book: exactly one visible book is
    // counted.
    QVERIFY(ChooseMenuItem(w.form.menuBar(), {"Tools", "Mail", "Address Book"}));
    int books = 0;
    for (QWidget *x : QApplication::topLevelWidgets())
      books += qobject_cast<TfrmBook *>(x) && x->isVisible();
    QCOMPARE(books, 1);
    book->lstContacts->selectAll();
    // With every contact selected, Enter inserts their addresses joined by ", " and closes the
    // book.
    QTest::keyClick(book->lstContacts, Qt::Key_Return);
    QCOMPARE(editor->Text(), QStringLiteral("To: a@x.org, b@x.org."));
    QTRY_VERIFY(!topLevel<TfrmBook>());
  }

  void sendsTheEditorsRtfAndKeepsItModified() {
    SmtpTestServer server(QStringLiteral("plain"));
    QVERIFY2(server.Started(), qPrintable(server.Error()));
    TShownMainWindow w;
    useFolders();
    Options().Mail.Host = QStringLiteral("127.0.0.1");
    MailConnection().Port = server.Port();
    TRichEditPro *editor = w.form.Documents().Active()->Editor();
    TypeText(editor, QStringLiteral("Mail me"));
    QVERIFY(editor->Modified());
    // The RTF is captured before sending, so the attachment can be compared byte for byte.
    const QByteArray rtf = editor->GetRtfText();
    QVERIFY(ChooseMenuItem(w.form.menuBar(), {"Tools", "Mail", "Send as Attachment..."}));
    TfrmMail *form = topLevel<TfrmMail>();
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QVERIFY(form->isModal());
    TypeText(form->Address, QStringLiteral("bob@x.org"));
    QTest::mouseClick(form->findChild<QToolBar *>()->widgetForAction(form->actSend), Qt::LeftButton);
    QTRY_VERIFY(form->StatusWindow());
    // Sending runs against the local server, with up to 30 seconds allowed for "Completed".
    QTRY_COMPARE_WITH_TIMEOUT(form->StatusWindow()->lblStatus->text(), QStringLiteral("Completed"), 30000);
    // Sending a copy is not a save, so the editor stays modified.
    QVERIFY(editor->Modified());
    QTest::mouseClick(form->StatusWindow()->btnClose, Qt::LeftButton);
    // Closing the status window returns to the mail form, which Escape then closes.
    QTRY_VERIFY(form->isVisible());
    QTest::keyClick(form, Qt::Key_Escape);
    QTRY_VERIFY(!topLevel<TfrmMail>());
    // The message holds a body part and the attachment; the second part's base64 payload decodes
    // to the captured RTF.
    const QJsonArray parts = ParseMail(server.Message()).value("parts").toArray();
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts.at(1).toObject().value("filename").toString(), QStringLiteral("Document.rtf"));
    QCOMPARE(QByteArray::fromBase64(parts.at(1).toObject().value("payload").toString().toLatin1()), rtf);
  }
};

QTEST_MAIN(TestMailCommands)

#include "tst_mailcommands.moc"
