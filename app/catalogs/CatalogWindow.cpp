/*
 * Implements the Catalog tool window. It shows a tree of folders and links read from a catalog
 * file chosen in a combo box, and it lists disk entries live under expanded links. Each folder or
 * link item holds a raw pointer to its element in the loaded catalog. Each edit changes the
 * element tree first, then the view, then marks the catalog changed so it is written when another
 * catalog is chosen or the window closes. UpdateCommands derives the visible actions and
 * side-button targets from the current item, and m_loading stops ItemChanged while items are
 * filled in code.
 */
#include "app/catalogs/CatalogWindow.h"

#include "app/catalogs/FileProperties.h"
#include "core/Messages.h"
#include "organizers/catalogs/CatalogFolder.h"
#include "organizers/catalogs/LinkDialog.h"
#include "settings/Options.h"
#include "storage/ui/FileDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cerrno>

namespace {
// Item data roles beside the class's kKindRole and kPathRole: the element pointer, the browse mask
// and the activation action.
constexpr int kElementRole = Qt::UserRole;
constexpr int kMaskRole = Qt::UserRole + 3;
constexpr int kActionRole = Qt::UserRole + 4;

// One provider, created on first use, serves every icon lookup.
QFileIconProvider &icons() {
  static QFileIconProvider p;
  return p;
}

// A theme icon is preferred, with the platform's folder icon as the fallback.
QIcon folderIcon(bool open) {
  return QIcon::fromTheme(open ? QStringLiteral("folder-open") : QStringLiteral("folder"),
                          icons().icon(QFileIconProvider::Folder));
}

// A path that does not exist gets the generic file icon instead of a lookup on a missing file.
QIcon pathIcon(const QString &path, bool open) {
  const QFileInfo fi(path);
  if (fi.isDir())
    return folderIcon(open);
  if (!fi.exists())
    return icons().icon(QFileIconProvider::File);
  return icons().icon(fi);
}

// A disabled child of placeholder kind makes the tree draw an expand arrow without reading the
// folder; ItemExpanded replaces it with the real entries.
void addPlaceholder(QTreeWidgetItem *item) {
  auto *p = new QTreeWidgetItem;
  p->setData(0, TfrmCatalog::kKindRole, int(TfrmCatalog::nkPlaceholder));
  p->setFlags(Qt::NoItemFlags);
  item->addChild(p);
}

// A tree that accepts drags only from itself and hands both the decision and the move to the
// window through canDrop and drop, which must be set before any drag.
class TCatalogTree : public QTreeWidget {
public:
  std::function<bool(QTreeWidgetItem *, QTreeWidgetItem *)> canDrop;
  std::function<void(QTreeWidgetItem *, QTreeWidgetItem *)> drop;
  bool Editing() const { return state() == EditingState; }

protected:
  void dragEnterEvent(QDragEnterEvent *event) override {
    event->source() == this ? event->acceptProposedAction() : event->ignore();
  }
  void dragMoveEvent(QDragMoveEvent *event) override {
    // Hovering over empty space gives a null target, which canDrop refuses.
    QTreeWidgetItem *target = itemAt(event->position().toPoint());
    (event->source() == this && canDrop(currentItem(), target)) ? event->acceptProposedAction()
                                                                : event->ignore();
  }
  void dropEvent(QDropEvent *event) override {
    QTreeWidgetItem *target = itemAt(event->position().toPoint());
    if (event->source() == this && canDrop(currentItem(), target))
      drop(currentItem(), target);
    // The drop is marked as ignored so the view does not move or remove items itself; DropNode has
    // already rearranged them.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
  }
};
} // namespace

