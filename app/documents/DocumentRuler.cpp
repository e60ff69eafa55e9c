/*
 * Keeps a ruler widget and a rich editor in step both ways. Editor selection and content changes,
 * resizes and moved text areas lead to Refresh, which converts the paragraph's indents and tabs
 * from points to ruler pixels through a TRulerScale built from the ruler's logical DPI and the
 * editor's zoom. Ruler drags of indents, tabs and margins convert back to points and are written
 * to the paragraph or the editor's text margins. Refreshes are coalesced through ScheduleRefresh
 * into one zero-delay timer call, and the m_seen fields hold the last geometry so paint events
 * only schedule one when something moved. TUpdateGuard::Active suspends both directions.
 */
#include "app/documents/DocumentRuler.h"

#include "editor/control/RichEditPro.h"
#include "editor/control/TextMargins.h"
#include "editor/formatting/FormatLimits.h"
#include "editor/formatting/FormatTarget.h"
#include "editor/formatting/MeasureUnit.h"
#include "editor/formatting/UpdateGuard.h"
#include "editor/ruler/Ruler.h"
#include "editor/ruler/RulerScale.h"
#include "settings/dialog/OptionsDialogHooks.h"

#include <QEvent>
#include <QTextDocument>
#include <QTimer>
#include <cmath>

namespace {

double Bounded(double points) {
  // NaN or infinity becomes 0; finite values are clamped to plus or minus kMaxDistancePoints.
  if (!std::isfinite(points))
    return 0;
  return qBound(-kMaxDistancePoints, points, kMaxDistancePoints);
}

// Rebuilds the paragraph's tabs from the ruler's markers as one undo step.
void WriteTabs(TRichEditPro *editor, const TanlRuler *ruler, const TRulerScale &scale) {
  TRxParaAttributes &para = editor->Paragraph();
  const int origin = ruler->Model().TextLeft();
  // One undo group, so a tab drag is undone in one step; the count is set before the stops are
  // filled in.
  editor->BeginUndoGroup();
  para.SetTabCount(ruler->TabsCount());
  for (int i = 0; i < ruler->TabsCount(); ++i)
    para.SetTabStop(i, Bounded(scale.Points(ruler->TabPosition(i), origin)), ruler->TabAlignment(i),
                    ruler->TabLeader(i));
  editor->EndUndoGroup();
}

} // namespace

TDocumentRuler::TDocumentRuler(TanlRuler *ruler, TRichEditPro *editor, QObject *parent)
    : QObject(parent), m_ruler(ruler), m_editor(editor) {
  // The unit is read lazily in Refresh and cached in m_unit.
  MeasureUnit = [] { return CurrentMeasureUnit(); };
  connect(editor, &TRichEditPro::OnSelectionChange, this, &TDocumentRuler::Refresh);
  // An undone or redone format change moves no caret: the ruler follows at the next idle moment.
  connect(editor->document(), &QTextDocument::contentsChange, this, &TDocumentRuler::ScheduleRefresh);
  connect(ruler, &TanlRuler::OnIndentChange, this, &TDocumentRuler::IndentChange);
  connect(ruler, &TanlRuler::OnTabsEdited, this, &TDocumentRuler::TabsEdited);
  connect(ruler, &TanlRuler::OnMarginChange, this, &TDocumentRuler::MarginChange);
  // The filter watches show, resize and paint events on the ruler, the editor and its viewport.
  ruler->installEventFilter(this);
  editor->installEventFilter(this);
  editor->viewport()->installEventFilter(this);
}

double TDocumentRuler::PixelsPerPoint() const {
  return TRulerScale{double(m_ruler->logicalDpiX()), m_editor->ZoomFactor(), 1}.PixelsPerPoint();
}

// The ruler stands right above the editor, its left edge on the editor's.
int TDocumentRuler::ViewportOffset() const { return m_editor->viewport()->x(); }

