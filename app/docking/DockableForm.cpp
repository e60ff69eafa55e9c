/*
 * Implements the base dockable window. It keeps the Dock/Undock item's wording in step with
 * whether the widget is a top-level window, and it watches parent changes and shows to notice
 * docking and floating. On each of those events it calls the DockPlaceChanged hook, but it emits
 * DockStateChanged only when the floating state really flipped. It also maps each kind to a theme
 * icon.
 */
#include "app/docking/DockableForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>

TCustomDockableForm::TCustomDockableForm(TDockKind kind, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_dockAction(new QAction(this)), m_dockableAction(new QAction(this)) {
  m_dockableAction->setText(QStringLiteral("Dockable"));
  m_dockableAction->setCheckable(true);
  m_dockableAction->setChecked(m_dockable);
  // Ticking the menu item and calling SetDockable both end in m_dockable, so the two stay in
  // agreement.
  connect(m_dockableAction, &QAction::toggled, this, [this](bool on) { m_dockable = on; });
  connect(m_dockAction, &QAction::triggered, this, &TCustomDockableForm::DockToggleRequested);
  // The form starts docked when it is built with a parent, so a later float counts as a change.
  m_wasFloating = isWindow();
  RefreshDockAction();
}

void TCustomDockableForm::SetDockable(bool dockable) {
  m_dockable = dockable;
  m_dockableAction->setChecked(dockable);
}

QIcon TCustomDockableForm::TabIcon() const { return DockKindIcon(m_kind); }

bool TCustomDockableForm::RequestClose() {
  if (CloseRequest)
    return CloseRequest();
  return close();
}

void TCustomDockableForm::RefreshDockAction() {
  const QString word = isWindow() ? QStringLiteral("Dock") : QStringLiteral("Undock");
  m_dockAction->setText(word);
  m_dockAction->setToolTip(word + QStringLiteral(" this window"));
  m_dockAction->setStatusTip(word + QStringLiteral(" this window"));
}

bool TCustomDockableForm::event(QEvent *event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
    RefreshDockAction();
    // A Show runs the hook even with no change (for example, a floating window shown again), but
    // the signal fires only when isWindow differs from the remembered state.
    if (isWindow() != m_wasFloating || event->type() == QEvent::Show) {
      const bool changed = isWindow() != m_wasFloating;
      m_wasFloating = isWindow();
      DockPlaceChanged();
      if (changed)
        Q_EMIT DockStateChanged(m_wasFloating);
    }
  }
  return handled;
}

// Always accepts; any query before closing goes through RequestClose and CloseRequest instead.
void TCustomDockableForm::closeEvent(QCloseEvent *event) { event->accept(); }

void TCustomDockableForm::DockPlaceChanged() {}

QIcon DockKindIcon(TDockKind kind) {
  switch (kind) {
  case TDockKind::ClipboardManager: return QIcon::fromTheme(QStringLiteral("edit-paste"));
  case TDockKind::Snippets: return QIcon::fromTheme(QStringLiteral("insert-text"));
  case TDockKind::Catalog: return QIcon::fromTheme(QStringLiteral("folder-documents"));
  case TDockKind::BrowserPreview: return QIcon::fromTheme(QStringLiteral("internet-web-browser"));
  case TDockKind::Document: return QIcon::fromTheme(QStringLiteral("text-x-generic"));
  // Host, Generic and any kind not listed all fall through to the window-new icon.
  case TDockKind::Host:
  case TDockKind::Generic: break;
  }
  return QIcon::fromTheme(QStringLiteral("window-new"));
}