TfrmCatalog::TfrmCatalog(const QString &folder, TCatalogHost host, QWidget *parent)
    : TToolForm(QStringLiteral("Catalog"), TDockKind::Catalog, QStringLiteral("Catalog"), parent),
      m_folder(folder), m_host(std::move(host)), m_files(Options().AnsiCodePage) {
  // The tree is built first because BuildActions adds the move actions to it.
  auto *tree = new TCatalogTree;
  tree->canDrop = [this](QTreeWidgetItem *d, QTreeWidgetItem *t) { return CanDrop(d, t); };
  tree->drop = [this](QTreeWidgetItem *d, QTreeWidgetItem *t) { DropNode(d, t); };
  m_tree = tree;
  m_tree->setObjectName(QStringLiteral("tvCatalog"));
  m_tree->setHeaderHidden(true);
  m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
  // Labels are edited only when a command calls editItem, never by clicking or typing.
  m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_tree->setDragEnabled(true);
  m_tree->setAcceptDrops(true);
  m_tree->setDragDropMode(QAbstractItemView::DragDrop);
  // Mouse tracking makes itemEntered fire on hover, which single-click mode uses to move the
  // current item under the pointer.
  m_tree->setMouseTracking(true);
  // The viewport filter records the pressed item and handles right clicks; the tree filter handles
  // Return, Delete and Shift+arrows.
  m_tree->viewport()->installEventFilter(this);
  m_tree->installEventFilter(this);
  m_list = new QComboBox;
  m_list->setObjectName(QStringLiteral("cmbCatalogs"));
  m_newCatalog = new QToolButton;
  m_newCatalog->setText(QStringLiteral("New Catalog"));
  m_newCatalog->setToolTip(QStringLiteral("New Catalog"));
  m_newCatalog->setIcon(QIcon::fromTheme(QStringLiteral("document-new")));
  m_newCatalog->setObjectName(QStringLiteral("btnNewCatalog"));
  m_deleteCatalog = new QToolButton;
  m_deleteCatalog->setText(QStringLiteral("Delete Catalog"));
  m_deleteCatalog->setToolTip(QStringLiteral("Delete Catalog"));
  m_deleteCatalog->setIcon(QIcon::fromTheme(QStringLiteral("edit-delete")));
  m_deleteCatalog->setObjectName(QStringLiteral("btnDeleteCatalog"));
  for (QToolButton *b : {m_newCatalog, m_deleteCatalog}) {
    b->setAutoRaise(true);
    b->setFixedWidth(34); // the two share the 75 pixels the list leaves
  }
  BuildActions();
  BuildBars();

  connect(m_tree, &QTreeWidget::customContextMenuRequested, this, &TfrmCatalog::ShowContextMenu);
  connect(m_tree, &QTreeWidget::itemExpanded, this, &TfrmCatalog::ItemExpanded);
  connect(m_tree, &QTreeWidget::itemCollapsed, this, &TfrmCatalog::ItemCollapsed);
  connect(m_tree, &QTreeWidget::itemChanged, this, &TfrmCatalog::ItemChanged);
  connect(m_tree, &QTreeWidget::currentItemChanged, this, &TfrmCatalog::CurrentChanged);
  const auto mouseActivation = [this](QTreeWidgetItem *item, bool doubleClick) {
    // Only the click kind that matches the option activates. E.g. with SingleClickItemActivation
    // false, a double click gives true != false and goes on, while a single click returns. In
    // Quick View mode clicks never activate, because selecting already opens the file.
    if (doubleClick == Options().SingleClickItemActivation || Options().CatalogQuickView)
      return;
    // The item must be the one pressed, as recorded by eventFilter, and still current, so a
    // release over a different item does nothing.
    if (item && item == m_pressed && item == m_tree->currentItem())
      Activate();
  };
  connect(m_tree, &QTreeWidget::itemDoubleClicked, this,
          [mouseActivation](QTreeWidgetItem *item) { mouseActivation(item, true); });
  connect(m_tree, &QTreeWidget::itemClicked, this,
          [mouseActivation](QTreeWidgetItem *item) { mouseActivation(item, false); });
  connect(m_tree, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem *item) {
    // Hover selection is skipped while a label is being edited or a button is held, so neither
    // editing nor dragging is disturbed.
    if (Options().SingleClickItemActivation && !LabelEditing() &&
        QApplication::mouseButtons() == Qt::NoButton)
      m_tree->setCurrentItem(item);
  });
  connect(m_list, &QComboBox::activated, this, &TfrmCatalog::SelectCatalog);
  connect(m_newCatalog, &QToolButton::clicked, this, &TfrmCatalog::NewCatalog);
  connect(m_deleteCatalog, &QToolButton::clicked, this, &TfrmCatalog::DeleteCatalog);

  EnsureDataFolder(m_folder);
  FillCatalogList();
  // The first catalog shown is the saved default, looked up by name, else the first in the list;
  // with no catalog files the window stays disabled.
  int index = m_list->findText(Options().DefaultCatalog);
  if (index < 0 && m_list->count() > 0)
    index = 0;
  if (index >= 0) {
    m_list->setCurrentIndex(index);
    // m_current is set before loading so that choosing the same entry again is recognised by
    // SelectCatalog.
    m_current = index;
    LoadCatalog(m_list->itemData(index).toString());
  } else {
    SetDisabledState(true);
  }
  UpdateCommands();
}

TfrmCatalog::~TfrmCatalog() = default;

