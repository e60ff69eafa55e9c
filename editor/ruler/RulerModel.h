#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <functional>

// The ruler's four indent markers.
enum TRulerMarker { rmFirstLine = 0, rmHanging = 1, rmRight = 2, rmBoth = 3 };

// A tab marker: position in pixels from the ruler's left edge, alignment
// (0 left, 1 center, 2 right, 3 decimal) and leader (0 to 3).
struct TRulerTab {
  double position = 0;
  int alignment = 0;
  int leader = 0;
  bool operator==(const TRulerTab &) const = default;
};

// One mark of the scale.
struct TRulerTick {
  enum Kind { Number, Large, Small };
  int x = 0;
  Kind kind = Small;
  int number = 0; // for Number
  bool operator==(const TRulerTick &) const = default;
};

// What lies under a point of the ruler.
struct TRulerHit {
  enum Kind { Nothing, KindBox, Marker, Tab, MarginHandle, Scale };
  Kind kind = Nothing;
  int index = -1; // marker kind, tab index or margin side (0 left, 1 right)
};

// The ruler without its window: the values it shows in pixels, the rules that
// accept or refuse a change, the scale, the marker places and what a press,
// a move and a release of the mouse do. The widget paints from it and turns
// its callbacks into signals.
class TRulerModel {
public:
  // Tab markers a ruler holds: a paragraph keeps no more tab stops.
  static constexpr int kMaxTabs = 32;

  // --- Size and screen
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  void SetSize(int width, int height);
  // Screen pixels per inch / 96: the markers' scale.
  double Scale() const { return m_scale; }
  void SetScale(double scale);

  // --- Values; each setter returns whether the value changed.
  double RulerDist() const { return m_rulerDist; }
  bool SetRulerDist(double dist);
  double SnapStep() const { return m_rulerDist / 2; }
  int MinIndentDist() const { return m_minIndentDist; }
  bool SetMinIndentDist(int dist);
  int Factor() const { return m_factor; }
  bool SetFactor(int factor);
  double DefaultTabPos() const { return m_defaultTabPos; }
  bool SetDefaultTabPos(double pos);
  int MarginLeft() const { return m_marginLeft; }
  bool SetMarginLeft(int margin);
  int MarginRight() const { return m_marginRight; }
  bool SetMarginRight(int margin);
  int BorderLeft() const { return m_borderLeft; }
  bool SetBorderLeft(int border);
  int BorderRight() const { return m_borderRight; }
  bool SetBorderRight(int border);
  double IndentFirst() const { return m_indentFirst; }
  bool SetIndentFirst(double x);
  double IndentLeft() const { return m_indentLeft; }
  bool SetIndentLeft(double x);
  double IndentRight() const { return m_indentRight; }
  bool SetIndentRight(double x);
  // The edge of the text area at the left, and at the right.
  int TextLeft() const { return m_borderLeft + m_marginLeft; }
  int TextRight() const { return m_width - m_borderRight - m_marginRight; }

  bool ShowSmallLines = true;
  bool ShowLargeLines = true;
  bool ShowIndents = true;
  bool ShowNumbers = true;
  bool ShowMarginHandlers = true;

  // --- Tabs
  int TabsCount() const { return int(m_tabs.size()); }
  const TRulerTab &Tab(int index) const { return m_tabs.at(index); }
  const QList<TRulerTab> &Tabs() const { return m_tabs; }
  // The index of the new tab, or -1 when refused (all markers used, or one
  // already at that point). The markers are not re-ordered.
  int AddTab(int alignment, int leader, double position);
  void SetTabPosition(int index, double position);
  void SetTabAlignment(int index, int alignment);
  void SetTabLeader(int index, int leader);
  void DeleteTab(int index);
  void DeleteAllTabs();
  // Bubbles the markers into the order of their left edges, raising
  // onTabChange for both indexes of every swap. Returns the new index of the
  // marker that was at `follow`.
  int SortTabs(int follow = -1);
  // The kind of tab a click adds: 0 to 3.
  int TabKind() const { return m_tabKind; }
  void SetTabKind(int kind);

  // --- Drawing
  QList<TRulerTick> Ticks() const;
  // x of each default tab stop drawn (those right of the last tab marker).
  QList<int> DefaultStops() const;
  // Markers scaled by Scale(): their half width, height and the both-marker's height.
  int MarkerHalfWidth() const;
  int MarkerHeight() const;
  int BothHeight() const;
  int TopBand() const;
  int BottomBand() const;
  QRect MarkerRect(int kind) const;
  QRect MarkerRectAt(int kind, double position) const;
  QRect TabRect(int index) const;
  QRect TabRectAt(double position) const;
  QRect KindBox() const { return QRect(0, 0, m_height + 2, m_height); }
  // Snapped to the nearest multiple of step counted from origin.
  static double Snap(double x, double origin, double step);

  // --- The mouse
  TRulerHit HitTest(QPoint point) const;
  void Press(QPoint point);
  void Move(QPoint point);
  void Release(QPoint point);
  void DoubleClick(QPoint point);
  bool Dragging() const { return m_drag != DragNone; }
  // The dragged marker's kind (indent drags), tab index or margin side.
  TRulerHit DragTarget() const;
  // Where each indent marker stood when the drag began (for its outline).
  double OldIndent(int kind) const;
  // The dragged tab is off the ruler (above or below) and is not drawn.
  bool DraggedTabHidden() const { return m_drag == DragTab && m_tabOff; }
  // The x of the guide line over the editor, or none.
  bool GuideShown() const;
  double GuideX() const;

  // --- Events
  std::function<void(int kind)> onIndentChange, onIndentDrag, onIndentClick, onIndentDblClick;
  std::function<void(int index)> onTabChange, onTabAdded, onTabDblClick;
  std::function<void(int side)> onMarginChange, onMarginDrag, onMarginClick;
  // Called when a ruler action changed something (after its events).
  std::function<void()> onChanged;

private:
  enum TDrag { DragNone, DragIndent, DragTab, DragMargin };
  void Raise(const std::function<void(int)> &event, int value) const {
    if (event)
      event(value);
  }
  void Changed() const {
    if (onChanged)
      onChanged();
  }
  bool AcceptsLeftSide(double x) const;
  double ClampToRuler(double x) const;

  int m_width = 300;
  int m_height = 25;
  double m_scale = 1;
  double m_rulerDist = 10;
  int m_minIndentDist = 50;
  int m_factor = 1;
  double m_defaultTabPos = 24;
  int m_marginLeft = 30;
  int m_marginRight = 20;
  int m_borderLeft = 5;
  int m_borderRight = 5;
  double m_indentFirst = 45;
  double m_indentLeft = 45;
  double m_indentRight = 250;
  QList<TRulerTab> m_tabs;
  int m_tabKind = 0;

  TDrag m_drag = DragNone;
  int m_dragIndex = -1;
  int m_pressX = 0;
  double m_oldIndent[3] = {0, 0, 0};
  double m_oldTab = 0;
  bool m_tabOff = false;
};
