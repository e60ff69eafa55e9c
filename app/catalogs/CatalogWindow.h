#pragma once

#include "app/docking/ToolForm.h"
#include "organizers/catalogs/CatalogMove.h"
#include "organizers/elementtree/ElementFileSet.h"

#include <QPointer>
#include <functional>

class QAction;
class QComboBox;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// What the Catalog window needs of the program.
struct TCatalogHost {
  // Opens a file as a document: plain, inserted into the active document, or
  // in the quick-view way (reusing an unchanged active window).
  std::function<void(const QString &path, bool insert, bool reuse)> openDocument;
  // Inserts a picture file into the active document.
  std::function<void(const QString &path)> insertPicture;
  // Hands a file or folder to the desktop.
  std::function<void(const QString &path)> openExternally;
  // The saved open documents: window caption and file.
  std::function<QList<QPair<QString, QString>>()> openDocuments;
  // The main window's Quick View Mode toggle, shown on the side bar too.
  QAction *quickView = nullptr;
};

// The Catalog window: one catalog of links and folders at a time, picked in
// the list at the bottom; linked folders browse the disk in place.
class TfrmCatalog : public TToolForm {
  Q_OBJECT
public:
  enum TNodeKind { nkNone, nkFolder, nkLink, nkBrowsed, nkPlaceholder };
  static constexpr int kKindRole = Qt::UserRole + 1;
  static constexpr int kPathRole = Qt::UserRole + 2;

  TfrmCatalog(const QString &folder, TCatalogHost host, QWidget *parent = nullptr);
  ~TfrmCatalog() override;

  QTreeWidget *Tree() const { return m_tree; }
  QComboBox *CatalogList() const { return m_list; }
  QAction *Command(const QString &objectName) const;
  QMenu *ContextMenu() const { return m_context; }
  static TNodeKind KindOf(const QTreeWidgetItem *item);
  static TElementNode *ElementOf(const QTreeWidgetItem *item);

  void UpdateCommands();
  // Runs the default action of the selection (Enter, activation).
  void Activate();
  bool CanDrop(const QTreeWidgetItem *dragged, const QTreeWidgetItem *target) const;
  bool DropNode(QTreeWidgetItem *dragged, QTreeWidgetItem *target);
  void Move(TCatalogMove move);
  // Adds a link to the path as New ▸ Link does.
  QTreeWidgetItem *AddLink(const QString &name, const QString &path, const QString &mask = QString(),
                           const QString &action = QString());

protected:
  void closeEvent(QCloseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void BuildActions();
  void BuildBars();
  void FillCatalogList();
  void SelectCatalog(int index);
  void LoadCatalog(const QString &path);
  void SaveCatalog();
  void SetDisabledState(bool disabled);
  QTreeWidgetItem *AddElementNode(QTreeWidgetItem *parent, TElementNode *element, int index);
  void DressLink(QTreeWidgetItem *item, const QString &path);
  void ItemExpanded(QTreeWidgetItem *item);
  void ItemCollapsed(QTreeWidgetItem *item);
  void ItemChanged(QTreeWidgetItem *item);
  void CurrentChanged();
  QString TargetOf(const QTreeWidgetItem *item) const;
  QString ActionOf(const QTreeWidgetItem *item) const;
  QString MaskOf(const QTreeWidgetItem *item) const;
  QTreeWidgetItem *Insert(std::unique_ptr<TElementNode> element, QTreeWidgetItem *at);
  void RebuildOpenDocumentLinks();
  void ShowContextMenu(const QPoint &pos);
  void NewFolder();
  void NewLinkToFolder();
  void NewLinkToFiles();
  void NewLinkAdvanced();
  void EditLink();
  void DeleteItem(const QString &question);
  void Explore();
  void OpenTarget();
  void Execute();
  void InsertTarget();
  void Properties();
  void NewCatalog();
  void DeleteCatalog();
  void SideEdit();
  void SideDelete();
  bool LabelEditing() const;
  void Changed();

  QString m_folder;
  TCatalogHost m_host;
  TElementFileSet m_files;
  TElementFile *m_catalog = nullptr;
  QTreeWidget *m_tree;
  QComboBox *m_list;
  QToolButton *m_newCatalog;
  QToolButton *m_deleteCatalog;
  QWidget *m_sideBar;
  QMenu *m_context, *m_newMenu, *m_linkMenu, *m_moveFolderMenu, *m_moveLinkMenu;
  QAction *m_newFolder, *m_linkFolder, *m_linkFiles, *m_linkAdvanced, *m_docSeparator;
  QList<QAction *> m_docLinks;
  QAction *m_renameFolder, *m_deleteFolder, *m_editLink, *m_deleteLink;
  QAction *m_up, *m_down, *m_left, *m_right;
  QAction *m_explore, *m_open, *m_execute, *m_insert, *m_properties;
  QAction *m_sideNew, *m_sideEdit, *m_sideDelete;
  QPointer<QAction> m_editTarget, m_deleteTarget;
  QTreeWidgetItem *m_pressed = nullptr;
  bool m_loading = false;
  int m_current = -1;
};
