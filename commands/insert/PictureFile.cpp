/*
 * Loads a picture file into something the editor can insert and inserts it. Files named .wmf or
 * .emf are checked as metafiles and become RTF; any other file is decoded by Qt from its bytes.
 * JPEG stays as its own bytes in RTF, and everything else becomes a bitmap. Failures end in a
 * message naming the file and the reason; on success the caret lands after the inserted RTF
 * picture.
 */
#include "commands/insert/PictureFile.h"

#include "commands/insert/MetafileHeader.h"
#include "core/Messages.h"
#include "editor/control/RichEditPro.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>

namespace {

// The largest image of the file (icons hold several sizes), or the first.
QImage ReadLargest(QImageReader &reader, bool all) {
  // A null first image is returned as it is, so the caller reports the reader's error.
  QImage best = reader.read();
  if (best.isNull())
    return best;
  if (!all)
    return best;
  const int count = reader.imageCount();
  // The loop stops at the first index the reader cannot jump to. Areas are compared in 64 bits so
  // large sizes cannot overflow, and a tie keeps the earlier image.
  for (int i = 1; i < count && reader.jumpToImage(i); ++i) {
    const QImage next = reader.read();
    if (!next.isNull() && qint64(next.width()) * next.height() > qint64(best.width()) * best.height())
      best = next;
  }
  return best;
}

} // namespace

// The picture size is in pixels and the goal size is 15 twips per pixel (96 per inch). The hex is
// lower case.
QByteArray JpegRtf(const QByteArray &jpeg, QSize pixels) {
  return "{\\rtf1\\ansi{\\pict\\jpegblip\\picw" + QByteArray::number(pixels.width()) + "\\pich" +
         QByteArray::number(pixels.height()) + "\\picwgoal" + QByteArray::number(pixels.width() * 15) +
         "\\pichgoal" + QByteArray::number(pixels.height() * 15) + "\r\n" + jpeg.toHex() + "\r\n}}";
}

std::optional<TPictureContent> ReadPictureFile(const QString &fileName, QString *error) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    *error = file.errorString();
    return std::nullopt;
  }
  QByteArray bytes;
  // readAll can throw when the file is too large to hold; this is caught and reported as an error
  // message.
  try {
    bytes = file.readAll();
  } catch (const std::bad_alloc &) {
    *error = QStringLiteral("The file is too large.");
    return std::nullopt;
  }
  if (bytes.isEmpty()) {
    *error = QStringLiteral("The file is empty.");
    return std::nullopt;
  }
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  // The name's suffix, not the content, chooses the metafile path, so a .wmf file holding anything
  // else fails on its header.
  if (suffix == QLatin1String("wmf") || suffix == QLatin1String("emf")) {
    const std::optional<TMetafileInfo> info = ReadMetafileHeader(bytes, error);
    if (!info)
      return std::nullopt;
    return TPictureContent{{}, MetafileRtf(bytes, *info)};
  }
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  // The reader gets no file name, so the format comes from the bytes alone; a PNG named .jpg is
  // read as PNG.
  QImageReader reader(&buffer);
  const QByteArray format = reader.format();
  if (format.isEmpty()) {
    *error = QStringLiteral("The file is not a picture this program can read.");
    return std::nullopt;
  }
  // Only icons are searched for their largest image; every other format, GIF included, gives its
  // first image.
  const QImage image = ReadLargest(reader, format == "ico");
  if (image.isNull()) {
    *error = reader.errorString();
    return std::nullopt;
  }
  // JPEG keeps its own bytes: a bitmap of it would be many times larger.
  if (format == "jpeg" || format == "jpg")
    return TPictureContent{{}, JpegRtf(bytes, image.size())};
  return TPictureContent{image, {}};
}

bool InsertPictureFile(TRichEditPro &editor, const QString &fileName) {
  QString error;
  const std::optional<TPictureContent> picture = ReadPictureFile(fileName, &error);
  if (!picture) {
    ShowMessage(QStringLiteral("Cannot insert the picture ") + EscapeAmpersands(fileName) +
                    QLatin1String(kLineBreak) + error,
                MsgKind::Error);
    return false;
  }
  if (!picture->image.isNull()) {
    editor.InsertBitmap(picture->image);
    return true;
  }
  // The RTF picture takes one character position, so the caret is put just after it, at start + 1.
  const int start = editor.SelStart();
  editor.InsertRtf(picture->rtf);
  editor.SetSelection(start + 1, start + 1, true);
  return true;
}

QStringList PictureFileFilters() {
  return {QStringLiteral("All (*.gif *.jpg *.jpeg *.png *.bmp *.ico *.emf *.wmf)"),
          QStringLiteral("GIF Image (*.gif)"),
          QStringLiteral("JPEG Image File (*.jpg)"),
          QStringLiteral("JPEG Image File (*.jpeg)"),
          QStringLiteral("Portable Network Graphics (*.png)"),
          QStringLiteral("Bitmaps (*.bmp)"),
          QStringLiteral("Icons (*.ico)"),
          QStringLiteral("Enhanced Metafiles (*.emf)"),
          QStringLiteral("Metafiles (*.wmf)")};
}

bool InsertPictureClick(TRichEditPro &editor, QWidget *parent) {
  QFileDialog dialog(parent, QStringLiteral("Insert Picture"));
  dialog.setNameFilters(PictureFileFilters());
  dialog.setFileMode(QFileDialog::ExistingFile);
  // Cancelling, or accepting with no file chosen, returns false with no message.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return false;
  return InsertPictureFile(editor, dialog.selectedFiles().constFirst());
}
