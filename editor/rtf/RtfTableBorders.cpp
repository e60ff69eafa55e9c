/*
 * Maps RTF border style words to kinds and to Qt border styles, and stores each table cell's own
 * borders and its row's borders as flat int lists in format properties. SetRtfTableCellBorders
 * stores the borders as they were read, and RtfCellBordersOf and RtfRowBordersOf decode them
 * again. ShowRtfTableBorders runs over a finished table and picks, for each side of each cell,
 * either the cell's own border or the row's outer or inside border. It then sets Qt's width, style
 * and brush for that side.
 */
#include "editor/rtf/RtfTableBorders.h"

#include "editor/rtf/RtfFormatProperties.h"

#include <QTextTable>

#include <algorithm>

namespace {

// RTF widths are in twips, and 15 twips count as one pixel here.
constexpr double kTwipsPerPixel = 15.0;

struct StyleWord {
  const char *word;
  QTextFrameFormat::BorderStyle qt;
};

// A border's kind is its index here; Qt draws the nearest style it has.
const StyleWord kStyles[] = {
    {nullptr, QTextFrameFormat::BorderStyle_None},
    {"\\brdrs", QTextFrameFormat::BorderStyle_Solid},
    {"\\brdrth", QTextFrameFormat::BorderStyle_Solid},
    {"\\brdrdb", QTextFrameFormat::BorderStyle_Double},
    {"\\brdrdot", QTextFrameFormat::BorderStyle_Dotted},
    {"\\brdrdash", QTextFrameFormat::BorderStyle_Dashed},
    {"\\brdrhair", QTextFrameFormat::BorderStyle_Solid},
    {"\\brdrdashsm", QTextFrameFormat::BorderStyle_Dashed},
    {"\\brdrdashd", QTextFrameFormat::BorderStyle_DotDash},
    {"\\brdrdashdd", QTextFrameFormat::BorderStyle_DotDotDash},
    {"\\brdrtriple", QTextFrameFormat::BorderStyle_Double},
    {"\\brdrwavy", QTextFrameFormat::BorderStyle_Solid},
    {"\\brdrwavydb", QTextFrameFormat::BorderStyle_Double},
    {"\\brdrinset", QTextFrameFormat::BorderStyle_Inset},
    {"\\brdroutset", QTextFrameFormat::BorderStyle_Outset},
    {"\\brdremboss", QTextFrameFormat::BorderStyle_Ridge},
    {"\\brdrengrave", QTextFrameFormat::BorderStyle_Groove},
    {"\\brdrdashdotstr", QTextFrameFormat::BorderStyle_DotDash},
    {"\\brdrframe", QTextFrameFormat::BorderStyle_Solid},
    {"\\brdrtnthsg", QTextFrameFormat::BorderStyle_Double},
    {"\\brdrthtnsg", QTextFrameFormat::BorderStyle_Double},
    {"\\brdrtnthtnsg", QTextFrameFormat::BorderStyle_Double},
    {"\\brdrtnthmg", QTextFrameFormat::BorderStyle_Double},
    {"\\brdrthtnmg", QTextFrameFormat::BorderStyle_Double},
    {"\\brdrtnthtnmg", QTextFrameFormat::BorderStyle_Double},
    {"\\brdrtnthlg", QTextFrameFormat::BorderStyle_Double},
    {"\\brdrthtnlg", QTextFrameFormat::BorderStyle_Double},
    {"\\brdrtnthtnlg", QTextFrameFormat::BorderStyle_Double},
};
// Valid kinds run from 1 to kKinds - 1, and 0 means no border.
constexpr int kKinds = int(std::size(kStyles));
constexpr int kThick = 2; // \brdrth: a line of twice the width

// These words give kind 0, meaning an explicit no-border, rather than -1 for an unknown word.
const char *const kNoBorderWords[] = {"brdrnone", "brdrnil", "brdrtbl"};

// Three numbers a side: kind, twips, colour (0xRRGGBB, -1 automatic).
QList<int> Encode(const RtfBorder *borders, int count) {
  // Four cell sides give 12 ints. Masking rgb() to 24 bits drops alpha, so opaque red is stored as
  // 0xFF0000.
  QList<int> v;
  v.reserve(count * 3);
  for (int i = 0; i < count; ++i) {
    const RtfBorder &b = borders[i];
    v << b.kind << b.twips << (b.color.isValid() ? int(b.color.rgb() & 0xFFFFFF) : -1);
  }
  return v;
}

void Decode(const QVariant &value, RtfBorder *borders, int count) {
  const QList<int> v = value.value<QList<int>>();
  // The loop stops at count or at the last complete triple, whichever comes first. A short or
  // invalid variant leaves the remaining sides at their defaults.
  for (int i = 0; i < count && 3 * i + 2 < v.size(); ++i) {
    RtfBorder &b = borders[i];
    // A stored kind outside 1..kKinds-1 reads back as 0, so it is not drawn.
    b.kind = v[3 * i] > 0 && v[3 * i] < kKinds ? v[3 * i] : 0;
    b.twips = v[3 * i + 1];
    b.color = v[3 * i + 2] >= 0 ? QColor(QRgb(v[3 * i + 2])) : QColor();
  }
}

// The width Qt draws a border with: never below a screen pixel, and wide
// enough for the lines of a double border to stay apart.
double ShownWidth(const RtfBorder &b) {
  const QTextFrameFormat::BorderStyle style = RtfBorderQtStyle(b.kind);
  const double lines = style == QTextFrameFormat::BorderStyle_Double ? 3 : 1;
  // For example, \brdrdb at 15 twips gives 1 px times 3 lines = 3. \brdrth at 15 twips gives 2.
  // \brdrs at 5 twips gives 0.33, which is raised to 1.
  const double width = b.twips / kTwipsPerPixel * (b.kind == kThick ? 2 : 1) * lines;
  return std::max(width, lines);
}

struct QtSide {
  QTextFormat::Property width, style, brush;
};
// Indexed by side in RtfBorderSide order: top, left, bottom, right. RtfCellBorders uses the same
// order.
const QtSide kQtSides[] = {
    {QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle,
     QTextFormat::TableCellTopBorderBrush},
    {QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle,
     QTextFormat::TableCellLeftBorderBrush},
    {QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
     QTextFormat::TableCellBottomBorderBrush},
    {QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle,
     QTextFormat::TableCellRightBorderBrush},
};

void Show(QTextTableCellFormat &f, int side, const RtfBorder &b) {
  const QtSide &q = kQtSides[side];
  // A side with no border loses all three properties, so a border from an earlier call does not
  // stay on the format.
  if (!b.present()) {
    f.clearProperty(q.width);
    f.clearProperty(q.style);
    f.clearProperty(q.brush);
    return;
  }
  f.setProperty(q.width, ShownWidth(b));
  f.setProperty(q.style, int(RtfBorderQtStyle(b.kind)));
  // An automatic (invalid) colour is drawn black.
  f.setProperty(q.brush, QBrush(b.color.isValid() ? b.color : QColor(Qt::black)));
}

} // namespace

