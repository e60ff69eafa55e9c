/*
 * Builds the main window's central area and moves dockable windows between tab strips, side panels
 * and floating host windows. The constructor nests the left panel and an inner splitter in an
 * outer splitter, with the main strip and the right panel inside the inner one. A left-button
 * press and move on a managed strip's tab bar starts a drag. An application-wide event filter then
 * recomputes a TDropTarget at each mouse move and shows the rubber-band preview, and on release
 * calls Drop, which checks CanDrop before moving windows with Detach, DockIntoStrip, Float or a
 * new host. A host left with at most one live client goes into m_pending and is later dissolved by
 * ClosePendingHosts or HostCloseQuery.
 */
#include "app/docking/DockManager.h"

#include "app/docking/DockHosts.h"
#include "app/docking/DockableForm.h"
#include "app/docking/SidePanel.h"
#include "settings/Options.h"

#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Set by the constructor and cleared by the destructor only while it still points to that manager.
TDockManager *s_instance = nullptr;

// How near the window's edge a drag opens an empty side panel.
constexpr int kPanelEdge = 16;
// A host placed over a docked target moves this far right and down.
constexpr int kHostOffset = 20;

// Tab bars read a single '&' as a mnemonic marker, so each one is doubled: a title "A&B" becomes
// "A&&B" and shows as written.
QString tabText(const QWidget *w) {
  QString text = w->windowTitle();
  return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// Counts the widget and all its ancestors, so a top-level window has depth 1; TargetAt uses it to
// prefer the most deeply nested candidate.
int depth(const QWidget *w) {
  int d = 0;
  for (; w; w = w->parentWidget())
    ++d;
  return d;
}

// Gives a screen rectangle of the client area in both cases, so floating and docked windows can be
// compared and previewed in the same coordinates.
QRect clientRect(const QWidget *w) {
  // A hidden window keeps its geometry; a child maps through its parents.
  return w->isWindow() ? w->geometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}
} // namespace

// The splitters and the rubber band start without a parent; the manager itself is a child of the
// window, and the destructor deletes the preview.
TDockManager::TDockManager(QMainWindow *window, QTabWidget *mainStrip)
    : QObject(window), m_window(window), m_mainStrip(mainStrip), m_outer(new QSplitter(Qt::Horizontal)),
      m_inner(new QSplitter(Qt::Horizontal)), m_preview(new QRubberBand(QRubberBand::Rectangle)) {
  s_instance = this;
  m_preview->setObjectName(QStringLiteral("DockPreview"));
  // The preview must not take the mouse while it sits under the cursor; WindowAt also looks past
  // it when it is the top-level window found there.
  m_preview->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto *leftTabs = new QTabWidget;
  auto *rightTabs = new QTabWidget;
  leftTabs->setObjectName(QStringLiteral("LeftSidePanel"));
  rightTabs->setObjectName(QStringLiteral("RightSidePanel"));
  m_outer->setObjectName(QStringLiteral("LeftSplitter"));
  m_inner->setObjectName(QStringLiteral("RightSplitter"));
  mainStrip->setObjectName(QStringLiteral("MainStrip"));
  // Each panel sits in a box of its own, and the main strip comes first among
  // the splitters' children: a search for the window's tab widget finds the
  // main strip.
  const auto boxed = [](QTabWidget *tabs) {
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs);
    return box;
  };
  m_outer->addWidget(m_inner);
  m_inner->addWidget(mainStrip);
  QWidget *leftBox = boxed(leftTabs);
  m_outer->insertWidget(0, leftBox);
  m_inner->addWidget(boxed(rightTabs));
  // Raising puts the box last among its siblings (side by side, nothing overlaps).
  leftBox->raise();
  // The left box was inserted at index 0, so index 1 of the outer splitter is the inner splitter
  // and index 0 of the inner one is the main strip: extra width goes to the main strip while both
  // panels keep their widths.
  m_outer->setStretchFactor(1, 1);
  m_inner->setStretchFactor(0, 1);
  // The numbers 1 and 2 match those HostNumber returns and the left-panel test in TargetAt; the
  // lambda hands the panel a reference to the stored width option.
  m_left = new TSidePanel(
      1, leftTabs, m_outer, []() -> int & { return Options().LeftSidePanelWidth; }, this);
  m_right = new TSidePanel(
      2, rightTabs, m_inner, []() -> int & { return Options().RightSidePanelWidth; }, this);
  // Managing all three strips installs the tab-bar filter that lets their pages be dragged or
  // double-clicked out.
  for (QTabWidget *tabs : {mainStrip, leftTabs, rightTabs})
    ManageStrip(tabs);
  for (TSidePanel *panel : {m_left, m_right}) {
    QTabWidget *tabs = panel->Tabs();
    tabs->setDocumentMode(true);
    tabs->setTabPosition(QTabWidget::South);
    // Both the tab widget and its bar ask for the popup; the position is mapped to the screen from
    // whichever of the two reported it.
    for (QWidget *w : {static_cast<QWidget *>(tabs), static_cast<QWidget *>(tabs->tabBar())}) {
      w->setContextMenuPolicy(Qt::CustomContextMenu);
      connect(w, &QWidget::customContextMenuRequested, this, [this, panel, w](const QPoint &pos) {
        Q_EMIT SidePanelPopupRequested(panel, w->mapToGlobal(pos));
      });
    }
  }
  // Walks up from the newly focused widget and emits for the nearest enclosing document window,
  // skipping tool windows on the way; focus outside any document emits nothing.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
    for (QWidget *w = now; w; w = w->parentWidget())
      if (auto *form = qobject_cast<TCustomDockableForm *>(w); form && form->Kind() == TDockKind::Document) {
        Q_EMIT DocumentFocused(form);
        return;
      }
  });
}