void TfrmCatalog::BuildActions() {
  // Hints take the form "tooltip|status tip"; a hint without a bar fills both with the whole text,
  // and an empty hint leaves both empty.
  const auto make = [this](const char *name, const QString &text, const QString &hint = QString()) {
    auto *a = new QAction(text, this);
    a->setObjectName(QLatin1String(name));
    a->setToolTip(hint.section(u'|', 0, 0));
    a->setStatusTip(hint.section(u'|', -1));
    return a;
  };
  m_newFolder = make("actNewFolder", QStringLiteral("Folder"), QStringLiteral("New Folder|Add a new folder"));
  m_linkFolder = make("actLinkFolder", QStringLiteral("To Folder..."),
                      QStringLiteral("Link to Folder|Create a new link to a folder"));
  m_linkFiles = make("actLinkFiles", QStringLiteral("To File..."),
                     QStringLiteral("Link to File|Create new links to files"));
  m_linkAdvanced =
      make("actLinkAdvanced", QStringLiteral("Advanced..."), QStringLiteral("New Link|Create a new link"));
  m_renameFolder = make("actRenameFolder", QStringLiteral("Rename Folder"),
                        QStringLiteral("Rename Folder|Rename the selected folder"));
  m_deleteFolder = make("actDeleteFolder", QStringLiteral("Delete Folder"),
                        QStringLiteral("Delete Folder|Delete the selected folder and all its links"));
  m_editLink =
      make("actEditLink", QStringLiteral("Edit Link..."), QStringLiteral("Edit Link|Edit the selected link"));
  m_deleteLink = make("actDeleteLink", QStringLiteral("Delete Link"),
                      QStringLiteral("Delete Link|Delete the selected link"));
  m_up = make("actMoveUp", QStringLiteral("Up"));
  m_down = make("actMoveDown", QStringLiteral("Down"));
  m_left = make("actMoveLeft", QStringLiteral("Left"));
  m_right = make("actMoveRight", QStringLiteral("Right"));
  m_up->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Up));
  m_down->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Down));
  m_left->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Left));
  m_right->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Right));
  for (QAction *a : {m_up, m_down, m_left, m_right}) {
    // The move shortcuts act only while the tree has focus; eventFilter handles the same keys too.
    a->setShortcutContext(Qt::WidgetShortcut);
    m_tree->addAction(a);
  }
  m_explore = make("actExplore", QStringLiteral("Explore"),
                   QStringLiteral("Explore|Open the folder in the file manager"));
  m_open = make("actOpen", QStringLiteral("Open"), QStringLiteral("Open|Open the file as a document"));
  m_execute =
      make("actExecute", QStringLiteral("Execute"), QStringLiteral("Execute|Open the file with its program"));
  m_insert = make("actInsert", QStringLiteral("Insert"),
                  QStringLiteral("Insert|Insert the file into the active document"));
  m_properties =
      make("actProperties", QStringLiteral("Properties"), QStringLiteral("Properties|Show the properties"));
  m_sideNew = make("actSideNew", QStringLiteral("New"), QStringLiteral("New"));
  m_sideNew->setIcon(QIcon::fromTheme(QStringLiteral("document-new")));
  m_sideEdit = make("actSideEdit", QStringLiteral("Edit"));
  m_sideEdit->setIcon(QIcon::fromTheme(QStringLiteral("document-edit")));
  m_sideDelete = make("actSideDelete", QStringLiteral("Delete"));
  m_sideDelete->setIcon(QIcon::fromTheme(QStringLiteral("edit-delete")));

  connect(m_newFolder, &QAction::triggered, this, &TfrmCatalog::NewFolder);
  connect(m_linkFolder, &QAction::triggered, this, &TfrmCatalog::NewLinkToFolder);
  connect(m_linkFiles, &QAction::triggered, this, &TfrmCatalog::NewLinkToFiles);
  connect(m_linkAdvanced, &QAction::triggered, this, &TfrmCatalog::NewLinkAdvanced);
  connect(m_renameFolder, &QAction::triggered, this, [this] {
    if (QTreeWidgetItem *item = m_tree->currentItem())
      m_tree->editItem(item);
  });
  connect(m_deleteFolder, &QAction::triggered, this, [this] {
    // DeleteItem fills %1 with the item's label.
    DeleteItem(
        QStringLiteral("Are you sure you want to remove the folder \"%1\" and all links in this folder?"));
  });
  connect(m_editLink, &QAction::triggered, this, &TfrmCatalog::EditLink);
  connect(m_deleteLink, &QAction::triggered, this,
          [this] { DeleteItem(QStringLiteral("Are you sure you want to remove the link \"%1\"?")); });
  connect(m_up, &QAction::triggered, this, [this] { Move(TCatalogMove::Up); });
  connect(m_down, &QAction::triggered, this, [this] { Move(TCatalogMove::Down); });
  connect(m_left, &QAction::triggered, this, [this] { Move(TCatalogMove::Left); });
  connect(m_right, &QAction::triggered, this, [this] { Move(TCatalogMove::Right); });
  connect(m_explore, &QAction::triggered, this, &TfrmCatalog::Explore);
  connect(m_open, &QAction::triggered, this, &TfrmCatalog::OpenTarget);
  connect(m_execute, &QAction::triggered, this, &TfrmCatalog::Execute);
  connect(m_insert, &QAction::triggered, this, &TfrmCatalog::InsertTarget);
  connect(m_properties, &QAction::triggered, this, &TfrmCatalog::Properties);
  connect(m_sideEdit, &QAction::triggered, this, &TfrmCatalog::SideEdit);
  connect(m_sideDelete, &QAction::triggered, this, &TfrmCatalog::SideDelete);

  m_newMenu = new QMenu(QStringLiteral("New"), this);
  m_newMenu->setObjectName(QStringLiteral("mnuNew"));
  m_newMenu->addAction(m_newFolder);
  m_linkMenu = m_newMenu->addMenu(QStringLiteral("Link"));
  m_linkMenu->setObjectName(QStringLiteral("mnuLink"));
  m_linkMenu->addAction(m_linkFolder);
  m_linkMenu->addAction(m_linkFiles);
  m_linkMenu->addAction(m_linkAdvanced);
  // The separator ends the fixed link commands; RebuildOpenDocumentLinks adds one action per open
  // document after it and hides it when there are none.
  m_docSeparator = m_linkMenu->addSeparator();
  connect(m_newMenu, &QMenu::aboutToShow, this, &TfrmCatalog::RebuildOpenDocumentLinks);
  // The side New button pops up the same menu as the context menu's New submenu.
  m_sideNew->setMenu(m_newMenu);

  m_moveFolderMenu = new QMenu(QStringLiteral("Move Folder"), this);
  m_moveLinkMenu = new QMenu(QStringLiteral("Move Link"), this);
  // Both move submenus share the four actions; UpdateCommands shows only the one matching the
  // current item's kind.
  for (QMenu *m : {m_moveFolderMenu, m_moveLinkMenu})
    m->addActions({m_up, m_down, m_left, m_right});
  m_context = new QMenu(this);
  m_context->setObjectName(QStringLiteral("CatalogPopup"));
  m_context->addMenu(m_newMenu);
  m_context->addSeparator();
  m_context->addActions({m_renameFolder, m_deleteFolder});
  m_context->addMenu(m_moveFolderMenu);
  m_context->addActions({m_editLink, m_deleteLink});
  m_context->addMenu(m_moveLinkMenu);
  m_context->addSeparator();
  m_context->addActions({m_explore, m_open, m_execute, m_insert, m_properties});
}

