/*
 * Reduces a QTextCharFormat to an RtfCharState of RTF values, with fonts and colours as indexes
 * into the write tables. It also writes the control words that turn one such state into another.
 * RtfCharStateOf adds families and colours to the tables as it meets them. WriteRtfCharChange
 * compares two states field by field, writes words only for the fields that differ, and handles
 * entering and leaving a character style. RtfOverlayCharState computes the state a \cs reference
 * leaves behind, so that only what the style does not already set gets written.
 */
#include "editor/rtf/RtfWriteCharFormat.h"

#include "editor/rtf/RtfFormatProperties.h"
#include "editor/rtf/RtfWriteBuffer.h"
#include "editor/rtf/RtfWriteColorTable.h"
#include "editor/rtf/RtfWriteFontTable.h"

#include <QTextCharFormat>

#include <cmath>

namespace {

// A spell-check underline is written as no underline. A stored RtfProp::UnderlineKind in the range
// 1 to DoubleWave wins over Qt's style; otherwise the Qt style chooses the kind, and any other Qt
// style means single.
RtfUnderline UnderlineOf(const QTextCharFormat &f) {
  const auto style = f.underlineStyle();
  if (style == QTextCharFormat::NoUnderline || style == QTextCharFormat::SpellCheckUnderline)
    return RtfUnderline::None;
  if (f.hasProperty(RtfProp::UnderlineKind)) {
    const int kind = f.intProperty(RtfProp::UnderlineKind);
    if (kind > 0 && kind <= int(RtfUnderline::DoubleWave))
      return RtfUnderline(kind);
  }
  switch (style) {
  case QTextCharFormat::DashUnderline: return RtfUnderline::Dash;
  case QTextCharFormat::DotLine: return RtfUnderline::Dotted;
  case QTextCharFormat::DashDotLine: return RtfUnderline::DashDot;
  case QTextCharFormat::DashDotDotLine: return RtfUnderline::DashDotDot;
  case QTextCharFormat::WaveUnderline: return RtfUnderline::Wave;
  default: return RtfUnderline::Single;
  }
}

const char *UnderlineWord(int kind) {
  static const char *const words[] = {
      "\\ulnone",  "\\ul",       "\\ulw",       "\\uldb",       "\\uld",       "\\uldash",
      "\\uldashd", "\\uldashdd", "\\ulth",      "\\ulwave",     "\\ulhwave",   "\\ulldash",
      "\\ulthd",   "\\ulthdash", "\\ulthdashd", "\\ulthdashdd", "\\ulthldash", "\\ululdbwave"};
  return (kind >= 0 && kind < int(std::size(words))) ? words[kind] : "\\ul";
}

QString FamilyOf(const QTextCharFormat &f) {
  const QStringList families = f.property(QTextFormat::FontFamilies).toStringList();
  return families.isEmpty() ? QString() : families.first();
}

// Returns 0 when the property is absent or its brush is NoBrush; otherwise it returns the colour's
// index in the table.
int BrushColor(const QTextCharFormat &f, int property, RtfWriteColorTable &colors) {
  if (!f.hasProperty(property))
    return 0;
  const QBrush brush = f.brushProperty(property);
  return brush.style() == Qt::NoBrush ? 0 : colors.indexOf(brush.color());
}

// Toggle and Value write a word only when the field differs between the two states.
void Toggle(RtfWriteBuffer &out, bool from, bool to, const char *on, const char *off) {
  if (from != to)
    out.control(to ? on : off);
}

void Value(RtfWriteBuffer &out, int from, int to, const char *word) {
  if (from != to)
    out.control(word, to);
}

} // namespace

RtfCharState RtfCharStateOf(const QTextCharFormat &f, int defaultHalfPoints, RtfWriteFontTable &fonts,
                            RtfWriteColorTable &colors) {
  RtfCharState s;
  const QString family = FamilyOf(f);
  // A format without a family gives font 0 and adds nothing to the table.
  s.font = family.isEmpty() ? 0 : fonts.indexOf(family);
  const double points = f.fontPointSize();
  // For example, 10.5 pt gives 21 half-points. A size of 0 or less, which is what an unset size
  // reads as, uses the caller's default.
  s.halfPoints = points > 0 ? int(std::lround(points * 2)) : defaultHalfPoints;
  // Bold needs an explicit weight of DemiBold or heavier; a format with no weight set is not bold.
  s.bold = f.hasProperty(QTextFormat::FontWeight) && f.fontWeight() >= QFont::DemiBold;
  s.italic = f.fontItalic();
  s.underline = int(UnderlineOf(f));
  s.strike = f.fontStrikeOut();
  // Script is 1 for superscript, 2 for subscript and 0 otherwise; the writer relies on these
  // numbers.
  switch (f.verticalAlignment()) {
  case QTextCharFormat::AlignSuperScript: s.script = 1; break;
  case QTextCharFormat::AlignSubScript: s.script = 2; break;
  default: break;
  }
  s.upDown = f.intProperty(RtfProp::VerticalOffsetHalfPoints);
  s.hidden = f.boolProperty(RtfProp::Hidden);
  s.protect = f.boolProperty(RtfProp::Protected);
  s.caps = f.fontCapitalization() == QFont::AllUppercase;
  s.smallCaps = f.fontCapitalization() == QFont::SmallCaps;
  s.shadow = f.boolProperty(RtfProp::Shadow);
  s.outline = f.boolProperty(RtfProp::Outline);
  // A kept \expndtw value wins. Otherwise absolute letter spacing is converted at 15 per unit, so
  // spacing of 2 gives \expndtw30.
  if (f.hasProperty(RtfProp::ExpandTwips))
    s.expandTwips = f.intProperty(RtfProp::ExpandTwips);
  else if (f.fontLetterSpacingType() == QFont::AbsoluteSpacing &&
           f.hasProperty(QTextFormat::FontLetterSpacing))
    s.expandTwips = int(std::lround(f.fontLetterSpacing() * 15));
  s.kerning = f.intProperty(RtfProp::KerningHalfPoints);
  s.color = BrushColor(f, QTextFormat::ForegroundBrush, colors);
  s.highlight = BrushColor(f, QTextFormat::BackgroundBrush, colors);
  // charStyle is set only when the run names a character style.
  if (f.hasProperty(RtfProp::CharStyleIndex))
    s.charStyle = f.intProperty(RtfProp::CharStyleIndex);
  return s;
}