// Cancelling first removes the application filter and releases the mouse grab before the preview
// is deleted.
TDockManager::~TDockManager() {
  CancelDrag();
  delete m_preview;
  if (s_instance == this)
    s_instance = nullptr;
}

TDockManager *TDockManager::Instance() { return s_instance; }

QWidget *TDockManager::CentralArea() const { return m_outer; }

// Returns null for the main strip and for the strips of tab hosts.
TSidePanel *TDockManager::PanelOf(const QTabWidget *tabs) const {
  if (tabs == m_left->Tabs())
    return m_left;
  if (tabs == m_right->Tabs())
    return m_right;
  return nullptr;
}

// The property makes adoption happen once per form, so repeated calls from DockIntoStrip, Float
// and the hosts never connect the signals twice.
void TDockManager::Adopt(TCustomDockableForm *form) {
  if (form->property("dockAdopted").toBool())
    return;
  form->setProperty("dockAdopted", true);
  connect(form, &TCustomDockableForm::DockToggleRequested, this, [this, form] { ToggleDock(form); });
  connect(form, &QWidget::windowTitleChanged, this, [this, form] { RefreshPage(form); });
}

// m_strips holds guarded pointers, so a destroyed host strip turns null and Strips() drops it.
void TDockManager::ManageStrip(QTabWidget *tabs) {
  if (m_strips.contains(tabs))
    return;
  m_strips.append(tabs);
  tabs->tabBar()->installEventFilter(this);
  connect(tabs, &QTabWidget::currentChanged, this, [this, tabs] { PageChanged(tabs); });
}

QList<QTabWidget *> TDockManager::Strips() const {
  QList<QTabWidget *> out;
  for (const auto &s : m_strips)
    if (s)
      out.append(s);
  return out;
}

// ---------------------------------------------------------------- places

QTabWidget *TDockManager::StripOf(const QWidget *w) const {
  // A QTabWidget keeps its pages in an internal QStackedWidget, so a page's parent is the stack
  // and the stack's parent is the tab widget; the indexOf test confirms w really is a page.
  if (!w)
    return nullptr;
  auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
  auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
  return tabs && tabs->indexOf(const_cast<QWidget *>(w)) >= 0 ? tabs : nullptr;
}

// Only splitters may lie between the widget and its host: any other widget on the way ends the
// search with null, so a window inside a tab host that is itself a client does not count as a
// client. A top-level window is never a client.
TConjoinDockHost *TDockManager::ConjoinHostOf(const QWidget *w) const {
  if (!w || w->isWindow())
    return nullptr;
  for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
    if (auto *host = qobject_cast<TConjoinDockHost *>(p))
      return host;
    if (!qobject_cast<QSplitter *>(p))
      return nullptr;
  }
  return nullptr;
}

TTabDockHost *TDockManager::TabHostOf(const QTabWidget *tabs) const {
  return tabs ? qobject_cast<TTabDockHost *>(tabs->parentWidget()) : nullptr;
}

// The nearest enclosing strip decides and the walk stops at the first window: a form in a tab
// host's strip returns 0 even when that tab host is a page of the main strip.
int TDockManager::HostNumber(const QWidget *w) const {
  for (const QWidget *c = w; c && !c->isWindow(); c = c->parentWidget()) {
    if (QTabWidget *tabs = StripOf(c)) {
      if (tabs == m_left->Tabs())
        return 1;
      if (tabs == m_right->Tabs())
        return 2;
      if (tabs == m_mainStrip)
        return 3;
      return 0;
    }
  }
  return 0;
}

bool TDockManager::AcceptsDrops(const TCustomDockableForm *form) const {
  return form && !form->IsClosing() && !ConjoinHostOf(form);
}

QList<TCustomDockableForm *> TDockManager::LiveClientsOf(const TCustomDockableForm *host) const {
  if (auto *c = qobject_cast<const TConjoinDockHost *>(host))
    return c->LiveClients();
  if (auto *t = qobject_cast<const TTabDockHost *>(host))
    return t->LiveClients();
  return {};
}

