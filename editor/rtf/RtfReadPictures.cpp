#include "editor/rtf/RtfReadEngine.h"
#include "editor/rtf/RtfTokenizer.h"

#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <atomic>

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
  if (m_groups.back().dest == Dest::ObjectResult) {
    if (!m_objectHasPicture && !image.isNull()) {
      m_objectHasPicture = true;
      m_objectPict = std::move(pic);
      m_objectImage = image;
    }
    return;
  }
  if (!bodyLike())
    return;
  if (!image.isNull())
    insertPicture(pic, image, QByteArray());
  else
    insertOpaque(m_rtf.mid(popped.start, endOffset - popped.start), pic.kind);
}

void RtfReadEngine::endObject(const Group &popped, qsizetype endOffset) {
  m_inObject = false;
  if (!bodyLike())
    return;
  const QByteArray raw = m_rtf.mid(popped.start, endOffset - popped.start);
  if (m_objectHasPicture)
    insertPicture(m_objectPict, m_objectImage, raw);
  else
    insertOpaque(raw, QString());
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
  f.setWidth(Extent(pic.goalw, image.width(), pic.scalex));
  f.setHeight(Extent(pic.goalh, image.height(), pic.scaley));
  f.setProperty(RtfProp::PictureData, pic.data);
  f.setProperty(RtfProp::PictureKind, pic.kind);
  if (!opaque.isEmpty())
    f.setProperty(RtfProp::OpaqueGroup, opaque);
  m_cursor.insertImage(f);
  m_paraHasContent = true;
}

void RtfReadEngine::insertOpaque(const QByteArray &opaque, const QString &kind) {
  beginParagraph();
  flushRun();
  QTextCharFormat f = charFormat(m_groups.back().chars);
  f.setProperty(RtfProp::OpaqueGroup, opaque);
  if (!kind.isEmpty())
    f.setProperty(RtfProp::PictureKind, kind);
  m_cursor.insertText(QString(QChar::ObjectReplacementCharacter), f);
  m_paraHasContent = true;
}
