#include "editor/rtf/RtfReadEngine.h"
#include "editor/rtf/RtfTokenizer.h"

#include <QPainter>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <atomic>
#include <cmath>

namespace {

constexpr double kTwipsPerPixel = 15.0;

// Names are unique within the process, so pictures of several loads into one
// document never replace each other.
QUrl NewImageName() {
  static std::atomic<quint64> counter{0};
  return QUrl(QStringLiteral("rtfimage:%1").arg(++counter));
}

double Extent(int goalTwips, int pixels, int scale) {
  const double factor = (scale > 0 ? scale : 100) / 100.0;
  return goalTwips > 0 ? goalTwips / kTwipsPerPixel * factor : pixels * factor;
}

// Pictures Qt cannot draw (metafiles, broken data) are shown as a light frame
// of their size, so that the text around them lies as it will when printed by
// a program that draws them.
constexpr int kFrameDefault = 48;   // pixels, for a picture that gives no size at all
constexpr int kFrameLargest = 1024; // pixels a side of the frame image; larger frames are scaled up

// The size in pixels a picture Qt cannot read has before its goal size and
// scaling: a metafile gives it in hundredths of a millimetre, others in pixels.
QSize NaturalSize(int picw, int pich, bool metafile, int goalw, int goalh) {
  const auto pixels = [metafile](int extent) {
    return metafile ? int(std::lround(extent * 96.0 / 2540)) : extent;
  };
  int w = pixels(picw), h = pixels(pich);
  if (w <= 0)
    w = goalw > 0 ? int(std::lround(goalw / kTwipsPerPixel)) : kFrameDefault;
  if (h <= 0)
    h = goalh > 0 ? int(std::lround(goalh / kTwipsPerPixel)) : kFrameDefault;
  return QSize(qBound(1, w, 1 << 15), qBound(1, h, 1 << 15));
}

QImage FrameImage(QSizeF shown) {
  const QSize size(qBound(1, int(std::lround(shown.width())), kFrameLargest),
                   qBound(1, int(std::lround(shown.height())), kFrameLargest));
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(244, 244, 244));
  QPainter p(&image);
  p.setPen(QColor(192, 192, 192));
  p.drawRect(0, 0, size.width() - 1, size.height() - 1);
  return image;
}

} // namespace

void RtfReadEngine::pictBytes(std::string_view hex) {
  m_pict.data.reserve(m_pict.data.size() + qsizetype(hex.size() / 2));
  for (char ch : hex) {
    const int v = RtfHexValue(ch);
    if (v < 0)
      continue;
    if (m_pict.highNibble) {
      m_pict.pendingNibble = v;
    } else {
      m_pict.data.append(char(m_pict.pendingNibble << 4 | v));
    }
    m_pict.highNibble = !m_pict.highNibble;
  }
}

void RtfReadEngine::endPicture(const Group &popped, qsizetype endOffset) {
  Picture pic = std::move(m_pict);
  m_pict = Picture();
  QImage image;
  if (pic.kind == QLatin1String("png") || pic.kind == QLatin1String("jpeg"))
    image.loadFromData(pic.data, pic.kind == QLatin1String("png") ? "PNG" : "JPEG");
  const bool drawn = !image.isNull();
  const bool metafile = pic.kind == QLatin1String("wmf") || pic.kind == QLatin1String("emf");
  const QSize natural =
      drawn ? image.size() : NaturalSize(pic.picw, pic.pich, metafile, pic.goalw, pic.goalh);
  pic.shown =
      QSizeF(Extent(pic.goalw, natural.width(), pic.scalex), Extent(pic.goalh, natural.height(), pic.scaley));
  if (!drawn)
    image = FrameImage(pic.shown);
  if (m_groups.back().dest == Dest::ObjectResult) {
    if (!m_objectHasPicture) {
      m_objectHasPicture = true;
      m_objectPict = std::move(pic);
      m_objectImage = image;
    }
    return;
  }
  if (!bodyLike())
    return;
  // A picture shown as a frame is written back as it was read.
  insertPicture(pic, image, drawn ? QByteArray() : m_rtf.mid(popped.start, endOffset - popped.start));
}

void RtfReadEngine::endObject(const Group &popped, qsizetype endOffset) {
  m_inObject = false;
  if (!bodyLike())
    return;
  const QByteArray raw = m_rtf.mid(popped.start, endOffset - popped.start);
  if (m_objectHasPicture)
    insertPicture(m_objectPict, m_objectImage, raw);
  else
    insertOpaque(raw);
  m_objectHasPicture = false;
  m_objectImage = QImage();
  m_objectPict = Picture();
}

void RtfReadEngine::insertPicture(const Picture &pic, const QImage &image, const QByteArray &opaque) {
  beginParagraph();
  flushRun();
  const QUrl name = NewImageName();
  m_doc->addResource(QTextDocument::ImageResource, name, image);
  QTextImageFormat f;
  f.merge(charFormat(m_groups.back().chars));
  f.setName(name.toString());
  f.setWidth(pic.shown.width());
  f.setHeight(pic.shown.height());
  f.setProperty(RtfProp::PictureData, pic.data);
  f.setProperty(RtfProp::PictureKind, pic.kind);
  if (!opaque.isEmpty())
    f.setProperty(RtfProp::OpaqueGroup, opaque);
  m_cursor.insertImage(f);
  m_paraHasContent = true;
  m_shapePictureAt = m_groups.back().shapePicture ? m_cursor.position() - 1 : -1;
}

// Word and LibreOffice write a picture twice: as the program drew it in
// \shppict, and for older readers in \nonshppict (mostly a metafile). The
// second is kept on the first, so that both are written back.
void RtfReadEngine::keepPictureFallback() {
  const qsizetype start = m_groups.back().start;
  skipCurrentGroup();
  const int at = m_shapePictureAt;
  m_shapePictureAt = -1;
  if (at < 0 || m_shapePictureEnd < 0 || start < m_shapePictureEnd)
    return;
  for (qsizetype i = m_shapePictureEnd; i < start; ++i)
    if (!QChar::isSpace(uchar(m_rtf[i])))
      return; // something stands between the two: they are not twins
  if (m_doc->characterAt(at) != QChar::ObjectReplacementCharacter)
    return;
  QTextCursor c(m_doc);
  c.setPosition(at);
  c.setPosition(at + 1, QTextCursor::KeepAnchor);
  QTextCharFormat f;
  f.setProperty(RtfProp::PictureFallback, m_rtf.mid(start, m_tok.position() - start));
  c.mergeCharFormat(f);
}

void RtfReadEngine::insertOpaque(const QByteArray &opaque) {
  beginParagraph();
  flushRun();
  QTextCharFormat f = charFormat(m_groups.back().chars);
  f.setProperty(RtfProp::OpaqueGroup, opaque);
  m_cursor.insertText(QString(QChar::ObjectReplacementCharacter), f);
  m_paraHasContent = true;
}
