/*
 * Holds the page model, owns the program's QPrinter and runs print jobs. Each job turns the
 * model's margins into a text area on the target's paper and lays the document out in twips with
 * TPageLayout. For each page it draws the header, footer and borders before formatting the text
 * into it. Page boundaries come from CountLayoutPages, which the preview and page-range printing
 * share. m_running marks a job in progress, so margin changes and nested jobs are refused
 * meanwhile.
 */
#include "printing/engine/RichPrinter.h"

#include "editor/PageLayout.h"
#include "printing/engine/HeaderColumns.h"
#include "printing/fields/PageFields.h"

#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace {
// characterCount includes the final paragraph separator, which is dropped; an empty document has
// length 0.
int textLength(const QTextDocument &doc) { return qMax(0, doc.characterCount() - 1); }

// The page total is only counted before printing when a header or footer shows it.
bool usesTotal(const TPageModel &m) { return UsesPageTotal(m.Header) || UsesPageTotal(m.Footer); }
} // namespace

TRichPrinter::TRichPrinter(QObject *parent)
    : QObject(parent), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

TRichPrinter::~TRichPrinter() = default;

void TRichPrinter::Load(const QSettings &s) {
  LoadPageModel(Model, s);
  ApplyPaper(*m_printer);
  // Checked after the paper is applied, since the same margins can fit one paper and not another;
  // the fallback is one inch on each side.
  if (!TextArea().IsValid())
    Model.MarginLeft = Model.MarginTop = Model.MarginRight = Model.MarginBottom = 1440;
}

void TRichPrinter::Save(QSettings &s) const {
  TPageModel m = Model;
  // Paper and orientation come from the printer, which can differ from the model.
  m.Orientation = m_printer->pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
  m.PageSize = m_printer->pageLayout().pageSize().windowsId();
  SavePageModel(m, s);
}

