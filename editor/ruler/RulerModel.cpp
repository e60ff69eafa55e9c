/*
 * Holds the ruler's state in pixels and applies its rules: each setter refuses values out of range
 * and reports whether anything changed, and tabs live in a list that is kept in left-to-right
 * order only by SortTabs. Press, Move and Release form the mouse protocol. Press hit-tests the
 * point and records the drag target together with the values at the press. Each Move recomputes
 * the dragged value from those values plus the pointer's offset, so snapping never accumulates.
 * Release applies the final point, ends the drag and reports the result. Events leave through the
 * std::function callbacks via Raise, and onChanged follows a finished action.
 */
#include "editor/ruler/RulerModel.h"

#include <QtGlobal>
#include <cmath>

namespace {

// A tab marker's box is 9 by 8 pixels, with its left edge 4 pixels left of the rounded position,
// so the position falls on its middle column.
constexpr int kTabWidth = 9;
constexpr int kTabHeight = 8;
constexpr int kTabHalf = 4;

// std::lround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round(double x) { return int(std::lround(x)); }

} // namespace

void TRulerModel::SetSize(int width, int height) {
  m_width = qMax(0, width);
  m_height = qMax(0, height);
}

// A NaN, infinite, zero or negative scale is ignored and the old one kept.
void TRulerModel::SetScale(double scale) {
  if (std::isfinite(scale) && scale > 0)
    m_scale = scale;
}

bool TRulerModel::SetRulerDist(double dist) {
  // A step under a pixel would draw thousands of ticks on one spot.
  if (!std::isfinite(dist) || dist < 0.5 || dist == m_rulerDist)
    return false;
  m_rulerDist = dist;
  return true;
}

bool TRulerModel::SetMinIndentDist(int dist) {
  if (dist == m_minIndentDist)
    return false;
  m_minIndentDist = dist;
  return true;
}

bool TRulerModel::SetFactor(int factor) {
  if (factor == m_factor)
    return false;
  m_factor = factor;
  return true;
}

// Values under 1 are accepted here, but DefaultStops then draws no stops.
bool TRulerModel::SetDefaultTabPos(double pos) {
  if (!std::isfinite(pos) || pos == m_defaultTabPos)
    return false;
  m_defaultTabPos = pos;
  return true;
}

bool TRulerModel::SetMarginLeft(int margin) {
  // The text area may shrink to nothing but not below it: with width 300, right margin 20 and
  // borders 5 and 5, the left margin may be 0 to 270.
  if (margin == m_marginLeft || margin < 0 || margin > m_width - m_marginRight - m_borderLeft - m_borderRight)
    return false;
  // The indents keep their place in the text.
  const int change = margin - m_marginLeft;
  m_marginLeft = margin;
  // Moving the left margin from 30 to 40 moves both left-side indents from 45 to 55, while the
  // right indent stays put.
  m_indentFirst += change;
  m_indentLeft += change;
  return true;
}

bool TRulerModel::SetMarginRight(int margin) {
  if (margin == m_marginRight || margin < 0 || margin > m_width - m_marginLeft - m_borderLeft - m_borderRight)
    return false;
  const int change = margin - m_marginRight;
  m_marginRight = margin;
  // A wider right margin pulls the right indent in: margin 20 to 30 moves it from 250 to 240,
  // without checking the minimum distance.
  m_indentRight -= change;
  return true;
}

bool TRulerModel::SetBorderLeft(int border) {
  if (border == m_borderLeft || border < 0)
    return false;
  m_borderLeft = border;
  return true;
}

bool TRulerModel::SetBorderRight(int border) {
  if (border == m_borderRight || border < 0)
    return false;
  m_borderRight = border;
  return true;
}

// The x must be on the ruler and more than m_minIndentDist left of the right indent: with the
// defaults (right 250, minimum 50) that means x below 200.
bool TRulerModel::AcceptsLeftSide(double x) const {
  return x >= 0 && x < m_width && m_indentRight - x > m_minIndentDist;
}

