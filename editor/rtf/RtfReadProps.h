#pragma once

#include "editor/rtf/RtfFormatProperties.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextListFormat>
#include <QTextOption>
#include <functional>

// Character properties while reading, kept as plain values so that group
// state is cheap to copy and compare; turned into QTextCharFormat per run.
struct RtfCharProps {
  int font = -1;
  int halfPoints = 24;
  bool bold = false;
  bool italic = false;
  bool strike = false;
  bool caps = false;
  bool smallCaps = false;
  bool hidden = false;
  bool protect = false;
  bool shadow = false;
  bool outline = false;
  RtfUnderline underline = RtfUnderline::None;
  int verticalAlign = 0; // 0 normal, 1 subscript, 2 superscript
  int offsetHalfPoints = 0;
  int foreground = 0; // colour table index, 0: automatic
  int background = 0; // \cb
  int highlight = 0;
  int shading = 0; // \chcbpat
  int expandTwips = 0;
  int kerningHalfPoints = 0;
  int charStyle = -1;
  int field = -1; // index of the field whose result this text is

  bool operator==(const RtfCharProps &) const = default;
};

size_t qHash(const RtfCharProps &p, size_t seed = 0);

struct RtfTabStop {
  int twips = 0;
  QTextOption::TabType kind = QTextOption::LeftTab;
  RtfTabLeader leader = RtfTabLeader::None;
};

// Numbering of the older paragraph model (\pn...).
struct RtfLegacyList {
  int kind = 0; // 0 none, 1 bullet, 2 numbered
  int level = 0;
  QTextListFormat::Style style = QTextListFormat::ListDecimal;
  int start = 1;
  QString textBefore;
  QString textAfter;
};

struct RtfParaProps {
  int alignment = 0; // 0 left, 1 right, 2 centre, 3 justify
  int leftTwips = 0;
  int rightTwips = 0;
  int firstTwips = 0;
  int beforeTwips = 0;
  int afterTwips = 0;
  int lineSpacing = 0;
  bool lineMultiple = false;
  bool rightToLeft = false;
  bool pageBreakBefore = false;
  QList<RtfTabStop> tabs;
  RtfTabStop nextTab; // kind and leader given before \tx
  int style = -1;
  bool inTable = false;
  int tableLevel = 1;   // \itap
  int listOverride = 0; // \ls
  int listLevel = 0;    // \ilvl
  RtfLegacyList legacy;
};

struct RtfColorTable {
  QList<QColor> colors; // index 0 is usually "automatic" (invalid colour)
  QColor at(int index) const { return index >= 0 && index < colors.size() ? colors[index] : QColor(); }
};

// A font table entry.
struct RtfFont {
  QString name;
  int codePage = 1252;
};

QTextCharFormat RtfCharFormat(const RtfCharProps &p, const RtfColorTable &colors,
                              const std::function<const RtfFont *(int)> &fontAt);
QTextBlockFormat RtfBlockFormat(const RtfParaProps &p);

// Keeps in `target` what `style` sets apart from the defaults (additive styles).
void RtfOverlayCharProps(RtfCharProps &target, const RtfCharProps &style);