QRect TDockManager::ScreenRect(const QWidget *w) const { return clientRect(w); }

// Takes the screen under the rectangle's centre, else the main window's, else the primary one,
// then shrinks the rectangle to that screen and clamps its corner. Example: available width 0–1919
// and a 400-wide rectangle at left 1800 gives a maximum left of 1919 − 400 + 1 = 1520, so it moves
// to 1520.
QRect TDockManager::OnScreen(QRect r) const {
  QScreen *screen = QGuiApplication::screenAt(r.center());
  if (!screen)
    screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
  if (!screen)
    return r;
  const QRect avail = screen->availableGeometry();
  r.setWidth(qMin(r.width(), avail.width()));
  r.setHeight(qMin(r.height(), avail.height()));
  r.moveLeft(qBound(avail.left(), r.left(), avail.right() - r.width() + 1));
  r.moveTop(qBound(avail.top(), r.top(), avail.bottom() - r.height() + 1));
  return r;
}

// ---------------------------------------------------------------- drop rules

bool TDockManager::CanDrop(TCustomDockableForm *dragged, const TDropTarget &t) const {
  // Applies to every drop; a window that is not dockable or is closing never lands anywhere.
  if (!dragged || !dragged->Dockable() || dragged->IsClosing())
    return false;
  if (t.tabs) {
    // Not into the strip it is already in, nor into one of its own.
    return StripOf(dragged) != t.tabs && !dragged->isAncestorOf(t.tabs);
  }
  TCustomDockableForm *f = t.form;
  if (!f || f == dragged || t.zone == TDockZone::None)
    return false;
  // Not onto one of its own clients, nor onto the host it sits in.
  if (dragged->isAncestorOf(f) || f->isAncestorOf(dragged))
    return false;
  if (!AcceptsDrops(f))
    return false;
  // A centre drop onto a page of the dragged window's own strip would only land it in the same
  // strip again, so it is refused.
  if (t.zone == TDockZone::Centre && StripOf(f) && StripOf(f) == StripOf(dragged))
    return false;
  return true;
}

// Panel edges are checked first, then tab bars, then dockable windows; among bars and windows the
// most deeply nested candidate wins. The result is empty when nothing is found or CanDrop refuses.
TDropTarget TDockManager::TargetAt(const QPoint &global, TCustomDockableForm *dragged) const {
  if (!dragged || !dragged->Dockable())
    return {};
  QWidget *top = WindowAt(global);
  const auto underCursor = [&](const QWidget *w) {
    return w->isVisible() && clientRect(w).contains(global) && (!top || w->window() == top);
  };

  // An empty side panel opens from the edge of the window's middle.
  if (underCursor(m_outer)) {
    const QRect area = clientRect(m_outer);
    for (TSidePanel *panel : {m_left, m_right}) {
      if (panel->IsOpen())
        continue;
      const bool left = panel->Number() == 1;
      // Example: with the area's left at 0 and kPanelEdge 16, an x of 0–15 opens the left panel;
      // the right panel opens within the last 16 pixels before the area's right edge.
      const bool nearEdge =
          left ? global.x() < area.left() + kPanelEdge : global.x() > area.right() - kPanelEdge;
      if (!nearEdge)
        continue;
      TDropTarget t;
      t.tabs = panel->Tabs();
      const int width = ClampSidePanelWidth(panel->StoredWidth(), m_window->width());
      t.preview = left ? QRect(area.topLeft(), QSize(width, area.height()))
                       : QRect(QPoint(area.right() - width + 1, area.top()), QSize(width, area.height()));
      // The first closed panel whose edge is near decides; a refusal returns an empty target and
      // does not fall through to the windows below.
      return CanDrop(dragged, t) ? t : TDropTarget{};
    }
  }

  // The deepest window or tab row under the cursor decides.
  QWidget *best = nullptr;
  TDropTarget found;
  for (QTabWidget *tabs : Strips()) {
    QTabBar *bar = tabs->tabBar();
    // The comparison is strict, so at equal depth the earlier candidate stays; bars are scanned
    // before windows, so a window only replaces a bar it is nested deeper than.
    if (!underCursor(bar) || (best && depth(bar) <= depth(best)))
      continue;
    best = bar;
    found = {};
    found.tabs = tabs;
    found.preview = clientRect(tabs);
  }
  const auto forms = m_window->findChildren<TCustomDockableForm *>();
  for (TCustomDockableForm *f : forms) {
    // Clients of conjoin hosts never accept drops, so the host beneath them becomes the candidate.
    // Floating windows are children of the main window, so findChildren sees them as well.
    if (!underCursor(f) || ConjoinHostOf(f) || (best && depth(f) <= depth(best)))
      continue;
    // Windows inside the dragged one are its own: nothing to drop onto.
    if (f != dragged && dragged->isAncestorOf(f))
      continue;
    best = f;
    found = {};
    found.form = f;
    const QRect r = clientRect(f);
    // The zone comes from the cursor's position relative to the window, and the zone's preview is
    // moved from window to screen coordinates.
    found.zone = DropZoneAt(r.size(), global - r.topLeft());
    found.preview = DropZonePreview(r.size(), found.zone).translated(r.topLeft());
  }
  return found.IsValid() && CanDrop(dragged, found) ? found : TDropTarget{};
}

