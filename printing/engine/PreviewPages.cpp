/*
 * Lays a document out once for the program's printer and draws its pages n × n to a sheet, either
 * into a QImage of the whole paper or onto another printer. The page list from CountLayoutPages
 * holds each page's end position. Any page can therefore be drawn by RenderPage from the previous
 * entry, without laying out the pages before it. Drawing uses the geometry captured at
 * construction, scaled into each cell.
 */
#include "printing/engine/PreviewPages.h"

#include "editor/PageLayout.h"
#include "printing/engine/RichPrinter.h"

#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include <cmath>

// Each length is rescaled by dpi over the source resolution; for example, 10200 pixels at 1200 dpi
// become 816 at 96 dpi.
TPageGeometry ScaledGeometry(const TPageGeometry &g, int dpi) {
  TPageGeometry s;
  s.dpiX = s.dpiY = dpi;
  const auto x = [&](int v) { return int(std::lround(double(v) * dpi / g.dpiX)); };
  const auto y = [&](int v) { return int(std::lround(double(v) * dpi / g.dpiY)); };
  s.offX = x(g.offX);
  s.offY = y(g.offY);
  s.width = x(g.width);
  s.height = y(g.height);
  s.paperWidth = x(g.paperWidth);
  s.paperHeight = y(g.paperHeight);
  return s;
}

TPreviewPages::TPreviewPages(TRichPrinter &printer, const QTextDocument &doc)
    : m_printer(printer), m_geometry(printer.Geometry()) {
  const TTextArea area = ComputeTextArea(m_geometry, printer.Model);
  const QRect twips = TextRectTwips(m_geometry, area);
  m_layout = std::make_unique<TPageLayout>(doc, twips.width());
  // With no valid text area the list stays empty, so Count and SheetCount give 0.
  if (area.IsValid())
    m_pages = CountLayoutPages(*m_layout, doc, twips);
}

TPreviewPages::~TPreviewPages() = default;

int TPreviewPages::SheetCount(int n) const {
  const int perSheet = qMax(1, n * n);
  // With n = 2 a sheet holds 4 pages, so 9 pages need (9 − 1) / 4 + 1 = 3 sheets.
  return m_pages.isEmpty() ? 0 : (Count() - 1) / perSheet + 1;
}

void TPreviewPages::DrawSheet(QPainter &painter, int sheet, int n, const TPageGeometry &target) {
  n = qBound(1, n, 7);
  const double cw = std::lround(double(target.width) / n);
  const double ch = std::lround(double(target.height) / n);
  for (int row = 0; row < n; ++row)
    for (int col = 0; col < n; ++col) {
      // Pages fill a sheet row by row; with n = 3, sheet 1's cell at row 0, column 2 holds page
      // index 9 + 2 = 11.
      const int index = sheet * n * n + col + n * row;
      if (index < 0 || index >= Count())
        continue;
      painter.save();
      painter.translate(col * cw, row * ch);
      painter.scale(cw / qMax(1, m_geometry.width), ch / qMax(1, m_geometry.height));
      // The clip is the whole paper in printable-corner coordinates, so headers and footers in the
      // unprintable border still show.
      painter.setClipRect(
          QRect(-m_geometry.offX, -m_geometry.offY, m_geometry.paperWidth, m_geometry.paperHeight));
      const int from = index == 0 ? 0 : m_pages.at(index - 1);
      m_printer.RenderPage(painter, m_geometry, *m_layout, from, m_pages.at(index), index + 1, Count());
      painter.restore();
    }
}

QImage TPreviewPages::SheetImage(int sheet, int n, QSize size) {
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  // The page is laid out in the printer's pixels and scaled to the picture.
  image.setDotsPerMeterX(int(std::lround(m_geometry.dpiX / 0.0254)));
  image.setDotsPerMeterY(int(std::lround(m_geometry.dpiY / 0.0254)));
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.scale(double(image.width()) / qMax(1, m_geometry.paperWidth),
                double(image.height()) / qMax(1, m_geometry.paperHeight));
  // Moves the origin to the printable area's corner, where DrawSheet expects it.
  painter.translate(m_geometry.offX, m_geometry.offY);
  DrawSheet(painter, sheet, n, m_geometry);
  return image;
}

bool TPreviewPages::PrintSheets(QPrinter &printer, int n, int first, int last, bool reverse, int oddEven) {
  const int count = SheetCount(n);
  first = qBound(0, first, count - 1);
  last = qBound(first, last, count - 1);
  if (count == 0)
    return false;
  const TPageGeometry target = GeometryOf(printer);
  QPainter painter;
  bool started = false;
  for (int k = 0; k <= last - first; ++k) {
    const int sheet = reverse ? last - k : first + k;
    if ((oddEven == 1 && sheet % 2 != 0) || (oddEven == 2 && sheet % 2 == 0))
      continue;
    // The painter starts on the first sheet actually printed. When odd/even selection skips every
    // sheet, nothing is begun and false is returned.
    if (!started) {
      if (!painter.begin(&printer))
        return false;
      started = true;
    } else if (!printer.newPage()) {
      return false;
    }
    DrawSheet(painter, sheet, n, target);
  }
  return started && painter.end();
}
