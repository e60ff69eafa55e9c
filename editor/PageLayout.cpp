/*
 * Pages a cloned document by walking its laid-out lines from a start position until the next line
 * would overflow the text height or a block asks for a page break before it. It can also paint
 * that slice, scaled to the device. The returned position is where the following page's range
 * begins, and PageAtPosition looks positions up in a list of such starts.
 */
#include "editor/PageLayout.h"

#include "editor/control/CharEffectPainter.h"
#include "editor/control/TabLeaderPainter.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace {
// 1440 twips per inch divided by 96 pixels per inch.
constexpr double kTwipsPerPixel = 15.0; // at 96 DPI
}

TPageLayout::TPageLayout(const QTextDocument &source, int widthTwips)
    : m_doc(source.clone()), m_widthTwips(widthTwips) {
  // No margin and a width taken only from widthTwips, so the line breaks depend on it alone: 9360
  // twips give 624 pixels. The width is at least one pixel, so a zero width still lays out.
  m_doc->setDocumentMargin(0);
  m_doc->setTextWidth(qMax(1.0, widthTwips / kTwipsPerPixel));
}

TPageLayout::~TPageLayout() = default;

int TPageLayout::FormatRange(const TFormatRange &range, bool render) {
  const int last = m_doc->characterCount() - 1;
  // A cpMax below 0 or past the last position means the end of the document. The last position is
  // characterCount() - 1 because the document ends with a paragraph separator.
  const int to = range.cpMax < 0 || range.cpMax > last ? last : range.cpMax;
  const int from = qBound(0, range.cpMin, last);
  if (from >= to)
    return to;
  QAbstractTextDocumentLayout *layout = m_doc->documentLayout();
  const double height = range.textTwips.height() / kTwipsPerPixel;

  QTextBlock block = m_doc->findBlock(from);
  QRectF rect = layout->blockBoundingRect(block);
  const QTextLine firstLine = block.layout()->lineForTextPosition(from - block.position());
  const double top = rect.y() + (firstLine.isValid() ? firstLine.y() : 0);
  double bottom = top;
  int next = to;
  bool first = true;
  for (; block.isValid() && block.position() < to; block = block.next()) {
    rect = layout->blockBoundingRect(block);
    // A forced break ends the page before this block, except when it is the page's first block, so
    // every page gets at least one line.
    if (!first && (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)) {
      next = block.position();
      break;
    }
    const QTextLayout *lines = block.layout();
    bool full = false;
    for (int i = 0; i < lines->lineCount(); ++i) {
      const QTextLine line = lines->lineAt(i);
      const int start = block.position() + line.textStart();
      // Lines lying wholly before from are skipped. An empty line is kept, because its end is also
      // its start.
      if (start + line.textLength() <= from && line.textLength() > 0)
        continue;
      const double lineBottom = rect.y() + line.y() + line.height();
      // The first line is placed even when it is taller than the page, and next is at least from +
      // 1, so every page moves forward. For example, with 9000 twips (600 pixels) of text height,
      // a line ending 610 pixels below top goes to the next page.
      if (!first && lineBottom - top > height) {
        next = qMax(from + 1, start);
        full = true;
        break;
      }
      first = false;
      bottom = lineBottom;
    }
    if (full)
      break;
    // The block's bounding rectangle also counts the space below its last line.
    bottom = qMax(bottom, rect.bottom());
  }
  next = qMin(next, to);

  if (render && range.painter) {
    QPainter *p = range.painter;
    const QPaintDevice *device = p->device();
    // The layout is at 96 DPI and is scaled to the device's logical DPI: a 600 DPI printer gives a
    // factor of 6.25.
    const double sx = device ? device->logicalDpiX() / 96.0 : 1.0;
    const double sy = device ? device->logicalDpiY() / 96.0 : 1.0;
    p->save();
    p->translate(range.textTwips.x() / kTwipsPerPixel * sx, range.textTwips.y() / kTwipsPerPixel * sy);
    p->scale(sx, sy);
    // Moves the page's first line up to the top edge of the text rectangle.
    p->translate(0, -top);
    // The clip ends at the bottom of the last fitting line, and never lower than the page height
    // allows.
    const QRectF clip(0, top, m_doc->textWidth(), qMin(bottom, top + height) - top);
    p->setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext ctx;
    // The text engine draws every line touching its clip; a pixel less on
    // either end keeps the neighbouring pages' lines out of the output (the
    // painter's clip alone would hide them but leave their text in a PDF).
    ctx.clip = clip.height() > 2 ? clip.adjusted(0, 1, 0, -1) : clip;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    layout->draw(p, ctx);
    // Shadowed, outlined and hidden runs and tab leaders print as they show
    // on screen; table grid lines are for the screen only.
    TCharEffectContext effects;
    effects.first = m_doc->findBlock(from);
    effects.last = m_doc->findBlock(qMax(from, next - 1));
    effects.toViewport = [](QPointF point) { return point; };
    effects.base = Qt::white;
    effects.text = Qt::black;
    PaintCharEffects(*p, effects);
    TTabLeaderContext leaders;
    leaders.first = effects.first;
    leaders.last = effects.last;
    leaders.toViewport = effects.toViewport;
    leaders.text = Qt::black;
    PaintTabLeaders(*p, leaders);
    p->restore();
  }
  return next;
}

// upper_bound finds the first page start greater than position. With starts {100, 250, 400},
// position 50 gives page 1, 120 gives page 2, and 400 reaches the end, giving 3. An empty list
// gives 0.
int PageAtPosition(const QList<int> &pageStarts, int position) {
  const auto it = std::upper_bound(pageStarts.begin(), pageStarts.end(), position);
  return it == pageStarts.end() ? int(pageStarts.size()) : int(it - pageStarts.begin()) + 1;
}