QWidget *TDockManager::WindowAt(const QPoint &global) const {
  QWidget *top = QApplication::topLevelAt(global);
  if (top && top != m_preview)
    return top;
  // The preview itself may be under the cursor: the window below it counts.
  // Floating windows stay above the main window they belong to.
  QWidget *found = nullptr;
  for (QWidget *w : QApplication::topLevelWidgets()) {
    if (w == m_preview || !w->isVisible() || !w->geometry().contains(global))
      continue;
    // The first visible window containing the point is kept unless it is the main window, which a
    // later match replaces: with both the main window and a floating window under the cursor, the
    // floating one is returned.
    if (!found || found == m_window)
      found = w;
  }
  return found;
}

// A target with a strip is handled as a strip drop even if it also names a window.
bool TDockManager::Drop(TCustomDockableForm *dragged, const TDropTarget &target) {
  if (target.tabs)
    return DropIntoStrip(dragged, target.tabs);
  return DropOnto(dragged, target.form, target.zone);
}

// Rebuilds a target so the same rules as for a drag apply to direct calls.
bool TDockManager::DropIntoStrip(TCustomDockableForm *dragged, QTabWidget *tabs) {
  TDropTarget t;
  t.tabs = tabs;
  if (!CanDrop(dragged, t))
    return false;
  DockIntoStrip(dragged, tabs);
  return true;
}

// Cases: a centre drop joins the target's strip, or pairs both windows in a new floating tab host;
// an edge drop onto a conjoin host adds a client; any other edge drop wraps the target and the
// dragged window in a new conjoin host that takes the target's page or floats.
bool TDockManager::DropOnto(TCustomDockableForm *dragged, TCustomDockableForm *target, TDockZone zone) {
  TDropTarget t;
  t.form = target;
  t.zone = zone;
  if (!CanDrop(dragged, t))
    return false;
  QTabWidget *strip = StripOf(target);
  if (zone == TDockZone::Centre) {
    if (strip) {
      DockIntoStrip(dragged, strip);
      return true;
    }
    // A floating target gives its own rectangle; a docked one gives its window's rectangle moved
    // 20 pixels right and down, so a target in a window at (100,100) yields a host at (120,120).
    const QRect r = target->isWindow() ? clientRect(target)
                                       : clientRect(target->window()).translated(kHostOffset, kHostOffset);
    TTabDockHost *host = NewTabHost();
    // The target goes in first as page 0, and the dragged window becomes page 1 and the current
    // page.
    DockIntoStrip(target, host->Tabs());
    DockIntoStrip(dragged, host->Tabs());
    host->Tabs()->setCurrentWidget(dragged);
    Float(host, r);
    return true;
  }
  if (auto *conjoin = qobject_cast<TConjoinDockHost *>(target)) {
    Detach(dragged);
    conjoin->DockClient(dragged, zone);
    Adopt(dragged);
    return true;
  }
  TConjoinDockHost *host = NewConjoinHost();
  if (strip) {
    // The host takes the target's page.
    const int index = strip->indexOf(target);
    {
      // The host goes in at the target's index before the target leaves, so after Detach it keeps
      // that index; blocking signals keeps PageChanged from seeing the half-built state.
      const QSignalBlocker block(strip);
      strip->insertTab(index, host, host->TabIcon(), QString());
    }
    // The strip still holds the host when the target leaves, so a side panel does not collapse
    // here.
    Detach(target);
    // The target joins with no side, so it is placed first, and the dragged window then goes to
    // the chosen side.
    host->DockClient(target, TDockZone::None);
    Detach(dragged);
    host->DockClient(dragged, zone);
    strip->setCurrentWidget(host);
    RefreshPage(host);
    return true;
  }
  const QRect r = target->isWindow() ? clientRect(target)
                                     : clientRect(target->window()).translated(kHostOffset, kHostOffset);
  Detach(target);
  host->DockClient(target, TDockZone::None);
  Detach(dragged);
  host->DockClient(dragged, zone);
  Float(host, r);
  return true;
}

// ---------------------------------------------------------------- moving windows