bool TRulerModel::SetIndentFirst(double x) {
  if (x == m_indentFirst || !AcceptsLeftSide(x))
    return false;
  m_indentFirst = x;
  return true;
}

bool TRulerModel::SetIndentLeft(double x) {
  if (x == m_indentLeft || !AcceptsLeftSide(x))
    return false;
  m_indentLeft = x;
  return true;
}

bool TRulerModel::SetIndentRight(double x) {
  // The right indent must lie more than the minimum distance right of both the first-line and left
  // indents.
  if (x == m_indentRight || !(x >= 0 && x < m_width) || x - m_indentLeft <= m_minIndentDist ||
      x - m_indentFirst <= m_minIndentDist)
    return false;
  m_indentRight = x;
  return true;
}

// ---------------------------------------------------------------- tabs

int TRulerModel::AddTab(int alignment, int leader, double position) {
  if (m_tabs.size() >= kMaxTabs || !std::isfinite(position))
    return -1;
  // Two tabs that round to the same pixel count as the same tab: 99.6 and 100.4 both give 100, so
  // the second is refused.
  for (const TRulerTab &tab : std::as_const(m_tabs))
    if (Round(tab.position) == Round(position))
      return -1;
  // Out-of-range kinds are clamped, not refused: an alignment of 7 becomes 3 and one of -1 becomes
  // 0.
  m_tabs.append({position, qBound(0, alignment, 3), qBound(0, leader, 3)});
  return int(m_tabs.size()) - 1;
}

// Bad indexes are ignored silently; neither the order nor any event is updated, so callers sort
// when needed.
void TRulerModel::SetTabPosition(int index, double position) {
  if (index >= 0 && index < m_tabs.size() && std::isfinite(position))
    m_tabs[index].position = position;
}

void TRulerModel::SetTabAlignment(int index, int alignment) {
  if (index >= 0 && index < m_tabs.size())
    m_tabs[index].alignment = qBound(0, alignment, 3);
}

void TRulerModel::SetTabLeader(int index, int leader) {
  if (index >= 0 && index < m_tabs.size())
    m_tabs[index].leader = qBound(0, leader, 3);
}

void TRulerModel::DeleteTab(int index) {
  if (index < 0 || index >= m_tabs.size())
    return;
  m_tabs.removeAt(index);
  // Removing the last tab raises onTabChange(0); otherwise each tab that slid down is reported at
  // its new index, for example deleting index 1 of 4 raises 1 and 2.
  if (index >= m_tabs.size()) {
    Raise(onTabChange, 0);
    return;
  }
  for (int i = index; i < m_tabs.size(); ++i)
    Raise(onTabChange, i);
}

// No event and no onChanged here.
void TRulerModel::DeleteAllTabs() { m_tabs.clear(); }

int TRulerModel::SortTabs(int follow) {
  // A left edge of 0 sorts last, as the markers of unused stops do.
  const auto edge = [this](int i) {
    // A tab at position 4 has left edge 0 and is ordered after every other tab.
    const int left = TabRect(i).left();
    return left == 0 ? 999999 : left;
  };
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int i = 0; i + 1 < m_tabs.size(); ++i) {
      if (edge(i) > edge(i + 1)) {
        m_tabs.swapItemsAt(i, i + 1);
        // The followed index moves with its tab: edges [60, 20] with follow 0 swap once and return
        // 1.
        if (follow == i)
          follow = i + 1;
        else if (follow == i + 1)
          follow = i;
        Raise(onTabChange, i);
        Raise(onTabChange, i + 1);
        swapped = true;
      }
    }
  }
  return follow;
}

// The kind is taken modulo 4 into 0..3: -1 gives 3 and 5 gives 1, so the kind box's increment
// wraps 3 back to 0.
void TRulerModel::SetTabKind(int kind) { m_tabKind = ((kind % 4) + 4) % 4; }

// ---------------------------------------------------------------- drawing

