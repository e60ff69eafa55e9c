#pragma once

#include "app/docking/DockableForm.h"
#include "app/docking/DropZones.h"

#include <QList>
#include <QPointer>

class QSplitter;
class QTabWidget;
class QVBoxLayout;
class TDockGrip;

// A window holding dockable windows side by side or stacked. Its caption is
// "[caption] " for each visible client that is not closing, in client order.
class TConjoinDockHost : public TCustomDockableForm {
  Q_OBJECT
public:
  explicit TConjoinDockHost(QWidget *parent = nullptr);

  // Puts form at the side of the host (Left, Top, Right or Bottom; anything
  // else adds it after the others).
  void DockClient(TCustomDockableForm *form, TDockZone side);
  // Takes form out of the host; it has no parent afterwards.
  void RemoveClient(TCustomDockableForm *form);
  // Every client in the order they joined, and those not closing.
  QList<TCustomDockableForm *> Clients() const;
  QList<TCustomDockableForm *> LiveClients() const;
  static QString CaptionFor(const QList<TCustomDockableForm *> &clients);
  void RefreshCaption();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void DockPlaceChanged() override;

private:
  QVBoxLayout *m_layout;
  TDockGrip *m_grip;
  QSplitter *m_root;
  QList<QPointer<TCustomDockableForm>> m_clients;
};

// A window holding dockable windows as pages of a tab strip.
class TTabDockHost : public TCustomDockableForm {
  Q_OBJECT
public:
  explicit TTabDockHost(QWidget *parent = nullptr);
  QTabWidget *Tabs() const { return m_tabs; }
  QList<TCustomDockableForm *> LiveClients() const;

protected:
  void closeEvent(QCloseEvent *event) override;
  void DockPlaceChanged() override;

private:
  TDockGrip *m_grip;
  QTabWidget *m_tabs;
};

// The live pages of a tab widget that are dockable windows.
QList<TCustomDockableForm *> LivePages(const QTabWidget *tabs);
