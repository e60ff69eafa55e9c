/*
 * Turns the reader's plain property structs into Qt formats: RtfCharFormat builds a character
 * format from RtfCharProps, the colour table and a font lookup, RtfBlockFormat builds a block
 * format from RtfParaProps, and RtfOverlayCharProps layers a style's settings onto props already
 * held. Twip measures become pixels by dividing by 15. Values Qt cannot hold exactly are also
 * stored as RtfProp properties, so they can be written back as read. qHash lets RtfCharProps act
 * as a hash key alongside its defaulted equality.
 */
#include "editor/rtf/RtfReadProps.h"

#include "editor/rtf/RtfCharEffects.h"
#include "editor/rtf/RtfTabStops.h"

#include <QFont>
#include <QHashFunctions>

namespace {

constexpr double kTwipsPerPixel = 15.0;

// Each thick variant maps to its thin Qt line, and any kind not listed falls to a single
// underline; the exact kind is kept in RtfProp::UnderlineKind by the caller.
QTextCharFormat::UnderlineStyle QtUnderline(RtfUnderline u) {
  switch (u) {
  case RtfUnderline::None: return QTextCharFormat::NoUnderline;
  case RtfUnderline::Dotted:
  case RtfUnderline::ThickDotted: return QTextCharFormat::DotLine;
  case RtfUnderline::Dash:
  case RtfUnderline::LongDash:
  case RtfUnderline::ThickDash:
  case RtfUnderline::ThickLongDash: return QTextCharFormat::DashUnderline;
  case RtfUnderline::DashDot:
  case RtfUnderline::ThickDashDot: return QTextCharFormat::DashDotLine;
  case RtfUnderline::DashDotDot:
  case RtfUnderline::ThickDashDotDot: return QTextCharFormat::DashDotDotLine;
  case RtfUnderline::Wave:
  case RtfUnderline::HairWave:
  case RtfUnderline::DoubleWave: return QTextCharFormat::WaveUnderline;
  default: return QTextCharFormat::SingleUnderline;
  }
}

} // namespace

size_t qHash(const RtfCharProps &p, size_t seed) {
  QtPrivate::QHashCombine combine;
  seed = combine(seed, p.font);
  seed = combine(seed, p.halfPoints);
  // The nine flags take bits 0 to 8, verticalAlign (0 to 2) bits 9 and 10, and the underline kind
  // starts at bit 12, so one combine covers them all; bold, italic and superscript give 1 | 2 | 2
  // << 9 = 1027.
  const int flags = p.bold | p.italic << 1 | p.strike << 2 | p.caps << 3 | p.smallCaps << 4 | p.hidden << 5 |
                    p.protect << 6 | p.shadow << 7 | p.outline << 8 | p.verticalAlign << 9 |
                    int(p.underline) << 12;
  seed = combine(seed, flags);
  seed = combine(seed, p.offsetHalfPoints);
  seed = combine(seed, p.foreground);
  seed = combine(seed, p.background);
  seed = combine(seed, p.highlight);
  seed = combine(seed, p.shading);
  seed = combine(seed, p.expandTwips);
  seed = combine(seed, p.kerningHalfPoints);
  seed = combine(seed, p.charStyle);
  return combine(seed, p.field);
}

QTextCharFormat RtfCharFormat(const RtfCharProps &p, const RtfColorTable &colors,
                              const std::function<const RtfFont *(int)> &fontAt) {
  QTextCharFormat f;
  // A font index with no entry, or an entry with an empty name, leaves the family unset.
  if (const RtfFont *font = fontAt(p.font); font && !font->name.isEmpty())
    f.setFontFamilies(QStringList{font->name});
  // The default of 24 half points gives 12 pt.
  f.setFontPointSize(p.halfPoints / 2.0);
  if (p.bold)
    f.setFontWeight(QFont::Bold);
  if (p.italic)
    f.setFontItalic(true);
  if (p.strike)
    f.setFontStrikeOut(true);
  if (p.underline != RtfUnderline::None) {
    f.setUnderlineStyle(QtUnderline(p.underline));
    f.setProperty(RtfProp::UnderlineKind, int(p.underline));
  }
  if (p.caps)
    f.setFontCapitalization(QFont::AllUppercase);
  else if (p.smallCaps)
    f.setFontCapitalization(QFont::SmallCaps);
  if (p.protect)
    f.setProperty(RtfProp::Protected, true);
  if (p.shadow)
    f.setProperty(RtfProp::Shadow, true);
  if (p.outline)
    f.setProperty(RtfProp::Outline, true);
  if (p.verticalAlign == 1)
    f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
  else if (p.verticalAlign == 2)
    f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
  if (p.offsetHalfPoints != 0) {
    // The raw offset is kept for writing back; the shown shift is worked out against the font size
    // in points.
    f.setProperty(RtfProp::VerticalOffsetHalfPoints, p.offsetHalfPoints);
    RtfShowVerticalOffset(f, p.offsetHalfPoints, p.halfPoints / 2.0);
  }
  // Index 0 means automatic and is skipped even if the table holds a colour there; an index
  // outside the table gives an invalid colour and is skipped too.
  if (QColor c = colors.at(p.foreground); p.foreground > 0 && c.isValid())
    f.setForeground(c);
  // Highlighting wins over character shading, which wins over \cb.
  for (int index : {p.highlight, p.shading, p.background}) {
    // The first nonzero index with a valid colour wins: highlight 0, shading 3 with no colour and
    // background 2 with one give the colour at index 2.
    if (QColor c = colors.at(index); index > 0 && c.isValid()) {
      f.setBackground(c);
      break;
    }
  }
  if (p.expandTwips != 0) {
    f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    // An expansion of 30 twips spaces letters 2 pixels apart.
    f.setFontLetterSpacing(p.expandTwips / kTwipsPerPixel);
    f.setProperty(RtfProp::ExpandTwips, p.expandTwips);
  }
  if (p.hidden)
    RtfSetHidden(f, true); // after the spacing, which hidden text does not show
  if (p.kerningHalfPoints > 0) {
    f.setFontKerning(true);
    f.setProperty(RtfProp::KerningHalfPoints, p.kerningHalfPoints);
  }
  if (p.charStyle >= 0)
    f.setProperty(RtfProp::CharStyleIndex, p.charStyle);
  return f;
}

