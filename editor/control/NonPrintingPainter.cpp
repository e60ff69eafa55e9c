/*
 * Draws marks for invisible characters over text that has already been painted. These are dotted
 * lines at page starts, symbols for tabs, line breaks, spaces and no-break spaces, and at each
 * paragraph end either a pilcrow or a centred "Page Break" label. PlaceOf turns a block offset
 * into viewport coordinates through the block's layout line and the caller's toViewport mapping.
 * Only positions inside [firstVisible, lastVisible] are drawn. The painter state is saved and
 * restored around the whole pass, and the return value tells the caller whether a page-break label
 * was drawn.
 */
#include "editor/control/NonPrintingPainter.h"

#include "editor/TextModel.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>

namespace {

// Each colour channel is inverted, so white paper gives black marks and black paper white ones.
QColor Inverted(const QColor &c) { return QColor::fromRgb(~c.rgb() & 0xFFFFFF); }

struct CharPlace {
  QPointF topLeft; // viewport coordinates
  qreal height = 0;
};

// An offset past the block text is clamped to the text length for the line lookup, so the
// paragraph separator resolves to the last line; a block without a valid line falls back to its
// top-left corner with zero height.
CharPlace PlaceOf(const QTextBlock &block, int offset, const TMarkPaintContext &ctx) {
  const QRectF rect = block.document()->documentLayout()->blockBoundingRect(block);
  const QTextLayout *layout = block.layout();
  const QTextLine line = layout->lineForTextPosition(qMin(offset, int(block.text().size())));
  if (!line.isValid())
    return {ctx.toViewport(rect.topLeft()), 0};
  const QPointF doc(rect.x() + line.cursorToX(offset), rect.y() + line.y());
  // The line height is scaled to viewport pixels; x and y go through toViewport, which applies
  // both zoom and scroll.
  return {ctx.toViewport(doc), line.height() * ctx.zoom};
}

// Selected marks use the highlighted text colour; otherwise the run's own foreground is used,
// falling back to the window text colour.
QColor MarkColor(const QTextCharFormat &format, bool selected, const TMarkPaintContext &ctx) {
  if (selected)
    return ctx.highlightedText;
  if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
    return format.foreground().color();
  return ctx.windowText;
}

// The point size is the run's size times the zoom, rounded and at least 1; underline and
// strike-out are removed so a symbol never carries the run's lines.
QFont ScaledFont(const QTextCharFormat &format, double points, double zoom) {
  QFont font = format.font();
  font.setPointSize(qMax(1, int(std::lround(zoom * points))));
  font.setUnderline(false);
  font.setStrikeOut(false);
  return font;
}

void DrawPageBreak(QPainter &painter, const CharPlace &place, bool selected, const TMarkPaintContext &ctx) {
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSize(qMax(1, int(std::lround(ctx.zoom * 8))));
  painter.setFont(font);
  const QFontMetrics metrics(font);
  const QString label = QStringLiteral("Page Break");
  const int w = metrics.horizontalAdvance(label);
  // The label band is the font height plus two pixels; when the break is selected it is
  // highlighted across the whole client width.
  const int h = metrics.height() + 2;
  const int top = int(place.topLeft.y());
  if (selected)
    painter.fillRect(QRect(0, top, ctx.clientWidth, h), ctx.highlight);
  const QColor color = selected ? ctx.highlightedText : Inverted(ctx.background);
  painter.setPen(color);
  // x is the left edge of the centred label; the right dotted line ends at 2x + w, mirroring the
  // left margin.
  const int x = (ctx.clientWidth - w) / 2;
  const int y = top + h / 2;
  DrawDottedLine(painter, 0, x, y);
  painter.drawText(QPoint(x, top + metrics.ascent() + 1), label);
  DrawDottedLine(painter, x + w, 2 * x + w, y);
}

void DrawSymbol(QPainter &painter, const CharPlace &place, QChar symbol, const QFont &font,
                const QColor &color) {
  painter.setFont(font);
  painter.setPen(color);
  const QFontMetrics metrics(font);
  // The baseline sits one ascent below the line top, but never lower than the line height, so a
  // large symbol font stays inside a short line.
  painter.drawText(
      QPointF(place.topLeft.x(), place.topLeft.y() + qMin<qreal>(metrics.ascent(), place.height)),
      QString(symbol));
}

} // namespace

