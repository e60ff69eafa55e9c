/*
 * Implements the editor's paragraph attributes on Qt's text document: alignment, indents,
 * numbering lists, line spacing and tab stops. Reads take the block format at the selection's
 * start. Writes go either through Merge, which lays one partial format over every touched block,
 * or through ChangeEach, which rewrites each block's own format in one undo step. Both, like
 * ApplyList, do nothing when the editor's protection check refuses the paragraphs' range. Values
 * Qt has no field for are kept as extra format properties: list start, numbering style, tab
 * leaders, and line spacing in twips.
 */
#include "editor/formatting/ParaAttributes.h"

#include "editor/control/RichEditPro.h"
#include "editor/formatting/TextAttributes.h"
#include "editor/rtf/RtfFormatProperties.h"
#include "editor/rtf/RtfTabStops.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <cmath>

namespace {

// Rounds to the nearest twentieth of a point: 10.03 × 20 = 200.6, which rounds to 201, giving
// 10.05.
double RoundToTwip(double points) { return std::round(points * 20.0) / 20.0; }

struct ListStyleMap {
  TRxNumbering numbering;
  QTextListFormat::Style style;
};

// Numberings missing from this table are written as ListDisc. List styles missing from it read
// back as nsBullet.
constexpr ListStyleMap kListStyles[] = {
    {nsBullet, QTextListFormat::ListDisc},
    {nsArabicNumbers, QTextListFormat::ListDecimal},
    {nsLoCaseLetter, QTextListFormat::ListLowerAlpha},
    {nsUpCaseLetter, QTextListFormat::ListUpperAlpha},
    {nsLoCaseRoman, QTextListFormat::ListLowerRoman},
    {nsUpCaseRoman, QTextListFormat::ListUpperRoman},
};

// Two lists that a reader would take for one: same marker, same depth.
bool SameLook(const QTextListFormat &a, const QTextListFormat &b) {
  // Only style, indent, prefix and suffix are compared; start and the extra properties are
  // ignored.
  return a.style() == b.style() && a.indent() == b.indent() && a.numberPrefix() == b.numberPrefix() &&
         a.numberSuffix() == b.numberSuffix();
}

struct Tabs {
  QList<QTextOption::Tab> stops;
  QList<int> leaders;
};

// Leaders are kept in a custom property as a list parallel to the stops. It is resized to the stop
// count, so missing leaders read as 0 and surplus ones are dropped.
Tabs TabsOf(const QTextBlockFormat &f) {
  Tabs t{TextAreaTabStops(f), {}};
  const QVariant v = f.property(RtfProp::TabLeaders);
  if (v.isValid())
    t.leaders = v.value<QList<int>>();
  t.leaders.resize(t.stops.size());
  return t;
}

QTextOption::TabType TabTypeOf(int alignment) {
  switch (alignment) {
  case taCenter: return QTextOption::CenterTab;
  case taRight: return QTextOption::RightTab;
  // Decimal tabs become Qt delimiter tabs; SetTabStop gives them a period as the delimiter.
  case taDecimal: return QTextOption::DelimiterTab;
  default: return QTextOption::LeftTab;
  }
}

// Changes a paragraph's indents; its tab stops stay where they stand.
void Reindent(QTextBlockFormat &f, const std::function<void(QTextBlockFormat &)> &change) {
  // The stops are read through the text-area helpers before the change and written back after it,
  // so they stay where they stood. A paragraph without tab positions gets none added.
  const bool tabs = f.hasProperty(QTextFormat::TabPositions);
  const QList<QTextOption::Tab> stops = TextAreaTabStops(f);
  change(f);
  if (tabs)
    SetTextAreaTabStops(f, stops);
}

} // namespace

// Uses 96 pixels per 72 points, so 12 pt is 16 px. Points are rounded to twips before going to
// pixels, and after coming back from them.
double PointsToPixels(double points) { return RoundToTwip(points) * 96.0 / 72.0; }
double PixelsToPoints(double pixels) { return RoundToTwip(pixels * 72.0 / 96.0); }

QTextBlockFormat TRxParaAttributes::Format() const {
  // Only the block at the selection's start is read, so a selection of several paragraphs reports
  // its first one.
  const QTextCursor c = m_editor->textCursor();
  return m_editor->CursorFor(c.selectionStart(), c.selectionStart()).blockFormat();
}

