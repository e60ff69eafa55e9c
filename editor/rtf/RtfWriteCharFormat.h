#pragma once

#include <QString>

class QTextCharFormat;
class RtfWriteBuffer;
class RtfWriteFontTable;
class RtfWriteColorTable;

// The character properties RTF keeps, as written: a run writes only the ones
// that differ from the state before it.
struct RtfCharState {
  int font = 0;
  int halfPoints = 24;
  bool bold = false;
  bool italic = false;
  int underline = 0; // RtfUnderline
  bool strike = false;
  int script = 0; // 0 none, 1 superscript, 2 subscript
  int upDown = 0; // half points, negative: down
  bool hidden = false;
  bool protect = false;
  bool caps = false;
  bool smallCaps = false;
  bool shadow = false;
  bool outline = false;
  int expandTwips = 0;
  int kerning = 0;
  int color = 0;     // colour table index, 0 automatic
  int highlight = 0; // colour table index, 0 none
  int charStyle = -1;

  bool operator==(const RtfCharState &) const = default;
};

// The state of a run of this format; unset font and size fall back to the
// document's default font (font 0) and size.
RtfCharState RtfCharStateOf(const QTextCharFormat &format, int defaultHalfPoints, RtfWriteFontTable &fonts,
                            RtfWriteColorTable &colors);

// The state after a reader applies a style's character formatting on top of
// `state` (on \s or \cs): flags add up, values the style sets replace.
RtfCharState RtfOverlayCharState(const RtfCharState &state, const RtfCharState &style);

// Writes the control words that turn state `from` into state `to`.
// basicOnly leaves out the keywords that not every reader knows. `toStyle` is
// the formatting of to.charStyle when the stylesheet written defines it.
void WriteRtfCharChange(RtfWriteBuffer &out, const RtfCharState &from, const RtfCharState &to, bool basicOnly,
                        const RtfCharState *toStyle = nullptr);
