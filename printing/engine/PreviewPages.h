#pragma once

#include "printing/engine/PageGeometry.h"

#include <QImage>
#include <QList>
#include <memory>

class QPainter;
class QPrinter;
class QTextDocument;
class TPageLayout;
class TRichPrinter;

// The pages of a document as the printer would print them, drawn on demand:
// the page list is counted once with the printer's page, and each page is
// drawn when it is shown, at the size it is shown, or onto a printer sheet.
class TPreviewPages {
public:
  TPreviewPages(TRichPrinter &printer, const QTextDocument &doc);
  ~TPreviewPages();

  int Count() const { return int(m_pages.size()); }
  const TPageGeometry &Geometry() const { return m_geometry; }
  // Sheets of n × n pages: how many, and sheet s drawn on painter in the
  // printer's pixels from the printable area's corner, each page scaled
  // into a cell of the printable area (width ÷ n by height ÷ n).
  int SheetCount(int n) const;
  void DrawSheet(QPainter &painter, int sheet, int n, const TPageGeometry &target);
  // Sheet s as a picture of the whole paper, size pixels.
  QImage SheetImage(int sheet, int n, QSize size);
  // Prints sheets first … last (from 0), in reverse when asked, and only the
  // even-numbered (odd: 1) or odd-numbered (even: 2) zero-based indices.
  // False when nothing was printed or the printer failed.
  bool PrintSheets(QPrinter &printer, int n, int first, int last, bool reverse, int oddEven);

private:
  TRichPrinter &m_printer;
  TPageGeometry m_geometry;
  std::unique_ptr<TPageLayout> m_layout;
  QList<int> m_pages;
};

// The geometry of the same paper at another resolution.
TPageGeometry ScaledGeometry(const TPageGeometry &g, int dpi);
