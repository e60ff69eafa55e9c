/*
 * Shows every library file of a Snippets folder as one tree and edits the libraries through it.
 * Each tree item stores a raw pointer to the element node it shows, so the tree and the element
 * files are changed together, and every edit marks the owning file changed in m_files. When the
 * window closes, the changed files are saved. The commands are actions whose visibility follows
 * the kind of the current node, and the side bar's Edit and Delete forward to whichever of them
 * fits. The m_loading flag keeps ItemChanged from treating text that the code sets itself as a
 * rename. In popup mode the window is frameless and closes after an insert or when activation
 * leaves it.
 */
#include "app/snippets/SnippetsWindow.h"

#include "core/Messages.h"
#include "editor/control/RichEditPro.h"
#include "organizers/snippets/Snippet.h"
#include "organizers/snippets/SnippetDialog.h"
#include "settings/Options.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cerrno>

namespace {
// The element pointer is stored as a quintptr under this role, while kImageRole (UserRole + 1)
// holds the image index, so the two never overwrite each other.
constexpr int kElementRole = Qt::UserRole;

// Uses the theme icon when the theme has that name and otherwise the style's standard icon; any
// index other than library and the two folder images gets the generic file icon.
QIcon lookUpIcon(int image) {
  QStyle *s = QApplication::style();
  switch (image) {
  case TfrmSnippets::imLibrary:
    return QIcon::fromTheme(QStringLiteral("accessories-dictionary"),
                            s->standardIcon(QStyle::SP_DriveHDIcon));
  case TfrmSnippets::imFolderClosed:
    return QIcon::fromTheme(QStringLiteral("folder"), s->standardIcon(QStyle::SP_DirClosedIcon));
  case TfrmSnippets::imFolderOpen:
    return QIcon::fromTheme(QStringLiteral("folder-open"), s->standardIcon(QStyle::SP_DirOpenIcon));
  default: return QIcon::fromTheme(QStringLiteral("text-x-generic"), s->standardIcon(QStyle::SP_FileIcon));
  }
}

// Looked up once: a theme lookup per node makes large libraries slow to show.
QIcon imageIcon(int image) {
  // The array order matches the TImage values 0 to 3, so an image value is used directly as the
  // index.
  static const QIcon icons[4] = {lookUpIcon(0), lookUpIcon(1), lookUpIcon(2), lookUpIcon(3)};
  // qBound keeps bad values inside the array: 7 becomes 3 (the snippet icon) and -1 becomes 0 (the
  // library icon).
  return icons[qBound(0, image, 3)];
}

// The index is stored next to the icon so the image can be read back from the item later.
void setImage(QTreeWidgetItem *item, int image) {
  item->setData(0, TfrmSnippets::kImageRole, image);
  item->setIcon(0, imageIcon(image));
}

// Nodes without a name attribute show as Untitled.
QString labelOf(const TElementNode &e) {
  return e.HasAttribute(QStringLiteral("name")) ? e.Attribute(QStringLiteral("name"))
                                                : QStringLiteral("Untitled");
}

// The tree takes drags only from itself and leaves the moving to the window.
class TSnippetTree : public QTreeWidget {
public:
  // Both callbacks are set by the window's constructor and are called without a check, so they
  // must be set before the tree can see a drop.
  std::function<bool(QTreeWidgetItem *, QTreeWidgetItem *)> canDrop;
  std::function<void(QTreeWidgetItem *, QTreeWidgetItem *)> drop;
  // EditingState is QAbstractItemView's state while an item's label editor is open.
  bool Editing() const { return state() == EditingState; }

protected:
  // Drags from other widgets or applications are refused at entry.
  void dragEnterEvent(QDragEnterEvent *event) override {
    if (event->source() == this)
      event->acceptProposedAction();
    else
      event->ignore();
  }
  void dragMoveEvent(QDragMoveEvent *event) override {
    // itemAt gives null over empty space, and CanDrop rejects null, so a drop below the last node
    // is refused.
    QTreeWidgetItem *target = itemAt(event->position().toPoint());
    // The current item is taken as the dragged node.
    if (event->source() == this && canDrop(currentItem(), target))
      event->acceptProposedAction();
    else
      event->ignore();
  }
  void dropEvent(QDropEvent *event) override {
    QTreeWidgetItem *target = itemAt(event->position().toPoint());
    if (event->source() == this && canDrop(currentItem(), target))
      drop(currentItem(), target);
    // The move is done here; the view is not to remove anything itself.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
  }
};
} // namespace