void TDocumentRuler::Refresh() {
  if (!m_ruler || !m_editor || TUpdateGuard::Active() || m_ruler->isHidden())
    return;
  // Clearing the flag makes a queued timer call skip, so a direct Refresh replaces a pending one.
  m_refreshPending = false;
  TanlRuler *r = m_ruler;
  TRichEditPro *e = m_editor;
  // A negative unit means it must be read again; UnitChanged sets -1.
  if (m_unit < 0)
    m_unit = MeasureUnit ? MeasureUnit() : muInches;
  const TRulerScale scale{double(r->logicalDpiX()), e->ZoomFactor(), m_unit};
  const double p = scale.PixelsPerPoint();
  r->SetRulerDist(scale.RulerDist());
  r->SetDefaultTabPos(e->DefaultTabStop() * p);

  // The margins are where the editor's text area begins and ends.
  const double left = ViewportOffset() + TextAreaLeft(e);
  const double right = ViewportOffset() + TextAreaRight(e);
  // Recorded so the paint check in eventFilter can tell when the text area moved.
  m_seenZoom = e->ZoomFactor();
  m_seenLeft = left;
  m_seenRight = right;
  m_seenWidth = r->width();
  // A right margin first when the text grows, so the left one fits.
  for (int pass = 0; pass < 2; ++pass) {
    r->SetMarginLeft(qMax(0, int(std::lround(left)) - r->BorderLeft()));
    r->SetMarginRight(qMax(0, r->width() - r->BorderRight() - int(std::lround(right))));
  }

  TRxParaAttributes &para = e->Paragraph();
  const int origin = r->Model().TextLeft();
  const double first = para.FirstIndent();
  const double xFirst = scale.X(first, origin);
  const double xLeft = scale.X(first + para.LeftIndent(), origin);
  // The right indent is measured leftward from the text's right edge.
  const double xRight = r->Model().TextRight() - p * para.RightIndent();
  // Each marker is accepted against the others: two passes let a paragraph
  // whose indents all moved take its places whatever the order.
  for (int pass = 0; pass < 2; ++pass) {
    r->SetIndentRight(xRight);
    r->SetIndentFirst(xFirst);
    r->SetIndentLeft(xLeft);
  }

  const int count = para.TabCount();
  // With an equal count the markers are updated in place; otherwise they are rebuilt from the
  // paragraph.
  if (r->TabsCount() == count) {
    for (int i = 0; i < count; ++i) {
      r->SetTabPosition(i, scale.X(para.Tab(i), origin));
      r->SetTabAlignment(i, para.TabAlignment(i));
      r->SetTabLeader(i, para.TabLeader(i));
    }
  } else {
    r->DeleteAllTabs();
    for (int i = 0; i < count; ++i)
      r->AddTab(para.TabAlignment(i), para.TabLeader(i), scale.X(para.Tab(i), origin));
  }
  r->update();
}

void TDocumentRuler::UnitChanged() {
  m_unit = -1;
  Refresh();
}

void TDocumentRuler::IndentChange(int kind) {
  if (!m_ruler || !m_editor || TUpdateGuard::Active())
    return;
  TRichEditPro *e = m_editor;
  TRxParaAttributes &para = e->Paragraph();
  const double p = PixelsPerPoint();
  const int origin = m_ruler->Model().TextLeft();
  // Ruler pixels become points from the text origin: with 2 pixels per point and origin 10, x =
  // 110 gives 50 points.
  const auto points = [&](double x) { return Bounded((x - origin) / p); };
  switch (kind) {
  // The left indent is stored relative to the first indent, as Refresh shows: a marker at 50
  // points with first indent 20 gives 30.
  case rmHanging: para.SetLeftIndent(Bounded(points(m_ruler->IndentLeft()) - para.FirstIndent())); break;
  case rmRight:
    para.SetRightIndent(Bounded((m_ruler->Model().TextRight() - m_ruler->IndentRight()) / p));
    break;
  default:
    // First and left indents change together in one undo group, the first indent written before
    // the left one that depends on it.
    e->BeginUndoGroup();
    para.SetFirstIndent(points(m_ruler->IndentFirst()));
    para.SetLeftIndent(Bounded(points(m_ruler->IndentLeft()) - para.FirstIndent()));
    e->EndUndoGroup();
    break;
  }
  RefreshSelection(e);
}

