#pragma once

#include <QColor>
#include <QTextBlock>
#include <functional>

class QPainter;

// What painting shadowed and outlined text over the visible blocks needs.
struct TCharEffectContext {
  QTextBlock first; // first and last visible blocks
  QTextBlock last;
  std::function<QPointF(QPointF)> toViewport; // document to viewport coordinates
  double zoom = 1.0;
  int selStart = 0;
  int selEnd = 0;
  QColor base;            // the page colour behind text without its own background
  QColor text;            // the automatic text colour
  QColor highlight;       // selection background
  QColor highlightedText; // selected text
};

// Qt draws shadowed (\shad) and outlined (\outl) runs as plain text; this
// paints over them: a shadow is the glyphs' outline filled in grey a little
// down and right, under the text drawn again; outlined text is hollow, its
// glyphs filled with the background and stroked in the text colour. Hidden
// text, folded to a hairline by its format, is painted out.
void PaintCharEffects(QPainter &painter, const TCharEffectContext &context);

// Whether any run of the block is shadowed, outlined or hidden.
bool HasCharEffects(const QTextBlock &block);
