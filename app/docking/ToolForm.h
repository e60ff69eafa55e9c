#pragma once

#include "app/docking/DockableForm.h"

#include <QString>

class QLabel;
class QMenu;
class QToolButton;
class QVBoxLayout;
class TDockGrip;
struct TToolWindowPlace;

// The frame every tool window is built in. Given the name of its settings
// record ("ClipboardManager", "Snippets", …) it supplies the grip, the
// Docking submenu (Dock/Undock, Dockable), Close, Esc, the tab icon of its
// kind and the record's Dockable and DockHost; a tool puts its own controls
// into Body().
class TToolForm : public TCustomDockableForm {
  Q_OBJECT
public:
  TToolForm(const QString &settingsName, TDockKind kind, const QString &caption, QWidget *parent = nullptr);

  const QString &SettingsName() const { return m_settingsName; }
  QWidget *Body() const { return m_body; }
  QMenu *DockingMenu() const { return m_dockingMenu; }
  // The record this window keeps (a scratch one for a name that has none).
  TToolWindowPlace &Place() const;
  // DockHost from where the window is now: 1 left panel, 2 right panel,
  // 3 main strip, 0 floating.
  void RecordPlace();

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void DockPlaceChanged() override;

private:
  QString m_settingsName;
  TDockGrip *m_grip;
  QLabel *m_title;
  QToolButton *m_dockingButton;
  QMenu *m_dockingMenu;
  QToolButton *m_closeButton;
  QWidget *m_body;
};