TfrmSnippets::TfrmSnippets(const QString &folder, std::function<TRichEditPro *()> activeEditor,
                           QWidget *parent)
    : TToolForm(QStringLiteral("Snippets"), TDockKind::Snippets, QStringLiteral("Snippets"), parent),
      m_folder(folder), m_activeEditor(std::move(activeEditor)), m_files(Options().AnsiCodePage) {
  auto *tree = new TSnippetTree;
  // The tree is reparented into Body() by the layout, so it dies with the window and the captured
  // this stays valid for its callbacks.
  tree->canDrop = [this](QTreeWidgetItem *d, QTreeWidgetItem *t) { return CanDrop(d, t); };
  tree->drop = [this](QTreeWidgetItem *d, QTreeWidgetItem *t) { MoveNode(d, t); };
  m_tree = tree;
  m_tree->setObjectName(QStringLiteral("tvSnippets"));
  m_tree->setHeaderHidden(true);
  m_tree->setColumnCount(1);
  m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
  // Labels open for editing only through the editItem calls in NewFolder and Rename.
  m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_tree->setDragEnabled(true);
  m_tree->setAcceptDrops(true);
  m_tree->setDropIndicatorShown(true);
  // The tree starts the drags itself, and TSnippetTree's overrides decide where they may land.
  m_tree->setDragDropMode(QAbstractItemView::DragDrop);
  m_tree->setDefaultDropAction(Qt::MoveAction);
  // Mouse tracking lets itemEntered fire with no button held, which the hover selection below
  // relies on.
  m_tree->setMouseTracking(true);
  m_tree->setExpandsOnDoubleClick(true);
  // The viewport filter sees mouse presses, which eventFilter uses to record m_pressed; the tree
  // filter sees key presses, which go to the tree and not to the viewport.
  m_tree->viewport()->installEventFilter(this);
  m_tree->installEventFilter(this);

  m_sideBar = new QWidget;
  m_sideBar->setObjectName(QStringLiteral("SideBar"));
  // BuildActions has to run first, because BuildSideBar attaches its buttons to the actions it
  // creates.
  BuildActions();
  BuildSideBar(m_sideBar);
  auto *layout = new QHBoxLayout(Body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(m_sideBar);
  layout->addWidget(m_tree, 1);

  connect(m_tree, &QTreeWidget::customContextMenuRequested, this, &TfrmSnippets::ContextMenu);
  connect(m_tree, &QTreeWidget::itemExpanded, this, &TfrmSnippets::ItemExpanded);
  connect(m_tree, &QTreeWidget::itemCollapsed, this, &TfrmSnippets::ItemCollapsed);
  connect(m_tree, &QTreeWidget::itemChanged, this, &TfrmSnippets::ItemChanged);
  connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { UpdateCommands(); });
  // Clicks and double clicks go to one handler, which ignores whichever one the
  // SingleClickItemActivation option does not use.
  connect(m_tree, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem *item) { ItemActivatedByMouse(item, true); });
  connect(m_tree, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem *item) { ItemActivatedByMouse(item, false); });
  connect(m_tree, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem *item) {
    // With single-click activation the selection follows the pointer.
    if (Options().SingleClickItemActivation && !LabelEditing() &&
        QApplication::mouseButtons() == Qt::NoButton)
      m_tree->setCurrentItem(item);
  });

  // No node is current yet, so UpdateCommands starts every command in the kNone state.
  LoadLibraries();
  UpdateCommands();
}

TfrmSnippets::~TfrmSnippets() = default;