void TRxParaAttributes::Merge(const QTextBlockFormat &change) {
  QTextCursor c = m_editor->textCursor();
  const QTextBlock first = m_editor->document()->findBlock(c.selectionStart());
  const QTextBlock last = m_editor->document()->findBlock(c.selectionEnd());
  // The checked range covers whole paragraphs, from the first touched block's start to the end of
  // the last one.
  if (m_editor->ProtectionRefuses(first.position(), last.position() + last.length() - 1, prSetParaFormat))
    return;
  // mergeBlockFormat sets only the properties present in the change, on every block the cursor's
  // selection touches.
  c.mergeBlockFormat(change);
}

// Unlike Merge, each block's own format is read and changed, so properties tied to that block
// survive. The edit block makes the whole walk one undo step.
void TRxParaAttributes::ChangeEach(const std::function<void(QTextBlockFormat &)> &change) {
  const QTextCursor c = m_editor->textCursor();
  QTextDocument *doc = m_editor->document();
  const QTextBlock first = doc->findBlock(c.selectionStart());
  const QTextBlock last = doc->findBlock(c.selectionEnd());
  if (m_editor->ProtectionRefuses(first.position(), last.position() + last.length() - 1, prSetParaFormat))
    return;
  QTextCursor edit(doc);
  edit.beginEditBlock();
  // Walks from the first to the last touched block inclusive; the validity check also stops it at
  // the document's end.
  for (QTextBlock b = first; b.isValid(); b = b.next()) {
    QTextBlockFormat f = b.blockFormat();
    change(f);
    edit.setPosition(b.position());
    edit.setBlockFormat(f);
    if (b == last)
      break;
  }
  edit.endEditBlock();
}

TParaAlignment ParaAlignmentOf(const QTextBlockFormat &format) {
  // Right is checked first, then centre, then justify. Anything else, including no alignment,
  // counts as left.
  const Qt::Alignment a = format.alignment() & Qt::AlignHorizontal_Mask;
  if (a & Qt::AlignRight)
    return paRightJustify;
  if (a & Qt::AlignHCenter)
    return paCenter;
  if (a & Qt::AlignJustify)
    return paJustify;
  return paLeftJustify;
}

TParaAlignment TRxParaAttributes::Alignment() const { return ParaAlignmentOf(Format()); }

void TRxParaAttributes::SetAlignment(TParaAlignment alignment) {
  QTextBlockFormat f;
  // Indexed by the alignment clamped to 0..3: left, right, centre, justify. AlignAbsolute keeps
  // left and right from swapping in right-to-left text.
  static constexpr Qt::Alignment kQt[] = {Qt::AlignLeft | Qt::AlignAbsolute,
                                          Qt::AlignRight | Qt::AlignAbsolute, Qt::AlignHCenter,
                                          Qt::AlignJustify};
  f.setAlignment(kQt[qBound(0, int(alignment), 3)]);
  Merge(f);
}

double TRxParaAttributes::FirstIndent() const {
  const QTextBlockFormat f = Format();
  // Qt's left margin is where the other lines start, and the text indent is the first line's
  // offset from it. A margin of 40 px with an indent of -16 px puts the first line at 24 px, which
  // is 18 pt.
  return PixelsToPoints(f.leftMargin() + f.textIndent());
}

void TRxParaAttributes::SetFirstIndent(double points) {
  // The left indent is read once from the first selected paragraph and applied to every selected
  // paragraph.
  const double left = LeftIndent();
  ChangeEach([&](QTextBlockFormat &f) {
    Reindent(f, [&](QTextBlockFormat &g) {
      // With first 18 and left 12, the margin is 30 pt (40 px) and the text indent is -12 pt (-16
      // px).
      g.setLeftMargin(PointsToPixels(RoundToTwip(points) + left));
      g.setTextIndent(PointsToPixels(-left));
    });
  });
}

// The left indent is the other lines' offset from the first, which is the negated text indent.
double TRxParaAttributes::LeftIndent() const { return PixelsToPoints(-Format().textIndent()); }

void TRxParaAttributes::SetLeftIndent(double points) {
  // The first-line position comes from the first selected paragraph and is applied to every
  // selected one.
  const double first = FirstIndent();
  ChangeEach([&](QTextBlockFormat &f) {
    Reindent(f, [&](QTextBlockFormat &g) {
      g.setLeftMargin(PointsToPixels(first + RoundToTwip(points)));
      g.setTextIndent(PointsToPixels(-RoundToTwip(points)));
    });
  });
}

double TRxParaAttributes::RightIndent() const { return PixelsToPoints(Format().rightMargin()); }

void TRxParaAttributes::SetRightIndent(double points) {
  ChangeEach([&](QTextBlockFormat &f) {
    Reindent(f, [&](QTextBlockFormat &g) { g.setRightMargin(PointsToPixels(points)); });
  });
}

