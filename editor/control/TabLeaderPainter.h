#pragma once

#include <QColor>
#include <QList>
#include <QTextBlock>
#include <functional>

class QPainter;

// The gap a tab leaves before a stop that has a leader, in the coordinates of
// the block's layout: from x0 to x1 on the line whose baseline is at y.
struct TTabLeaderGap {
  int position = 0; // of the tab character in the block
  int leader = 0;   // RtfTabLeader
  double x0 = 0;
  double x1 = 0;
  double y = 0;
};

// The gaps of the block's tabs that end at a stop with a leader.
QList<TTabLeaderGap> TabLeaderGaps(const QTextBlock &block);

// What painting tab leaders over the visible blocks needs.
struct TTabLeaderContext {
  QTextBlock first; // first and last visible blocks
  QTextBlock last;
  std::function<QPointF(QPointF)> toViewport; // document to viewport coordinates
  double zoom = 1.0;
  int selStart = 0;
  int selEnd = 0;
  QColor text;            // the automatic text colour
  QColor highlightedText; // selected text
};

// Qt lays tabs out but leaves their gap empty: this fills the gap before a
// stop with a leader with dots, hyphens, middle dots, equals signs or a line,
// in the font and colour of the tab, each mark on a grid so that the leaders
// of the lines below one another line up.
void PaintTabLeaders(QPainter &painter, const TTabLeaderContext &context);
