/*
 * Builds the frame of a tool window: a header with the grip, title, Docking menu button and Close,
 * above a body that the tool fills. The form reads its Dockable setting from its settings record
 * and writes the toggle back. It records its dock host and floating geometry whenever it is shown,
 * its place changes or it closes. The dock manager adopts the form on construction and is told
 * when it closes.
 */
#include "app/docking/ToolForm.h"

#include "app/docking/DockGrip.h"
#include "app/docking/DockManager.h"
#include "app/docking/ToolRegistry.h"
#include "settings/Options.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

TToolForm::TToolForm(const QString &settingsName, TDockKind kind, const QString &caption, QWidget *parent)
    : TCustomDockableForm(kind, parent), m_settingsName(settingsName), m_grip(new TDockGrip(Qt::Horizontal)),
      m_title(new QLabel(caption)), m_dockingButton(new QToolButton), m_dockingMenu(new QMenu(this)),
      m_closeButton(new QToolButton), m_body(new QWidget) {
  setObjectName(settingsName);
  setWindowTitle(caption);
  // Closing destroys the form, so no closed tool lingers as a hidden child.
  setAttribute(Qt::WA_DeleteOnClose);
  connect(this, &QWidget::windowTitleChanged, m_title, &QLabel::setText);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  auto *header = new QHBoxLayout;
  header->addWidget(m_grip, 1);
  header->addWidget(m_title);
  header->addWidget(m_dockingButton);
  header->addWidget(m_closeButton);
  layout->addLayout(header);
  layout->addWidget(m_body, 1);

  m_dockingMenu->setTitle(QStringLiteral("Docking"));
  m_dockingMenu->addAction(DockAction());
  m_dockingMenu->addAction(DockableAction());
  m_dockingButton->setText(QStringLiteral("Docking"));
  m_dockingButton->setObjectName(QStringLiteral("DockingButton"));
  m_dockingButton->setMenu(m_dockingMenu);
  m_dockingButton->setPopupMode(QToolButton::InstantPopup);
  m_dockingButton->setAutoRaise(true);
  auto *closeAction =
      new QAction(QIcon::fromTheme(QStringLiteral("window-close")), QStringLiteral("Close"), this);
  closeAction->setObjectName(QStringLiteral("ToolClose"));
  connect(closeAction, &QAction::triggered, this, &QWidget::close);
  m_closeButton->setDefaultAction(closeAction);
  m_closeButton->setAutoRaise(true);
  // Esc anywhere in the tool closes it.
  auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
  // Esc works whenever focus is anywhere inside this form.
  esc->setContext(Qt::WidgetWithChildrenShortcut);

  // Start from the stored Dockable value; later toggles write back into the same record.
  SetDockable(Place().Dockable);
  connect(DockableAction(), &QAction::toggled, this, [this](bool on) { Place().Dockable = on; });
  if (TDockManager *m = TDockManager::Instance())
    m->Adopt(this);
}

TToolWindowPlace &TToolForm::Place() const {
  // One shared record serves every form whose name has no settings record, so such forms overwrite
  // each other's values.
  static TToolWindowPlace scratch;
  TToolWindowPlace *p = ToolWindowPlace(m_settingsName);
  return p ? *p : scratch;
}

void TToolForm::RecordPlace() {
  TDockManager *m = TDockManager::Instance();
  TToolWindowPlace &place = Place();
  // Without a dock manager, the host is recorded as 0.
  place.DockHost = m ? m->HostNumber(this) : 0;
  // Geometry is stored only while the form floats and is visible; a docked form keeps its last
  // floating rectangle.
  if (isWindow() && isVisible()) {
    const QRect g = geometry();
    place.Left = g.left();
    place.Top = g.top();
    place.Width = g.width();
    place.Height = g.height();
  }
}

void TToolForm::showEvent(QShowEvent *event) {
  TCustomDockableForm::showEvent(event);
  RecordPlace();
}

void TToolForm::closeEvent(QCloseEvent *event) {
  RecordPlace();
  // Records the place before the manager sees the client close.
  if (TDockManager *m = TDockManager::Instance())
    m->ClientClosing(this);
  event->accept();
}

void TToolForm::DockPlaceChanged() {
  // The grip is shown again after every dock or float.
  m_grip->setVisible(true);
  if (isVisible())
    RecordPlace();
}
