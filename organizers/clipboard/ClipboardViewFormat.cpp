#include "organizers/clipboard/ClipboardViewFormat.h"

namespace {

bool isText(const QString &f) { return f == u"text/plain" || f.startsWith(u"text/plain;"); }
bool isWmf(const QString &f) { return f == QLatin1String(kWmfMime); }
bool isEmf(const QString &f) { return f == QLatin1String(kEmfMime); }
bool isBitmap(const QString &f) {
  return f == u"application/x-qt-image" || (f.startsWith(u"image/") && !isWmf(f) && !isEmf(f));
}

// The format a view stands for, as a test on one MIME type.
bool offers(TClipboardViewFormat view, const QString &f) {
  switch (view) {
  case cvText: return isText(f);
  case cvRichText: return IsRtfMime(f);
  case cvBitmap: return isBitmap(f);
  case cvMetafile: return isWmf(f);
  case cvEnhMetafile: return isEmf(f);
  default: return false;
  }
}

qsizetype firstOffer(const QStringList &formats, TClipboardViewFormat view) {
  for (qsizetype i = 0; i < formats.size(); ++i)
    if (offers(view, formats[i]))
      return i;
  return -1;
}

} // namespace

bool IsRtfMime(const QString &format) { return format == u"text/rtf" || format == u"application/rtf"; }

TClipboardViewFormat ChooseClipboardView(const QStringList &formats, TClipboardViewFormat wanted) {
  if (formats.isEmpty())
    return cvEmpty;
  if (wanted != cvDefault)
    return firstOffer(formats, wanted) >= 0 ? wanted : cvUnknown;
  TClipboardViewFormat chosen = cvUnknown;
  qsizetype at = -1;
  for (TClipboardViewFormat v : {cvText, cvBitmap, cvMetafile, cvEnhMetafile}) {
    at = firstOffer(formats, v);
    if (at >= 0) {
      chosen = v;
      break;
    }
  }
  // Rich text alone is shown as rich text: the viewer reads it like a paste.
  const qsizetype rtf = firstOffer(formats, cvRichText);
  if (rtf >= 0 && (at < 0 || rtf <= at))
    return cvRichText;
  return chosen;
}

bool IsTextView(TClipboardViewFormat view) {
  return view == cvText || view == cvRichText || view == cvOemText;
}

bool IsPictureView(TClipboardViewFormat view) {
  return view == cvBitmap || view == cvIcon || view == cvPicture || view == cvMetafile ||
         view == cvEnhMetafile;
}
