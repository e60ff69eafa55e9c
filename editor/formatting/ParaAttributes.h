#pragma once

#include <QTextBlockFormat>

#include <functional>

class TRichEditPro;
class QTextCursor;

enum TParaAlignment { paLeftJustify = 0, paRightJustify = 1, paCenter = 2, paJustify = 3 };

// The alignment a paragraph format gives its lines.
TParaAlignment ParaAlignmentOf(const QTextBlockFormat &format);

enum TRxNumbering {
  nsNone = 0,
  nsBullet = 1,
  nsArabicNumbers = 2,
  nsLoCaseLetter = 3,
  nsUpCaseLetter = 4,
  nsLoCaseRoman = 5,
  nsUpCaseRoman = 6,
};

enum TRxNumberingStyle { nsParenthesis = 0, nsParentheses = 1, nsPeriod = 2, nsPlain = 3, nsNoNumber = 4 };

enum TLineSpacingRule {
  lsSingle = 0,
  lsOneAndHalf = 1,
  lsDouble = 2,
  lsAtLeast = 3,
  lsExactly = 4,
  lsMultiple = 5,
};

enum TTabAlignment { taLeft = 0, taCenter = 1, taRight = 2, taDecimal = 3 };
enum TTabLeader { tlNone = 0, tlDots = 1, tlDashes = 2, tlUnderline = 3 };

inline constexpr int kMaxTabStops = 32;

// Paragraph formatting of the selected paragraphs: reading reads the first
// one, writing changes every selected paragraph. Distances are points;
// indents, tabs and line spacing are fractional and are kept to the nearest
// twip.
class TRxParaAttributes {
public:
  explicit TRxParaAttributes(TRichEditPro *editor) : m_editor(editor) {}

  TParaAlignment Alignment() const;
  void SetAlignment(TParaAlignment alignment);
  // Indent of the first line from the left margin.
  double FirstIndent() const;
  void SetFirstIndent(double points);
  // Indent of the other lines relative to the first line.
  double LeftIndent() const;
  void SetLeftIndent(double points);
  double RightIndent() const;
  void SetRightIndent(double points);

  TRxNumbering Numbering() const;
  // Also sets the numbering start to 1; none sets LeftIndent to 0; a kind
  // with LeftIndent below 10 sets LeftIndent to 10.
  void SetNumbering(TRxNumbering numbering);
  int NumberingStart() const;
  void SetNumberingStart(int start);
  TRxNumberingStyle NumberingStyle() const;
  void SetNumberingStyle(TRxNumberingStyle style);
  int NumberingTab() const; // whole points

  double LineSpacing() const;
  void SetLineSpacing(double value);
  TLineSpacingRule LineSpacingRule() const;
  void SetLineSpacingRule(TLineSpacingRule rule);

  int TabCount() const;
  void SetTabCount(int count);
  double Tab(int index) const;
  // Writing tab i makes the paragraph hold at least i + 1 tabs.
  void SetTab(int index, double points);
  int TabAlignment(int index) const;
  int TabLeader(int index) const;
  // Position, alignment and leader at once.
  void SetTabStop(int index, double points, int alignment, int leader);

  QTextBlockFormat Format() const;

private:
  void Merge(const QTextBlockFormat &change);
  // Changes the format of each selected paragraph in one step.
  void ChangeEach(const std::function<void(QTextBlockFormat &)> &change);
  void ApplyLineSpacing(TLineSpacingRule rule, double value);
  void ApplyList(TRxNumbering numbering, TRxNumberingStyle style, int start, int tabPoints);
  TRichEditPro *m_editor;
};

// Points to the 96-DPI pixels lengths on block formats are kept in, and back,
// rounded to the nearest twip.
double PointsToPixels(double points);
double PixelsToPoints(double pixels);