TRxNumbering TRxParaAttributes::Numbering() const {
  // Reads the list at the selection start. A block in no list gives nsNone.
  const QTextCursor c = m_editor->CursorFor(m_editor->SelStart(), m_editor->SelStart());
  const QTextList *list = c.currentList();
  if (!list)
    return nsNone;
  const QTextListFormat::Style style = list->format().style();
  for (const ListStyleMap &m : kListStyles)
    if (m.style == style)
      return m.numbering;
  return nsBullet;
}

// Turns the touched paragraphs into the given numbering, or out of any list for nsNone, in one
// edit block.
void TRxParaAttributes::ApplyList(TRxNumbering numbering, TRxNumberingStyle style, int start, int tabPoints) {
  QTextCursor c = m_editor->textCursor();
  const QTextBlock first = m_editor->document()->findBlock(c.selectionStart());
  const QTextBlock last = m_editor->document()->findBlock(c.selectionEnd());
  if (m_editor->ProtectionRefuses(first.position(), last.position() + last.length() - 1, prSetParaFormat))
    return;
  c.beginEditBlock();
  // Taking the numbering away removes each touched block from its list and sets its indent level
  // to 0.
  if (numbering == nsNone) {
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
      if (QTextList *list = b.textList())
        list->remove(b);
      QTextCursor bc(b);
      QTextBlockFormat f = bc.blockFormat();
      f.setIndent(0);
      bc.setBlockFormat(f);
      if (b == last)
        break;
    }
    c.endEditBlock();
    return;
  }
  QTextList *current = first.textList();
  QTextListFormat lf;
  lf.setStyle(QTextListFormat::ListDisc);
  for (const ListStyleMap &m : kListStyles)
    if (m.numbering == numbering)
      lf.setStyle(m.style);
  // The marker is drawn in the list's indent step, left of the text: a list
  // keeps its depth, a new one goes one step in, as a list read from a file.
  lf.setIndent(current ? qMax(1, current->format().indent()) : 1);
  // The level of the list being replaced is carried over to the new format.
  if (current && current->format().hasProperty(RtfProp::ListLevel))
    lf.setProperty(RtfProp::ListLevel, current->format().property(RtfProp::ListLevel));
  lf.setProperty(RtfProp::ListStart, start);
  lf.setProperty(EditorProp::NumberingStyle, int(style));
  // The tab is stored in twips: 18 pt becomes 360.
  lf.setProperty(EditorProp::NumberingTabTwips, tabPoints * 20);
  QString before, after;
  // The styles give "1)", "(1)" and "1.", in the order handled here; any other style adds nothing
  // around the number.
  switch (style) {
  case nsParenthesis: after = QStringLiteral(")"); break;
  case nsParentheses:
    before = QStringLiteral("(");
    after = QStringLiteral(")");
    break;
  case nsPeriod: after = QStringLiteral("."); break;
  default: break;
  }
  // Bullets get no prefix or suffix.
  if (numbering != nsBullet) {
    lf.setNumberPrefix(before);
    lf.setNumberSuffix(after);
    lf.setProperty(RtfProp::ListTextBefore, before);
    lf.setProperty(RtfProp::ListTextAfter, after);
  }
  // Only the paragraphs the selection touches change: a list they make up
  // alone changes as a whole, otherwise they leave theirs for a list of their
  // own, or join the list just before them when it looks the same.
  bool wholeList = current != nullptr;
  int touched = 0;
  for (QTextBlock b = first; b.isValid(); b = b.next()) {
    ++touched;
    wholeList = wholeList && b.textList() == current;
    if (b == last)
      break;
  }
  // The short-circuit keeps current from being read when it is null. If a three-paragraph list is
  // all touched, it is restyled in place; if only two of its paragraphs are touched, those two
  // leave it.
  wholeList = wholeList && current->count() == touched;
  QTextList *previous = first.previous().textList();
  if (wholeList) {
    // The restyled list keeps its list id.
    if (current->format().hasProperty(RtfProp::ListId))
      lf.setProperty(RtfProp::ListId, current->format().property(RtfProp::ListId));
    current->setFormat(lf);
  } else if (previous && SameLook(previous->format(), lf)) {
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
      // Blocks already in the previous list stay where they are; the others leave their own list
      // and are added to the previous one.
      if (b.textList() != previous) {
        if (QTextList *list = b.textList())
          list->remove(b);
        previous->add(b);
      }
      if (b == last)
        break;
    }
  } else {
    // The span from the first to the last touched block becomes a new list in the built format.
    QTextCursor span(m_editor->document());
    span.setPosition(first.position());
    span.setPosition(last.position(), QTextCursor::KeepAnchor);
    span.createList(lf);
  }
  c.endEditBlock();
}