// Each hint has the form "tooltip|status tip". A hint without '|' gives the same text to both, so
// "New" becomes the tooltip and the status tip of actSideNew.
void TfrmSnippets::BuildActions() {
  const auto make = [this](const char *name, const QString &text, const QString &hint) {
    auto *a = new QAction(text, this);
    // Command() finds actions by this object name.
    a->setObjectName(QLatin1String(name));
    a->setToolTip(hint.section(u'|', 0, 0));
    a->setStatusTip(hint.section(u'|', -1));
    return a;
  };
  m_insert = make("actInsert", QStringLiteral("Insert into Document"),
                  QStringLiteral("Insert|Insert the selected snippet into the document"));
  m_newSnippet =
      make("actNewSnippet", QStringLiteral("Snippet..."), QStringLiteral("New Snippet|Add a new snippet"));
  m_newFolder = make("actNewFolder", QStringLiteral("Folder"), QStringLiteral("New Folder|Add a new folder"));
  m_newLibrary =
      make("actNewLibrary", QStringLiteral("Library..."), QStringLiteral("New Library|Create a new library"));
  m_editSnippet = make("actEditSnippet", QStringLiteral("Edit Snippet..."),
                       QStringLiteral("Edit Snippet|Edit the selected snippet"));
  m_deleteSnippet = make("actDeleteSnippet", QStringLiteral("Delete Snippet"),
                         QStringLiteral("Delete Snippet|Delete the selected snippet"));
  m_renameFolder = make("actRenameFolder", QStringLiteral("Rename Folder"),
                        QStringLiteral("Rename Folder|Rename the selected folder"));
  m_deleteFolder = make("actDeleteFolder", QStringLiteral("Delete  Folder"),
                        QStringLiteral("Delete Folder|Delete the selected folder and all its snippets"));
  m_renameLibrary = make("actRenameLibrary", QStringLiteral("Rename Library"),
                         QStringLiteral("Rename Library|Rename the selected library"));
  m_deleteLibrary = make("actDeleteLibrary", QStringLiteral("Delete Library"),
                         QStringLiteral("Delete Library|Delete the selected library and all its snippets"));
  m_insert->setIcon(QIcon::fromTheme(QStringLiteral("insert-text")));
  // actSideNew is connected to nothing; its button only opens m_newMenu.
  m_sideNew = make("actSideNew", QStringLiteral("New"), QStringLiteral("New"));
  m_sideNew->setIcon(QIcon::fromTheme(QStringLiteral("document-new")));
  m_sideEdit = make("actSideEdit", QStringLiteral("Edit"), QString());
  m_sideEdit->setIcon(QIcon::fromTheme(QStringLiteral("document-edit")));
  m_sideDelete = make("actSideDelete", QStringLiteral("Delete"), QString());
  m_sideDelete->setIcon(QIcon::fromTheme(QStringLiteral("edit-delete")));

  connect(m_insert, &QAction::triggered, this, &TfrmSnippets::InsertSelected);
  connect(m_newSnippet, &QAction::triggered, this, &TfrmSnippets::NewSnippet);
  connect(m_newFolder, &QAction::triggered, this, &TfrmSnippets::NewFolder);
  connect(m_newLibrary, &QAction::triggered, this, &TfrmSnippets::NewLibrary);
  connect(m_editSnippet, &QAction::triggered, this, &TfrmSnippets::EditSnippet);
  connect(m_renameFolder, &QAction::triggered, this, &TfrmSnippets::Rename);
  connect(m_renameLibrary, &QAction::triggered, this, &TfrmSnippets::Rename);
  connect(m_deleteSnippet, &QAction::triggered, this, [this] {
    DeleteSnippetOrFolder(QStringLiteral("Are you sure you want to remove the snippet \"%1\"?"));
  });
  connect(m_deleteFolder, &QAction::triggered, this, [this] {
    DeleteSnippetOrFolder(
        QStringLiteral("Are you sure you want to remove the folder \"%1\" and all snippets in this folder?"));
  });
  connect(m_deleteLibrary, &QAction::triggered, this, &TfrmSnippets::DeleteLibrary);
  connect(m_sideEdit, &QAction::triggered, this, &TfrmSnippets::SideEdit);
  connect(m_sideDelete, &QAction::triggered, this, &TfrmSnippets::SideDelete);

  // One New menu serves both the side bar button and the context menu.
  m_newMenu = new QMenu(QStringLiteral("New"), this);
  m_newMenu->setObjectName(QStringLiteral("mnuNew"));
  m_newMenu->addAction(m_newSnippet);
  m_newMenu->addAction(m_newFolder);
  m_newMenu->addAction(m_newLibrary);
  m_sideNew->setMenu(m_newMenu);

  m_context = new QMenu(this);
  m_context->setObjectName(QStringLiteral("SnippetsPopup"));
  m_context->addAction(m_insert);
  m_context->setDefaultAction(m_insert);
  m_context->addMenu(m_newMenu);
  m_context->addSeparator();
  for (QAction *a :
       {m_editSnippet, m_deleteSnippet, m_renameFolder, m_deleteFolder, m_renameLibrary, m_deleteLibrary})
    m_context->addAction(a);
}

