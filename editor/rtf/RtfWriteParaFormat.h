#pragma once

#include <QList>

class QTextBlockFormat;
class RtfWriteBuffer;

struct RtfWriteTabStop {
  int twips = 0;
  int kind = 0;   // 0 left, 1 right, 2 center, 3 decimal
  int leader = 0; // RtfTabLeader
  bool operator==(const RtfWriteTabStop &) const = default;
};

// The paragraph properties RTF keeps, as written. A paragraph whose state
// equals the one before it writes nothing: RTF keeps them until \pard.
struct RtfParaState {
  int align = 0; // 0 left, 1 right, 2 center, 3 justify
  bool rightToLeft = false;
  int leftTwips = 0;
  int rightTwips = 0;
  int firstTwips = 0;
  int beforeTwips = 0;
  int afterTwips = 0;
  int lineTwips = 0; // \sl, 0 single
  bool lineMultiple = false;
  QList<RtfWriteTabStop> tabs;
  int style = -1;
  bool pageBreakBefore = false;
  int listOverride = 0; // \ls, 0 none
  int listLevel = 0;
  int tableDepth = 0;

  bool operator==(const RtfParaState &) const = default;
};

// The state of a paragraph of this format, outside lists and tables.
RtfParaState RtfParaStateOf(const QTextBlockFormat &format);

// \pard and every property of the state that differs from `base`: RTF's
// defaults, or the paragraph style's properties, which a reader applies on \s.
// basicOnly leaves out what not every reader knows (list tables, nesting).
void WriteRtfParagraph(RtfWriteBuffer &out, const RtfParaState &state, bool basicOnly,
                       const RtfParaState &base = RtfParaState());

// The alignment, indents, spacing and tab stops of `state` that differ from `base`.
void WriteRtfParaProperties(RtfWriteBuffer &out, const RtfParaState &state, const RtfParaState &base);
