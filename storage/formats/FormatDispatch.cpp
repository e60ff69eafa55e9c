/*
 * Routes reading and writing to the rows of the format table and puts what they read into a
 * document. Reading goes through readContent to the row's reader, then into either FillDocument on
 * a bare QTextCursor or LoadIntoEditor on a window's editor. Writing hands the span to the row's
 * writer. For loads, not inserts, a callback or a signal connection sets
 * record.UnsupportedRtfSeen. The window path then calls the highlighting hook, a single function
 * held in a function-local static that SetHighlightingHook swaps.
 */
#include "storage/formats/FormatDispatch.h"

#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "storage/formats/EditorStream.h"
#include "storage/formats/FormatTable.h"
#include "storage/ui/StorageMessages.h"

#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>

#include <new>

quint8 FormatFromExtension(const QString &name) {
  // The extension is what follows the last dot of the file-name part.
  const QString base = QFileInfo(name).fileName();
  const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
  // For "notes.backup.rtf" the extension is "RTF", matched against the rows' upper-case
  // extensions; a name with no dot, or an extension no row lists, gives plain text.
  if (dot >= 0) {
    const QString ext = base.mid(dot + 1).toUpper();
    for (const TFileFormat &f : FileFormats())
      if (f.extensions.contains(ext))
        return f.code;
  }
  return FormatPlainText;
}

quint8 FormatFromDefaultExt(const QString &defaultExt) {
  const TFileFormat *f = FindFileFormatNamed(defaultExt);
  // An empty or unknown DefaultExt falls back to plain text.
  return f ? f->code : quint8(FormatPlainText);
}

namespace {
THighlightingHook &highlightingHook() {
  static THighlightingHook h;
  return h;
}

// The content of the file by the reader of format, or nothing.
std::optional<TDocumentContent> readContent(TDocumentRecord &record, const QString &name, quint8 format,
                                            bool insert, const TFileSettings &settings) {
  const TFileFormat *f = FindFileFormat(format);
  // An unknown format code counts as a failed read, with no message.
  return f ? f->read(record, name, insert, settings) : std::nullopt;
}
} // namespace

bool ReadDocument(QTextCursor &cursor, TDocumentRecord &record, const QString &name, quint8 format,
                  bool insert, const TFileSettings &settings) {
  const std::optional<TDocumentContent> content = readContent(record, name, format, insert, settings);
  if (!content)
    return false;
  TFillOptions options;
  options.insert = insert;
  // The record is captured by reference, and options lives only for this call.
  if (!insert)
    options.onUnsupportedKeyword = [&record](const QString &) { record.UnsupportedRtfSeen = true; };
  // Running out of memory while filling is reported like any other failed fill: one open message
  // and false.
  try {
    if (FillDocument(cursor, *content, options))
      return true;
  } catch (const std::bad_alloc &) {
  }
  ShowCannotOpen(name);
  return false;
}

bool WriteDocument(const QTextDocument &doc, TDocumentRecord &record, const QString &name, quint8 format,
                   const TFileSettings &settings, TDocumentSpan span) {
  const TFileFormat *f = FindFileFormat(format);
  // An unknown format code fails without a message.
  return f && f->write(doc, span, record, name, settings);
}

bool ReadDocumentFormat(TDocumentRef doc, const QString &name, quint8 format, bool insert) {
  const std::optional<TDocumentContent> content =
      readContent(*doc.record, name, format, insert, ProgramFileSettings());
  if (!content)
    return false;
  // The connection exists only around LoadIntoEditor, so keywords reported later do not set the
  // flag; disconnecting the empty connection of an insert does nothing.
  QMetaObject::Connection unsupported;
  if (!insert)
    unsupported =
        QObject::connect(doc.editor, &TRichEditPro::OnUnsupportedRTFKeyword,
                         [record = doc.record](const QString &) { record->UnsupportedRtfSeen = true; });
  const bool loaded = LoadIntoEditor(*doc.editor, *content, insert);
  QObject::disconnect(unsupported);
  if (!loaded) {
    ShowCannotOpen(name);
    return false;
  }
  if (!insert && highlightingHook())
    highlightingHook()(doc, HighlighterForFile(name));
  return true;
}

bool WriteDocumentFormat(TDocumentRef doc, const QString &name, quint8 format) {
  // EditorSpan is empty unless the editor's stream mode holds smSelection, so by default the whole
  // document is written.
  return WriteDocument(*doc.editor->document(), *doc.record, name, format, ProgramFileSettings(),
                       EditorSpan(*doc.editor));
}

QString HighlighterForFile(const QString &fileName) {
  // suffix() is the text after the last dot, so "a.tar.gz" gives "gz". It is compared with each
  // key of the Highlighting option in the map's order, and the first match wins.
  const QString ext = QFileInfo(fileName).suffix();
  if (ext.isEmpty())
    return QString();
  const auto &associations = Options().Highlighting;
  for (auto it = associations.cbegin(); it != associations.cend(); ++it) {
    if (it.key().compare(ext, Qt::CaseInsensitive) == 0)
      return it.value();
  }
  return QString();
}

THighlightingHook SetHighlightingHook(THighlightingHook hook) {
  // Returns the previous hook, so the caller can put it back later.
  return std::exchange(highlightingHook(), std::move(hook));
}