void TfrmSnippets::BuildSideBar(QWidget *bar) {
  auto *layout = new QVBoxLayout(bar);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  // setDefaultAction makes each button mirror its action's icon, enabled state and tooltip, so
  // UpdateCommands only has to change the actions.
  const auto button = [&](const char *name, QAction *action) {
    auto *b = new QToolButton;
    b->setObjectName(QLatin1String(name));
    b->setDefaultAction(action);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    layout->addWidget(b);
    return b;
  };
  button("btnInsert", m_insert);
  // InstantPopup opens the menu on press instead of triggering the action.
  button("btnNew", m_sideNew)->setPopupMode(QToolButton::InstantPopup);
  button("btnDelete", m_sideDelete);
  button("btnEdit", m_sideEdit);
  auto *docking =
      new QAction(QIcon::fromTheme(QStringLiteral("view-restore")), QStringLiteral("Docking"), this);
  docking->setMenu(DockingMenu());
  button("btnDocking", docking)->setPopupMode(QToolButton::InstantPopup);
  auto *close = new QAction(QIcon::fromTheme(QStringLiteral("window-close")), QStringLiteral("Close"), this);
  connect(close, &QAction::triggered, this, &QWidget::close);
  button("btnClose", close);
  layout->addStretch(1);
}

// findChild searches the whole subtree by object name, for example "actInsert", and gives null for
// a name it does not find.
QAction *TfrmSnippets::Command(const QString &objectName) const { return findChild<QAction *>(objectName); }

QToolButton *TfrmSnippets::SideButton(const QString &objectName) const {
  return m_sideBar->findChild<QToolButton *>(objectName);
}

// Reverses the cast made in AddNode. The pointer is valid only while the element exists, which is
// why each delete below also deletes the item.
TElementNode *TfrmSnippets::ElementOf(const QTreeWidgetItem *item) {
  return item ? reinterpret_cast<TElementNode *>(item->data(0, kElementRole).value<quintptr>()) : nullptr;
}

// Any element that is neither a snippet nor a folder counts as a library; AddNode creates items
// only for snippets, folders and top-level libraries.
TfrmSnippets::TKind TfrmSnippets::KindOf(const QTreeWidgetItem *item) {
  const TElementNode *e = ElementOf(item);
  if (!e)
    return kNone;
  if (e->Name() == QLatin1String("snippet"))
    return kSnippet;
  if (e->Name() == QLatin1String("folder"))
    return kFolder;
  return kLibrary;
}

// ---------------------------------------------------------------- loading

void TfrmSnippets::LoadLibraries() {
  if (!EnsureDataFolder(m_folder))
    return; // the window shows an empty tree
  // Files that fail to load are skipped, and the rest still load.
  for (const QString &path : ElementFilesIn(m_folder))
    if (TElementFile *file = m_files.Load(path))
      AddFileNodes(file);
}

void TfrmSnippets::AddFileNodes(TElementFile *file) {
  m_loading = true;
  // Each child of the file root becomes a top-level node and is appended in file order.
  for (int i = 0; i < file->root->ChildCount(); ++i)
    AddNode(nullptr, file->root->Child(i));
  m_loading = false;
}

QTreeWidgetItem *TfrmSnippets::AddNode(QTreeWidgetItem *parent, TElementNode *element, int index) {
  // Saving and restoring the flag keeps a caller that has already set it, such as AddFileNodes,
  // from having it cleared early.
  const bool wasLoading = m_loading;
  m_loading = true;
  // Without recursion: a library nested thousands deep must not end the program.
  struct Pending {
    QTreeWidgetItem *parent;
    TElementNode *element;
    int index;
  };
  QTreeWidgetItem *first = nullptr;
  // A work stack replaces recursion. Children are pushed last-first, so for children A, B and C
  // the stack pops A first and addChild appends A, B and C in file order.
  std::vector<Pending> work{{parent, element, index}};
  while (!work.empty()) {
    const Pending p = work.back();
    work.pop_back();
    const QString &name = p.element->Name();
    // top means the parent has no parent, so the element is a direct child of the file root. A
    // library nested deeper is skipped together with everything under it.
    const bool top = p.element->Parent() && !p.element->Parent()->Parent();
    int image;
    if (name == QLatin1String("snippet"))
      image = imSnippet;
    else if (name == QLatin1String("folder"))
      image = imFolderClosed;
    else if (name == QLatin1String("library") && top)
      image = imLibrary;
    else
      continue; // elements we do not know are kept in the file, not shown
    auto *item = new QTreeWidgetItem;
    item->setText(0, labelOf(*p.element));
    item->setData(0, kElementRole, QVariant::fromValue(quintptr(p.element)));
    setImage(item, image);
    // Every node accepts drops, libraries cannot be dragged, and snippets are not renamed in place
    // because their names change through the edit dialog.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
    if (image != imLibrary)
      flags |= Qt::ItemIsDragEnabled;
    if (image != imSnippet)
      flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    // Only the first entry can carry the caller's index; children always have -1 and are appended.
    if (!p.parent)
      p.index < 0 ? m_tree->addTopLevelItem(item) : m_tree->insertTopLevelItem(p.index, item);
    else
      p.index < 0 ? p.parent->addChild(item) : p.parent->insertChild(p.index, item);
    // first is the item for the element that was passed in, or null when that element is of a kind
    // that is skipped.
    if (!first)
      first = item;
    for (int i = p.element->ChildCount() - 1; i >= 0; --i)
      work.push_back({item, p.element->Child(i), -1});
  }
  m_loading = wasLoading;
  return first;
}

