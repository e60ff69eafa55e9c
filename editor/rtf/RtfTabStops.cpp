/*
 * Converts tab stops between positions measured from the text-area edge and positions measured
 * from the first-line start, by adding or subtracting the format's current margin plus first-line
 * indent.
 */
#include "editor/rtf/RtfTabStops.h"

#include <QTextBlockFormat>

namespace {

double FirstLineStart(const QTextBlockFormat &f) {
  // Right-to-left text measures from the right margin. For example, a left margin of 20 and an
  // indent of 10 give a start of 30, so a stored stop at 50 reads back as 80.
  const double margin = f.layoutDirection() == Qt::RightToLeft ? f.rightMargin() : f.leftMargin();
  return margin + f.textIndent();
}

} // namespace

QList<QTextOption::Tab> TextAreaTabStops(const QTextBlockFormat &format) {
  QList<QTextOption::Tab> stops = format.tabPositions();
  const double start = FirstLineStart(format);
  for (QTextOption::Tab &stop : stops)
    stop.position += start;
  return stops;
}

void SetTextAreaTabStops(QTextBlockFormat &format, QList<QTextOption::Tab> stops) {
  const double start = FirstLineStart(format);
  for (QTextOption::Tab &stop : stops)
    stop.position -= start;
  format.setTabPositions(stops);
}
