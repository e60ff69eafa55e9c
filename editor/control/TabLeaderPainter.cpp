/*
 * Finds, for each tab in a block that ends at a stop carrying a leader, the horizontal gap the
 * layout left, and fills that gap with repeated leader glyphs or a solid line. TabLeaderGaps pairs
 * the block's leader list with its tab stops by index and measures each tab from the laid-out
 * lines. PaintTabLeaders walks the visible blocks from first to last and moves the painter to each
 * block's origin at the zoom. It then hands each gap to PaintGap with the font and colour of the
 * tab character. Blocks must already be laid out, since every gap comes from the layout's cursor
 * positions.
 */
#include "editor/control/TabLeaderPainter.h"

#include "editor/rtf/RtfFormatProperties.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// The position is relative to the block while fragment positions are absolute, so the block's
// start is subtracted; a position in no fragment falls back to the block's own character format.
QTextCharFormat FormatAt(const QTextBlock &block, int position) {
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment f = it.fragment();
    if (f.isValid() && position >= f.position() - block.position() &&
        position < f.position() - block.position() + f.length())
      return f.charFormat();
  }
  return block.charFormat();
}

// The font the tab was laid out in, at the size the layout used.
QRawFont FontOf(const QTextBlock &block, const QTextLayout &layout, int position, const QTextCharFormat &f) {
  // The glyph run of the single tab character carries the font the layout really used,
  // substitution and size included; only when there is no valid run is the format's font resolved
  // against the document default.
  for (const QGlyphRun &run : layout.glyphRuns(position, 1))
    if (run.rawFont().isValid())
      return run.rawFont();
  return QRawFont::fromFont(f.font().resolve(block.document()->defaultFont()));
}

// 0 means no character to repeat; the two line leaders never reach here because PaintGap handles
// them first.
char16_t LeaderChar(RtfTabLeader leader) {
  switch (leader) {
  case RtfTabLeader::Dots: return u'.';
  case RtfTabLeader::Hyphens: return u'-';
  case RtfTabLeader::Equals: return u'=';
  case RtfTabLeader::MiddleDots: return 0x00B7;
  default: return 0;
  }
}

void PaintGap(QPainter &painter, const QRawFont &font, const TTabLeaderGap &gap, const QColor &color) {
  const auto leader = RtfTabLeader(gap.leader);
  // Line leaders are a filled rectangle at the font's underline offset below the baseline, doubled
  // in thickness for Thick and never thinner than one pixel.
  if (leader == RtfTabLeader::Underline || leader == RtfTabLeader::Thick) {
    const double thickness = std::max(1.0, font.lineThickness() * (leader == RtfTabLeader::Thick ? 2 : 1));
    painter.fillRect(QRectF(gap.x0, gap.y + font.underlinePosition(), gap.x1 - gap.x0, thickness), color);
    return;
  }
  const char16_t ch = LeaderChar(leader);
  QList<quint32> glyph = font.glyphIndexesForString(QString(QChar(ch)));
  // A font with no glyph for the leader (index 0, or not exactly one glyph) falls back to a
  // period.
  if (!ch || glyph.size() != 1 || glyph.first() == 0)
    glyph = font.glyphIndexesForString(QStringLiteral("."));
  if (glyph.size() != 1)
    return;
  const QList<QPointF> advances = font.advancesForGlyphIndexes(glyph);
  const double pitch = advances.isEmpty() ? 0 : advances.first().x();
  // Advances under one pixel would mean an unbounded number of marks, so nothing is drawn.
  if (pitch < 1)
    return;
  // Marks stand on multiples of their width from the start of the line's
  // layout, with half a mark of room at either end of the gap.
  QList<QPointF> positions;
  // Example: pitch 4, gap 10 to 30. The first mark is at ceil(12/4)*4 = 12, and marks follow at
  // 16, 20 and 24; 28 fails because 28 + 6 > 30.01, so the mark at 24 ends at 28, half a mark
  // short of 30.
  for (double x = std::ceil((gap.x0 + pitch / 2) / pitch) * pitch; x + pitch * 1.5 <= gap.x1 + 0.01;
       x += pitch)
    positions.append(QPointF(x, gap.y));
  if (positions.isEmpty())
    return;
  QGlyphRun run;
  run.setRawFont(font);
  // One run repeating the same glyph index at every position draws all marks in one call; the
  // painter already holds the block's origin, so the run is drawn at zero.
  run.setGlyphIndexes(QList<quint32>(positions.size(), glyph.first()));
  run.setPositions(positions);
  painter.setPen(color);
  painter.drawGlyphRun(QPointF(0, 0), run);
}

} // namespace