QList<TRulerTick> TRulerModel::Ticks() const {
  QList<TRulerTick> ticks;
  // Ticks are counted in half steps from the text's left edge, with negative counts running into
  // the left margin.
  const double half = m_rulerDist / 2;
  const int origin = TextLeft();
  // With the defaults (half step 5, text left 35) the counts run from -6 to 51.
  const int right = int(std::floor((m_width - m_borderRight - m_borderLeft - m_marginLeft - 1) / half));
  const int left = int(std::floor(m_marginLeft / half));
  for (int i = -left; i <= right; ++i) {
    const int n = qAbs(i);
    const int x = origin + (i < 0 ? -1 : 1) * Round(n * half);
    // Every 8th half step is a whole unit and every 4th a half unit; at a whole unit the number
    // replaces the large line.
    const int r = n % 8;
    if (r == 0) {
      if (ShowNumbers) {
        if (n != 0)
          ticks.append({x, TRulerTick::Number, (n / 8) * m_factor});
      } else if (ShowLargeLines) {
        ticks.append({x, TRulerTick::Large, 0});
      }
    } else if (r == 4) {
      if (ShowLargeLines)
        ticks.append({x, TRulerTick::Large, 0});
    } else if (ShowSmallLines) {
      // Quarter marks need a step over 5 pixels and eighth marks one over 20, so the default step
      // of 10 draws quarters only.
      if ((n % 4 == 2 && m_rulerDist > 5) || (n % 2 == 1 && m_rulerDist > 20))
        ticks.append({x, TRulerTick::Small, 0});
    }
  }
  return ticks;
}

QList<int> TRulerModel::DefaultStops() const {
  QList<int> stops;
  if (m_defaultTabPos < 1)
    return stops;
  const int area = m_width - m_borderLeft - m_borderRight - m_marginLeft - m_marginRight;
  // Defaults: the text width is 240, giving 10 stops at 35 plus 24 times k.
  const int count = int(std::floor(area / m_defaultTabPos));
  // The last tab in list order is used; with no tabs the limit of -1 lets every stop through.
  const double lastTab = m_tabs.isEmpty() ? -1 : Round(m_tabs.last().position);
  for (int k = 1; k <= count; ++k) {
    const int x = TextLeft() + Round(k * m_defaultTabPos);
    if (x >= lastTab)
      stops.append(x);
  }
  return stops;
}

// At scale 1 these give 4, 8, 5, 5 and 3; at 1.5 they give 6, 12, 8, 8 and 6.
int TRulerModel::MarkerHalfWidth() const { return Round(4 * m_scale); }
int TRulerModel::MarkerHeight() const { return Round(8 * m_scale); }
int TRulerModel::BothHeight() const { return Round(5 * m_scale); }
int TRulerModel::BottomBand() const { return Round(5 * m_scale); }
int TRulerModel::TopBand() const { return Round(5 * m_scale) - 2; }

QRect TRulerModel::MarkerRect(int kind) const {
  const double position = kind == rmFirstLine ? m_indentFirst
                          : kind == rmRight   ? m_indentRight
                                              : m_indentLeft;
  return MarkerRectAt(kind, position);
}

QRect TRulerModel::MarkerRectAt(int kind, double position) const {
  const int h = MarkerHalfWidth();
  // The odd width centres the marker on its rounded position: position 45 spans 41 to 49.
  const int w = 2 * h + 1;
  const int height = MarkerHeight();
  const int left = Round(position) - h;
  // The hanging, right and both markers sit on the bottom band; the
  // first-line marker hangs from the top edge.
  const int lowTop = qMax(0, qMin(m_height - BottomBand() - height, m_height - BothHeight() - height));
  switch (kind) {
  case rmFirstLine: return QRect(left, m_height < height ? m_height - height : 0, w, height);
  case rmBoth: return QRect(left, lowTop + height, w, BothHeight());
  default: return QRect(left, lowTop, w, height);
  }
}

QRect TRulerModel::TabRect(int index) const { return TabRectAt(m_tabs.at(index).position); }

QRect TRulerModel::TabRectAt(double position) const {
  // Tabs stand on the same band as the lower markers: top 12 at height 25.
  return QRect(Round(position) - kTabHalf, m_height - BottomBand() - kTabHeight, kTabWidth, kTabHeight);
}