void TfrmCatalog::BuildBars() {
  m_sideBar = new QWidget;
  m_sideBar->setObjectName(QStringLiteral("SideBar"));
  auto *side = new QVBoxLayout(m_sideBar);
  side->setContentsMargins(0, 0, 0, 0);
  side->setSpacing(1);
  const auto button = [&](const char *name, QAction *action) {
    auto *b = new QToolButton;
    b->setObjectName(QLatin1String(name));
    b->setDefaultAction(action);
    b->setAutoRaise(true);
    side->addWidget(b);
    return b;
  };
  button("btnNew", m_sideNew)->setPopupMode(QToolButton::InstantPopup);
  button("btnDelete", m_sideDelete);
  button("btnEdit", m_sideEdit);
  // The Quick View button appears only when the host supplies the shared action.
  if (m_host.quickView)
    button("btnQuickView", m_host.quickView);
  auto *docking =
      new QAction(QIcon::fromTheme(QStringLiteral("view-restore")), QStringLiteral("Docking"), this);
  docking->setMenu(DockingMenu());
  button("btnDocking", docking)->setPopupMode(QToolButton::InstantPopup);
  auto *close = new QAction(QIcon::fromTheme(QStringLiteral("window-close")), QStringLiteral("Close"), this);
  connect(close, &QAction::triggered, this, &QWidget::close);
  button("btnClose", close);
  side->addStretch(1);

  auto *top = new QHBoxLayout;
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(m_sideBar);
  top->addWidget(m_tree, 1);
  auto *bottom = new QHBoxLayout;
  bottom->setContentsMargins(0, 0, 0, 0);
  bottom->addWidget(m_list);
  bottom->addWidget(m_newCatalog);
  bottom->addWidget(m_deleteCatalog);
  bottom->setSpacing(2);
  bottom->addStretch(1);
  // Everything sits in the tool form's Body: the side bar and tree on top, the catalog list and
  // its two buttons below.
  auto *layout = new QVBoxLayout(Body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(top, 1);
  layout->addLayout(bottom);
}

// Actions are found by object name among this window's children, e.g. "actOpen"; the result is
// null if no child matches.
QAction *TfrmCatalog::Command(const QString &objectName) const { return findChild<QAction *>(objectName); }

// A null item counts as nkNone.
TfrmCatalog::TNodeKind TfrmCatalog::KindOf(const QTreeWidgetItem *item) {
  return item ? TNodeKind(item->data(0, kKindRole).toInt()) : nkNone;
}

TElementNode *TfrmCatalog::ElementOf(const QTreeWidgetItem *item) {
  // The element pointer is stored as an integer in the item and cast back, so it is valid only
  // while the loaded catalog still owns that element.
  return item ? reinterpret_cast<TElementNode *>(item->data(0, kElementRole).value<quintptr>()) : nullptr;
}

// ---------------------------------------------------------------- catalogs

void TfrmCatalog::FillCatalogList() {
  m_list->clear();
  // Each catalog is a file in the data folder, and each list entry keeps the full path as its
  // data.
  for (const QString &path : ElementFilesIn(m_folder)) {
    QString name = QFileInfo(path).fileName();
    // chop(4) removes the last four characters, which leaves the base name when the file ends in a
    // dot and a three-letter extension.
    name.chop(4);
    m_list->addItem(name, path);
  }
}

// Disabling also clears the tree and the list selection and sets m_current to -1, so the next
// selection always loads; enabling clears nothing.
void TfrmCatalog::SetDisabledState(bool disabled) {
  m_tree->setEnabled(!disabled);
  m_list->setEnabled(!disabled);
  m_deleteCatalog->setEnabled(!disabled);
  m_sideNew->setEnabled(!disabled);
  if (disabled) {
    m_tree->clear();
    m_list->setCurrentIndex(-1);
    m_current = -1;
  }
}

void TfrmCatalog::SaveCatalog() {
  if (LabelEditing())
    m_tree->setCurrentItem(nullptr); // leaving the node commits its label
  m_files.SaveChanged();
}

void TfrmCatalog::SelectCatalog(int index) {
  // Choosing the catalog already loaded does nothing. Otherwise the current one is saved first,
  // because LoadCatalog clears the file set.
  if (index == m_current && m_catalog)
    return;
  SaveCatalog();
  m_current = index;
  LoadCatalog(m_list->itemData(index).toString());
}

void TfrmCatalog::LoadCatalog(const QString &path) {
  // While m_loading is set, items filled here do not report name changes through ItemChanged.
  m_loading = true;
  m_tree->clear();
  m_files.Clear();
  // A failed load leaves m_catalog null and the tree empty but enabled; Insert then refuses new
  // entries.
  m_catalog = m_files.Load(path);
  SetDisabledState(false);
  if (m_catalog)
    for (int i = 0; i < m_catalog->root->ChildCount(); ++i)
      AddElementNode(nullptr, m_catalog->root->Child(i), -1);
  m_loading = false;
  UpdateCommands();
}

// Builds the item for an element and its whole subtree with an explicit stack instead of
// recursion. Only the first item uses the requested index; descendants are appended. It returns
// that first item, or null if the element is neither a folder nor a link.
QTreeWidgetItem *TfrmCatalog::AddElementNode(QTreeWidgetItem *parent, TElementNode *element, int index) {
  // The previous m_loading value is restored instead of cleared, since LoadCatalog already holds
  // it set.
  const bool wasLoading = m_loading;
  m_loading = true;
  struct Pending {
    QTreeWidgetItem *parent;
    TElementNode *element;
    int index;
  };
  QTreeWidgetItem *first = nullptr;
  std::vector<Pending> work{{parent, element, index}};
  while (!work.empty()) {
    const Pending p = work.back();
    work.pop_back();
    const bool folder = p.element->Name() == QLatin1String("folder");
    if (!folder && p.element->Name() != QLatin1String("link"))
      continue; // kept in the file, not shown
    auto *item = new QTreeWidgetItem;
    // A missing name shows as Untitled without writing that name into the element.
    item->setText(0, p.element->HasAttribute(QStringLiteral("name"))
                         ? p.element->Attribute(QStringLiteral("name"))
                         : QStringLiteral("Untitled"));
    item->setData(0, kElementRole, QVariant::fromValue(quintptr(p.element)));
    item->setData(0, kKindRole, int(folder ? nkFolder : nkLink));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
                   Qt::ItemIsDropEnabled);
    if (folder)
      item->setIcon(0, folderIcon(false));
    else
      DressLink(item, p.element->Attribute(QStringLiteral("src")));
    if (!p.parent)
      p.index < 0 ? m_tree->addTopLevelItem(item) : m_tree->insertTopLevelItem(p.index, item);
    else
      p.index < 0 ? p.parent->addChild(item) : p.parent->insertChild(p.index, item);
    if (!first)
      first = item;
    if (folder)
      for (int i = p.element->ChildCount() - 1; i >= 0; --i)
        work.push_back({item, p.element->Child(i), -1});
  }
  m_loading = wasLoading;
  return first;
}

// A link's or browsed item's icon and, for a folder with entries, the
// placeholder that lets it expand.
void TfrmCatalog::DressLink(QTreeWidgetItem *item, const QString &path) {
  item->setData(0, kPathRole, path);
  item->setIcon(0, pathIcon(path, false));
  for (QTreeWidgetItem *c : item->takeChildren())
    delete c;
  if (QFileInfo(path).isDir() && FolderHasEntries(path))
    addPlaceholder(item);
}

// Folders and placeholders have no target; links and browsed items return the path stored by
// DressLink or ItemExpanded.
QString TfrmCatalog::TargetOf(const QTreeWidgetItem *item) const {
  const TNodeKind k = KindOf(item);
  return k == nkLink || k == nkBrowsed ? item->data(0, kPathRole).toString() : QString();
}

