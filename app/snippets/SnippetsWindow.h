#pragma once

#include "app/docking/ToolForm.h"
#include "organizers/elementtree/ElementFileSet.h"

#include <QPointer>
#include <functional>

class QAction;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TElementNode;
class TRichEditPro;

// The Snippets window: every library of the Snippets folder as one tree,
// inserting the selected snippet into the active document, and the commands
// that add, edit, rename, delete and move libraries, folders and snippets.
// Changed libraries are written back when the window closes.
class TfrmSnippets : public TToolForm {
  Q_OBJECT
public:
  enum TImage { imLibrary = 0, imFolderClosed = 1, imFolderOpen = 2, imSnippet = 3 };
  static constexpr int kImageRole = Qt::UserRole + 1;

  TfrmSnippets(const QString &folder, std::function<TRichEditPro *()> activeEditor,
               QWidget *parent = nullptr);
  ~TfrmSnippets() override;

  QTreeWidget *Tree() const { return m_tree; }
  QAction *Command(const QString &objectName) const;
  QToolButton *SideButton(const QString &objectName) const;
  // The element a tree node stands for.
  static TElementNode *ElementOf(const QTreeWidgetItem *item);

  // The commands follow the selection.
  void UpdateCommands();
  // Inserts the selected snippet into the active document.
  void InsertSelected();
  // Whether a drag of `dragged` may end on `target`, and the move it makes.
  bool CanDrop(const QTreeWidgetItem *dragged, const QTreeWidgetItem *target) const;
  bool MoveNode(QTreeWidgetItem *dragged, QTreeWidgetItem *target);

  // Turns the floating window into the popup at the caret: no border, half
  // the height, two thirds of the width, no side bar, no dragging, closing
  // when it loses activation.
  void MakePopup(const QPoint &caret, int lineHeight);
  bool IsPopup() const { return m_popup; }

protected:
  void closeEvent(QCloseEvent *event) override;
  bool event(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  enum TKind { kNone, kLibrary, kFolder, kSnippet };
  static TKind KindOf(const QTreeWidgetItem *item);
  void BuildActions();
  void BuildSideBar(QWidget *bar);
  void LoadLibraries();
  void AddFileNodes(TElementFile *file);
  QTreeWidgetItem *AddNode(QTreeWidgetItem *parent, TElementNode *element, int index = -1);
  void ContextMenu(const QPoint &pos);
  void ItemExpanded(QTreeWidgetItem *item);
  void ItemCollapsed(QTreeWidgetItem *item);
  void ItemChanged(QTreeWidgetItem *item);
  void ItemActivatedByMouse(QTreeWidgetItem *item, bool doubleClick);
  // Where a new element goes: into a library or folder as its last child,
  // after a selected snippet in its parent.
  QTreeWidgetItem *AddElement(std::unique_ptr<TElementNode> element);
  void NewSnippet();
  void NewFolder();
  void NewLibrary();
  void EditSnippet();
  void Rename();
  void DeleteSnippetOrFolder(const QString &question);
  void DeleteLibrary();
  void SideEdit();
  void SideDelete();
  bool LabelEditing() const;

  QString m_folder;
  std::function<TRichEditPro *()> m_activeEditor;
  TElementFileSet m_files;
  QTreeWidget *m_tree;
  QWidget *m_sideBar;
  QMenu *m_context;
  QMenu *m_newMenu;
  QAction *m_insert, *m_newSnippet, *m_newFolder, *m_newLibrary, *m_editSnippet, *m_deleteSnippet,
      *m_renameFolder, *m_deleteFolder, *m_renameLibrary, *m_deleteLibrary;
  QAction *m_sideEdit, *m_sideDelete, *m_sideNew;
  QPointer<QAction> m_editTarget, m_deleteTarget;
  QTreeWidgetItem *m_pressed = nullptr; // the node under the pointer at the last press
  bool m_loading = false;
  bool m_popup = false;
};