// ---------------------------------------------------------------- commands

void TfrmSnippets::UpdateCommands() {
  const TKind kind = KindOf(m_tree->currentItem());
  m_insert->setVisible(kind == kSnippet);
  m_insert->setEnabled(kind == kSnippet);
  // New Snippet and New Folder need a selected node as the place to add to.
  m_newSnippet->setVisible(kind != kNone);
  m_newFolder->setVisible(kind != kNone);
  m_newSnippet->setEnabled(kind != kNone);
  m_newFolder->setEnabled(kind != kNone);
  m_editSnippet->setVisible(kind == kSnippet);
  m_deleteSnippet->setVisible(kind == kSnippet);
  m_renameFolder->setVisible(kind == kFolder);
  m_deleteFolder->setVisible(kind == kFolder);
  m_renameLibrary->setVisible(kind == kLibrary);
  m_deleteLibrary->setVisible(kind == kLibrary);
  // The side bar's Edit and Delete stand for the command that fits.
  switch (kind) {
  case kSnippet: m_editTarget = m_editSnippet, m_deleteTarget = m_deleteSnippet; break;
  case kFolder: m_editTarget = m_renameFolder, m_deleteTarget = m_deleteFolder; break;
  case kLibrary: m_editTarget = m_renameLibrary, m_deleteTarget = m_deleteLibrary; break;
  case kNone: m_editTarget = nullptr, m_deleteTarget = nullptr; break;
  }
  // data() turns the QPointer into a raw pointer, and a QPointer becomes null if its action is
  // destroyed.
  for (auto [side, target] :
       {std::pair{m_sideEdit, m_editTarget.data()}, std::pair{m_sideDelete, m_deleteTarget.data()}}) {
    side->setEnabled(target != nullptr);
    // The side buttons copy the target's tips, so Delete on a folder shows "Delete Folder".
    side->setToolTip(target ? target->toolTip() : QString());
    side->setStatusTip(target ? target->statusTip() : QString());
  }
}

void TfrmSnippets::SideEdit() {
  if (m_editTarget)
    m_editTarget->trigger();
}

void TfrmSnippets::SideDelete() {
  if (m_deleteTarget)
    m_deleteTarget->trigger();
}

void TfrmSnippets::ContextMenu(const QPoint &pos) {
  // The menu is brought up to date with the current node, which a right press may have just
  // changed.
  UpdateCommands();
  m_context->popup(m_tree->viewport()->mapToGlobal(pos));
}

void TfrmSnippets::InsertSelected() {
  QTreeWidgetItem *item = m_tree->currentItem();
  if (KindOf(item) != kSnippet)
    return;
  // An empty callback or no active document means nothing is inserted.
  TRichEditPro *editor = m_activeEditor ? m_activeEditor() : nullptr;
  if (!editor)
    return;
  InsertSnippet(*editor, SnippetFromElement(*ElementOf(item)));
  // In popup mode an insert ends the popup, and closeEvent then saves any changed files.
  if (m_popup)
    close();
}

void TfrmSnippets::ItemActivatedByMouse(QTreeWidgetItem *item, bool doubleClick) {
  // With single-click activation on, double clicks return here and single clicks insert; with it
  // off, single clicks return here and double clicks insert.
  if (doubleClick == Options().SingleClickItemActivation)
    return;
  // Only the node pressed last, and selected, is inserted.
  if (item && item == m_pressed && item == m_tree->currentItem() && KindOf(item) == kSnippet)
    InsertSelected();
}