void TDockManager::Detach(TCustomDockableForm *form) {
  // Removes the page with signals blocked and so calls PageChanged itself afterwards. A tab host
  // or conjoin host left with at most one live client becomes pending, and a side panel whose
  // strip is empty collapses.
  if (QTabWidget *tabs = StripOf(form)) {
    {
      const QSignalBlocker block(tabs);
      tabs->removeTab(tabs->indexOf(form));
    }
    if (TTabDockHost *host = TabHostOf(tabs); host && host->LiveClients().size() <= 1)
      MakePending(host);
    if (TSidePanel *panel = PanelOf(tabs); panel && tabs->count() == 0)
      panel->Collapse();
    PageChanged(tabs);
  } else if (TConjoinDockHost *host = ConjoinHostOf(form)) {
    host->RemoveClient(form);
    if (host->LiveClients().size() <= 1)
      MakePending(host);
  }
}

// An index of -1 appends the page. Detach runs first so the strip or host being left is tidied
// before the window is reparented.
void TDockManager::DockIntoStrip(TCustomDockableForm *form, QTabWidget *tabs, int index) {
  if (!form || !tabs)
    return;
  Adopt(form);
  // Already a page of this strip: only made current, and the strip is left as it is.
  if (StripOf(form) == tabs) {
    tabs->setCurrentWidget(form);
    return;
  }
  Detach(form);
  {
    const QSignalBlocker block(tabs);
    tabs->insertTab(index, form, form->TabIcon(), tabText(form));
    tabs->setCurrentWidget(form);
  }
  // The window is shown explicitly so a page taken from a hidden or floating state is visible.
  form->show();
  if (TSidePanel *panel = PanelOf(tabs); panel && !panel->IsOpen())
    panel->Open();
  // A host a window comes back to is no longer to be closed.
  if (TTabDockHost *host = TabHostOf(tabs);
      host && host->LiveClients().size() >= 2 && m_pending.contains(host)) {
    m_pending.removeAll(host);
    // A pending floating host was hidden by MakePending, so it is shown again once it holds two
    // windows.
    if (host->isWindow())
      host->show();
  }
  // Signals were blocked during the insert, so the document signal is sent here.
  PageChanged(tabs);
}

void TDockManager::Float(TCustomDockableForm *form, QRect geometry) {
  if (!form)
    return;
  Adopt(form);
  // Without a rectangle, a visible window keeps its place and a hidden one opens at the cursor; a
  // size below 200×150 grows to at least 400×300, so 150×100 becomes 400×300 and 500×100 becomes
  // 500×300.
  if (geometry.isEmpty()) {
    geometry = form->isVisible() ? clientRect(form) : QRect(QCursor::pos(), form->size());
    if (geometry.width() < 200 || geometry.height() < 150)
      geometry.setSize(geometry.size().expandedTo(QSize(400, 300)));
  }
  // A window already floating over the main window is only moved; otherwise it is detached and
  // reparented as a separate window of the main window, which TargetAt's findChildren can still
  // see.
  const bool wasWindow = form->isWindow() && form->parentWidget() == m_window;
  if (!wasWindow) {
    Detach(form);
    form->setParent(m_window, Qt::Window);
  }
  form->setGeometry(OnScreen(geometry));
  // Runs on every float; ShareShortcuts adds only actions the window lacks, so repeats add nothing
  // twice.
  ShareShortcuts(form);
  form->show();
  form->raise();
}

// A floating window docks by kind; a docked one floats 20 pixels right and down from where it sat.
void TDockManager::ToggleDock(TCustomDockableForm *form) {
  if (form->isWindow())
    DockIntoStrip(form, form->Kind() == TDockKind::Document ? m_mainStrip : m_left->Tabs());
  else
    Float(form, clientRect(form).translated(kHostOffset, kHostOffset));
}

// Also called for hosts; a tab host's title follows its current page only.
void TDockManager::RefreshPage(TCustomDockableForm *form) {
  if (QTabWidget *tabs = StripOf(form)) {
    const int i = tabs->indexOf(form);
    tabs->setTabText(i, tabText(form));
    tabs->setTabIcon(i, form->TabIcon());
  }
  if (TTabDockHost *host = TabHostOf(StripOf(form)); host && host->Tabs()->currentWidget() == form)
    host->setWindowTitle(form->windowTitle());
}

void TDockManager::ShareShortcuts(QWidget *topLevel) const {
  const QList<QAction *> own = topLevel->actions();
  for (QAction *a : m_window->actions())
    if (!own.contains(a))
      topLevel->addAction(a);
}

// Only strips whose parent is a tab host change; the main strip and the side panels keep their
// positions.
void TDockManager::ApplyTabPosition(bool bottom) {
  for (QTabWidget *tabs : Strips())
    if (TabHostOf(tabs))
      tabs->setTabPosition(bottom ? QTabWidget::South : QTabWidget::North);
}

