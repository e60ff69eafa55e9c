#pragma once

#include <QStringList>

// What the clipboard viewer shows, in the order of the viewer's settings.
// cvPalette, cvOemText and the framework's own formats (cvPicture,
// cvComponent, cvIcon) never arise here: the desktop's clipboard carries no
// such formats.
enum TClipboardViewFormat {
  cvDefault,
  cvEmpty,
  cvUnknown,
  cvText,
  cvRichText,
  cvBitmap,
  cvMetafile,
  cvEnhMetafile,
  cvPalette,
  cvOemText,
  cvPicture,
  cvComponent,
  cvIcon
};

// The clipboard's formats as MIME types: Windows metafiles travel as opaque
// bytes under these names; "Rich Text Format" is either RTF type.
inline constexpr const char *kWmfMime = "image/x-wmf";
inline constexpr const char *kEmfMime = "image/x-emf";
bool IsRtfMime(const QString &format);

// The view for a clipboard offering formats (QMimeData::formats(), in the
// offering program's order). With cvDefault: the first of text, picture,
// metafile and enhanced metafile present, else cvUnknown; rich text instead
// when RTF is offered no later than that format. Another view is kept when
// its format is offered, else cvUnknown. No formats at all: cvEmpty.
TClipboardViewFormat ChooseClipboardView(const QStringList &formats, TClipboardViewFormat wanted = cvDefault);

// The views whose content Save can write.
bool IsTextView(TClipboardViewFormat view);
bool IsPictureView(TClipboardViewFormat view);