int RtfBorderKindOf(std::string_view word) {
  if (word.substr(0, 4) != "brdr") // most words are looked up here on the way to being ignored
    return -1;
  // Compares the word with each table entry past its backslash. Kind 0 has no word and is skipped.
  for (int kind = 1; kind < kKinds; ++kind)
    if (word == kStyles[kind].word + 1)
      return kind;
  for (const char *none : kNoBorderWords)
    if (word == none)
      return 0;
  return -1;
}

const char *RtfBorderWord(int kind) { return kind > 0 && kind < kKinds ? kStyles[kind].word : nullptr; }

QTextFrameFormat::BorderStyle RtfBorderQtStyle(int kind) {
  return kind > 0 && kind < kKinds ? kStyles[kind].qt : QTextFrameFormat::BorderStyle_None;
}

void SetRtfTableCellBorders(QTextTableCellFormat &format, const RtfCellBorders &cell,
                            const RtfRowBorders &row) {
  // A list counts only if at least one side is present. An all-absent list clears the property
  // instead of storing 12 or 18 values.
  const auto any = [](const auto &borders) {
    return std::any_of(borders.begin(), borders.end(), [](const RtfBorder &b) { return b.present(); });
  };
  if (any(cell))
    format.setProperty(RtfProp::CellBorders, QVariant::fromValue(Encode(cell.data(), int(cell.size()))));
  else
    format.clearProperty(RtfProp::CellBorders);
  if (any(row))
    format.setProperty(RtfProp::RowBorders, QVariant::fromValue(Encode(row.data(), int(row.size()))));
  else
    format.clearProperty(RtfProp::RowBorders);
}

bool HasRtfBorders(const QTextFormat &format) {
  return format.hasProperty(RtfProp::CellBorders) || format.hasProperty(RtfProp::RowBorders);
}

RtfCellBorders RtfCellBordersOf(const QTextFormat &format) {
  RtfCellBorders b;
  Decode(format.property(RtfProp::CellBorders), b.data(), int(b.size()));
  return b;
}

RtfRowBorders RtfRowBordersOf(const QTextFormat &format) {
  RtfRowBorders b;
  Decode(format.property(RtfProp::RowBorders), b.data(), int(b.size()));
  return b;
}

void ShowRtfTableBorders(QTextTable &table) {
  const int rows = table.rows(), columns = table.columns();
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      QTextTableCell cell = table.cellAt(r, c);
      // A spanned cell is also found at every grid place it covers. Only its top-left place passes
      // this check, so each cell is set once.
      if (!cell.isValid() || cell.row() != r || cell.column() != c)
        continue;
      QTextTableCellFormat f = cell.format().toTableCellFormat();
      const RtfCellBorders own = RtfCellBordersOf(f);
      const RtfRowBorders row = RtfRowBordersOf(f);
      // A cell touches the bottom edge when its span reaches the last row. For example, in a 3-row
      // table, a cell at row 1 with row span 2 ends at 3 and takes the row's bottom border.
      const bool top = r == 0, bottom = r + cell.rowSpan() >= rows;
      const bool left = c == 0, right = c + cell.columnSpan() >= columns;
      // Outer row borders apply on the table's edges and the inside borders between cells, in
      // kQtSides order.
      const RtfBorder fromRow[4] = {
          row[top ? BorderTop : BorderInsideH], row[left ? BorderLeft : BorderInsideV],
          row[bottom ? BorderBottom : BorderInsideH], row[right ? BorderRight : BorderInsideV]};
      for (int side = 0; side < 4; ++side)
        Show(f, side, own[size_t(side)].present() ? own[size_t(side)] : fromRow[side]);
      // The edited copy of the format only takes effect once it is set back on the cell.
      cell.setFormat(f);
    }
}