// Looks at each page and its descendants, so a document inside a host page counts; closing
// documents do not.
bool TDockManager::MainStripHoldsDocuments() const {
  for (int i = 0; i < m_mainStrip->count(); ++i) {
    QWidget *page = m_mainStrip->widget(i);
    auto *form = qobject_cast<TCustomDockableForm *>(page);
    if (form && form->Kind() == TDockKind::Document && !form->IsClosing())
      return true;
    for (TCustomDockableForm *f : page->findChildren<TCustomDockableForm *>())
      if (f->Kind() == TDockKind::Document && !f->IsClosing())
        return true;
  }
  return false;
}

// The new host has no parent until it is docked or floated.
TConjoinDockHost *TDockManager::NewConjoinHost() {
  auto *host = new TConjoinDockHost;
  Adopt(host);
  return host;
}

// Managing the host's strip lets its pages be dragged out like those of the main strip.
TTabDockHost *TDockManager::NewTabHost() {
  auto *host = new TTabDockHost;
  host->Tabs()->setTabPosition(Options().TabPosition ? QTabWidget::South : QTabWidget::North);
  ManageStrip(host->Tabs());
  Adopt(host);
  return host;
}

// ---------------------------------------------------------------- closing

void TDockManager::MakePending(TCustomDockableForm *host) {
  // A closing host is ignored, which keeps Dissolve from queueing the host it is taking apart.
  // Docked hosts stay visible; only floating ones hide.
  if (!host || host->IsClosing())
    return;
  if (!m_pending.contains(host))
    m_pending.append(host);
  if (host->isWindow())
    host->hide();
}

// The list holds pointers to non-const windows, so the const pointer is cast for the lookup.
bool TDockManager::IsPending(const TCustomDockableForm *host) const {
  return m_pending.contains(const_cast<TCustomDockableForm *>(host));
}

void TDockManager::ClientClosing(TCustomDockableForm *form) {
  if (!form || form->IsClosing())
    return;
  // A drag of the closing window ends first so the drag state keeps no dangling form.
  if (m_drag && m_drag->form == form)
    CancelDrag();
  form->Tag = TCustomDockableForm::kClosingTag;
  if (TConjoinDockHost *host = ConjoinHostOf(form)) {
    host->RefreshCaption();
    if (host->LiveClients().size() <= 1)
      MakePending(host);
  }
  // A closing client of a conjoin host stays in that host, while a page is removed from its strip
  // at once.
  if (QTabWidget *tabs = StripOf(form)) {
    {
      const QSignalBlocker block(tabs);
      tabs->removeTab(tabs->indexOf(form));
    }
    if (TTabDockHost *host = TabHostOf(tabs); host && host->LiveClients().size() <= 1)
      MakePending(host);
    // Collapses only when no live pages remain, so pages that are closing do not hold the panel
    // open.
    if (TSidePanel *panel = PanelOf(tabs); panel && LivePages(tabs).isEmpty())
      panel->Collapse();
  }
}

// A host already closing or pending may close. Otherwise each live client is asked in turn and the
// first refusal stops the queries; two or more survivors keep the host shown, and fewer dissolve
// it, which deletes it later, so false is returned either way.
bool TDockManager::HostCloseQuery(TCustomDockableForm *host) {
  if (host->IsClosing() || m_pending.contains(host)) {
    m_pending.removeAll(host);
    return true;
  }
  const QList<TCustomDockableForm *> clients = LiveClientsOf(host);
  for (TCustomDockableForm *c : clients) {
    // An earlier client's close may destroy this one, so it is guarded before use.
    QPointer<TCustomDockableForm> guard = c;
    if (guard && !guard->IsClosing() && !guard->RequestClose())
      break; // a cancelled query keeps the rest
  }
  if (LiveClientsOf(host).size() >= 2) {
    m_pending.removeAll(host);
    if (host->isWindow())
      host->show();
    return false;
  }
  Dissolve(host);
  return false;
}

void TDockManager::ClosePendingHosts() {
  // Dissolve edits m_pending, so the loop runs over a copy; the final removeAll drops entries
  // whose hosts were destroyed meanwhile.
  const QList<QPointer<TCustomDockableForm>> pending = m_pending;
  for (const QPointer<TCustomDockableForm> &host : pending) {
    m_pending.removeAll(host);
    if (!host)
      continue;
    if (LiveClientsOf(host).size() >= 2) {
      if (host->isWindow())
        host->show();
      continue;
    }
    Dissolve(host);
  }
  m_pending.removeAll(nullptr);
}

