#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;
class TRichEditPro;

// What a picture file puts into a document: a bitmap (PNG, GIF's first
// frame, BMP, the largest image of an icon) or RTF that keeps the file's own
// bytes (JPEG as \jpegblip, metafiles).
struct TPictureContent {
  QImage image;
  QByteArray rtf;
};

// Reads the picture; nothing, with the reader's reason in error, when the
// file cannot be read, is empty, damaged, not the picture its name says or
// too large to hold.
std::optional<TPictureContent> ReadPictureFile(const QString &fileName, QString *error);

// The RTF of JPEG bytes of the given size in pixels.
QByteArray JpegRtf(const QByteArray &jpeg, QSize pixels);

// Puts the picture in place of the selection, the caret right after it;
// false after a message naming the file and the reason.
bool InsertPictureFile(TRichEditPro &editor, const QString &fileName);

// The "Insert Picture" dialog's filters.
QStringList PictureFileFilters();

// Insert ▸ Picture: asks for the file, then inserts it.
bool InsertPictureClick(TRichEditPro &editor, QWidget *parent);
