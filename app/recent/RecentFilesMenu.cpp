/*
 * Mirrors TDocumentList::RecentFiles as QAction items in the File menu, placed before
 * recentFilesEnd. RebuildRecentMenu runs on each RecentFilesChanged signal and once after the list
 * is loaded at start. It reuses the existing items and only adds or deletes items to match the
 * count. Each item knows its position, not a name, so OpenRecentFile reads the name when the item
 * is triggered.
 */
#include "app/recent/RecentFilesMenu.h"

#include "app/commands/AppContext.h"
#include "app/commands/MenuBuilder.h"
#include "app/documents/DocumentList.h"
#include "app/recent/RecentFileList.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "storage/formats/FormatDispatch.h"

#include <QAction>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMenu>

TRecentFilesMenu::TRecentFilesMenu(const TCommandSurface &surface, TDocumentList &documents, QObject *parent)
    : QObject(parent), m_surface(surface), m_documents(documents) {
  connect(&m_documents, &TDocumentList::RecentFilesChanged, this, &TRecentFilesMenu::RebuildRecentMenu);
}

void TRecentFilesMenu::RebuildRecentMenu() {
  QMenu *menu = m_surface.fileMenu;
  const QStringList &names = m_documents.RecentFiles;
  // Surplus items are deleted from the end, which also takes them out of the menu.
  while (m_items.size() > names.size())
    delete m_items.takeLast();
  while (m_items.size() < names.size()) {
    const int i = int(m_items.size());
    auto *item = new QAction(menu);
    item->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
    // Item i always opens whatever entry i is at the time it is triggered.
    connect(item, &QAction::triggered, this, [this, i] { OpenRecentFile(i); });
    // Each new item goes just before the end marker, so the items stay in list order.
    menu->insertAction(m_surface.recentFilesEnd, item);
    m_items.append(item);
  }
  const QWidget *window = qobject_cast<QWidget *>(parent());
  // Captions are measured with the window's font when the parent is a widget, and with the menu's
  // font otherwise. Their width is RecentItemCaption's default.
  const QFontMetrics metrics(window ? window->font() : menu->font());
  for (int i = 0; i < names.size(); ++i) {
    m_items[i]->setText(RecentItemCaption(i, names.at(i), metrics));
    m_items[i]->setStatusTip(RecentItemHint(names.at(i)));
    m_items[i]->setToolTip(RecentItemHint(names.at(i)));
  }
  m_surface.recentFilesSeparator->setVisible(!names.isEmpty());
}

void TRecentFilesMenu::OpenRecentFile(int i) {
  // Guards against an index that no longer exists in the list.
  if (i < 0 || i >= m_documents.RecentFiles.size())
    return;
  // The name is copied out of the list before the document is opened.
  const QString name = m_documents.RecentFiles.at(i);
  m_documents.OpenDocument(name, FormatFromExtension(name), false, false);
}

void ConnectRecentFileCommands(TCommandTable &, TAppContext &context) {
  // The window parent owns the menu object; no pointer to it is kept here.
  auto *menu = new TRecentFilesMenu(*context.surface, *context.documents, context.window);
  // The list is assigned directly, so the explicit rebuild below fills the menu.
  context.documents->RecentFiles = LoadRecentNames(*OpenSettings(), Options().RecentFiles);
  menu->RebuildRecentMenu();
}

void SaveRecentFiles(const TDocumentList &documents) {
  const auto s = OpenSettings();
  SaveRecentNames(*s, documents.RecentFiles);
}