QTextBlockFormat RtfBlockFormat(const RtfParaProps &p) {
  QTextBlockFormat f;
  static const Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
  // Alignments below 0 read as left and above 3 as justify, so the table is never indexed out of
  // range.
  f.setAlignment(kAlign[qBound(0, p.alignment, 3)]);
  if (p.leftTwips)
    f.setLeftMargin(p.leftTwips / kTwipsPerPixel);
  if (p.rightTwips)
    f.setRightMargin(p.rightTwips / kTwipsPerPixel);
  if (p.firstTwips)
    f.setTextIndent(p.firstTwips / kTwipsPerPixel);
  if (p.beforeTwips)
    f.setTopMargin(p.beforeTwips / kTwipsPerPixel);
  if (p.afterTwips)
    f.setBottomMargin(p.afterTwips / kTwipsPerPixel);
  if (p.lineSpacing != 0) {
    // Multiple spacing counts 240 per single line, so 360 gives 150 %; a positive exact value is a
    // minimum, and a negative one a fixed height of its absolute value, so -300 gives exactly 20
    // pixels.
    if (p.lineMultiple && p.lineSpacing > 0)
      f.setLineHeight(p.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (p.lineSpacing > 0)
      f.setLineHeight(p.lineSpacing / kTwipsPerPixel, QTextBlockFormat::MinimumHeight);
    else
      f.setLineHeight(-double(p.lineSpacing) / kTwipsPerPixel, QTextBlockFormat::FixedHeight);
    // Qt's line height loses the sign and the mode, so both are kept as read.
    f.setProperty(RtfProp::LineSpacingTwips, p.lineSpacing);
    f.setProperty(RtfProp::LineSpacingMultiple, p.lineMultiple);
  }
  if (p.rightToLeft)
    f.setLayoutDirection(Qt::RightToLeft);
  if (p.pageBreakBefore)
    f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  if (!p.tabs.isEmpty()) {
    QList<QTextOption::Tab> tabs;
    QList<int> leaders;
    bool anyLeader = false;
    for (const RtfTabStop &t : p.tabs) {
      QTextOption::Tab tab(t.twips / kTwipsPerPixel, t.kind);
      // Decimal tabs line up on a full stop.
      if (t.kind == QTextOption::DelimiterTab)
        tab.delimiter = QLatin1Char('.');
      tabs.append(tab);
      // Leaders stay parallel to the tab list and are stored only when at least one tab has a
      // leader.
      leaders.append(int(t.leader));
      anyLeader = anyLeader || t.leader != RtfTabLeader::None;
    }
    SetTextAreaTabStops(f, tabs); // after the margins, which it measures from
    if (anyLeader)
      f.setProperty(RtfProp::TabLeaders, QVariant::fromValue(leaders));
  }
  if (p.style >= 0)
    f.setProperty(RtfProp::ParaStyleIndex, p.style);
  return f;
}

void RtfOverlayCharProps(RtfCharProps &t, const RtfCharProps &s) {
  // A style's field changes the target only where it differs from a default-constructed value, so
  // a style can never reset a value to its default.
  const RtfCharProps d;
  if (s.font != d.font)
    t.font = s.font;
  if (s.halfPoints != d.halfPoints)
    t.halfPoints = s.halfPoints;
  // Flags are OR-ed: a style can turn them on but never off.
  t.bold = t.bold || s.bold;
  t.italic = t.italic || s.italic;
  t.strike = t.strike || s.strike;
  t.caps = t.caps || s.caps;
  t.smallCaps = t.smallCaps || s.smallCaps;
  t.hidden = t.hidden || s.hidden;
  t.protect = t.protect || s.protect;
  t.shadow = t.shadow || s.shadow;
  t.outline = t.outline || s.outline;
  if (s.underline != d.underline)
    t.underline = s.underline;
  if (s.verticalAlign)
    t.verticalAlign = s.verticalAlign;
  if (s.offsetHalfPoints)
    t.offsetHalfPoints = s.offsetHalfPoints;
  if (s.foreground)
    t.foreground = s.foreground;
  if (s.background)
    t.background = s.background;
  if (s.highlight)
    t.highlight = s.highlight;
  if (s.shading)
    t.shading = s.shading;
  if (s.expandTwips)
    t.expandTwips = s.expandTwips;
  if (s.kerningHalfPoints)
    t.kerningHalfPoints = s.kerningHalfPoints;
}
