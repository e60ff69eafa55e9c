#pragma once

#include <QList>
#include <QRect>
#include <memory>

class QPainter;
class QTextDocument;

// One page to lay out: the part of [cpMin, cpMax) that fits into the text
// rectangle, drawn with painter when rendering. Rectangles are in twips.
struct TFormatRange {
  QPainter *painter = nullptr;
  QRect pageTwips;
  QRect textTwips;
  int cpMin = 0;
  int cpMax = -1; // -1: the end of the document
};

// Lays a document out on pages of a fixed text width, for printing, preview
// and page counting. It works on its own copy of the document, laid out at
// 96 DPI and scaled to the device when drawn, so screen and printer break
// the lines alike.
class TPageLayout {
public:
  // Copies the document; widthTwips is the width the lines are broken to.
  TPageLayout(const QTextDocument &source, int widthTwips);
  ~TPageLayout();

  int WidthTwips() const { return m_widthTwips; }
  // The position of the first character that did not fit on the page (the
  // range's end when everything fits); renders the fitting part when the
  // range has a painter and `render` is set.
  int FormatRange(const TFormatRange &range, bool render);

private:
  std::unique_ptr<QTextDocument> m_doc;
  int m_widthTwips;
};

// The page (from 1) holding position in a document's page list (the
// positions where pages 2, 3, ... begin, then the end): the page count when
// position is at or beyond the last entry, 0 with no pages counted.
int PageAtPosition(const QList<int> &pageStarts, int position);