void TRichPrinter::ApplyPaper(QPrinter &printer) const {
  // PageSize 0 leaves the printer's paper unchanged, and custom sizes are not applied.
  if (Model.PageSize != 0) {
    const QPageSize size(QPageSize::id(Model.PageSize));
    if (size.isValid() && size.id() != QPageSize::Custom)
      printer.setPageSize(size);
  }
  printer.setPageOrientation(Model.Orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void TRichPrinter::TakePaper(const QPrinter &printer) {
  Model.PageSize = printer.pageLayout().pageSize().windowsId();
  Model.Orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
}

bool TRichPrinter::SetMargins(double left, double top, double right, double bottom) {
  if (m_running)
    return false;
  TPageModel m = Model;
  m.MarginLeft = left;
  m.MarginTop = top;
  m.MarginRight = right;
  m.MarginBottom = bottom;
  // Checked on a copy, so the model is unchanged on refusal; the negated form also rejects NaN,
  // whose comparisons are all false.
  for (const double v : {left, top, right, bottom})
    if (!(v >= 0 && v <= kMaxMarginTwips))
      return false;
  if (!ComputeTextArea(Geometry(), m).IsValid())
    return false;
  Model = m;
  return true;
}

bool OnlyBreaksFrom(const QTextDocument &doc, int from, int end) {
  for (int i = from; i < end; ++i) {
    const QChar c = doc.characterAt(i);
    if (c != QChar::ParagraphSeparator && c != QChar(0x2029))
      return false;
  }
  return true;
}

QList<int> CountLayoutPages(TPageLayout &layout, const QTextDocument &doc, const QRect &textTwips,
                            const std::atomic<bool> *stop) {
  const int length = textLength(doc);
  QList<int> pages;
  TFormatRange range;
  range.pageTwips = range.textTwips = textTwips;
  range.cpMax = length;
  int pos = 0;
  // Each round measures one page from pos without drawing; FormatRange returns where the next page
  // starts.
  for (;;) {
    if (stop && stop->load())
      return {};
    range.cpMin = pos;
    const int next = layout.FormatRange(range, false);
    // This break comes before the append, so a repeated position adds no empty page.
    if (next <= pos && next > 0 && !pages.isEmpty())
      break; // no progress: the page before ended the text
    pages.append(next);
    if (next >= length || next < 0 || next <= pos)
      break;
    // A tail made only of paragraph breaks is folded into the last page. For example, ends 2000,
    // 4000, 4998 with only breaks after 4998 become 2000, 4000, 5000 for length 5000.
    if (OnlyBreaksFrom(doc, next, length)) {
      pages.last() = length;
      break;
    }
    pos = next;
  }
  return pages;
}

QList<int> TRichPrinter::CountPages(const QTextDocument &doc, QPrinter &target) const {
  const TPageGeometry g = GeometryOf(target);
  const TTextArea area = ComputeTextArea(g, Model);
  if (!area.IsValid())
    return {};
  const QRect twips = TextRectTwips(g, area);
  TPageLayout layout(doc, twips.width());
  return CountLayoutPages(layout, doc, twips);
}

TPrintResult TRichPrinter::Print(const QTextDocument &doc, const TPrintRequest &request, QPrinter &target) {
  if (request.range == prSelection) {
    // A selection prints from its first character, also in mid-line: the
    // job runs on a document of the selected text alone.
    QTextCursor cursor(const_cast<QTextDocument *>(&doc));
    const int length = textLength(doc);
    cursor.setPosition(qBound(0, request.selStart, length));
    cursor.setPosition(qBound(0, request.selEnd, length), QTextCursor::KeepAnchor);
    QTextDocument selection;
    selection.setDefaultFont(doc.defaultFont());
    QTextCursor(&selection).insertFragment(QTextDocumentFragment(cursor));
    TPrintRequest all = request;
    all.range = prAllPages;
    return Print(selection, all, target);
  }
  const TPageGeometry g = GeometryOf(target);
  const TTextArea area = ComputeTextArea(g, Model);
  if (!area.IsValid() || m_running)
    return TPrintResult::Failed;
  const QRect twips = TextRectTwips(g, area);
  TPageLayout layout(doc, twips.width());
  const int length = textLength(doc);

  // The page list is counted for this job's paper whenever it is needed.
  QList<int> pages;
  // Needed to map page numbers to positions and to fill {$PAGES}; otherwise the list stays empty
  // and Decorate gets a total of 0.
  if (request.range == prPageNums || usesTotal(Model))
    pages = CountLayoutPages(layout, doc, twips);

  int from = 0, to = length, firstPage = 1;
  if (request.range == prPageNums && !pages.isEmpty()) {
    const int count = int(pages.size());
    const int f = qBound(1, request.fromPage, count);
    const int t = qBound(f, request.toPage, count);
    // Entry k ends page k + 1, so page f starts at entry f − 2. For example, with ends 2000, 4000,
    // 6000, pages 2 to 3 print positions 2000 to 6000 with the counter starting at 2.
    from = f == 1 ? 0 : pages.at(f - 2);
    to = pages.at(t - 1);
    firstPage = f;
  }

  m_running = true;
  emit BeginDoc();
  emit StatusChanged(QStringLiteral("Preparing to Print"), m_title, firstPage);
  QPainter painter;
  bool started = false;
  bool failed = false;
  TFormatRange range;
  range.painter = &painter;
  range.cpMax = to;
  int pos = from;
  for (int index = 0;; ++index) {
    const int counter = firstPage + index;
    range.pageTwips = range.textTwips = twips;
    range.cpMin = pos;
    // Parity counts from the job's first page, so index 0 counts as odd whatever page number it
    // carries.
    const bool output = request.oddEven == oeAllPages || (request.oddEven == oeOddPages) == (index % 2 == 0);
    int next;
    if (!output) {
      // Skipped pages are still measured, so the position advances past them.
      next = layout.FormatRange(range, false);
    } else {
      if (!started) {
        if (!painter.begin(&target)) {
          failed = true;
          break;
        }
        started = true;
      } else if (!target.newPage()) {
        failed = true;
        break;
      }
      Decorate(painter, g, area, counter, int(pages.size()));
      emit NewPage();
      next = layout.FormatRange(range, true);
    }
    // Stops at the range end, on a negative result, or when the layout made no progress.
    if (next >= to || next < 0 || next <= pos)
      break;
    // Look ahead: stop when the rest lays out nothing.
    if (OnlyBreaksFrom(doc, next, to))
      break;
    range.cpMin = next;
    // A following page that would take no text stops the loop before an empty sheet is started.
    if (layout.FormatRange(range, false) <= next)
      break;
    pos = next;
  }
  // end() finishes the job, so its failure also fails the print.
  if (started && !painter.end())
    failed = true;
  emit StatusChanged(started && !failed ? QStringLiteral("Finished Printing") : QString(), m_title, 0);
  // An empty status follows, ending the progress display even after a failure.
  emit StatusChanged(QString(), m_title, 0);
  m_running = false;
  emit EndDoc();
  if (failed)
    return TPrintResult::Failed;
  // NothingToPrint means every page was skipped, such as the even pages of a one-page text.
  return started ? TPrintResult::Printed : TPrintResult::NothingToPrint;
}

int TRichPrinter::RenderPage(QPainter &painter, const TPageGeometry &g, TPageLayout &layout, int from, int to,
                             int counter, int total) {
  const TTextArea area = ComputeTextArea(g, Model);
  // Without a text area nothing is drawn and the page counts as ending at to.
  if (!area.IsValid())
    return to;
  Decorate(painter, g, area, counter, total);
  TFormatRange range;
  range.painter = &painter;
  range.pageTwips = range.textTwips = TextRectTwips(g, area);
  range.cpMin = from;
  range.cpMax = to;
  return layout.FormatRange(range, true);
}

void TRichPrinter::Decorate(QPainter &painter, const TPageGeometry &g, const TTextArea &area, int counter,
                            int pageTotal) {
  // Preview sheets are drawn outside a job, with no progress to show.
  if (m_running)
    emit StatusChanged(QStringLiteral("Currently Printing"), m_title, counter);
  // The border offset is converted separately for each axis, since the resolutions can differ.
  const int by = TwipsToPixels(Model.BorderOffset, g.dpiY);
  const int bx = TwipsToPixels(Model.BorderOffset, g.dpiX);
  // Page 1 gets a header only when FirstPageHeader is set; the header's top sits two border
  // offsets and one font height above the text.
  if (!Model.Header.isEmpty() && (counter != 1 || Model.FirstPageHeader)) {
    const int h = QFontMetrics(Model.HeaderFont, painter.device()).height();
    DrawLine(painter, g, area, Model.Header, Model.HeaderFormat, Model.HeaderFont, Model.HeaderColor,
             area.top - 2 * by - h, counter, pageTotal);
  }
  if (!Model.Footer.isEmpty() && (counter != 1 || Model.FirstPageFooter))
    DrawLine(painter, g, area, Model.Footer, Model.FooterFormat, Model.FooterFont, Model.FooterColor,
             area.top + area.height + 2 * by, counter, pageTotal);
  if (Model.PageBorders == 0)
    return;
  painter.save();
  const int left = area.left - bx, right = area.left + area.width + bx;
  const int top = area.top - by, bottom = area.top + area.height + by;
  QPen pen(Qt::black);
  pen.setCapStyle(Qt::FlatCap);
  // Line width is 2 pixels per 600 dpi, so 4 at 1200 dpi. Horizontal lines use the vertical
  // resolution and vertical lines the horizontal one.
  pen.setWidth((g.dpiY / 600) * 2);
  painter.setPen(pen);
  if (Model.PageBorders & pbTop)
    painter.drawLine(left, top, right, top);
  if (Model.PageBorders & pbBottom)
    painter.drawLine(left, bottom, right, bottom);
  pen.setWidth((g.dpiX / 600) * 2);
  painter.setPen(pen);
  if (Model.PageBorders & pbLeft)
    painter.drawLine(left, top, left, bottom);
  if (Model.PageBorders & pbRight)
    painter.drawLine(right, top, right, bottom);
  painter.restore();
}

void TRichPrinter::DrawLine(QPainter &painter, const TPageGeometry &g, const TTextArea &area,
                            const QString &texts, const QString &formats, const QFont &font,
                            const QColor &color, int y, int counter, int pageTotal) {
  const QStringList textItems = SplitColumns(texts);
  const QStringList formatItems = SplitColumns(formats);
  const double fullTwips = PixelsToTwips(area.width, g.dpiX);
  TFieldValues values;
  // Numbers shown are shifted by PageNumberOffset, so page 1 with offset 4 shows 5.
  values.page = qint64(counter) + Model.PageNumberOffset;
  values.pages = qint64(pageTotal) + Model.PageNumberOffset;
  values.numbering = Model.PageNumberFormat;
  values.dateFormat = Model.DateFormat;
  values.timeFormat = Model.TimeFormat;
  values.title = m_title;
  painter.save();
  painter.setFont(font);
  painter.setPen(color);
  const QFontMetrics metrics(font, painter.device());
  // There is one column per format item; a missing text item gives an empty column, which is
  // skipped.
  for (qsizetype i = 0; i < formatItems.size(); ++i) {
    const TColumnFormat column = ParseColumnFormat(formatItems.at(i), fullTwips);
    const int width = TwipsToPixels(column.widthTwips, g.dpiX);
    const QString text =
        FitToWidth(ExpandFields(i < textItems.size() ? textItems.at(i) : QString(), values), metrics, width);
    if (text.isEmpty())
      continue;
    const int x = ColumnTextX(area.left, width, metrics.horizontalAdvance(text), column.align, g.dpiX);
    // y is the top of the line, so the baseline is one ascent below it.
    painter.drawText(x, y + metrics.ascent(), text);
  }
  painter.restore();
}