void TRxParaAttributes::SetNumbering(TRxNumbering numbering) {
  // The numbering is clamped to 0..6, and here it always restarts at 1. Afterwards the left indent
  // is set to 0 without numbering, or raised to at least 10 points with it.
  const int kind = qBound(0, int(numbering), 6);
  ApplyList(TRxNumbering(kind), kind == nsNone ? nsPlain : NumberingStyle(), 1, NumberingTab());
  if (kind == nsNone)
    SetLeftIndent(0);
  else if (LeftIndent() < 10)
    SetLeftIndent(10);
}

int TRxParaAttributes::NumberingStart() const {
  const QTextList *list = m_editor->CursorFor(m_editor->SelStart(), m_editor->SelStart()).currentList();
  if (!list)
    return 0;
  const QVariant v = list->format().property(RtfProp::ListStart);
  // Gives 0 outside a list, and 1 for a list with no stored start.
  return v.isValid() ? v.toInt() : 1;
}

void TRxParaAttributes::SetNumberingStart(int start) {
  const TRxNumbering n = Numbering();
  if (n != nsNone)
    ApplyList(n, NumberingStyle(), start, NumberingTab());
}

TRxNumberingStyle TRxParaAttributes::NumberingStyle() const {
  const QTextList *list = m_editor->CursorFor(m_editor->SelStart(), m_editor->SelStart()).currentList();
  if (!list)
    return nsParenthesis;
  // A stored style wins. Otherwise the style is inferred: any prefix means nsParentheses, a ")"
  // suffix nsParenthesis, and a "." suffix nsPeriod. Without a list the result is nsParenthesis.
  const QVariant v = list->format().property(EditorProp::NumberingStyle);
  if (v.isValid())
    return TRxNumberingStyle(v.toInt());
  const QString after = list->format().numberSuffix();
  if (!list->format().numberPrefix().isEmpty())
    return nsParentheses;
  if (after == QLatin1String(")"))
    return nsParenthesis;
  if (after == QLatin1String("."))
    return nsPeriod;
  return nsPlain;
}

void TRxParaAttributes::SetNumberingStyle(TRxNumberingStyle style) {
  const TRxNumbering n = Numbering();
  if (n != nsNone)
    ApplyList(n, style, NumberingStart(), NumberingTab());
}

int TRxParaAttributes::NumberingTab() const {
  const QTextList *list = m_editor->CursorFor(m_editor->SelStart(), m_editor->SelStart()).currentList();
  if (!list)
    return 0;
  // Twips go back to whole points by integer division: 370 twips give 18.
  return list->format().intProperty(EditorProp::NumberingTabTwips) / 20;
}

TLineSpacingRule TRxParaAttributes::LineSpacingRule() const {
  const QTextBlockFormat f = Format();
  switch (f.lineHeightType()) {
  case QTextBlockFormat::ProportionalHeight:
    // 150 and 200 percent read as one-and-a-half and double; any other percentage reads as
    // multiple.
    if (qFuzzyCompare(f.lineHeight(), 150.0))
      return lsOneAndHalf;
    if (qFuzzyCompare(f.lineHeight(), 200.0))
      return lsDouble;
    return lsMultiple;
  case QTextBlockFormat::MinimumHeight: return lsAtLeast;
  case QTextBlockFormat::FixedHeight: return lsExactly;
  default: return lsSingle;
  }
}

double TRxParaAttributes::LineSpacing() const {
  const QTextBlockFormat f = Format();
  switch (f.lineHeightType()) {
  // A percentage becomes lines: 125 gives 1.25.
  case QTextBlockFormat::ProportionalHeight: return f.lineHeight() / 100.0; // in lines
  case QTextBlockFormat::MinimumHeight:
  case QTextBlockFormat::FixedHeight: return PixelsToPoints(f.lineHeight());
  default: return 0;
  }
}

