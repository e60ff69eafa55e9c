#include "storage/FormatDispatch.h"

#include "settings/Options.h"
#include "storage/EtfFile.h"
#include "storage/PlainTextFile.h"
#include "storage/RtfFile.h"
#include "storage/WordFile.h"

#include <QFileInfo>

quint8 FormatFromExtension(const QString &name) {
  // The extension is what follows the last dot of the file-name part.
  const QString base = QFileInfo(name).fileName();
  const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
  const QString ext = dot < 0 ? QString() : base.mid(dot + 1).toUpper();
  if (ext == QLatin1String("RTF"))
    return FormatRtf;
  if (ext == QLatin1String("ETF"))
    return FormatEtf;
  if (ext == QLatin1String("DOC") || ext == QLatin1String("DOT"))
    return FormatWord97;
  if (ext == QLatin1String("DOCX") || ext == QLatin1String("DOCM") || ext == QLatin1String("DOTX") ||
      ext == QLatin1String("DOTM"))
    return FormatWord2007;
  return FormatPlainText;
}

quint8 FormatFromDefaultExt(const QString &defaultExt) {
  const QString e = defaultExt.toUpper();
  if (e == QLatin1String("RTF"))
    return FormatRtf;
  if (e == QLatin1String("TXT"))
    return FormatPlainText;
  if (e == QLatin1String("ETF"))
    return FormatEtf;
  if (e == QLatin1String("DOC"))
    return FormatWord97;
  return FormatPlainText;
}

namespace {
THighlightingHook &highlightingHook() {
  static THighlightingHook h;
  return h;
}

bool readWith(TDocumentRef doc, const QString &name, quint8 format, bool insert) {
  switch (format) {
  case FormatRtf: return ReadRtfFile(doc, name);
  case FormatPlainText: return ReadPlainTextFile(doc, name);
  case FormatEtf: return ReadEtfFile(doc, name, insert);
  case FormatWord97: return ReadWord97File(doc, name);
  case FormatWord2007: return ReadWord2007File(doc, name);
  default: return false;
  }
}
} // namespace

bool ReadDocumentFormat(TDocumentRef doc, const QString &name, quint8 format, bool insert) {
  if (!readWith(doc, name, format, insert))
    return false;
  if (!insert && highlightingHook())
    highlightingHook()(doc, HighlighterForFile(name));
  return true;
}

bool WriteDocumentFormat(TDocumentRef doc, const QString &name, quint8 format) {
  switch (format) {
  case FormatRtf:
  case FormatWord97: return WriteRtfFile(doc, name);
  case FormatPlainText: return WritePlainTextFile(doc, name);
  case FormatEtf: return WriteEtfFile(doc, name);
  case FormatWord2007: return RefuseWord2007Save();
  default: return false;
  }
}

QString HighlighterForFile(const QString &fileName) {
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
  return std::exchange(highlightingHook(), std::move(hook));
}
