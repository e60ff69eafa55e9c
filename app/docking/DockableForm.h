#pragma once

#include <QIcon>
#include <QWidget>
#include <functional>

class QAction;

// What a dockable window is, for the icon of the page that holds it.
enum class TDockKind { Document, ClipboardManager, Snippets, Catalog, BrowserPreview, Generic, Host };

// A window that can sit as a page of a tab strip, as a client of a host, or
// float on its own. Hosts and other windows dropped onto it follow the rules
// of TDockManager; this class keeps what belongs to the window itself: its
// kind, whether it may be docked, the closing marker and its Dock/Undock item.
class TCustomDockableForm : public QWidget {
  Q_OBJECT
public:
  explicit TCustomDockableForm(TDockKind kind, QWidget *parent = nullptr);

  static constexpr int kClosingTag = -1;

  TDockKind Kind() const { return m_kind; }
  // -1 while the window closes: hosts no longer count it.
  int Tag = 0;
  bool IsClosing() const { return Tag == kClosingTag; }

  // Whether dragging docks the window; an undockable one is only moved.
  bool Dockable() const { return m_dockable; }
  void SetDockable(bool dockable);

  // The page's icon: one per kind; documents show their modified state.
  virtual QIcon TabIcon() const;

  // Runs the window's close with its own query (a document's save prompt);
  // false when refused. Without a handler the window just closes.
  std::function<bool()> CloseRequest;
  bool RequestClose();

  // "Dock" while the window floats, "Undock" while it is docked; and the
  // Dockable toggle. Both belong to the window's Docking submenu.
  QAction *DockAction() const { return m_dockAction; }
  QAction *DockableAction() const { return m_dockableAction; }
  bool IsFloating() const { return isWindow(); }

Q_SIGNALS:
  // The window was docked somewhere or floated.
  void DockStateChanged(bool floating);
  // The user asked to dock a floating window or to float a docked one.
  void DockToggleRequested();

protected:
  bool event(QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  // Called after the window was docked or floated.
  virtual void DockPlaceChanged();

private:
  void RefreshDockAction();
  TDockKind m_kind;
  bool m_dockable = true;
  bool m_wasFloating = false;
  QAction *m_dockAction;
  QAction *m_dockableAction;
};

// The icon of a page holding a window of this kind.
QIcon DockKindIcon(TDockKind kind);
