#include "organizers/clipboard/ClipboardFiles.h"

#include "commands/insert/MetafileHeader.h"
#include "editor/control/RichEditPro.h"
#include "organizers/clipboard/ClipboardViewerEx.h"
#include "storage/FileSettings.h"
#include "storage/formats/DocumentRecord.h"
#include "storage/formats/FormatDispatch.h"
#include "storage/formats/WholeFile.h"
#include "storage/ui/StorageMessages.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeData>
#include <QSaveFile>
#include <functional>

namespace {

// Larger files are not put on the clipboard: every program that pastes would
// have to take them in whole.
constexpr qint64 kMaxClipboardFile = qint64(256) << 20;

TFileFilter filter(const char *text, const char *patterns) {
  return {QString::fromLatin1(text), QString::fromLatin1(patterns)};
}

const TFileFilter kRtfFilter = filter("Rich Text Format (*.rtf)", "*.rtf");
const TFileFilter kTextFilter = filter("Text Files (*.txt)", "*.txt");
const TFileFilter kBitmapFilter = filter("Bitmaps (*.bmp)", "*.bmp");
const TFileFilter kIconFilter = filter("Icons (*.ico)", "*.ico");
const TFileFilter kWmfFilter = filter("Metafiles (*.wmf)", "*.wmf");
const TFileFilter kEmfFilter = filter("Enhanced Metafiles (*.emf)", "*.emf");
const TFileFilter kAllFilter = filter("All Files (*.*)", "*");

bool startsAsRtf(const QString &fileName) {
  QFile f(fileName);
  return f.open(QIODevice::ReadOnly) && f.peek(5) == "{\\rtf";
}

bool loadTextToClipboard(const QString &fileName, quint8 format) {
  TRichEditPro editor;
  TDocumentRecord record;
  record.FileName = fileName;
  if (!ReadDocumentFormat({&editor, &record}, fileName, format, false))
    return false;
  editor.selectAll();
  editor.Copy();
  return true;
}

bool loadPictureToClipboard(const QString &fileName) {
  QImageReader reader(fileName);
  reader.setAutoTransform(false);
  const QImage image = reader.read();
  if (image.isNull())
    return false;
  // An icon goes on as the bitmap of its size, like any other picture.
  auto *data = new QMimeData;
  data->setImageData(image);
  QGuiApplication::clipboard()->setMimeData(data);
  return true;
}

bool isMetafile(const QByteArray &bytes, bool enhanced) {
  if (const auto info = ReadMetafileHeader(bytes))
    return info->kind == (enhanced ? TMetafileInfo::Emf : TMetafileInfo::Wmf);
  // A WMF without the placeable header: type 1 or 2, a header of nine words.
  return !enhanced && bytes.size() >= 18 && (bytes[0] == 1 || bytes[0] == 2) && bytes[1] == 0 &&
         bytes[2] == 9 && bytes[3] == 0;
}

bool loadMetafileToClipboard(const QString &fileName, bool enhanced) {
  QByteArray bytes;
  if (!ReadWholeFile(fileName, bytes, kMaxClipboardFile) || !isMetafile(bytes, enhanced))
    return false;
  auto *data = new QMimeData;
  data->setData(QLatin1String(enhanced ? kEmfMime : kWmfMime), bytes);
  QGuiApplication::clipboard()->setMimeData(data);
  return true;
}

TFileFilter pictureFilter(TClipboardViewFormat view) {
  switch (view) {
  case cvIcon: return kIconFilter;
  case cvMetafile: return kWmfFilter;
  case cvEnhMetafile: return kEmfFilter;
  default: return kBitmapFilter;
  }
}

// A new file is made private before anything is written into it; an existing
// one keeps its permissions (QSaveFile carries them over).
bool writePrivately(const QString &fileName, const std::function<bool(QSaveFile &)> &write) {
  const bool existed = QFileInfo::exists(fileName);
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  if (!existed)
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (!write(file)) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

bool saveText(const TClipboardViewerEx &viewer, const QString &fileName, quint8 format) {
  TRichEditPro *text = viewer.TextView();
  if (!text)
    return false;
  const bool existed = QFileInfo::exists(fileName);
  if (!existed) {
    // The writer replaces the file atomically and keeps its permissions: it
    // starts as an empty private file.
    QFile placeholder(fileName);
    if (!placeholder.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
      ShowCannotSave(fileName);
      return false;
    }
  }
  TDocumentRecord record;
  record.FileName = fileName;
  record.DocumentFormat = format;
  // The writer shows its own message on failure.
  if (WriteDocument(*text->document(), record, fileName, format, ProgramFileSettings()))
    return true;
  if (!existed)
    QFile::remove(fileName);
  return false;
}

} // namespace

const QList<TFileFilter> &ClipboardOpenFilters() {
  static const QList<TFileFilter> filters = {kRtfFilter, kTextFilter, kBitmapFilter, kIconFilter,
                                             kWmfFilter, kEmfFilter,  kAllFilter};
  return filters;
}

bool LoadFileToClipboard(const QString &fileName, int filterIndex) {
  bool ok = false;
  bool reported = false;
  const QFileInfo info(fileName);
  if (!info.isFile() || !info.isReadable() || info.size() > kMaxClipboardFile) {
    ok = false;
  } else {
    switch (filterIndex) {
    case coRichText:
    case coText:
    case coAllFiles:
      // The reader reports its own failures.
      ok = loadTextToClipboard(fileName, filterIndex == coRichText ||
                                                 (filterIndex == coAllFiles && startsAsRtf(fileName))
                                             ? FormatRtf
                                             : FormatPlainText);
      reported = !ok;
      break;
    case coBitmap:
    case coIcon: ok = loadPictureToClipboard(fileName); break;
    case coMetafile:
    case coEnhMetafile: ok = loadMetafileToClipboard(fileName, filterIndex == coEnhMetafile); break;
    default: break;
    }
  }
  if (!ok && !reported)
    ShowCannotOpen(fileName);
  return ok;
}

QList<TFileFilter> ClipboardSaveFilters(TClipboardViewFormat view) {
  if (IsTextView(view))
    return {kRtfFilter, kTextFilter, kAllFilter};
  if (IsPictureView(view))
    return {pictureFilter(view), kAllFilter};
  return {};
}

QString ClipboardSaveName(const QString &name, int filterIndex, TClipboardViewFormat view) {
  const QList<TFileFilter> filters = ClipboardSaveFilters(view);
  if (filterIndex < 1 || filterIndex >= filters.size() || !QFileInfo(name).suffix().isEmpty())
    return name;
  return name + filters[filterIndex - 1].patterns.mid(1); // "*.rtf" -> ".rtf"
}

bool SaveClipboardView(const TClipboardViewerEx &viewer, const QString &fileName, int filterIndex) {
  const TClipboardViewFormat view = viewer.CurrentView();
  bool ok = false;
  if (IsTextView(view)) {
    if (saveText(viewer, fileName, filterIndex == 1 ? FormatRtf : FormatPlainText))
      return true;
    // The writer has said why.
    return false;
  }
  if (view == cvMetafile || view == cvEnhMetafile) {
    const QByteArray bytes = viewer.MetafileBytes();
    ok = !bytes.isEmpty() &&
         writePrivately(fileName, [&bytes](QSaveFile &f) { return f.write(bytes) == bytes.size(); });
  } else if (IsPictureView(view) && !viewer.Picture().isNull()) {
    const QImage &image = viewer.Picture();
    const QByteArray format = view == cvIcon ? "ico" : "bmp";
    ok = writePrivately(fileName, [&image, &format](QSaveFile &f) {
      QImageWriter writer(&f, format);
      return writer.write(image);
    });
  }
  if (!ok)
    ShowCannotSave(fileName);
  return ok;
}
