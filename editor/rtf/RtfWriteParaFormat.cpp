/*
 * Converts a QTextBlockFormat into an RtfParaState measured in twips and writes the paragraph
 * control words that differ from a base state. RtfParaStateOf fills alignment, direction, indents,
 * spacing, tab stops and style, and leaves the list, table-depth and page-break fields at their
 * defaults. WriteRtfParagraph resets with \pard, writes the nesting, style and list words, then
 * hands the rest to WriteRtfParaProperties.
 */
#include "editor/rtf/RtfWriteParaFormat.h"

#include "editor/rtf/RtfFormatProperties.h"
#include "editor/rtf/RtfTabStops.h"
#include "editor/rtf/RtfWriteBuffer.h"

#include <QTextBlockFormat>

#include <algorithm>
#include <cmath>

namespace {

// 15 twips per pixel at 96 DPI; for example, 24 px gives 360 twips.
int Twips(double pixels) { return int(std::lround(pixels * 15)); }

void LineSpacing(const QTextBlockFormat &f, RtfParaState &s) {
  // Spacing kept from RTF takes precedence over Qt's line height.
  if (f.hasProperty(RtfProp::LineSpacingTwips)) {
    s.lineTwips = f.intProperty(RtfProp::LineSpacingTwips);
    s.lineMultiple = f.boolProperty(RtfProp::LineSpacingMultiple);
    return;
  }
  switch (f.lineHeightType()) {
  case QTextBlockFormat::ProportionalHeight:
    if (f.lineHeight() != 100) {
      // 240 twips is single spacing, so 150% gives \sl360 with \slmult1; 100% leaves 0, meaning
      // single.
      s.lineTwips = int(std::lround(240 * f.lineHeight() / 100));
      s.lineMultiple = true;
    }
    break;
  // A negative \sl means exact height; the positive minimum-height case follows.
  case QTextBlockFormat::FixedHeight: s.lineTwips = -Twips(f.lineHeight()); break;
  case QTextBlockFormat::MinimumHeight: s.lineTwips = Twips(f.lineHeight()); break;
  default: break;
  }
}

void TabStops(const QTextBlockFormat &f, RtfParaState &s) {
  const QList<QTextOption::Tab> tabs = TextAreaTabStops(f);
  const QList<int> leaders = f.property(RtfProp::TabLeaders).value<QList<int>>();
  for (int i = 0; i < tabs.size(); ++i) {
    RtfWriteTabStop t;
    t.twips = Twips(tabs[i].position);
    switch (tabs[i].type) {
    case QTextOption::RightTab: t.kind = 1; break;
    case QTextOption::CenterTab: t.kind = 2; break;
    case QTextOption::DelimiterTab: t.kind = 3; break;
    default: break;
    }
    // Leaders are matched to stops by index; a missing one gives 0.
    t.leader = i < leaders.size() ? leaders[i] : 0;
    s.tabs.append(t);
  }
}

const char *LeaderWord(int leader) {
  switch (RtfTabLeader(leader)) {
  case RtfTabLeader::Dots: return "\\tldot";
  case RtfTabLeader::Hyphens: return "\\tlhyph";
  case RtfTabLeader::Underline: return "\\tlul";
  case RtfTabLeader::Thick: return "\\tlth";
  case RtfTabLeader::Equals: return "\\tleq";
  case RtfTabLeader::MiddleDots: return "\\tlmdot";
  default: return nullptr;
  }
}

} // namespace