QList<TTabLeaderGap> TabLeaderGaps(const QTextBlock &block) {
  QList<TTabLeaderGap> gaps;
  const QTextBlockFormat f = block.blockFormat();
  // Leader codes follow the order of the tab stops; a block without the property yields an empty
  // list, for which all_of is true, so it has no gaps.
  const QList<int> leaders = f.property(RtfProp::TabLeaders).value<QList<int>>();
  if (std::all_of(leaders.begin(), leaders.end(), [](int leader) { return leader == 0; }))
    return gaps;
  const QList<QTextOption::Tab> stops = f.tabPositions();
  const QTextLayout *layout = block.layout();
  if (!layout || layout->lineCount() == 0)
    return gaps;
  const QString text = block.text();
  for (qsizetype i = text.indexOf(u'\t'); i >= 0; i = text.indexOf(u'\t', i + 1)) {
    const QTextLine line = layout->lineForTextPosition(int(i));
    if (!line.isValid())
      continue;
    // The tab's width is the distance between the cursor before and after it; tabs under one pixel
    // wide get no leader.
    const double x0 = line.cursorToX(int(i)), x1 = line.cursorToX(int(i) + 1);
    if (x1 - x0 < 1)
      continue;
    // The tab went to the nearest stop beyond where it began; Qt measures
    // stops from the start of the line.
    const double from = x0 - line.x();
    // The smallest stop beyond the tab's start wins, without assuming the stops are sorted; the
    // 0.01 tolerance sends a tab starting exactly on a stop at 100 on to the next stop, say 200.
    qsizetype stop = -1;
    for (qsizetype k = 0; k < stops.size(); ++k)
      if (stops[k].position > from + 0.01 && (stop < 0 || stops[k].position < stops[stop].position))
        stop = k;
    // leaders.value gives 0 past the end of the list, so stops without a listed leader are
    // skipped.
    if (stop < 0 || leaders.value(stop) == 0)
      continue;
    // y is the baseline: the line's top plus its ascent.
    gaps.append({int(i), leaders[stop], x0, x1, line.y() + line.ascent()});
  }
  return gaps;
}

void PaintTabLeaders(QPainter &painter, const TTabLeaderContext &c) {
  if (!c.first.isValid())
    return;
  QAbstractTextDocumentLayout *docLayout = c.first.document()->documentLayout();
  for (QTextBlock block = c.first; block.isValid(); block = block.next()) {
    const QList<TTabLeaderGap> gaps = TabLeaderGaps(block);
    if (!gaps.isEmpty()) {
      const QTextLayout &layout = *block.layout();
      painter.save();
      painter.setRenderHint(QPainter::Antialiasing);
      // The block's rectangle is in document coordinates; mapping its corner to the viewport and
      // then scaling by the zoom lets the gaps, kept in unzoomed layout coordinates, be drawn as
      // they are.
      painter.translate(c.toViewport(docLayout->blockBoundingRect(block).topLeft()));
      painter.scale(c.zoom, c.zoom);
      for (const TTabLeaderGap &gap : gaps) {
        const QTextCharFormat f = FormatAt(block, gap.position);
        // Hidden text gets no leader.
        if (f.boolProperty(RtfProp::Hidden))
          continue;
        const int at = block.position() + gap.position;
        QColor color = c.text;
        // The selection is in document positions, hence the block start is added; selected tabs
        // take the highlighted-text colour, otherwise an explicit non-empty foreground, otherwise
        // the automatic text colour.
        if (at >= c.selStart && at < c.selEnd)
          color = c.highlightedText;
        else if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
          color = f.foreground().color();
        PaintGap(painter, FontOf(block, layout, gap.position, f), gap, color);
      }
      painter.restore();
    }
    // The test comes after painting so the last visible block is painted too.
    if (block == c.last)
      break;
  }
}
