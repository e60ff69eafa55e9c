/*
 * Wires the bookmark commands. Add Bookmark asks for a name and stores the active document's file
 * and caret position. The Bookmarks submenu is refilled from the store each time it is about to
 * show. Organize Bookmarks keeps one Edit Bookmarks window alive between uses. Submenu entries and
 * that window both open a bookmark through OpenBookmark, which opens the file and then places the
 * caret. Each menu entry holds only an index and reloads the store when triggered.
 */
#include "app/bookmarks/BookmarkCommands.h"

#include "app/commands/AppContext.h"
#include "app/commands/CommandIcons.h"
#include "app/commands/CommandTable.h"
#include "app/commands/MenuBuilder.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "app/startup/LongPath.h"
#include "core/Messages.h"
#include "editor/control/RichEditPro.h"
#include "organizers/bookmarks/BookmarkStore.h"
#include "organizers/bookmarks/EditBookmarksDialog.h"
#include "storage/formats/FormatDispatch.h"

#include <QAction>
#include <QFileInfo>
#include <QInputDialog>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>

namespace {

// The entries of the submenu after its two fixed commands.
const char *const kEntryProperty = "bookmarkEntry";

void AddBookmark(TAppContext &context) {
  TDocumentForm *doc = context.documents ? context.documents->Active() : nullptr;
  // Untitled documents have no file to return to, so nothing is offered; a missing document list
  // or active document also ends here.
  if (!doc || IsUntitled(doc))
    return;
  // Only the selection start is stored, so a selected range comes back as a bare caret.
  const int position = doc->Editor()->SelStart();
  QInputDialog dialog(context.window);
  dialog.setObjectName(QStringLiteral("NewBookmarkQuery"));
  dialog.setWindowTitle(QStringLiteral("New Bookmark"));
  dialog.setLabelText(QStringLiteral("Enter a name for this bookmark"));
  dialog.setTextValue(QFileInfo(doc->FileName()).fileName());
  if (dialog.exec() != QDialog::Accepted)
    return;
  const QString name = dialog.textValue();
  // An empty name is handled like Cancel: nothing is saved and no message appears.
  if (name.isEmpty())
    return;
  if (!SaveBookmark({name, doc->FileName(), position}))
    ShowMessage(QStringLiteral("The bookmark could not be stored in the settings."), MsgKind::Error);
}

void RebuildBookmarksMenu(QMenu *menu, TAppContext &context) {
  // Only actions tagged by an earlier rebuild are removed, so the fixed commands stay; deleteLater
  // defers their destruction to the event loop instead of deleting them inside the menu's own
  // aboutToShow.
  for (QAction *action : menu->actions())
    if (action->property(kEntryProperty).toBool()) {
      menu->removeAction(action);
      action->deleteLater();
    }
  const QList<TBookmark> bookmarks = LoadBookmarks();
  // With no bookmarks the submenu ends after its fixed commands, without a separator.
  if (bookmarks.isEmpty())
    return;
  // The separator is tagged too, so the next rebuild removes it with the entries.
  const auto add = [menu](QAction *action) {
    action->setProperty(kEntryProperty, true);
    menu->addAction(action);
  };
  auto *separator = new QAction(menu);
  separator->setSeparator(true);
  add(separator);
  const QIcon icon = CommandIcon(QStringLiteral("tbiBookmarks"));
  // The handlers capture the context by pointer, so they rely on it outliving the menu.
  TAppContext *c = &context;
  for (int index = 0; index < bookmarks.size(); ++index) {
    const TBookmark &b = bookmarks[index];
    auto *action = new QAction(icon, EscapeAmpersands(b.name), menu);
    const QString hint = QStringLiteral("Bookmark: ") + EscapeAmpersands(b.path);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    // The list is read again when the entry is chosen: the store may have
    // changed while the menu was open (the Edit Bookmarks window).
    QObject::connect(action, &QAction::triggered, menu, [c, index] {
      const QList<TBookmark> now = LoadBookmarks();
      // An index past the end, after bookmarks were removed, does nothing; after a reorder it
      // opens whichever bookmark now holds that index.
      if (index < now.size())
        OpenBookmark(*c, now[index]);
    });
    add(action);
  }
}

} // namespace

void OpenBookmark(TAppContext &context, const TBookmark &bookmark) {
  TDocumentList *list = context.documents;
  if (!list)
    return;
  // A bookmark without a path names no file: the open reports it as missing.
  const QString path = bookmark.path.isEmpty() ? bookmark.path : ExpandLongPath(bookmark.path);
  // The two false arguments are the insert and reuse flags that the Catalog host also passes to
  // this call; here neither is requested.
  list->OpenDocument(path, FormatFromExtension(path), false, false);
  TDocumentForm *doc = list->Active();
  // The caret moves only if the document active afterwards is the bookmarked file, so a failed
  // open leaves another document's caret alone.
  if (!doc || path.isEmpty() || !SameFileName(doc->FileName(), path))
    return;
  TRichEditPro *editor = doc->Editor();
  // The stored position can exceed the text if the file has since shrunk, so it is clamped before
  // the empty selection is set there.
  const int position = editor->ClampPos(bookmark.position);
  editor->SetSelection(position, position, true);
}

void ConnectBookmarkCommands(TCommandTable &t, TAppContext &context) {
  TAppContext *c = &context;
  t.SetHandler(QStringLiteral("EditAddBookmark"), [c] { AddBookmark(*c); });

  // The shared QPointer gives every run of the handler the same window and turns null when that
  // window is destroyed, so a new one is created on the next use.
  auto window = std::make_shared<QPointer<TfrmEditBookmarks>>();
  t.SetHandler(QStringLiteral("OrganizeBookmarks1"), [c, window] {
    TfrmEditBookmarks *open = *window;
    if (!open) {
      open = new TfrmEditBookmarks([c](const TBookmark &b) { OpenBookmark(*c, b); }, c->window);
      *window = open;
    }
    open->show();
    open->raise();
    open->activateWindow();
  });

  // The rebuild is hooked only when the surface supplies a bookmarks menu.
  if (QMenu *menu = context.surface ? context.surface->bookmarksMenu : nullptr)
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, c] { RebuildBookmarksMenu(menu, *c); });
}