// Without a selection this returns null, and the element is freed with the unique_ptr.
QTreeWidgetItem *TfrmSnippets::AddElement(std::unique_ptr<TElementNode> element) {
  QTreeWidgetItem *sel = m_tree->currentItem();
  TElementNode *at = ElementOf(sel);
  if (!at)
    return nullptr;
  TElementNode *parentElement;
  QTreeWidgetItem *parentItem;
  int index = -1, itemIndex = -1;
  if (KindOf(sel) == kSnippet) {
    parentElement = at->Parent();
    parentItem = sel->parent();
    // Element and item positions are counted separately because unknown elements stay in the file
    // without items. A snippet that is element 2 and item 1 gets its new sibling at element 3 and
    // item 2.
    index = parentElement->IndexOf(at) + 1;
    itemIndex = (parentItem ? parentItem->indexOfChild(sel) : m_tree->indexOfTopLevelItem(sel)) + 1;
  } else {
    // For a library or folder both indices stay -1, so the new node becomes the last child.
    parentElement = at;
    parentItem = sel;
  }
  TElementNode *added = parentElement->Insert(index, std::move(element));
  // Marks the file that now holds the element, so closing writes it.
  m_files.MarkChanged(added);
  QTreeWidgetItem *item = AddNode(parentItem, added, itemIndex);
  m_tree->setCurrentItem(item);
  return item;
}

void TfrmSnippets::NewSnippet() {
  if (!m_tree->currentItem())
    return;
  TSnippet s;
  s.name = QStringLiteral("Untitled");
  // The dialog opens on an untitled plain snippet; if it is cancelled, nothing is added.
  s.plain = true;
  if (!TfrmSnippet::Execute(this, QStringLiteral("Add Snippet"), s))
    return;
  auto e = std::make_unique<TElementNode>(QStringLiteral("snippet"));
  StoreSnippet(*e, s);
  AddElement(std::move(e));
}

void TfrmSnippets::NewFolder() {
  auto e = std::make_unique<TElementNode>(QStringLiteral("folder"));
  e->SetAttribute(QStringLiteral("name"), QStringLiteral("Untitled"));
  // With no selection, AddElement returns null and the new folder element is discarded.
  if (QTreeWidgetItem *item = AddElement(std::move(e))) {
    m_tree->setFocus();
    // The label editor opens at once, and the name typed there reaches the element through
    // ItemChanged.
    m_tree->editItem(item);
  }
}

void TfrmSnippets::NewLibrary() {
  bool ok = false;
  const QString name = QInputDialog::getText(this, QStringLiteral("New Library"),
                                             QStringLiteral("Enter a name for this library"),
                                             QLineEdit::Normal, QString(), &ok);
  // Cancelling the dialog or entering an empty name does nothing.
  if (!ok || name.isEmpty())
    return;
  const QString path = CreateElementFile(m_folder, name, NewLibraryFileBytes(name, m_files.CodePage()));
  // An empty path means the file was not created.
  if (path.isEmpty())
    return;
  if (TElementFile *file = m_files.Load(path))
    AddFileNodes(file);
  UpdateCommands();
}

void TfrmSnippets::EditSnippet() {
  QTreeWidgetItem *item = m_tree->currentItem();
  if (KindOf(item) != kSnippet)
    return;
  TElementNode *e = ElementOf(item);
  TSnippet s = SnippetFromElement(*e);
  if (!TfrmSnippet::Execute(this, QStringLiteral("Edit Snippet"), s))
    return;
  StoreSnippet(*e, s);
  m_files.MarkChanged(e);
  // The flag stops ItemChanged from writing the name back, since StoreSnippet has already stored
  // it.
  m_loading = true;
  item->setText(0, s.name);
  m_loading = false;
}

void TfrmSnippets::Rename() {
  if (QTreeWidgetItem *item = m_tree->currentItem()) {
    m_tree->setFocus();
    m_tree->editItem(item);
  }
}

// Commits in-place renames. Text set by the code itself is ignored, and so is text equal to the
// stored name, so an edit that changes nothing does not mark the file.
void TfrmSnippets::ItemChanged(QTreeWidgetItem *item) {
  if (m_loading)
    return;
  TElementNode *e = ElementOf(item);
  if (!e || e->Attribute(QStringLiteral("name")) == item->text(0))
    return;
  e->SetAttribute(QStringLiteral("name"), item->text(0));
  m_files.MarkChanged(e);
}

