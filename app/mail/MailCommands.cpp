/*
 * Handles the mail commands: sending the active document as an attachment or as plain text, and
 * the address book. Sending goes either to the desktop's mail program or to the built-in mail
 * window, chosen by an option. The mail window is given callbacks to write an RTF copy, pick
 * addresses and show help. Every address book window uses one shared contact list, which is loaded
 * from the contacts folder only when no book window is open; a counter of open windows tracks
 * this.
 */
#include "app/mail/MailCommands.h"

#include "app/commands/AppContext.h"
#include "app/commands/CommandHelp.h"
#include "app/commands/CommandTable.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "core/Messages.h"
#include "editor/control/RichEditPro.h"
#include "export/book/BookForm.h"
#include "export/book/ContactList.h"
#include "export/mail/DesktopMailer.h"
#include "export/mail/MailForm.h"
#include "settings/Options.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QPointer>
#include <QSaveFile>
#include <QUrl>

namespace {
// Open book windows; each is counted down when destroyed, so at 0 the next window reloads the
// file.
int g_openBooks = 0;
// The single non-modal book; the pointer clears when the window is destroyed.
QPointer<TfrmBook> g_mainBook;

// The file is read when the first window opens; windows open together share
// the list and whatever was typed into it.
TfrmBook *newBook(TfrmBook::TMode mode, QWidget *parent) {
  TContactList &contacts = SharedContacts();
  if (g_openBooks == 0) {
    // Load returns an error text, empty on success; a failure only warns and the window still
    // opens.
    const QString error =
        contacts.Load(Folders().Contacts + QStringLiteral("Contacts.xml"), Options().AnsiCodePage);
    if (!error.isEmpty())
      ShowMessage(error, MsgKind::Warning);
  }
  auto *book = new TfrmBook(contacts, mode, parent);
  ++g_openBooks;
  // No context object: the lambda touches only this counter.
  QObject::connect(book, &QObject::destroyed, [] { --g_openBooks; });
  return book;
}

// The editor's text for a mail body: line ends as text has them.
QString mailText(TRichEditPro *editor) {
  QString text = editor->Text();
  // Carriage returns and the control characters 11 and 12 each become a line feed; for example
  // "a\rb" gives "a\nb".
  text.replace(u'\r', u'\n').replace(QChar(11), u'\n').replace(QChar(12), u'\n');
  return text;
}

bool writeRtf(TRichEditPro *editor, const QString &path) {
  // The modified flag is restored after the write, whatever the export or the write does to it.
  const bool modified = editor->Modified();
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves no partial file.
  bool ok = file.open(QIODevice::WriteOnly);
  if (ok) {
    // Readable and writable by the owner only.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(editor->GetRtfText());
    ok = file.commit();
  }
  editor->SetModified(modified);
  // The error names the path in native form, with ampersands escaped, and the file's error text.
  if (!ok)
    ShowMessage(
        QStringLiteral("%1\r\n%2").arg(EscapeAmpersands(QDir::toNativeSeparators(path)), file.errorString()),
        MsgKind::Error);
  return ok;
}

// The document's own file when it is saved and unchanged, else empty (a copy
// is written at the send).
QString ownFile(TDocumentForm *doc) {
  // Untitled, modified, or with no file on disk: the caller must write a copy instead.
  if (IsUntitled(doc) || doc->Editor()->Modified() || !QFileInfo(doc->FileName()).isFile())
    return {};
  return doc->FileName();
}

void sendWithDesktopMailer(TDocumentForm *doc, bool plain, TAppContext &context) {
  TRichEditPro *editor = doc->Editor();
  if (plain) {
    const QString text = mailText(editor);
    // The limit is counted in UTF-8 bytes, not characters.
    if (text.toUtf8().size() > kMaxDesktopMailerBody) {
      ShowMessage(QStringLiteral("The document is too long to go as the text of a message.\r\n"
                                 "Use Send as Attachment instead."),
                  MsgKind::Information);
      return;
    }
    MailTextWithDesktopMailer(text);
    return;
  }
  QString path = ownFile(doc);
  if (!path.isEmpty() && !SafeForDesktopMailer(path)) {
    // A name the hand-off cannot carry safely goes as a copy with a plain name.
    const QString folder = NewDesktopMailerFolder();
    QString suffix = QFileInfo(path).suffix();
    // An unsafe suffix is dropped too, leaving a bare "Document".
    if (!SafeForDesktopMailer(suffix))
      suffix.clear();
    const QString copy = folder + QStringLiteral("/Document") + (suffix.isEmpty() ? QString() : "." + suffix);
    // A folder that cannot be made or a failed copy ends the send with no message.
    if (folder.isEmpty() || !QFile::copy(path, copy))
      return;
    path = copy;
  } else if (path.isEmpty()) {
    const QString folder = NewDesktopMailerFolder();
    if (folder.isEmpty())
      return;
    path = folder + QStringLiteral("/Document.rtf");
    if (!writeRtf(editor, path))
      return;
    // Checked, since the context's callback may be empty.
    if (context.refreshCommandState)
      context.refreshCommandState();
  }
  MailFileWithDesktopMailer(path);
}

void send(bool plain, TAppContext &context) {
  TDocumentForm *doc = context.documents ? context.documents->Active() : nullptr;
  if (!doc)
    return;
  if (Options().Mail.ExternalMailer) {
    sendWithDesktopMailer(doc, plain, context);
    return;
  }
  TRichEditPro *editor = doc->Editor();
  TMailRequest request;
  request.plainText = plain;
  if (plain)
    request.documentText = mailText(editor);
  else
    request.documentFile = ownFile(doc);
  // The editor may close while the mail window is open; writeRtf then reports failure.
  QPointer<TRichEditPro> target = editor;
  request.writeRtf = [target, &context](const QString &path) {
    if (!target)
      return false;
    const bool ok = writeRtf(target, path);
    if (context.refreshCommandState)
      context.refreshCommandState();
    return ok;
  };
  // A modal book for picking addresses; it is deleted once its result is read, which counts it
  // down.
  request.chooseAddresses = [](QWidget *owner) {
    TfrmBook *book = newBook(TfrmBook::TMode::Modal, owner);
    book->exec();
    const QString result = book->Result();
    delete book;
    return result;
  };
  request.showHelp = [&context] {
    if (context.openExternally)
      context.openExternally(QUrl::fromLocalFile(HelpFilePath()));
  };
  // Modal without a nested loop: the window hides while its status window
  // shows the send.
  auto *form = new TfrmMail(std::move(request), context.window);
  // The window deletes itself when closed; shown rather than exec'd, it still blocks the rest of
  // the application.
  form->setAttribute(Qt::WA_DeleteOnClose);
  form->setWindowModality(Qt::ApplicationModal);
  form->show();
}
} // namespace

TContactList &SharedContacts() {
  // Made on first use and kept for the program's life.
  static TContactList contacts;
  return contacts;
}

void ConnectMailCommands(TCommandTable &table, TAppContext &context) {
  // Leftover mail folders are cleared before any handler can make new ones.
  RemoveOldDesktopMailerFolders();
  table.SetHandler(QStringLiteral("ToolsSend"), [&context] { send(false, context); });
  table.SetHandler(QStringLiteral("ToolsSendPlain"), [&context] { send(true, context); });
  table.SetHandler(QStringLiteral("ToolsBook"), [&context] {
    // Only one main book: a second command brings it forward.
    if (g_mainBook) {
      g_mainBook->raise();
      g_mainBook->activateWindow();
      return;
    }
    g_mainBook = newBook(TfrmBook::TMode::OnTop, context.window);
    // Text goes to whichever editor is active when the book inserts, not the one active at
    // opening.
    g_mainBook->InsertText = [&context](const QString &text) {
      if (TRichEditPro *editor = context.ActiveEditor())
        editor->InsertTextAtCaret(text);
    };
    g_mainBook->show();
  });
}