void TDockManager::Dissolve(TCustomDockableForm *host) {
  if (host->IsClosing())
    return;
  const QList<TCustomDockableForm *> live = LiveClientsOf(host);
  QTabWidget *strip = StripOf(host);
  const QRect where = clientRect(host);
  // Marking the host closing before its last client moves makes the MakePending calls inside
  // Detach ignore it.
  host->Tag = TCustomDockableForm::kClosingTag;
  m_pending.removeAll(host);
  if (live.size() == 1) {
    TCustomDockableForm *last = live.first();
    if (strip) {
      // Inserting at the host's index puts the last client just before the host, so once the
      // host's page is removed the client holds its place.
      DockIntoStrip(last, strip, strip->indexOf(host));
    } else {
      Float(last, where);
    }
  }
  // Looked up again because moving the last client has already changed the host's surroundings;
  // PageChanged is called below since signals are blocked here.
  if (QTabWidget *tabs = StripOf(host)) {
    const QSignalBlocker block(tabs);
    tabs->removeTab(tabs->indexOf(host));
    if (TSidePanel *panel = PanelOf(tabs); panel && tabs->count() == 0)
      panel->Collapse();
  } else if (TConjoinDockHost *outer = ConjoinHostOf(host)) {
    outer->RemoveClient(host);
  }
  if (strip)
    PageChanged(strip);
  // Hidden at once and deleted when control returns to the event loop.
  host->hide();
  host->deleteLater();
}

// ---------------------------------------------------------------- arrangements

void TDockManager::Tabbed(const QList<TCustomDockableForm *> &forms) {
  // Windows already in the main strip stay where they are; the others are appended in list order
  // and the last one docked becomes current.
  for (TCustomDockableForm *f : forms)
    if (StripOf(f) != m_mainStrip)
      DockIntoStrip(f, m_mainStrip);
}

// The host becomes a page of the main strip before any client joins. Horizontal adds each window
// at the right, so they read left to right in list order; vertical adds them at the bottom.
TConjoinDockHost *TDockManager::Tile(const QList<TCustomDockableForm *> &forms, Qt::Orientation orientation) {
  TConjoinDockHost *host = NewConjoinHost();
  DockIntoStrip(host, m_mainStrip);
  const TDockZone side = orientation == Qt::Horizontal ? TDockZone::Right : TDockZone::Bottom;
  for (TCustomDockableForm *f : forms) {
    Detach(f);
    host->DockClient(f, side);
    Adopt(f);
  }
  m_mainStrip->setCurrentWidget(host);
  RefreshPage(host);
  return host;
}

// The first window is docked into the main strip and its rectangle is the base; each later window
// floats one step further right and down. Example: a 30-pixel title bar gives a step of 33 pixels.
void TDockManager::Cascade(const QList<TCustomDockableForm *> &forms) {
  if (forms.isEmpty())
    return;
  TCustomDockableForm *first = forms.first();
  if (StripOf(first) != m_mainStrip)
    DockIntoStrip(first, m_mainStrip);
  QRect r = clientRect(first);
  if (r.width() < 200 || r.height() < 150)
    r.setSize(QSize(400, 300));
  const int step = m_window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 3;
  QScreen *screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
  const QRect avail = screen ? screen->availableGeometry() : QRect();
  const QPoint start = r.topLeft();
  for (int i = 1; i < forms.size(); ++i) {
    r.translate(step, step);
    // Windows that would leave the screen start again at the top.
    if (avail.isValid() && !avail.contains(r)) {
      r.moveTopLeft(avail.contains(start) ? avail.topLeft() : avail.topLeft());
      // A rectangle larger than the screen is shrunk to fit it.
      if (!avail.contains(r))
        r.setSize(r.size().boundedTo(avail.size()));
    }
    Float(forms.at(i), r);
  }
}

// Each enclosing strip makes the page on the way current; the walk stops at the first window,
// restoring it if minimised and raising it unless it is the main window.
void TDockManager::Reveal(QWidget *w) {
  for (QWidget *c = w; c; c = c->parentWidget()) {
    if (QTabWidget *tabs = StripOf(c))
      tabs->setCurrentWidget(c);
    if (c->isWindow()) {
      if (c->isMinimized())
        c->showNormal();
      if (c != m_window && c->isVisible()) {
        c->raise();
        c->activateWindow();
      }
      break;
    }
  }
}

// ---------------------------------------------------------------- tabs and drags

void TDockManager::PageChanged(QTabWidget *tabs) {
  // Emits for the current page when it is a document, or else for the first document inside it
  // that is not closing, such as a client of a conjoin host page.
  QWidget *page = tabs->currentWidget();
  if (!page)
    return;
  auto *form = qobject_cast<TCustomDockableForm *>(page);
  if (form && form->Kind() == TDockKind::Document) {
    Q_EMIT DocumentFocused(form);
    return;
  }
  for (TCustomDockableForm *f : page->findChildren<TCustomDockableForm *>())
    if (f->Kind() == TDockKind::Document && !f->IsClosing()) {
      Q_EMIT DocumentFocused(f);
      return;
    }
}

