/*
 * Two kinds of dock host: one lays its client forms side by side in splitters, the other holds
 * them as tabs. Each has a grip that shows only while the host is a window of its own. Both pass a
 * user close to the dock manager through closeHost. The conjoin host keeps its own client list and
 * watches each client's title and visibility to build its caption, while the tab host names itself
 * after the front page, and LivePages lists its pages that are not closing.
 */
#include "app/docking/DockHosts.h"

#include "app/docking/DockGrip.h"
#include "app/docking/DockManager.h"

#include <QCloseEvent>
#include <QEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QSplitter *newSplitter(Qt::Orientation o) {
  auto *s = new QSplitter(o);
  // Panes can never be dragged down to nothing.
  s->setChildrenCollapsible(false);
  return s;
}

// A host asked to close by the user closes its clients first; the manager
// decides what is left of it.
void closeHost(TCustomDockableForm *host, QCloseEvent *event) {
  TDockManager *m = TDockManager::Instance();
  // With no manager, the close simply goes ahead.
  if (!m || m->HostCloseQuery(host))
    event->accept();
  else
    event->ignore();
}
} // namespace

TConjoinDockHost::TConjoinDockHost(QWidget *parent)
    : TCustomDockableForm(TDockKind::Host, parent), m_layout(new QVBoxLayout(this)),
      m_grip(new TDockGrip(Qt::Horizontal, this)), m_root(newSplitter(Qt::Horizontal)) {
  setObjectName(QStringLiteral("ConjoinDockHost"));
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(0);
  m_layout->addWidget(m_grip);
  m_layout->addWidget(m_root, 1);
  // The grip is needed only while the host floats; DockPlaceChanged keeps it in step after each
  // move.
  m_grip->setVisible(isWindow());
}

void TConjoinDockHost::DockClient(TCustomDockableForm *form, TDockZone side) {
  // Null and already docked forms are ignored, so docking a form twice does not duplicate it.
  if (!form || m_clients.contains(form))
    return;
  const bool horizontal = side == TDockZone::Left || side == TDockZone::Right;
  const bool vertical = side == TDockZone::Top || side == TDockZone::Bottom;
  const Qt::Orientation wanted = vertical ? Qt::Vertical : Qt::Horizontal;
  // With fewer than two blocks the root is just turned. A side that is not left, right, top or
  // bottom keeps the current orientation.
  if (m_root->count() < 2)
    m_root->setOrientation(horizontal || vertical ? wanted : m_root->orientation());
  else if ((horizontal || vertical) && m_root->orientation() != wanted) {
    // The clients so far become one block beside the new one.
    QSplitter *old = m_root;
    // Example: with clients A and B side by side, docking C at the bottom gives a new vertical
    // root holding the old A|B splitter on top and C below.
    m_root = newSplitter(wanted);
    m_layout->replaceWidget(old, m_root);
    m_root->addWidget(old);
  }
  const bool first = side == TDockZone::Left || side == TDockZone::Top;
  // Left and top put the form first; any other side appends it.
  m_root->insertWidget(first ? 0 : m_root->count(), form);
  form->show();
  // The blocks side by side share the room equally.
  m_root->setSizes(QList<int>(m_root->count(), 1000));
  m_clients.append(form);
  // The filter lets the caption follow each client's title changes, shows and hides.
  form->installEventFilter(this);
  RefreshCaption();
}

void TConjoinDockHost::RemoveClient(TCustomDockableForm *form) {
  m_clients.removeAll(form);
  // Null entries are dropped as well, clearing out clients that are gone.
  m_clients.removeAll(nullptr);
  form->removeEventFilter(this);
  form->hide();
  // Unparenting also takes the form out of the splitter that held it.
  form->setParent(nullptr);
  RefreshCaption();
}

QList<TCustomDockableForm *> TConjoinDockHost::Clients() const {
  QList<TCustomDockableForm *> out;
  for (const auto &c : m_clients)
    if (c)
      out.append(c);
  return out;
}

QList<TCustomDockableForm *> TConjoinDockHost::LiveClients() const {
  QList<TCustomDockableForm *> out;
  for (TCustomDockableForm *c : Clients())
    if (!c->IsClosing())
      out.append(c);
  return out;
}

QString TConjoinDockHost::CaptionFor(const QList<TCustomDockableForm *> &clients) {
  QString caption;
  for (TCustomDockableForm *c : clients)
    if (!c->isHidden() && !c->IsClosing())
      caption += QLatin1Char('[') + c->windowTitle() + QLatin1String("] ");
  return caption;
}

void TConjoinDockHost::RefreshCaption() { setWindowTitle(CaptionFor(Clients())); }

bool TConjoinDockHost::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
  case QEvent::WindowTitleChange:
  case QEvent::ShowToParent:
  case QEvent::HideToParent: RefreshCaption(); break;
  default: break;
  }
  // The event is not consumed here; the base filter decides what happens to it.
  return TCustomDockableForm::eventFilter(watched, event);
}

void TConjoinDockHost::closeEvent(QCloseEvent *event) { closeHost(this, event); }

void TConjoinDockHost::DockPlaceChanged() { m_grip->setVisible(isWindow()); }

TTabDockHost::TTabDockHost(QWidget *parent)
    : TCustomDockableForm(TDockKind::Host, parent), m_grip(new TDockGrip(Qt::Horizontal, this)),
      m_tabs(new QTabWidget(this)) {
  setObjectName(QStringLiteral("TabDockHost"));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_grip);
  layout->addWidget(m_tabs, 1);
  m_tabs->setDocumentMode(true);
  m_tabs->setUsesScrollButtons(true);
  m_grip->setVisible(isWindow());
  // The window is named after the page in front.
  connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
    QWidget *page = m_tabs->widget(index);
    // With no pages the index is -1 and there is no page, so the title is cleared.
    setWindowTitle(page ? page->windowTitle() : QString());
  });
}

QList<TCustomDockableForm *> TTabDockHost::LiveClients() const { return LivePages(m_tabs); }

void TTabDockHost::closeEvent(QCloseEvent *event) { closeHost(this, event); }

void TTabDockHost::DockPlaceChanged() { m_grip->setVisible(isWindow()); }

QList<TCustomDockableForm *> LivePages(const QTabWidget *tabs) {
  QList<TCustomDockableForm *> out;
  // Only pages that are dockable forms and are not closing count, in tab order.
  for (int i = 0; i < tabs->count(); ++i)
    if (auto *f = qobject_cast<TCustomDockableForm *>(tabs->widget(i)); f && !f->IsClosing())
      out.append(f);
  return out;
}
