#pragma once

#include <QObject>

class QAction;
class TCommandTable;
class TDocumentList;
struct TAppContext;
struct TCommandSurface;

// The recent-file items of the File menu (between the separator after Page
// Setup and the one before Exit), kept equal to the document list's recent
// files. The Open button's drop-down shows the same items.
class TRecentFilesMenu : public QObject {
  Q_OBJECT
public:
  TRecentFilesMenu(const TCommandSurface &surface, TDocumentList &documents, QObject *parent);

  // One item per entry, each with its caption and hint; the separator shows
  // while the list is not empty.
  void RebuildRecentMenu();
  // Opens entry i as its extension says.
  void OpenRecentFile(int i);

private:
  const TCommandSurface &m_surface;
  TDocumentList &m_documents;
  QList<QAction *> m_items;
};

// Reads the list from the key Documents and keeps the File menu in step.
void ConnectRecentFileCommands(TCommandTable &table, TAppContext &context);

// Writes the list to the key Documents (at exit).
void SaveRecentFiles(const TDocumentList &documents);
