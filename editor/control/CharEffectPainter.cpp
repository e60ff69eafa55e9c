/*
 * Repaints runs whose format carries the shadow, outline or hidden property on top of the text the
 * layout has already drawn. PaintCharEffects walks the visible blocks from first to last and skips
 * blocks with no laid-out line or no such run. For each remaining block it translates the painter
 * to the block's viewport origin and scales it by the zoom, so glyph positions from the layout can
 * be used in document units. PaintRun then splits each marked fragment at the selection edges,
 * chooses colours for each part and draws the outlines of its glyphs.
 */
#include "editor/control/CharEffectPainter.h"

#include "editor/rtf/RtfFormatProperties.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// True for a format with any of the three properties PaintRun handles; the block scan and the
// per-fragment call both use this test.
bool IsPainted(const QTextCharFormat &f) {
  return f.boolProperty(RtfProp::Shadow) || f.boolProperty(RtfProp::Outline) ||
         f.boolProperty(RtfProp::Hidden);
}

// The run's glyph outlines merged into one path at their laid-out positions; if the index and
// position lists differ in length, only their common prefix is drawn.
QPainterPath GlyphPath(const QGlyphRun &run) {
  QPainterPath path;
  const QRawFont font = run.rawFont();
  const QList<quint32> glyphs = run.glyphIndexes();
  const QList<QPointF> positions = run.positions();
  for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
    path.addPath(font.pathForGlyph(glyphs[i]).translated(positions[i]));
  return path;
}

// blockStart turns document positions into the block-relative offsets glyphRuns expects; the
// painter is already translated and scaled to this block.
void PaintRun(QPainter &painter, const QTextLayout &layout, const QTextFragment &fragment, int blockStart,
              const TCharEffectContext &c) {
  const QTextCharFormat f = fragment.charFormat();
  const bool shadow = f.boolProperty(RtfProp::Shadow);
  const bool outline = f.boolProperty(RtfProp::Outline);
  const bool hidden = f.boolProperty(RtfProp::Hidden);
  // Each part of the run in or out of the selection has its own colours.
  const int start = fragment.position(), end = fragment.position() + fragment.length();
  // Four cut points clamped into the fragment give the parts before, inside and after the
  // selection: fragment 10..20 with selection 15..30 gives 10, 15, 20, 20, so the third part is
  // empty and skipped.
  const int cuts[] = {start, std::clamp(c.selStart, start, end), std::clamp(c.selEnd, start, end), end};
  for (int part = 0; part < 3; ++part) {
    const int from = cuts[part], to = cuts[part + 1];
    if (from >= to)
      continue;
    const bool selected = part == 1;
    QColor text = c.text, back = c.base;
    if (selected) {
      text = c.highlightedText;
      back = c.highlight;
    } else {
      // Outside the selection the run's own foreground and background win over the palette
      // colours, except when their brush is NoBrush.
      if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        text = f.foreground().color();
      if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        back = f.background().color();
    }
    // glyphRuns takes a block-relative start and a length, so only this part's glyphs are
    // returned.
    for (const QGlyphRun &run : layout.glyphRuns(from - blockStart, to - from)) {
      const QPainterPath path = GlyphPath(run);
      if (path.isEmpty())
        continue;
      const qreal size = run.rawFont().pixelSize();
      if (hidden) {
        // Folded to a hairline by its format; the hairline goes too.
        painter.fillPath(path, back);
        painter.strokePath(path, QPen(back, 1));
        continue;
      }
      if (shadow) {
        // The shadow offset grows with the font: a 32-pixel font shifts it 2 pixels right and
        // down, and anything under 32 pixels shifts it by 1.
        const qreal d = qMax(1.0, size / 16);
        painter.fillPath(path.translated(d, d), QColor(128, 128, 128));
        // With outline as well, the glyph is redrawn in the background so the outline step below
        // only adds the stroke; otherwise it is redrawn in the text colour over the grey copy.
        painter.fillPath(path, outline ? back : text);
      }
      if (outline) {
        if (!shadow)
          painter.fillPath(path, back);
        QPen pen(text);
        // The stroke width follows the font size too, so a 48-pixel font gets a width of 1; it
        // never goes below 0.75.
        pen.setWidthF(qMax(0.75, size / 48));
        painter.strokePath(path, pen);
      }
    }
  }
}

} // namespace

// Stops at the first marked fragment, so a block without effects costs a single scan of its
// fragments.
bool HasCharEffects(const QTextBlock &block) {
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextCharFormat f = it.fragment().charFormat();
    if (IsPainted(f))
      return true;
  }
  return false;
}

void PaintCharEffects(QPainter &painter, const TCharEffectContext &c) {
  if (!c.first.isValid())
    return;
  QAbstractTextDocumentLayout *docLayout = c.first.document()->documentLayout();
  for (QTextBlock block = c.first; block.isValid(); block = block.next()) {
    const QTextLayout *layout = block.layout();
    // Blocks without lines have nothing on screen; the format scan also avoids the save, translate
    // and restore for ordinary blocks.
    if (layout && layout->lineCount() > 0 && HasCharEffects(block)) {
      // The block's top-left corner in document coordinates; toViewport applies zoom and scroll.
      const QPointF origin = docLayout->blockBoundingRect(block).topLeft();
      painter.save();
      painter.setRenderHint(QPainter::Antialiasing);
      painter.translate(c.toViewport(origin));
      painter.scale(c.zoom, c.zoom);
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat f = fragment.charFormat();
        if (IsPainted(f))
          PaintRun(painter, *layout, fragment, block.position(), c);
      }
      painter.restore();
    }
    // The check comes after painting, so last itself is painted; if last is never reached, the
    // walk runs to the end of the document.
    if (block == c.last)
      break;
  }
}