// A press on a tab records the tab and the point; a move with the left button held at least the
// drag distance away starts a drag with the tab bar as grabber and consumes the move. Example:
// with a distance of 10, a press at (100,50) and a move to (104,55) gives 9, so no drag yet.
bool TDockManager::StripMouse(QTabWidget *tabs, QObject *, QEvent *event) {
  QTabBar *bar = tabs->tabBar();
  auto *mouse = static_cast<QMouseEvent *>(event);
  const QPoint global = mouse->globalPosition().toPoint();
  switch (event->type()) {
  case QEvent::MouseButtonPress:
    if (mouse->button() == Qt::LeftButton) {
      const int index = bar->tabAt(mouse->position().toPoint());
      m_tabPress = index >= 0 ? TabPress{tabs, index, global} : TabPress{};
    }
    return false;
  case QEvent::MouseMove:
    if (m_tabPress.tabs == tabs && (mouse->buttons() & Qt::LeftButton) &&
        (global - m_tabPress.at).manhattanLength() >= QApplication::startDragDistance()) {
      auto *form = qobject_cast<TCustomDockableForm *>(tabs->widget(m_tabPress.index));
      const QPoint at = m_tabPress.at;
      // Cleared before the drag starts so one press starts at most one drag.
      m_tabPress = {};
      if (form) {
        BeginDrag(form, bar, at, global);
        return true;
      }
    }
    return false;
  case QEvent::MouseButtonRelease: m_tabPress = {}; return false;
  case QEvent::MouseButtonDblClick: {
    const int index = bar->tabAt(mouse->position().toPoint());
    auto *form = qobject_cast<TCustomDockableForm *>(tabs->widget(index));
    if (mouse->button() != Qt::LeftButton || !form)
      return false;
    m_tabPress = {};
    // A double-click on a tab floats its window with the cursor 20 pixels right of and 10 below
    // its top-left corner; a click off any tab finds no widget and is passed on.
    Float(form, QRect(global - QPoint(20, 10), form->size()));
    return true;
  }
  default: return false;
  }
}

void TDockManager::BeginDrag(TCustomDockableForm *form, QWidget *grabber, const QPoint &pressAt,
                             const QPoint &now) {
  // Only one drag runs at a time. The application-wide filter sees every mouse event and the grab
  // keeps them coming outside the bar; the first DragMoved shows the preview at once.
  if (m_drag || !form)
    return;
  m_drag = std::make_unique<Drag>();
  m_drag->form = form;
  m_drag->grabber = grabber;
  m_drag->pressAt = pressAt;
  qApp->installEventFilter(this);
  if (grabber && grabber->isVisible())
    grabber->grabMouse(Qt::SizeAllCursor);
  DragMoved(now);
}

void TDockManager::CancelDrag() {
  if (!m_drag)
    return;
  qApp->removeEventFilter(this);
  if (m_drag->grabber)
    m_drag->grabber->releaseMouse();
  m_preview->hide();
  m_drag.reset();
}

void TDockManager::DragMoved(const QPoint &global) {
  // The dragged window was destroyed during the drag.
  if (!m_drag->form) {
    CancelDrag();
    return;
  }
  m_drag->target = TargetAt(global, m_drag->form);
  if (m_drag->target.IsValid()) {
    m_preview->setGeometry(m_drag->target.preview);
    m_preview->show();
    m_preview->raise();
  } else {
    m_preview->hide();
  }
}

void TDockManager::DragFinished(const QPoint &global) {
  QPointer<TCustomDockableForm> form = m_drag->form;
  const QPoint pressAt = m_drag->pressAt;
  // The target is recomputed at the release point, and the drag ends before any drop so the grab
  // and preview are gone before windows are reparented.
  const TDropTarget target = form ? TargetAt(global, form) : TDropTarget{};
  CancelDrag();
  if (!form)
    return;
  if (target.IsValid() && Drop(form, target))
    return;
  // Without a drop a floating window moves by the drag's distance: a press at (100,100) and a
  // release at (160,130) move it 60 right and 30 down. A docked window floats at the cursor unless
  // released over itself while visible.
  if (form->isWindow()) {
    form->move(form->pos() + (global - pressAt));
  } else if (!form->isAncestorOf(QApplication::widgetAt(global)) || !form->isVisible()) {
    Float(form, QRect(global - QPoint(20, 10), form->size()));
  }
}

bool TDockManager::eventFilter(QObject *watched, QEvent *event) {
  // During a drag every press and double-click is swallowed and Escape cancels; other events
  // continue. Outside a drag, mouse events of managed tab bars go to StripMouse.
  if (m_drag) {
    switch (event->type()) {
    case QEvent::MouseMove:
      DragMoved(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
      return true;
    case QEvent::MouseButtonRelease:
      DragFinished(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: return true;
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        CancelDrag();
        return true;
      }
      break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
  }
  if (auto *bar = qobject_cast<QTabBar *>(watched)) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      if (auto *tabs = qobject_cast<QTabWidget *>(bar->parentWidget()))
        return StripMouse(tabs, watched, event);
      break;
    default: break;
    }
  }
  return QObject::eventFilter(watched, event);
}