// Links read the action from their element, so an edit takes effect at once; browsed items carry
// the action copied from the link they were listed under.
QString TfrmCatalog::ActionOf(const QTreeWidgetItem *item) const {
  if (KindOf(item) == nkLink)
    return ElementOf(item)->Attribute(QStringLiteral("action"));
  return item ? item->data(0, kActionRole).toString() : QString();
}

QString TfrmCatalog::MaskOf(const QTreeWidgetItem *item) const {
  if (KindOf(item) == nkLink)
    return ElementOf(item)->Attribute(QStringLiteral("mask"));
  return item ? item->data(0, kMaskRole).toString() : QString();
}

void TfrmCatalog::ItemExpanded(QTreeWidgetItem *item) {
  const TNodeKind k = KindOf(item);
  if (k == nkFolder) {
    item->setIcon(0, folderIcon(true));
    return;
  }
  if (k != nkLink && k != nkBrowsed)
    return;
  const QString mask = MaskOf(item);
  const QString action = ActionOf(item);
  // The placeholder or the previous listing is discarded, so the folder is read again on every
  // expansion.
  for (QTreeWidgetItem *c : item->takeChildren())
    delete c;
  item->setIcon(0, pathIcon(TargetOf(item), true));
  QList<QTreeWidgetItem *> children;
  // Each browsed child inherits the mask and action, so its own expansion filters and activates
  // the same way as the link above it.
  for (const TBrowsedEntry &e : ListCatalogFolder(TargetOf(item), mask)) {
    auto *child = new QTreeWidgetItem;
    child->setText(0, e.name);
    child->setData(0, kKindRole, int(nkBrowsed));
    child->setData(0, kPathRole, e.path);
    child->setData(0, kMaskRole, mask);
    child->setData(0, kActionRole, action);
    // Browsed items are neither editable nor drop targets; they can only be dragged.
    child->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    child->setIcon(0, e.folder ? folderIcon(false) : pathIcon(e.path, false));
    if (e.folder && FolderHasEntries(e.path))
      addPlaceholder(child);
    children.append(child);
  }
  item->addChildren(children);
}

void TfrmCatalog::ItemCollapsed(QTreeWidgetItem *item) {
  const TNodeKind k = KindOf(item);
  if (k == nkFolder)
    item->setIcon(0, folderIcon(false));
  else if (k == nkLink || k == nkBrowsed)
    DressLink(item, TargetOf(item)); // read again at the next expansion
}

void TfrmCatalog::ItemChanged(QTreeWidgetItem *item) {
  if (m_loading)
    return;
  TElementNode *e = ElementOf(item);
  // Browsed items have no element and are ignored. Other item changes, such as icon updates, leave
  // the name equal and do not mark the catalog changed.
  if (!e || e->Attribute(QStringLiteral("name")) == item->text(0))
    return;
  e->SetAttribute(QStringLiteral("name"), item->text(0));
  Changed();
}

// Marking only sets a flag; the file is written later by SaveCatalog.
void TfrmCatalog::Changed() {
  if (m_catalog)
    m_catalog->changed = true;
}

void TfrmCatalog::CurrentChanged() {
  UpdateCommands();
  // Quick View: each file selected opens at once, the tree keeps the focus.
  if (Options().CatalogQuickView && m_open->isVisible() && m_host.openDocument) {
    m_host.openDocument(TargetOf(m_tree->currentItem()), false, true);
    m_tree->setFocus();
  }
}

// ---------------------------------------------------------------- commands

void TfrmCatalog::UpdateCommands() {
  QTreeWidgetItem *item = m_tree->currentItem();
  const TNodeKind k = KindOf(item);
  const QFileInfo target(TargetOf(item));
  // A link or browsed item counts as existing only with a non-empty path that exists on disk; file
  // additionally excludes folders.
  const bool exists = (k == nkLink || k == nkBrowsed) && !target.filePath().isEmpty() && target.exists();
  const bool file = exists && !target.isDir();
  // Browsed items cannot take new entries, so New is hidden and disabled for them.
  m_newMenu->menuAction()->setVisible(k != nkBrowsed);
  m_sideNew->setEnabled(k != nkBrowsed && m_tree->isEnabled());
  m_renameFolder->setVisible(k == nkFolder);
  m_deleteFolder->setVisible(k == nkFolder);
  m_moveFolderMenu->menuAction()->setVisible(k == nkFolder);
  m_editLink->setVisible(k == nkLink);
  m_deleteLink->setVisible(k == nkLink);
  m_moveLinkMenu->menuAction()->setVisible(k == nkLink);
  for (QAction *a : {m_up, m_down, m_left, m_right})
    a->setEnabled(k == nkFolder || k == nkLink);
  m_explore->setVisible(exists && target.isDir());
  m_open->setVisible(file);
  m_execute->setVisible(file);
  m_insert->setVisible(file);
  m_properties->setVisible(exists);
  // The default action is the menu's bold item.
  const QString action = ActionOf(item);
  QAction *def = nullptr;
  // A default is marked only for an existing file; an action other than open, execute or insert
  // leaves no bold item.
  if (file) {
    if (action == QLatin1String("open"))
      def = m_open;
    else if (action == QLatin1String("execute"))
      def = m_execute;
    else if (action == QLatin1String("insert"))
      def = m_insert;
  }
  m_context->setDefaultAction(def);
  // The side Edit and Delete buttons bind to the current kind's commands: rename and delete for
  // folders, edit and delete for links, nothing otherwise.
  switch (k) {
  case nkFolder: m_editTarget = m_renameFolder, m_deleteTarget = m_deleteFolder; break;
  case nkLink: m_editTarget = m_editLink, m_deleteTarget = m_deleteLink; break;
  default: m_editTarget = nullptr, m_deleteTarget = nullptr; break;
  }
  // Each side button copies its target's hints so the tooltip says what it will do.
  for (auto [side, t] :
       {std::pair{m_sideEdit, m_editTarget.data()}, std::pair{m_sideDelete, m_deleteTarget.data()}}) {
    side->setEnabled(t != nullptr);
    side->setToolTip(t ? t->toolTip() : QString());
    side->setStatusTip(t ? t->statusTip() : QString());
  }
}

