#pragma once

class QTextCharFormat;

// The parts of a run's look that Qt shows through its own format properties,
// derived from the properties kept for RTF (RtfFormatProperties.h). They are
// display only: the writer and the attribute views read the RTF properties.
//
// Hidden text stays in the document (and in saved files) but is laid out with
// 1% wide glyphs that do not advance, so it takes no room and the text around
// it keeps its place; the caret still steps over its characters one by one.
// (Expanded spacing, \expndtw, is kept but not shown on hidden text.)

// Raises (positive) or lowers the run by `halfPoints` for a font of `points`.
void RtfShowVerticalOffset(QTextCharFormat &format, int halfPoints, double points);

// Sets the hidden flag and its collapsed look together.
void RtfSetHidden(QTextCharFormat &format, bool hidden);

// Hidden runs are this narrow (QFont stretch, percent).
inline constexpr int kRtfHiddenStretch = 1;