void TfrmSnippets::DeleteSnippetOrFolder(const QString &question) {
  QTreeWidgetItem *item = m_tree->currentItem();
  TElementNode *e = ElementOf(item);
  if (!e)
    return;
  if (ShowMessage(question.arg(EscapeAmpersands(item->text(0))), MsgKind::Confirmation, MsgButtons::YesNo) !=
      MsgResult::Yes)
    return;
  // Marked while e still sits in its file, because after Take it is detached from that file.
  m_files.MarkChanged(e);
  e->Parent()->Take(e); // freed with everything under it
  // Deleting the item also removes its child items, whose element pointers pointed into the freed
  // subtree.
  delete item;
  UpdateCommands();
}

void TfrmSnippets::DeleteLibrary() {
  QTreeWidgetItem *item = m_tree->currentItem();
  TElementNode *e = ElementOf(item);
  // The file is looked up before the library leaves it.
  TElementFile *file = m_files.FileOf(e);
  if (!e || !file)
    return;
  if (ShowMessage(QStringLiteral(
                      "Are you sure you want to remove the library \"%1\" and all snippets in this library?")
                      .arg(EscapeAmpersands(item->text(0))),
                  MsgKind::Confirmation, MsgButtons::YesNo) != MsgResult::Yes)
    return;
  // The library leaves its file; the file goes only when nothing is left in it.
  file->root->Take(e);
  delete item;
  if (file->root->ChildCount() == 0) {
    // Removes the empty file from disk and drops it from the set.
    QFile::remove(file->path);
    m_files.Remove(file);
  } else {
    // The file is already known here, so its flag is set directly.
    file->changed = true;
  }
  UpdateCommands();
}

// ---------------------------------------------------------------- tree events

void TfrmSnippets::ItemExpanded(QTreeWidgetItem *item) {
  if (KindOf(item) == kFolder)
    setImage(item, imFolderOpen);
  // A chain of single folders opens in one step.
  if (item->childCount() == 1 && KindOf(item->child(0)) == kFolder)
    item->child(0)->setExpanded(true);
}

void TfrmSnippets::ItemCollapsed(QTreeWidgetItem *item) {
  if (KindOf(item) == kFolder)
    setImage(item, imFolderClosed);
}

bool TfrmSnippets::CanDrop(const QTreeWidgetItem *dragged, const QTreeWidgetItem *target) const {
  // Libraries cannot be dragged, and any shown node is a valid target.
  return dragged && target && dragged != target && KindOf(dragged) != kLibrary && KindOf(dragged) != kNone &&
         KindOf(target) != kNone;
}

bool TfrmSnippets::MoveNode(QTreeWidgetItem *dragged, QTreeWidgetItem *target) {
  if (!CanDrop(dragged, target))
    return false;
  TElementNode *d = ElementOf(dragged);
  TElementNode *t = ElementOf(target);
  // A folder dropped inside its own subtree would cut that subtree off from the file.
  if (d->IsAncestorOf(t))
    return false; // into its own descendant: nothing moves
  // Dropping onto a snippet places the node before that snippet in the snippet's parent; dropping
  // onto a folder or library appends it as the last child.
  TElementNode *newParent = KindOf(target) == kSnippet ? t->Parent() : t;
  QTreeWidgetItem *newParentItem = KindOf(target) == kSnippet ? target->parent() : target;
  m_files.MarkChanged(d); // the file it leaves
  std::unique_ptr<TElementNode> owned = d->Parent()->Take(d);
  QTreeWidgetItem *oldParentItem = dragged->parent();
  // The item is taken out and put back, so its expanded state is saved and then restored.
  const bool wasExpanded = dragged->isExpanded();
  // removeChild and takeTopLevelItem only detach the item, so its child items and their element
  // pointers stay as they are.
  oldParentItem ? oldParentItem->removeChild(dragged)
                : (void)m_tree->takeTopLevelItem(m_tree->indexOfTopLevelItem(dragged));
  if (KindOf(target) == kSnippet) {
    // The indices are read after the dragged node has left. Moving element 1 onto sibling 4 gives
    // index 3, so the node lands just before the target.
    const int at = newParent->IndexOf(t);
    newParent->Insert(at, std::move(owned));
    const int itemAt =
        newParentItem ? newParentItem->indexOfChild(target) : m_tree->indexOfTopLevelItem(target);
    newParentItem ? newParentItem->insertChild(itemAt, dragged) : m_tree->insertTopLevelItem(itemAt, dragged);
  } else {
    newParent->Append(std::move(owned));
    // newParentItem cannot be null here, because the target is a folder or a library item.
    newParentItem->addChild(dragged);
  }
  m_files.MarkChanged(d); // the file it joins
  dragged->setExpanded(wasExpanded);
  m_tree->setCurrentItem(dragged);
  return true;
}