void TfrmCatalog::ShowContextMenu(const QPoint &pos) {
  // Commands are refreshed first, because the right click that opened the menu may have changed
  // the current item.
  UpdateCommands();
  m_context->popup(m_tree->viewport()->mapToGlobal(pos));
}

void TfrmCatalog::RebuildOpenDocumentLinks() {
  // Runs each time the New menu is about to show: the previous document actions are deleted and
  // one is added per open document that has a file.
  qDeleteAll(m_docLinks);
  m_docLinks.clear();
  const QList<QPair<QString, QString>> docs =
      m_host.openDocuments ? m_host.openDocuments() : QList<QPair<QString, QString>>();
  m_docSeparator->setVisible(!docs.isEmpty());
  for (const auto &doc : docs) {
    const QString caption = doc.first, path = doc.second;
    auto *a = new QAction(EscapeAmpersands(caption), this);
    a->setObjectName(QStringLiteral("actDocumentLink"));
    const QString hint = QStringLiteral("Create a new link to ") + EscapeAmpersands(path);
    a->setToolTip(hint);
    a->setStatusTip(hint);
    connect(a, &QAction::triggered, this, [this, caption, path] {
      // The new link takes the document's window title as its name.
      if (QTreeWidgetItem *item = AddLink(caption, path))
        m_tree->setCurrentItem(item);
    });
    m_linkMenu->addAction(a);
    m_docLinks.append(a);
  }
}

void TfrmCatalog::SideEdit() {
  if (m_editTarget)
    m_editTarget->trigger();
}

void TfrmCatalog::SideDelete() {
  if (m_deleteTarget)
    m_deleteTarget->trigger();
}

void TfrmCatalog::Activate() {
  QTreeWidgetItem *item = m_tree->currentItem();
  UpdateCommands();
  if (!m_open->isVisible())
    return; // no file behind it
  // open or insert picks that command; any other value, including an empty one, launches the file
  // externally.
  const QString action = ActionOf(item);
  if (action == QLatin1String("open"))
    OpenTarget();
  else if (action == QLatin1String("insert"))
    InsertTarget();
  else
    Execute();
}

// Where a new folder or link goes: into a selected folder as its last child,
// after a selected link, otherwise at the end of the top level.
QTreeWidgetItem *TfrmCatalog::Insert(std::unique_ptr<TElementNode> element, QTreeWidgetItem *at) {
  if (!m_catalog)
    return nullptr;
  TElementNode *parent = m_catalog->root.get();
  QTreeWidgetItem *parentItem = nullptr;
  int index = -1, itemIndex = -1;
  // E.g. a link at element index 2 and item row 1 puts the new element at index 3 and the item at
  // row 2. The two counts can differ when elements that are neither folder nor link sit among the
  // siblings.
  if (KindOf(at) == nkFolder) {
    parent = ElementOf(at);
    parentItem = at;
  } else if (KindOf(at) == nkLink) {
    TElementNode *link = ElementOf(at);
    parent = link->Parent();
    parentItem = at->parent();
    index = parent->IndexOf(link) + 1;
    itemIndex = (parentItem ? parentItem->indexOfChild(at) : m_tree->indexOfTopLevelItem(at)) + 1;
  }
  TElementNode *added = parent->Insert(index, std::move(element));
  Changed();
  // With a folder or no target, itemIndex stays -1, which AddElementNode treats as append.
  return AddElementNode(parentItem, added, itemIndex);
}

QTreeWidgetItem *TfrmCatalog::AddLink(const QString &name, const QString &path, const QString &mask,
                                      const QString &action) {
  // Mask and action are stored only when given, so links made from a file or folder carry neither.
  auto e = std::make_unique<TElementNode>(QStringLiteral("link"));
  e->SetAttribute(QStringLiteral("name"), name);
  e->SetAttribute(QStringLiteral("src"), path);
  if (!mask.isEmpty())
    e->SetAttribute(QStringLiteral("mask"), mask);
  if (!action.isEmpty())
    e->SetAttribute(QStringLiteral("action"), action);
  QTreeWidgetItem *at = m_tree->currentItem();
  // When a browsed item is current, the link goes to the end of the top level, because browsed
  // items cannot hold links.
  return Insert(std::move(e), KindOf(at) == nkBrowsed ? nullptr : at);
}

void TfrmCatalog::NewFolder() {
  auto e = std::make_unique<TElementNode>(QStringLiteral("folder"));
  e->SetAttribute(QStringLiteral("name"), QStringLiteral("Untitled"));
  QTreeWidgetItem *at = m_tree->currentItem();
  if (QTreeWidgetItem *item = Insert(std::move(e), KindOf(at) == nkBrowsed ? nullptr : at)) {
    m_tree->setCurrentItem(item);
    m_tree->setFocus();
    // The new folder starts in label editing, and committing the label renames it through
    // ItemChanged.
    m_tree->editItem(item);
  }
}

void TfrmCatalog::NewLinkToFolder() {
  const QString folder = BrowseForCatalogFolder(this, QString());
  if (folder.isEmpty())
    return;
  const QString path = QDir::cleanPath(folder);
  const QString last = QFileInfo(path).fileName();
  // A path with no last component, such as a root, uses the whole path as the link's name.
  if (QTreeWidgetItem *item = AddLink(last.isEmpty() ? path : last, path))
    m_tree->setCurrentItem(item);
}

void TfrmCatalog::NewLinkToFiles() {
  const TOpenDialogResult r = RunOpenDialog(QStringLiteral("Open"));
  QTreeWidgetItem *last = nullptr;
  QTreeWidgetItem *at = m_tree->currentItem();
  // The current item is reset to at before each add. With a selected link each file follows the
  // previous one; with a selected folder each is appended to it, so the chosen order is kept.
  for (const QString &file : r.files) {
    m_tree->setCurrentItem(at);
    if (QTreeWidgetItem *item = AddLink(QFileInfo(file).fileName(), file)) {
      last = item;
      if (KindOf(at) == nkLink)
        at = item; // the next one follows this one
    }
  }
  if (last)
    m_tree->setCurrentItem(last);
}