double TRulerModel::Snap(double x, double origin, double step) {
  // A zero, negative or NaN step leaves x unchanged.
  if (!(step > 0))
    return x;
  // For x 47, origin 35 and step 5: 12 / 5 = 2.4 rounds to 2, giving 45.
  return origin + step * std::round((x - origin) / step);
}

// ---------------------------------------------------------------- the mouse

TRulerHit TRulerModel::HitTest(QPoint p) const {
  if (p.y() < 0 || p.y() >= m_height || p.x() < 0 || p.x() >= m_width)
    return {};
  // The kind box is a square as wide as the ruler is high at its left end, and it wins over
  // everything else there.
  if (p.x() < m_height)
    return {TRulerHit::KindBox, -1};
  if (ShowIndents)
    for (int kind : {rmFirstLine, rmBoth, rmHanging, rmRight})
      if (MarkerRect(kind).contains(p))
        return {TRulerHit::Marker, kind};
  // Tabs are searched from the highest index down, so where two overlap, the later one is hit;
  // markers win over tabs, and both win over margin handles.
  for (int i = int(m_tabs.size()) - 1; i >= 0; --i)
    if (TabRect(i).contains(p))
      return {TRulerHit::Tab, i};
  if (ShowMarginHandlers) {
    // With text left at 35, the left handle answers for x 33 to 38; the right handle spans two
    // pixels on each side of TextRight.
    if (p.x() > TextLeft() - 3 && p.x() < TextLeft() + 4)
      return {TRulerHit::MarginHandle, 0};
    if (p.x() > TextRight() - 3 && p.x() < TextRight() + 3)
      return {TRulerHit::MarginHandle, 1};
  }
  return {TRulerHit::Scale, -1};
}

void TRulerModel::Press(QPoint p) {
  const TRulerHit hit = HitTest(p);
  m_pressX = p.x();
  switch (hit.kind) {
  case TRulerHit::KindBox: SetTabKind(m_tabKind + 1); break;
  case TRulerHit::Marker:
    m_drag = DragIndent;
    m_dragIndex = hit.index;
    // All three indents are kept because a both drag moves two of them and Move always works from
    // the values at the press.
    m_oldIndent[0] = m_indentFirst;
    m_oldIndent[1] = m_indentLeft;
    m_oldIndent[2] = m_indentRight;
    Raise(onIndentClick, hit.index);
    break;
  case TRulerHit::Tab:
    m_drag = DragTab;
    m_dragIndex = hit.index;
    m_oldTab = m_tabs[hit.index].position;
    m_tabOff = false;
    break;
  case TRulerHit::MarginHandle:
    m_drag = DragMargin;
    m_dragIndex = hit.index;
    Raise(onMarginClick, hit.index);
    break;
  case TRulerHit::Scale: {
    // A new tab of the current kind at the nearest whole step of the scale.
    const double x = Snap(p.x(), TextLeft(), m_rulerDist);
    if (x < TextLeft() || x >= m_width)
      break;
    const int index = AddTab(m_tabKind, 0, x);
    if (index < 0)
      break;
    // No drag starts, so Release does nothing afterwards and onChanged is raised here instead.
    Raise(onTabAdded, SortTabs(index));
    Changed();
    break;
  }
  case TRulerHit::Nothing: break;
  }
}

double TRulerModel::ClampToRuler(double x) const {
  // A dragged tab stays between the text's left edge and the last pixel of the ruler.
  return qBound(double(TextLeft()), x, double(m_width - 1));
}