// The static_cast is valid because the constructor always creates m_tree as a TSnippetTree.
bool TfrmSnippets::LabelEditing() const { return static_cast<const TSnippetTree *>(m_tree)->Editing(); }

bool TfrmSnippets::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_tree->viewport() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
    auto *me = static_cast<QMouseEvent *>(event);
    QTreeWidgetItem *item = m_tree->itemAt(me->position().toPoint());
    // Set on every press, and null over empty space, so ItemActivatedByMouse inserts only the node
    // actually pressed.
    m_pressed = item;
    if (me->button() == Qt::RightButton) {
      // The context menu applies to the node under the pointer.
      m_tree->setCurrentItem(item);
      m_tree->setFocus();
    }
  } else if (watched == m_tree && event->type() == QEvent::KeyPress && !LabelEditing()) {
    auto *ke = static_cast<QKeyEvent *>(event);
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
      InsertSelected();
      // Returning true consumes the key so the tree does not act on it as well.
      return true;
    }
    // Only a plain Delete is handled; Delete with any modifier passes on to the tree.
    if (ke->key() == Qt::Key_Delete && ke->modifiers() == Qt::NoModifier) {
      SideDelete();
      return true;
    }
  }
  return TToolForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------- popup and closing

void TfrmSnippets::MakePopup(const QPoint &caret, int lineHeight) {
  m_popup = true;
  const TToolWindowPlace &place = Place();
  // Without a saved size the normal window is taken as 260 by 400.
  const QSize normal(place.Width > 0 ? place.Width : 260, place.Height > 0 ? place.Height : 400);
  // With 260 by 400 the popup is 173 by 200.
  const QSize size(qRound(normal.width() / 1.5), normal.height() / 2);
  // setWindowFlags hides the widget, which is why show() follows.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  m_sideBar->hide();
  m_tree->setFrameShape(QFrame::NoFrame);
  layout()->setContentsMargins(1, 1, 1, 1);
  // No grip, no dragging: the popup stays where it opened.
  for (QWidget *w : findChildren<QWidget *>())
    if (w->inherits("TDockGrip"))
      w->hide();
  const QRect screen =
      (QGuiApplication::screenAt(caret) ? QGuiApplication::screenAt(caret) : QGuiApplication::primaryScreen())
          ->geometry();
  int x = caret.x();
  // The popup flips left when it would pass the right edge: on a screen ending at x 1919, a caret
  // at 1850 and a width of 173 reach 2023, so x becomes 1677.
  if (x + size.width() >= screen.right() + 1)
    x -= size.width();
  // The popup opens below the caret line when there is room, and otherwise above it. With the
  // screen bottom at 1079, a caret at y 900 and a height of 200, 1100 is not below 1080, so y
  // becomes 700.
  int y =
      caret.y() + size.height() < screen.bottom() + 1 ? caret.y() + lineHeight : caret.y() - size.height();
  setGeometry(QRect(QPoint(x, y), size));
  show();
  raise();
  activateWindow();
  m_tree->setFocus();
  // Selecting the first node lets the arrow keys and Return work at once.
  if (!m_tree->currentItem() && m_tree->topLevelItemCount())
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
}

bool TfrmSnippets::event(QEvent *event) {
  if (event->type() == QEvent::WindowDeactivate && m_popup) {
    // Closed once activation has really gone elsewhere, not to a dialog or
    // menu of its own.
    QTimer::singleShot(0, this, [this] {
      if (!isActiveWindow() && !QApplication::activeModalWidget() && !QApplication::activePopupWidget())
        close();
    });
  }
  return TToolForm::event(event);
}

void TfrmSnippets::closeEvent(QCloseEvent *event) {
  if (LabelEditing())
    m_tree->setCurrentItem(nullptr); // leaving the node commits its label
  // Changed files are saved on every close, whether the window was a popup or not.
  m_files.SaveChanged();
  TToolForm::closeEvent(event);
}
