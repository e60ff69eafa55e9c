/*
 * Reads the headers of placeable WMF and EMF files, rejecting data whose key, sizes or lengths do
 * not hold up, and derives the picture's size at 96 pixels per inch and in hundredths of a
 * millimetre. Fail records a reason in error, when one is given, and returns nothing. MetafileRtf
 * takes a header that was read successfully and wraps the metafile bytes as an RTF picture sized
 * from it.
 */
#include "commands/insert/MetafileHeader.h"

#include <QString>
#include <QtEndian>
#include <cmath>

namespace {

constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr quint32 kEmfSignature = 0x464D4520; // " EMF"
constexpr int kPlaceableSize = 22;
constexpr int kLargestSide = 32767; // pixels

// Little-endian reads at byte offsets. Callers check the length first: at least 4 bytes before the
// key, 40 before the placeable fields, and 88 before the EMF fields.
quint16 U16(const QByteArray &d, int at) { return qFromLittleEndian<quint16>(d.constData() + at); }
qint16 I16(const QByteArray &d, int at) { return qFromLittleEndian<qint16>(d.constData() + at); }
quint32 U32(const QByteArray &d, int at) { return qFromLittleEndian<quint32>(d.constData() + at); }
qint32 I32(const QByteArray &d, int at) { return qFromLittleEndian<qint32>(d.constData() + at); }

std::optional<TMetafileInfo> Fail(QString *error, const char *why) {
  if (error)
    *error = QString::fromLatin1(why);
  return std::nullopt;
}

// A side under one pixel or over 32767 pixels fails.
bool Plausible(double w, double h) { return w >= 1 && h >= 1 && w <= kLargestSide && h <= kLargestSide; }

} // namespace

std::optional<TMetafileInfo> ReadMetafileHeader(const QByteArray &data, QString *error) {
  if (data.size() >= 4 && U32(data, 0) == kPlaceableKey) {
    // The placeable header, then the 18-byte header of the metafile itself.
    if (data.size() < kPlaceableSize + 18)
      return Fail(error, "The metafile is truncated.");
    // The box's right minus left and bottom minus top, in metafile units. These are widened to int
    // so that a box spanning the whole 16-bit range cannot overflow.
    const int width = int(I16(data, 10)) - int(I16(data, 6));
    const int height = int(I16(data, 12)) - int(I16(data, 8));
    const int inch = U16(data, 14);
    if (inch == 0 || width <= 0 || height <= 0)
      return Fail(error, "The metafile gives no size.");
    const quint16 type = U16(data, kPlaceableSize);
    const quint16 headerWords = U16(data, kPlaceableSize + 2);
    // The size field counts 16-bit words, so it is doubled to get bytes. It must cover at least
    // the 18-byte header and fit in the data after the placeable header.
    const qint64 bytes = qint64(U32(data, kPlaceableSize + 6)) * 2;
    if ((type != 1 && type != 2) || headerWords != 9)
      return Fail(error, "The metafile header is damaged.");
    if (bytes < 18 || bytes > data.size() - kPlaceableSize)
      return Fail(error, "The metafile is shorter than its header says.");
    // A box 1440 units wide at 1440 units per inch is one inch: 96 pixels and 2540 hundredths of a
    // millimetre.
    const double w = width * 96.0 / inch, h = height * 96.0 / inch;
    if (!Plausible(w, h))
      return Fail(error, "The metafile gives a size no picture has.");
    TMetafileInfo info;
    info.kind = TMetafileInfo::Wmf;
    info.pixels = QSize(int(std::lround(w)), int(std::lround(h)));
    info.hundredthsMm =
        QSize(int(std::lround(width * 2540.0 / inch)), int(std::lround(height * 2540.0 / inch)));
    return info;
  }
  // An EMF begins with a header record of type 1. Its header size must lie between 88 and the
  // total size, which in turn must fit in the data.
  if (data.size() >= 88 && U32(data, 0) == 1 && U32(data, 40) == kEmfSignature) {
    const quint32 headerSize = U32(data, 4);
    const quint32 total = U32(data, 48);
    if (headerSize < 88 || headerSize > total || total > quint32(data.size()))
      return Fail(error, "The metafile is shorter than its header says.");
    // The frame, in hundredths of a millimetre.
    const qint64 width = qint64(I32(data, 32)) - I32(data, 24);
    const qint64 height = qint64(I32(data, 36)) - I32(data, 28);
    // A frame from 0 to 2540 hundredths of a millimetre is one inch, or 96 pixels. An empty or
    // inverted frame gives less than one pixel and fails.
    const double w = width * 96.0 / 2540, h = height * 96.0 / 2540;
    if (!Plausible(w, h))
      return Fail(error, "The metafile gives no size.");
    TMetafileInfo info;
    info.kind = TMetafileInfo::Emf;
    info.pixels = QSize(int(std::lround(w)), int(std::lround(h)));
    info.hundredthsMm = QSize(int(width), int(height));
    return info;
  }
  return Fail(error, "The file is not a metafile.");
}

// The goal sizes are pixels times 15 twips (1440 per inch over 96 pixels), so 96 pixels become
// 1440 twips, one inch. The bytes follow as upper-case hex.
QByteArray MetafileRtf(const QByteArray &data, const TMetafileInfo &info) {
  QByteArray rtf;
  if (info.kind == TMetafileInfo::Wmf) {
    // Sizes as the pictures of the word processor's own metafiles give them.
    rtf = "{\\rtf1\\ansi\\deff0{\\pict\\wmetafile8\\picw" +
          QByteArray::number(std::lround(info.pixels.width() * 26.5)) + "\\pich" +
          QByteArray::number(std::lround(info.pixels.height() * 26.5)) + "\\picwgoal" +
          QByteArray::number(info.pixels.width() * 15) + "\\pichgoal" +
          QByteArray::number(info.pixels.height() * 15) + "\r\n" +
          data.mid(kPlaceableSize).toHex().toUpper() + "\r\n}}";
  } else {
    // An EMF keeps every byte, header included, and its picw and pich are the frame in hundredths
    // of a millimetre.
    rtf = "{\\rtf1\\ansi\\deff0{\\pict\\emfblip\\picw" + QByteArray::number(info.hundredthsMm.width()) +
          "\\pich" + QByteArray::number(info.hundredthsMm.height()) + "\\picwgoal" +
          QByteArray::number(info.pixels.width() * 15) + "\\pichgoal" +
          QByteArray::number(info.pixels.height() * 15) + "\r\n" + data.toHex().toUpper() + "\r\n}}";
  }
  return rtf;
}