void TfrmCatalog::NewLinkAdvanced() {
  // The dialog starts with Untitled as name, no location, execute as action and *.* as mask.
  TCatalogLink link{QStringLiteral("Untitled"), QString(), QStringLiteral("execute"), QStringLiteral("*.*")};
  if (!TfrmLink::Execute(this, QStringLiteral("Add Link"), link))
    return;
  if (QTreeWidgetItem *item = AddLink(link.name, link.location, link.mask, link.action))
    m_tree->setCurrentItem(item);
}

void TfrmCatalog::EditLink() {
  QTreeWidgetItem *item = m_tree->currentItem();
  if (KindOf(item) != nkLink)
    return;
  TElementNode *e = ElementOf(item);
  TCatalogLink link{e->Attribute(QStringLiteral("name")), e->Attribute(QStringLiteral("src")),
                    e->Attribute(QStringLiteral("action")), e->Attribute(QStringLiteral("mask"))};
  if (!TfrmLink::Execute(this, QStringLiteral("Edit Link"), link))
    return;
  // Attributes are cleared first so an emptied mask or action is removed instead of kept; any
  // other attributes on the element are removed too.
  e->ClearAttributes();
  e->SetAttribute(QStringLiteral("name"), link.name);
  e->SetAttribute(QStringLiteral("src"), link.location);
  if (!link.mask.isEmpty())
    e->SetAttribute(QStringLiteral("mask"), link.mask);
  if (!link.action.isEmpty())
    e->SetAttribute(QStringLiteral("action"), link.action);
  Changed();
  // m_loading keeps setText from re-entering ItemChanged. Collapsing and re-dressing drops the old
  // listing, so the next expansion reads the new location.
  m_loading = true;
  item->setText(0, link.name);
  item->setExpanded(false);
  DressLink(item, link.location);
  m_loading = false;
  UpdateCommands();
}

void TfrmCatalog::DeleteItem(const QString &question) {
  QTreeWidgetItem *item = m_tree->currentItem();
  TElementNode *e = ElementOf(item);
  if (!e)
    return;
  // The label's ampersands are escaped before it fills %1.
  if (ShowMessage(question.arg(EscapeAmpersands(item->text(0))), MsgKind::Confirmation, MsgButtons::YesNo) !=
      MsgResult::Yes)
    return;
  // Take detaches the element; the returned owner is discarded, which destroys the element with
  // its children, and deleting the item removes its subtree from the view.
  e->Parent()->Take(e);
  delete item;
  Changed();
  UpdateCommands();
}

void TfrmCatalog::Move(TCatalogMove move) {
  QTreeWidgetItem *item = m_tree->currentItem();
  TElementNode *e = ElementOf(item);
  // A false result from MoveCatalogElement leaves both the element tree and the view untouched.
  if (!e || !MoveCatalogElement(e, move))
    return;
  Changed();
  // The view follows the tree: the node moves to where its element went.
  TElementNode *parent = e->Parent();
  QTreeWidgetItem *parentItem = nullptr;
  if (parent != m_catalog->root.get()) {
    // Find the parent's node: the old parent (Up/Down), its parent (Left) or
    // the previous sibling (Right).
    QTreeWidgetItem *old = item->parent();
    if (ElementOf(old) == parent)
      parentItem = old;
    else if (old && ElementOf(old->parent()) == parent)
      parentItem = old->parent();
    else {
      const int i = old ? old->indexOfChild(item) : m_tree->indexOfTopLevelItem(item);
      parentItem = old ? old->child(i - 1) : m_tree->topLevelItem(i - 1);
    }
  }
  // Expansion is read before the item is taken out and reapplied once it is reinserted.
  const bool expanded = item->isExpanded();
  QTreeWidgetItem *old = item->parent();
  old ? old->removeChild(item) : (void)m_tree->takeTopLevelItem(m_tree->indexOfTopLevelItem(item));
  const int index = parent->IndexOf(e);
  // Hidden unknown elements may sit among the siblings: count only shown ones.
  int shown = 0;
  // E.g. siblings folder, unknown, link, then e: index is 3 but shown is 2, so the item goes to
  // row 2.
  for (int i = 0; i < index; ++i)
    if (parent->Child(i)->Name() == QLatin1String("folder") ||
        parent->Child(i)->Name() == QLatin1String("link"))
      ++shown;
  parentItem ? parentItem->insertChild(shown, item) : m_tree->insertTopLevelItem(shown, item);
  item->setExpanded(expanded);
  m_tree->setCurrentItem(item);
}

// Any folder, link or browsed item may be dragged onto a different folder or link; a null target,
// such as empty space, is refused.
bool TfrmCatalog::CanDrop(const QTreeWidgetItem *dragged, const QTreeWidgetItem *target) const {
  const TNodeKind d = KindOf(dragged), t = KindOf(target);
  return dragged && target && dragged != target && (d == nkFolder || d == nkLink || d == nkBrowsed) &&
         (t == nkFolder || t == nkLink);
}

bool TfrmCatalog::DropNode(QTreeWidgetItem *dragged, QTreeWidgetItem *target) {
  if (!CanDrop(dragged, target))
    return false;
  if (KindOf(dragged) == nkBrowsed) {
    // A browsed item becomes a stored link.
    m_tree->setCurrentItem(target);
    QTreeWidgetItem *item = AddLink(dragged->text(0), TargetOf(dragged), MaskOf(dragged), ActionOf(dragged));
    m_tree->setCurrentItem(item);
    return item != nullptr;
  }
  TElementNode *d = ElementOf(dragged);
  TElementNode *t = ElementOf(target);
  // A folder cannot move into its own subtree; this is checked before anything is detached.
  if (d->IsAncestorOf(t))
    return false;
  // The element is detached first, so IndexOf(t) below is the target's index after the removal.
  std::unique_ptr<TElementNode> owned = d->Parent()->Take(d);
  QTreeWidgetItem *old = dragged->parent();
  const bool expanded = dragged->isExpanded();
  old ? old->removeChild(dragged) : (void)m_tree->takeTopLevelItem(m_tree->indexOfTopLevelItem(dragged));
  // Dropping on a link places the node just before it; dropping on a folder appends it as the
  // folder's last child.
  if (KindOf(target) == nkLink) {
    TElementNode *parent = t->Parent();
    parent->Insert(parent->IndexOf(t), std::move(owned));
    QTreeWidgetItem *pi = target->parent();
    const int at = pi ? pi->indexOfChild(target) : m_tree->indexOfTopLevelItem(target);
    pi ? pi->insertChild(at, dragged) : m_tree->insertTopLevelItem(at, dragged);
  } else {
    t->Append(std::move(owned));
    target->addChild(dragged);
  }
  dragged->setExpanded(expanded);
  Changed();
  m_tree->setCurrentItem(dragged);
  return true;
}