void TRxParaAttributes::ApplyLineSpacing(TLineSpacingRule rule, double value) {
  QTextBlockFormat f;
  // Points become twips for the RTF property, and exact spacing is stored negated, as RTF marks
  // exact line spacing.
  const int twips = int(std::lround(value * 20.0));
  switch (rule) {
  case lsOneAndHalf:
    f.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    f.setProperty(RtfProp::LineSpacingTwips, 360);
    f.setProperty(RtfProp::LineSpacingMultiple, true);
    break;
  case lsDouble:
    f.setLineHeight(200, QTextBlockFormat::ProportionalHeight);
    f.setProperty(RtfProp::LineSpacingTwips, 480);
    f.setProperty(RtfProp::LineSpacingMultiple, true);
    break;
  case lsAtLeast:
    f.setLineHeight(PointsToPixels(value), QTextBlockFormat::MinimumHeight);
    f.setProperty(RtfProp::LineSpacingTwips, twips);
    f.setProperty(RtfProp::LineSpacingMultiple, false);
    break;
  case lsExactly:
    f.setLineHeight(PointsToPixels(value), QTextBlockFormat::FixedHeight);
    f.setProperty(RtfProp::LineSpacingTwips, -twips);
    f.setProperty(RtfProp::LineSpacingMultiple, false);
    break;
  case lsMultiple:
    // The value counts lines.
    f.setLineHeight(value * 100.0, QTextBlockFormat::ProportionalHeight);
    f.setProperty(RtfProp::LineSpacingTwips, int(std::lround(value * 240.0)));
    f.setProperty(RtfProp::LineSpacingMultiple, true);
    break;
  default:
    f.setLineHeight(0, QTextBlockFormat::SingleHeight);
    f.setProperty(RtfProp::LineSpacingTwips, 0);
    f.setProperty(RtfProp::LineSpacingMultiple, false);
    break;
  }
  Merge(f);
}

// Setting the value keeps the current rule, and setting the rule keeps the current value.
// Switching 12 pt exactly to at-least keeps 12.
void TRxParaAttributes::SetLineSpacing(double value) { ApplyLineSpacing(LineSpacingRule(), value); }

void TRxParaAttributes::SetLineSpacingRule(TLineSpacingRule rule) { ApplyLineSpacing(rule, LineSpacing()); }

int TRxParaAttributes::TabCount() const { return int(Format().tabPositions().size()); }

void TRxParaAttributes::SetTabCount(int count) {
  // The count is clamped to 0..kMaxTabStops. Growing pads with default-constructed stops and zero
  // leaders, and shrinking drops the last stops.
  count = qBound(0, count, kMaxTabStops);
  Tabs t = TabsOf(Format());
  t.stops.resize(count);
  t.leaders.resize(count);
  // The first paragraph's stops replace those of every selected paragraph.
  ChangeEach([&](QTextBlockFormat &f) {
    SetTextAreaTabStops(f, t.stops);
    f.setProperty(RtfProp::TabLeaders, QVariant::fromValue(t.leaders));
  });
}

double TRxParaAttributes::Tab(int index) const {
  const QList<QTextOption::Tab> stops = TextAreaTabStops(Format());
  // An index out of range reads as 0.
  return index >= 0 && index < stops.size() ? PixelsToPoints(stops.at(index).position) : 0;
}

int TRxParaAttributes::TabAlignment(int index) const {
  const QList<QTextOption::Tab> stops = Format().tabPositions();
  if (index < 0 || index >= stops.size())
    return taLeft;
  switch (stops.at(index).type) {
  case QTextOption::CenterTab: return taCenter;
  case QTextOption::RightTab: return taRight;
  case QTextOption::DelimiterTab: return taDecimal;
  default: return taLeft;
  }
}

int TRxParaAttributes::TabLeader(int index) const {
  const Tabs t = TabsOf(Format());
  return index >= 0 && index < t.leaders.size() ? t.leaders.at(index) : tlNone;
}

void TRxParaAttributes::SetTab(int index, double points) {
  // The stop moves but keeps its alignment and leader.
  SetTabStop(index, points, TabAlignment(index), TabLeader(index));
}

void TRxParaAttributes::SetTabStop(int index, double points, int alignment, int leader) {
  // Indices outside 0..kMaxTabStops-1 are ignored. An index past the current count pads the list:
  // with 2 stops, index 4 adds default stops at 2 and 3.
  if (index < 0 || index >= kMaxTabStops)
    return;
  Tabs t = TabsOf(Format());
  if (t.stops.size() <= index) {
    t.stops.resize(index + 1);
    t.leaders.resize(index + 1);
  }
  QTextOption::Tab tab;
  tab.position = PointsToPixels(points);
  tab.type = TabTypeOf(alignment);
  if (alignment == taDecimal)
    tab.delimiter = QLatin1Char('.');
  t.stops[index] = tab;
  t.leaders[index] = leader;
  ChangeEach([&](QTextBlockFormat &f) {
    SetTextAreaTabStops(f, t.stops);
    f.setProperty(RtfProp::TabLeaders, QVariant::fromValue(t.leaders));
  });
}
