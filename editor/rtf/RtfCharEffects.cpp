#include "editor/rtf/RtfCharEffects.h"

#include "editor/rtf/RtfFormatProperties.h"

#include <QTextCharFormat>

void RtfShowVerticalOffset(QTextCharFormat &format, int halfPoints, double points) {
  // Qt moves the baseline by a percentage of the font's height.
  format.setBaselineOffset(points > 0 ? halfPoints * 50.0 / points : 0.0);
}

void RtfSetHidden(QTextCharFormat &format, bool hidden) {
  format.setProperty(RtfProp::Hidden, hidden);
  // Narrow glyphs, each advancing by nothing: the run folds to a hairline.
  format.setFontStretch(hidden ? kRtfHiddenStretch : 100);
  format.setFontLetterSpacingType(QFont::PercentageSpacing);
  format.setFontLetterSpacing(hidden ? 1 : 100); // 0 would mean "unchanged"
}