void TfrmCatalog::Explore() {
  if (m_host.openExternally)
    m_host.openExternally(TargetOf(m_tree->currentItem()));
}

void TfrmCatalog::OpenTarget() {
  if (m_host.openDocument)
    m_host.openDocument(TargetOf(m_tree->currentItem()), false, false);
}

void TfrmCatalog::Execute() {
  if (m_host.openExternally)
    m_host.openExternally(TargetOf(m_tree->currentItem()));
}

void TfrmCatalog::InsertTarget() {
  const QString path = TargetOf(m_tree->currentItem());
  // Pictures go through the insert-picture callback; any other file is opened with insert true.
  if (IsPictureFileName(path)) {
    if (m_host.insertPicture)
      m_host.insertPicture(path);
  } else if (m_host.openDocument) {
    m_host.openDocument(path, true, false);
  }
}

void TfrmCatalog::Properties() {
  ShowFileProperties(this, TargetOf(m_tree->currentItem()), m_host.openExternally);
}

void TfrmCatalog::NewCatalog() {
  bool ok = false;
  const QString name = QInputDialog::getText(this, QStringLiteral("New Catalog"),
                                             QStringLiteral("Enter a name for this catalog"),
                                             QLineEdit::Normal, QString(), &ok);
  if (!ok || name.isEmpty())
    return;
  // An empty path means no file was created, and nothing changes.
  const QString path = CreateElementFile(m_folder, name, QByteArray());
  if (path.isEmpty())
    return;
  QString shown = QFileInfo(path).fileName();
  shown.chop(4);
  m_list->addItem(shown, path);
  // The new entry is selected in the list and then loaded; SelectCatalog saves the previous
  // catalog first.
  m_list->setCurrentIndex(m_list->count() - 1);
  SelectCatalog(m_list->count() - 1);
}

void TfrmCatalog::DeleteCatalog() {
  const int index = m_list->currentIndex();
  if (index < 0)
    return;
  if (ShowMessage(QStringLiteral("Are you sure you want to remove the catalog \"%1\"?")
                      .arg(EscapeAmpersands(m_list->currentText())),
                  MsgKind::Confirmation, MsgButtons::YesNo) != MsgResult::Yes)
    return;
  QFile::remove(m_list->itemData(index).toString());
  // The file set is cleared without saving, so pending edits to the deleted catalog are dropped.
  m_files.Clear();
  m_catalog = nullptr;
  m_list->removeItem(index);
  if (m_list->count() == 0) {
    SetDisabledState(true);
    UpdateCommands();
    return;
  }
  // The last remaining catalog becomes current and is loaded.
  m_list->setCurrentIndex(m_list->count() - 1);
  m_current = m_list->count() - 1;
  LoadCatalog(m_list->itemData(m_current).toString());
}

// The cast holds because m_tree is only ever the TCatalogTree made in the constructor.
bool TfrmCatalog::LabelEditing() const { return static_cast<const TCatalogTree *>(m_tree)->Editing(); }

bool TfrmCatalog::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_tree->viewport() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
    auto *me = static_cast<QMouseEvent *>(event);
    QTreeWidgetItem *item = m_tree->itemAt(me->position().toPoint());
    // Every press or double click records the item under the pointer, or null, for the activation
    // check in the click handlers.
    m_pressed = item;
    // A right click makes the item under it current, so the context menu acts on that item.
    if (me->button() == Qt::RightButton) {
      m_tree->setCurrentItem(item);
      m_tree->setFocus();
    }
  } else if (watched == m_tree && event->type() == QEvent::KeyPress && !LabelEditing()) {
    auto *ke = static_cast<QKeyEvent *>(event);
    // Return or Enter with no modifier activates the item and is consumed, so the tree does not
    // also handle it.
    if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && ke->modifiers() == Qt::NoModifier) {
      Activate();
      return true;
    }
    if (ke->key() == Qt::Key_Delete && ke->modifiers() == Qt::NoModifier) {
      // Delete runs whatever the side Delete button targets, folder or link, which asks for
      // confirmation first.
      SideDelete();
      return true;
    }
    // Shift+arrows move the node (also when the window is not the active one
    // and the menu's shortcuts do not reach it).
    if (ke->modifiers() == Qt::ShiftModifier) {
      const QHash<int, TCatalogMove> moves = {{Qt::Key_Up, TCatalogMove::Up},
                                              {Qt::Key_Down, TCatalogMove::Down},
                                              {Qt::Key_Left, TCatalogMove::Left},
                                              {Qt::Key_Right, TCatalogMove::Right}};
      if (moves.contains(ke->key())) {
        Move(moves.value(ke->key()));
        return true;
      }
    }
  }
  // Every other event goes to the base filter.
  return TToolForm::eventFilter(watched, event);
}

void TfrmCatalog::resizeEvent(QResizeEvent *event) {
  TToolForm::resizeEvent(event);
  // The list takes the window's width less the 75 pixels of its two buttons.
  m_list->setFixedWidth(qMax(40, Body()->width() - 75));
}

void TfrmCatalog::closeEvent(QCloseEvent *event) {
  // The catalog is saved and its name kept as the default that the constructor selects next time.
  SaveCatalog();
  Options().DefaultCatalog = m_list->currentText();
  TToolForm::closeEvent(event);
}
