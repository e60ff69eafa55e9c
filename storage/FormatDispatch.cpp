/*
 * Maps file names and the DefaultExt setting to format codes through the FileFormats table, and
 * passes reads and writes to the table entry for a code. After a whole-document load, it passes
 * the highlighter configured for the file's extension to a hook that another layer installs. The
 * hook lives in a function-local static that starts empty. SetHighlightingHook replaces it and
 * returns the previous one.
 */
#include "storage/FormatDispatch.h"

#include "settings/Options.h"
#include "storage/FormatTable.h"

#include <QFileInfo>

// Example: "/docs.v2/notes" has base "notes" with no dot, so it is plain text. "x.Rtf" upper-cases
// to "RTF" and matches the table. An unknown or missing extension also gives plain text.
quint8 FormatFromExtension(const QString &name) {
  // The extension is what follows the last dot of the file-name part.
  const QString base = QFileInfo(name).fileName();
  const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
  if (dot >= 0) {
    const QString ext = base.mid(dot + 1).toUpper();
    for (const TFileFormat &f : FileFormats())
      if (f.extensions.contains(ext))
        return f.code;
  }
  return FormatPlainText;
}

quint8 FormatFromDefaultExt(const QString &defaultExt) {
  // An empty name or one not in the table gives plain text.
  const TFileFormat *f = FindFileFormatNamed(defaultExt);
  return f ? f->code : quint8(FormatPlainText);
}

namespace {
THighlightingHook &highlightingHook() {
  static THighlightingHook h;
  return h;
}

} // namespace

bool ReadDocumentFormat(TDocumentRef doc, const QString &name, quint8 format, bool insert) {
  const TFileFormat *f = FindFileFormat(format);
  // An unknown code and a failed reader both answer false.
  if (!f || !f->read(doc, name, insert))
    return false;
  // Inserts keep the document's current highlighting. An empty hook is skipped.
  if (!insert && highlightingHook())
    highlightingHook()(doc, HighlighterForFile(name));
  return true;
}

bool WriteDocumentFormat(TDocumentRef doc, const QString &name, quint8 format) {
  const TFileFormat *f = FindFileFormat(format);
  return f && f->write(doc, name);
}

QString HighlighterForFile(const QString &fileName) {
  const QString ext = QFileInfo(fileName).suffix();
  if (ext.isEmpty())
    return QString();
  const auto &associations = Options().Highlighting;
  for (auto it = associations.cbegin(); it != associations.cend(); ++it) {
    // The key comparison ignores case, so "HTML" matches the key "html". The first match in
    // iteration order wins.
    if (it.key().compare(ext, Qt::CaseInsensitive) == 0)
      return it.value();
  }
  return QString();
}

THighlightingHook SetHighlightingHook(THighlightingHook hook) {
  // The previous hook is returned so the caller can restore it.
  return std::exchange(highlightingHook(), std::move(hook));
}
