/*
 * Works out what the font-size box offers. SystemFontFaces asks Qt's font database for a family's
 * faces. FontSizeList turns the faces from any enumerator, by default SystemFontFaces, into
 * ascending size strings.
 */
#include "editor/formatting/FontSizeList.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <cmath>

QList<TFontFace> SystemFontFaces(const QString &requested) {
  // A face the system lacks (say "Arial" in a document from elsewhere) is
  // drawn in the face the font configuration puts in its place: list that one's sizes.
  QString family = requested;
  // The name is matched case-insensitively. A family that is not installed is replaced by the
  // family QFontInfo resolves the requested font to.
  if (!QFontDatabase::families().contains(family, Qt::CaseInsensitive))
    family = QFontInfo(QFont(requested)).family();
  // A single scalable face stands for the whole family; its points are unused.
  if (QFontDatabase::isSmoothlyScalable(family) || QFontDatabase::isScalable(family))
    return {TFontFace{true, 0}};
  QList<TFontFace> faces;
  for (const int points : QFontDatabase::pointSizes(family))
    faces.append(TFontFace{false, double(points)});
  return faces;
}

QStringList FontSizeList(const QString &family, const TFontEnumerator &enumerate) {
  static const QStringList kScalableSizes = {
      QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"),
      QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
      QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"),
      QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72")};
  const QString name = family.isEmpty() ? QStringLiteral("Arial") : family;
  QList<int> sizes;
  for (const TFontFace &face : enumerate(name)) {
    // The first scalable face decides the result: the fixed list is returned whatever bitmap sizes
    // were gathered before it.
    if (face.scalable)
      return kScalableSizes;
    const int points = int(std::lround(face.points));
    // This is a sorted insert that skips duplicates. Faces of 9.6 and 10.4 points both round to 10
    // and appear once.
    auto at = std::lower_bound(sizes.begin(), sizes.end(), points);
    if (at == sizes.end() || *at != points)
      sizes.insert(at, points);
  }
  QStringList list;
  for (const int points : sizes)
    list << QString::number(points);
  return list;
}
