#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// One font of a family as the system reports it: scalable (outline) fonts
// come in any size, bitmap fonts in the one size given in points.
struct TFontFace {
  bool scalable = false;
  double points = 0;
};

using TFontEnumerator = std::function<QList<TFontFace>(const QString &family)>;

// The fonts of a family in the font database of the screen; for a family the
// system lacks, those of the face it substitutes.
QList<TFontFace> SystemFontFaces(const QString &family);

// The sizes the font-size box offers for a family ("Arial" when the name is
// empty): the sixteen usual sizes for a scalable family, else the sizes its
// bitmap fonts come in, rounded to whole points, ascending, each once.
QStringList FontSizeList(const QString &family, const TFontEnumerator &enumerate = SystemFontFaces);
