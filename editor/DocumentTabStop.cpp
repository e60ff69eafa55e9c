/*
 * Stores a tab width as twips for RTF and as pixels for layout: 36 points at 96 dpi give 720 twips
 * and 48 pixels.
 */
#include "editor/DocumentTabStop.h"

#include "editor/rtf/RtfFormatProperties.h"

#include <QTextDocument>
#include <QTextOption>

#include <cmath>

void SetDocumentTabStop(QTextDocument &doc, double points, double dpi) {
  if (points <= 0)
    return;
  doc.setProperty(RtfDocProp::DefaultTabTwips, int(std::lround(points * 20)));
  QTextOption option = doc.defaultTextOption();
  option.setTabStopDistance(points * dpi / 72.0);
  doc.setDefaultTextOption(option);
}
