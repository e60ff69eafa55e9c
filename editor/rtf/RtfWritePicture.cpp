/*
 * Writes image characters as {\pict} groups. PictureOf collects the bytes, kind and pixel size:
 * bytes kept from RTF come first, otherwise the document's image resource is used, with
 * unrecognised bytes and QImage or QPixmap resources re-encoded as PNG. WriteRtfPicture then works
 * out the shown size, keeping the aspect ratio when only one dimension is set, and writes the
 * extents, the goal size in twips and the hex data.
 */
#include "editor/rtf/RtfWritePicture.h"

#include "editor/rtf/RtfFormatProperties.h"
#include "editor/rtf/RtfWriteBuffer.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <cmath>

namespace {

struct Picture {
  QByteArray data;
  QString kind; // png, jpeg, wmf, emf
  QSize pixels;
};

QString KindOf(const QByteArray &data) {
  // Only PNG and JPEG signatures are recognised; anything else gives an empty kind.
  if (data.startsWith("\x89PNG"))
    return QStringLiteral("png");
  if (data.startsWith("\xFF\xD8"))
    return QStringLiteral("jpeg");
  return QString();
}

QByteArray Png(const QImage &image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

Picture PictureOf(const QTextDocument &doc, const QTextImageFormat &f) {
  Picture p;
  p.data = f.property(RtfProp::PictureData).toByteArray();
  p.kind = f.stringProperty(RtfProp::PictureKind);
  if (p.data.isEmpty()) {
    const QVariant res = doc.resource(QTextDocument::ImageResource, QUrl(f.name()));
    if (res.userType() == QMetaType::QByteArray) {
      p.data = res.toByteArray();
      p.kind = KindOf(p.data);
      if (p.kind.isEmpty()) {
        const QImage image = QImage::fromData(p.data);
        // Bytes that no image reader decodes leave the data empty, so WriteRtfPicture returns
        // false.
        p.data = image.isNull() ? QByteArray() : Png(image);
        p.kind = QStringLiteral("png");
      }
    } else if (res.userType() == QMetaType::QImage || res.userType() == QMetaType::QPixmap) {
      const QImage image =
          res.userType() == QMetaType::QImage ? res.value<QImage>() : res.value<QPixmap>().toImage();
      if (!image.isNull()) {
        p.data = Png(image);
        p.kind = QStringLiteral("png");
        p.pixels = image.size();
      }
    }
  }
  if (p.kind.isEmpty())
    p.kind = KindOf(p.data);
  // Reads the size from the image header through QImageReader; metafiles keep an invalid size.
  if (!p.pixels.isValid() && (p.kind == QLatin1String("png") || p.kind == QLatin1String("jpeg"))) {
    QBuffer buffer(&p.data);
    buffer.open(QIODevice::ReadOnly);
    p.pixels = QImageReader(&buffer).size();
  }
  return p;
}

int Twips(double pixels) { return int(std::lround(pixels * 15)); }

} // namespace

bool WriteRtfPicture(RtfWriteBuffer &out, const QTextDocument &doc, const QTextImageFormat &f) {
  const Picture p = PictureOf(doc, f);
  if (p.data.isEmpty() || p.kind.isEmpty())
    return false;
  const bool metafile = p.kind == QLatin1String("wmf") || p.kind == QLatin1String("emf");
  // Shown size in pixels at 96 DPI; the natural size when the format sets none.
  double width = f.width() > 0 ? f.width() : p.pixels.width();
  double height = f.height() > 0 ? f.height() : p.pixels.height();
  // For example, a natural size of 200×100 with width set to 50 gives height 25.
  if (f.width() > 0 && f.height() <= 0 && p.pixels.width() > 0)
    height = p.pixels.height() * f.width() / p.pixels.width();
  if (f.height() > 0 && f.width() <= 0 && p.pixels.height() > 0)
    width = p.pixels.width() * f.height() / p.pixels.height();

  const char *blip = p.kind == QLatin1String("png")    ? "\\pngblip"
                     : p.kind == QLatin1String("jpeg") ? "\\jpegblip"
                     : p.kind == QLatin1String("emf")  ? "\\emfblip"
                     : p.kind == QLatin1String("wmf")  ? "\\wmetafile8"
                                                       : nullptr;
  if (!blip)
    return false;
  out.open();
  out.control("\\pict");
  out.control(blip);
  if (metafile) {
    // Metafile extents are in hundredths of a millimetre.
    out.control("\\picw", int(std::lround(width * 2540 / 96)));
    out.control("\\pich", int(std::lround(height * 2540 / 96)));
  } else {
    // Bitmaps give their pixel size here, while the goal words below carry the shown size.
    out.control("\\picw", p.pixels.width());
    out.control("\\pich", p.pixels.height());
  }
  out.control("\\picwgoal", Twips(width));
  out.control("\\pichgoal", Twips(height));
  out.hex(p.data);
  out.close();
  return true;
}