// On/off flags combine with OR. Other fields take the style's value where it is non-zero, and the
// font is always taken from the style.
RtfCharState RtfOverlayCharState(const RtfCharState &state, const RtfCharState &style) {
  RtfCharState r = state;
  r.font = style.font; // a style always names its font, the default one when it says none
  // A style size of 24 half-points is treated as setting no size, so it leaves the state's size
  // unchanged.
  if (style.halfPoints != 24)
    r.halfPoints = style.halfPoints;
  r.bold = r.bold || style.bold;
  r.italic = r.italic || style.italic;
  r.strike = r.strike || style.strike;
  r.caps = r.caps || style.caps;
  r.smallCaps = r.smallCaps || style.smallCaps;
  r.hidden = r.hidden || style.hidden;
  r.protect = r.protect || style.protect;
  r.shadow = r.shadow || style.shadow;
  r.outline = r.outline || style.outline;
  if (style.underline)
    r.underline = style.underline;
  if (style.script)
    r.script = style.script;
  if (style.upDown)
    r.upDown = style.upDown;
  if (style.color)
    r.color = style.color;
  if (style.highlight)
    r.highlight = style.highlight;
  if (style.expandTwips)
    r.expandTwips = style.expandTwips;
  if (style.kerning)
    r.kerning = style.kerning;
  return r;
}

void WriteRtfCharChange(RtfWriteBuffer &out, const RtfCharState &fromState, const RtfCharState &to,
                        bool basicOnly, const RtfCharState *toStyle) {
  // No keyword ends a character style but \plain, which resets everything.
  if (fromState.charStyle >= 0 && to.charStyle < 0 && !basicOnly) {
    out.control("\\plain");
    // After \plain, everything is back at the defaults, so the whole target state is written again
    // against a default state.
    WriteRtfCharChange(out, RtfCharState(), to, basicOnly);
    return;
  }
  RtfCharState from = fromState;
  // basicOnly output never refers to a character style.
  if (from.charStyle != to.charStyle && to.charStyle >= 0 && !basicOnly) {
    out.control("\\cs", to.charStyle);
    // Without the style's state, the following words are compared against the previous state, so
    // they may repeat what \cs already set.
    if (toStyle)
      from = RtfOverlayCharState(from, *toStyle);
  }
  Value(out, from.font, to.font, "\\f");
  Value(out, from.halfPoints, to.halfPoints, "\\fs");
  Toggle(out, from.bold, to.bold, "\\b", "\\b0");
  Toggle(out, from.italic, to.italic, "\\i", "\\i0");
  if (from.underline != to.underline)
    out.control(UnderlineWord(basicOnly && to.underline > 1 ? 1 : to.underline));
  Toggle(out, from.strike, to.strike, "\\strike", "\\strike0");
  // Going back to 0 from super- or subscript writes \nosupersub.
  if (from.script != to.script)
    out.control(to.script == 1 ? "\\super" : to.script == 2 ? "\\sub" : "\\nosupersub");
  if (from.upDown != to.upDown)
    out.control(to.upDown < 0 ? "\\dn" : "\\up", std::abs(to.upDown));
  Toggle(out, from.hidden, to.hidden, "\\v", "\\v0");
  Value(out, from.color, to.color, "\\cf");
  Value(out, from.highlight, to.highlight, "\\highlight");
  // basicOnly output ends here and omits protection, caps, shadow, outline, spacing and kerning.
  if (basicOnly)
    return;
  Toggle(out, from.protect, to.protect, "\\protect", "\\protect0");
  Toggle(out, from.caps, to.caps, "\\caps", "\\caps0");
  Toggle(out, from.smallCaps, to.smallCaps, "\\scaps", "\\scaps0");
  Toggle(out, from.shadow, to.shadow, "\\shad", "\\shad0");
  Toggle(out, from.outline, to.outline, "\\outl", "\\outl0");
  Value(out, from.expandTwips, to.expandTwips, "\\expndtw");
  Value(out, from.kerning, to.kerning, "\\kerning");
}