// Dots start at x0 - 1 and step two pixels; if x1 is not greater than x0, nothing is drawn.
void DrawDottedLine(QPainter &painter, int x0, int x1, int y) {
  for (int x = x0; x < x1; x += 2)
    painter.drawPoint(x - 1, y);
}

bool PaintNonprintingMarks(QPainter &painter, const TMarkPaintContext &ctx) {
  if (!ctx.first.isValid())
    return false;
  const QTextDocument *doc = ctx.first.document();
  bool drewPageBreak = false;
  painter.save();

  // Every page start but the last one in the list is a candidate; the early break below relies on
  // the starts being in ascending order.
  if (ctx.showPageBorders && ctx.pageStarts.size() > 1) {
    painter.setPen(Inverted(ctx.background));
    for (qsizetype i = 0; i + 1 < ctx.pageStarts.size(); ++i) {
      const int p = ctx.pageStarts.at(i);
      if (p < ctx.firstVisible)
        continue;
      if (p > ctx.lastVisible)
        break;
      // A manual page break draws its own marker.
      if (p != ctx.firstVisible && TextModel::CharAt(*doc, p - 1) == TextModel::PageBreak)
        continue;
      // The border goes at the top of the display line holding the page's first character.
      const QTextBlock block = doc->findBlock(p);
      const CharPlace place = PlaceOf(block, p - block.position(), ctx);
      DrawDottedLine(painter, 0, ctx.clientWidth, int(place.topLeft.y()));
    }
  }

  for (QTextBlock block = ctx.first; block.isValid(); block = block.next()) {
    const int base = block.position();
    if (ctx.showSymbols) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QString text = fragment.text();
        const QTextCharFormat format = fragment.charFormat();
        // A run without an explicit point size takes the document's default font size.
        const double size =
            format.fontPointSize() > 0 ? format.fontPointSize() : doc->defaultFont().pointSizeF();
        for (qsizetype i = 0; i < text.size(); ++i) {
          const QChar c = text.at(i);
          QChar symbol;
          bool arrow = false;
          // Tabs and line breaks become arrows drawn two points smaller; spaces become a middle
          // dot and no-break spaces a degree sign. Every other character is skipped.
          if (c == QLatin1Char('\t')) {
            symbol = QChar(0x2192);
            arrow = true;
          } else if (c == QChar::LineSeparator) {
            symbol = QChar(0x21B5);
            arrow = true;
          } else if (c == QLatin1Char(' ')) {
            symbol = QChar(0x00B7);
          } else if (c == QChar(0x00A0)) {
            symbol = QChar(0x00B0);
          } else {
            continue;
          }
          const int pos = fragment.position() + int(i);
          // Characters of visible blocks that lie outside the visible range of positions are
          // skipped.
          if (pos < ctx.firstVisible || pos > ctx.lastVisible)
            continue;
          // The selection is half-open: the character at selEnd is not selected.
          const bool selected = pos >= ctx.selStart && pos < ctx.selEnd;
          DrawSymbol(painter, PlaceOf(block, pos - base, ctx), symbol,
                     ScaledFont(format, arrow ? size - 2 : size, ctx.zoom), MarkColor(format, selected, ctx));
        }
      }
    }
    // block.length() counts the separator, so this is the position of the paragraph-end character.
    const int separator = base + block.length() - 1;
    if (separator >= ctx.firstVisible && separator <= ctx.lastVisible) {
      const QChar mark = TextModel::CharAt(*doc, separator);
      const bool selected = separator >= ctx.selStart && separator < ctx.selEnd;
      const CharPlace place = PlaceOf(block, block.length() - 1, ctx);
      // A page-break separator gets its label when either option is on; an ordinary paragraph end
      // gets a pilcrow only while symbols are shown.
      if (mark == TextModel::PageBreak && (ctx.showSymbols || ctx.showPageBorders)) {
        DrawPageBreak(painter, place, selected, ctx);
        drewPageBreak = true;
      } else if (ctx.showSymbols && mark == TextModel::ParagraphEnd) {
        // The pilcrow's size and colour come from the block's own character format, not from a
        // fragment's format.
        const QTextCharFormat format = block.charFormat();
        const double size =
            format.fontPointSize() > 0 ? format.fontPointSize() : doc->defaultFont().pointSizeF();
        DrawSymbol(painter, place, QChar(0x00B6), ScaledFont(format, size, ctx.zoom),
                   MarkColor(format, selected, ctx));
      }
    }
    if (block == ctx.last)
      break;
  }
  painter.restore();
  return drewPageBreak;
}