RtfParaState RtfParaStateOf(const QTextBlockFormat &f) {
  RtfParaState s;
  const Qt::Alignment h = f.alignment() & Qt::AlignHorizontal_Mask;
  // The first matching bit wins; with no bit set, the default 0 means left.
  if (h & Qt::AlignJustify)
    s.align = 3;
  else if (h & Qt::AlignHCenter)
    s.align = 2;
  else if (h & Qt::AlignRight)
    s.align = 1;
  s.rightToLeft = f.layoutDirection() == Qt::RightToLeft;
  s.leftTwips = Twips(f.leftMargin());
  s.rightTwips = Twips(f.rightMargin());
  s.firstTwips = Twips(f.textIndent());
  s.beforeTwips = Twips(f.topMargin());
  s.afterTwips = Twips(f.bottomMargin());
  LineSpacing(f, s);
  TabStops(f, s);
  if (f.hasProperty(RtfProp::ParaStyleIndex))
    s.style = f.intProperty(RtfProp::ParaStyleIndex);
  return s;
}

// \pard returns every property to RTF's defaults, so only differences from base need writing.
// basicOnly drops \itap and \ls/\ilvl; \ilvl is also left out at level 0.
void WriteRtfParagraph(RtfWriteBuffer &out, const RtfParaState &s, bool basicOnly, const RtfParaState &base) {
  out.control("\\pard");
  if (s.tableDepth > 0)
    out.control("\\intbl");
  if (s.tableDepth > 1 && !basicOnly)
    out.control("\\itap", s.tableDepth);
  if (s.style >= 0)
    out.control("\\s", s.style);
  if (s.listOverride > 0 && !basicOnly) {
    out.control("\\ls", s.listOverride);
    if (s.listLevel > 0)
      out.control("\\ilvl", s.listLevel);
  }
  WriteRtfParaProperties(out, s, base);
}

void WriteRtfParaProperties(RtfWriteBuffer &out, const RtfParaState &s, const RtfParaState &base) {
  if (s.rightToLeft != base.rightToLeft)
    out.control(s.rightToLeft ? "\\rtlpar" : "\\ltrpar");
  static const char *const aligns[] = {"\\ql", "\\qr", "\\qc", "\\qj"};
  // The clamp keeps an out-of-range value inside the four-entry array.
  if (s.align != base.align)
    out.control(aligns[std::clamp(s.align, 0, 3)]);
  const struct {
    const char *word;
    int value, was;
  } lengths[] = {{"\\li", s.leftTwips, base.leftTwips},
                 {"\\ri", s.rightTwips, base.rightTwips},
                 {"\\fi", s.firstTwips, base.firstTwips},
                 {"\\sb", s.beforeTwips, base.beforeTwips},
                 {"\\sa", s.afterTwips, base.afterTwips}};
  for (const auto &l : lengths)
    if (l.value != l.was)
      out.control(l.word, l.value);
  // \sl and \slmult are always written as a pair; a change in the multiple flag matters only when
  // spacing is not single.
  if (s.lineTwips != base.lineTwips || (s.lineTwips != 0 && s.lineMultiple != base.lineMultiple)) {
    out.control("\\sl", s.lineTwips);
    out.control("\\slmult", s.lineMultiple ? 1 : 0);
  }
  // Tab stops only add up: the base's stops stay, the others follow them.
  const bool extendsBase =
      s.tabs.size() >= base.tabs.size() && std::equal(base.tabs.begin(), base.tabs.end(), s.tabs.begin());
  // When s only adds to base's stops, just the extra ones are written. For example, base {720} and
  // s {720, 1440} write only \tx1440; otherwise every stop is written.
  for (qsizetype i = extendsBase ? base.tabs.size() : 0; i < s.tabs.size(); ++i) {
    const RtfWriteTabStop &t = s.tabs[i];
    // Leader and alignment words must come before the \tx they modify.
    if (const char *leader = LeaderWord(t.leader))
      out.control(leader);
    static const char *const kinds[] = {nullptr, "\\tqr", "\\tqc", "\\tqdec"};
    if (t.kind > 0)
      out.control(kinds[t.kind]);
    out.control("\\tx", t.twips);
  }
  // Written only when it turns on relative to base.
  if (s.pageBreakBefore && !base.pageBreakBefore)
    out.control("\\pagebb");
}
