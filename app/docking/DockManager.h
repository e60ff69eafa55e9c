#pragma once

#include "app/docking/DropZones.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTabWidget>

class QMainWindow;
class QRubberBand;
class QSplitter;
class QTabWidget;
class TConjoinDockHost;
class TCustomDockableForm;
class TSidePanel;
class TTabDockHost;

// Where a dragged window would land: onto a dockable window (with a zone) or
// into a tab strip as a new page. preview is in screen coordinates.
struct TDropTarget {
  QPointer<TCustomDockableForm> form;
  QPointer<QTabWidget> tabs;
  TDockZone zone = TDockZone::None;
  QRect preview;
  bool IsValid() const { return form || tabs; }
};

// The docking layer of the main window: the main tab strip, the two side
// panels with their splitters, the floating hosts, the drags that move
// windows between them, and the rules of where a window lands. It knows
// dockable windows only; documents and tools hang their own work on them.
class TDockManager : public QObject {
  Q_OBJECT
public:
  TDockManager(QMainWindow *window, QTabWidget *mainStrip);
  ~TDockManager() override;
  // The manager of the running main window.
  static TDockManager *Instance();

  QWidget *CentralArea() const;
  QMainWindow *Window() const { return m_window; }
  QTabWidget *MainStrip() const { return m_mainStrip; }
  TSidePanel *LeftPanel() const { return m_left; }
  TSidePanel *RightPanel() const { return m_right; }
  TSidePanel *PanelOf(const QTabWidget *tabs) const;

  // Takes a window into the manager's care: its Dock/Undock item works.
  void Adopt(TCustomDockableForm *form);
  // Lets tabs drag out and double-click out their pages and keeps their
  // captions and icons.
  void ManageStrip(QTabWidget *tabs);

  // The tab strip the window is a page of, or the conjoin host it is a client of.
  QTabWidget *StripOf(const QWidget *w) const;
  TConjoinDockHost *ConjoinHostOf(const QWidget *w) const;
  TTabDockHost *TabHostOf(const QTabWidget *tabs) const;
  // 0 floating or elsewhere, 1 left panel, 2 right panel, 3 main strip: the
  // nearest enclosing tab strip decides.
  int HostNumber(const QWidget *w) const;
  // A window accepts drops while it is not inside a conjoin host.
  bool AcceptsDrops(const TCustomDockableForm *form) const;

  // The drop rules. False (nothing changes) when refused.
  bool CanDrop(TCustomDockableForm *dragged, const TDropTarget &target) const;
  bool Drop(TCustomDockableForm *dragged, const TDropTarget &target);
  bool DropOnto(TCustomDockableForm *dragged, TCustomDockableForm *target, TDockZone zone);
  bool DropIntoStrip(TCustomDockableForm *dragged, QTabWidget *tabs);
  // Where a drop at a screen point would land.
  TDropTarget TargetAt(const QPoint &global, TCustomDockableForm *dragged) const;

  // Makes form a page of tabs (at index, or last) and shows it.
  void DockIntoStrip(TCustomDockableForm *form, QTabWidget *tabs, int index = -1);
  // Floats form at a screen rectangle of its client area (its own place when empty).
  void Float(TCustomDockableForm *form, QRect geometry = {});
  // Docks a floating window (documents into the main strip, tools into the
  // left panel) or floats a docked one.
  void ToggleDock(TCustomDockableForm *form);

  // Closing a window: the host it leaves is tidied (hidden and closed at
  // the next idle moment when at most one client is left, a side panel
  // collapses when empty), and the window is marked closing.
  void ClientClosing(TCustomDockableForm *form);
  // A host closing: each client's close query runs; false keeps the host.
  bool HostCloseQuery(TCustomDockableForm *host);
  bool IsPending(const TCustomDockableForm *host) const;
  // Closes the hosts that became empty or nearly so; the last client floats
  // where the host was or takes the host's page.
  void ClosePendingHosts();

  // The window menu's arrangements over the given windows, in order.
  void Tabbed(const QList<TCustomDockableForm *> &forms);
  TConjoinDockHost *Tile(const QList<TCustomDockableForm *> &forms, Qt::Orientation orientation);
  void Cascade(const QList<TCustomDockableForm *> &forms);

  // Brings a window to sight: restores its minimised top-level window and
  // makes every page on the way current.
  void Reveal(QWidget *w);

  // Drags: tracked with a mouse grab until the button is released.
  void BeginDrag(TCustomDockableForm *form, QWidget *grabber, const QPoint &pressAt, const QPoint &now);
  bool IsDragging() const { return bool(m_drag); }
  void CancelDrag();
  QRubberBand *Preview() const { return m_preview; }

  // Shortcuts of the main window work in a floating window.
  void ShareShortcuts(QWidget *topLevel) const;
  // The tab hosts' strips follow the main strip's place (top or bottom).
  void ApplyTabPosition(bool bottom);
  // Whether a page of the main strip holds a document.
  bool MainStripHoldsDocuments() const;
  // The page's caption and icon follow the window.
  void RefreshPage(TCustomDockableForm *form);

Q_SIGNALS:
  // A document window got the focus or came to the front of its strip.
  void DocumentFocused(TCustomDockableForm *form);
  // The side panel's popup was asked for at a screen point.
  void SidePanelPopupRequested(TSidePanel *panel, const QPoint &global);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void Detach(TCustomDockableForm *form);
  void MakePending(TCustomDockableForm *host);
  void Dissolve(TCustomDockableForm *host);
  QList<TCustomDockableForm *> LiveClientsOf(const TCustomDockableForm *host) const;
  QRect ScreenRect(const QWidget *w) const;
  QWidget *WindowAt(const QPoint &global) const;
  QRect OnScreen(QRect r) const;
  TConjoinDockHost *NewConjoinHost();
  TTabDockHost *NewTabHost();
  void PageChanged(QTabWidget *tabs);
  bool StripMouse(QTabWidget *tabs, QObject *watched, QEvent *event);
  void DragMoved(const QPoint &global);
  void DragFinished(const QPoint &global);
  QList<QTabWidget *> Strips() const;

  QMainWindow *m_window;
  QTabWidget *m_mainStrip;
  QSplitter *m_outer;
  QSplitter *m_inner;
  TSidePanel *m_left;
  TSidePanel *m_right;
  QList<QPointer<QTabWidget>> m_strips;
  QList<QPointer<TCustomDockableForm>> m_pending;
  QRubberBand *m_preview;

  struct TabPress {
    QPointer<QTabWidget> tabs;
    int index = -1;
    QPoint at;
  } m_tabPress;
  struct Drag {
    QPointer<TCustomDockableForm> form;
    QPointer<QWidget> grabber;
    QPoint pressAt;
    TDropTarget target;
  };
  std::unique_ptr<Drag> m_drag;
};