void TRulerModel::Move(QPoint p) {
  // The offset is taken from the press, not from the previous move; Move does nothing when no drag
  // is running.
  const int dx = p.x() - m_pressX;
  const double step = SnapStep();
  switch (m_drag) {
  case DragIndent: {
    const int kind = m_dragIndex;
    if (kind == rmFirstLine) {
      if (SetIndentFirst(Snap(m_oldIndent[0] + dx, TextLeft(), step)))
        Raise(onIndentDrag, rmFirstLine);
    } else if (kind == rmHanging) {
      if (SetIndentLeft(Snap(m_oldIndent[1] + dx, TextLeft(), step)))
        Raise(onIndentDrag, rmHanging);
    } else if (kind == rmRight) {
      if (SetIndentRight(Snap(m_oldIndent[2] + dx, TextLeft(), step)))
        Raise(onIndentDrag, rmRight);
    } else if (SetIndentLeft(Snap(m_oldIndent[1] + dx, TextLeft(), step))) {
      Raise(onIndentDrag, rmHanging);
      // The first-line indent shifts by what the left indent actually moved, which keeps their
      // gap: old first 45, left 60, dx 12 and step 5 snap the left indent to 70, and the
      // first-line indent follows to 55.
      if (SetIndentFirst(m_oldIndent[0] + (m_indentLeft - m_oldIndent[1])))
        Raise(onIndentDrag, rmFirstLine);
    }
    break;
  }
  case DragTab:
    // The tab still follows the pointer while it is off the ruler; this flag decides at release
    // whether the tab is deleted.
    m_tabOff = p.y() < 0 || p.y() >= m_height;
    m_tabs[m_dragIndex].position = ClampToRuler(Snap(m_oldTab + dx, TextLeft(), step));
    break;
  case DragMargin:
    if (m_dragIndex == 0) {
      if (SetMarginLeft(Round(Snap(p.x() - m_borderLeft, 0, step))))
        Raise(onMarginDrag, 0);
    } else if (SetMarginRight(Round(Snap(m_width - m_borderRight - p.x(), 0, step)))) {
      Raise(onMarginDrag, 1);
    }
    break;
  case DragNone: break;
  }
}

void TRulerModel::Release(QPoint p) {
  // The target is read first because Move needs the drag still active, and the drag is cleared
  // before the events, so handlers already see Dragging() false and no guide.
  const TDrag drag = m_drag;
  const int index = m_dragIndex;
  if (drag == DragNone)
    return;
  Move(p);
  m_drag = DragNone;
  m_dragIndex = -1;
  switch (drag) {
  case DragIndent: Raise(onIndentChange, index); break;
  case DragTab:
    if (m_tabOff) {
      m_tabOff = false;
      DeleteTab(index);
    } else {
      Raise(onTabChange, SortTabs(index));
    }
    break;
  case DragMargin: Raise(onMarginChange, index); break;
  case DragNone: break;
  }
  // Raised after every drag, even one that changed nothing.
  Changed();
}

void TRulerModel::DoubleClick(QPoint p) {
  const TRulerHit hit = HitTest(p);
  // Only the press events track anything; a double click on the scale or a handle raises nothing
  // here.
  if (hit.kind == TRulerHit::Marker)
    Raise(onIndentDblClick, hit.index);
  else if (hit.kind == TRulerHit::Tab)
    Raise(onTabDblClick, hit.index);
}

TRulerHit TRulerModel::DragTarget() const {
  switch (m_drag) {
  case DragIndent: return {TRulerHit::Marker, m_dragIndex};
  case DragTab: return {TRulerHit::Tab, m_dragIndex};
  case DragMargin: return {TRulerHit::MarginHandle, m_dragIndex};
  case DragNone: break;
  }
  return {};
}

double TRulerModel::OldIndent(int kind) const {
  // The both and hanging markers share slot 1, the left indent.
  return m_oldIndent[kind == rmFirstLine ? 0 : kind == rmRight ? 2 : 1];
}

// While a dragged tab is off the ruler, its guide is hidden as well.
bool TRulerModel::GuideShown() const { return m_drag != DragNone && !(m_drag == DragTab && m_tabOff); }

double TRulerModel::GuideX() const {
  switch (m_drag) {
  case DragIndent:
    // A both drag reports the left indent's x.
    return m_dragIndex == rmFirstLine ? m_indentFirst : m_dragIndex == rmRight ? m_indentRight : m_indentLeft;
  case DragTab: return m_tabs[m_dragIndex].position;
  case DragMargin: return m_dragIndex == 0 ? TextLeft() : TextRight();
  case DragNone: break;
  }
  return 0;
}