void TDocumentRuler::TabsEdited() {
  if (!m_ruler || !m_editor || TUpdateGuard::Active())
    return;
  // Tab positions use the same scale as Refresh, so markers map back to the stops they were drawn
  // from.
  const TRulerScale scale{double(m_ruler->logicalDpiX()), m_editor->ZoomFactor(), 1};
  WriteTabs(m_editor, m_ruler, scale);
  RefreshSelection(m_editor);
}

void TDocumentRuler::MarginChange() {
  if (!m_ruler || !m_editor || TUpdateGuard::Active())
    return;
  TRichEditPro *e = m_editor;
  const double z = e->ZoomFactor();
  // Moves the editor's text edges onto the ruler's margin edges.
  const double left = ViewportOffset() + TextAreaLeft(e);
  const double right = ViewportOffset() + TextAreaRight(e);
  // The pixel gap between ruler and editor edges, divided by zoom, adjusts the margin: zoom 2,
  // ruler edge 130 and editor edge 110 add 10.
  const int newLeft = TextMargins(e).left() + int(std::lround((m_ruler->Model().TextLeft() - left) / z));
  int newRight = TextMargins(e).right();
  // With page-width wrapping the right margin keeps its value.
  if (e->WrapMode() != wmPageWidth)
    newRight += int(std::lround((right - m_ruler->Model().TextRight()) / z));
  SetTextMargins(e, newLeft, newRight);
  Refresh();
}

void TDocumentRuler::ApplyStartMargins() {
  if (!m_ruler || !m_editor)
    return;
  // Set first so the first Show of the editor applies start margins only once.
  m_startMarginsApplied = true;
  TRichEditPro *e = m_editor;
  const double z = e->ZoomFactor();
  const int dpi = m_ruler->logicalDpiX();
  // A 30-pixel edge at 96 DPI scales with the ruler's DPI: 144 DPI gives 45 plus the ruler's left
  // border.
  const int leftEdge = int(std::lround(30.0 * dpi / 96)) + m_ruler->BorderLeft();
  // The viewport moves by the margin; the text keeps the document's margin inside it.
  const int frame = ViewportOffset() - int(std::lround(TextMargins(e).left() * z));
  // Converts back to editor units by zoom and subtracts the document margin that the text keeps
  // inside the viewport.
  const int left = int(std::lround((leftEdge - frame) / z - e->document()->documentMargin()));
  SetTextMargins(e, left, TextMargins(e).right());
}

void TDocumentRuler::ScheduleRefresh() {
  if (m_refreshPending)
    return;
  m_refreshPending = true;
  // Several calls before the timer fires queue one refresh.
  QTimer::singleShot(0, this, [this] {
    if (m_refreshPending)
      Refresh();
  });
}

bool TDocumentRuler::eventFilter(QObject *watched, QEvent *event) {
  if (!m_ruler || !m_editor)
    return QObject::eventFilter(watched, event);
  switch (event->type()) {
  case QEvent::Show:
    if (watched == m_editor && !m_startMarginsApplied)
      ApplyStartMargins();
    if (watched == m_ruler)
      ScheduleRefresh();
    break;
  case QEvent::Resize:
    if (watched == m_ruler || watched == m_editor)
      ScheduleRefresh();
    break;
  case QEvent::Paint:
    // A zoom, a new wrap width or a horizontal scroll moves the text area.
    if (watched == m_editor->viewport() && m_ruler->isVisible()) {
      const double left = ViewportOffset() + TextAreaLeft(m_editor);
      const double right = ViewportOffset() + TextAreaRight(m_editor);
      if (m_editor->ZoomFactor() != m_seenZoom || left != m_seenLeft || right != m_seenRight ||
          m_ruler->width() != m_seenWidth)
        ScheduleRefresh();
    }
    break;
  default: break;
  }
  // Events are always passed on: the filter only observes.
  return QObject::eventFilter(watched, event);
}
