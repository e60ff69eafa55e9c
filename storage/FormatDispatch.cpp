#include "storage/FormatDispatch.h"

#include "core/Messages.h"
#include "editor/RichEditPro.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

quint8 FormatFromExtension(const QString &name) {
  const QString ext = QFileInfo(name).suffix().toUpper();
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
  if (e == QLatin1String("ETF"))
    return FormatEtf;
  if (e == QLatin1String("DOC"))
    return FormatWord97;
  return FormatPlainText;
}

bool ReadDocumentFormat(TDocumentRef doc, const QString &name, quint8 format, bool) {
  QFile f(name);
  if (!f.open(QIODevice::ReadOnly)) {
    ShowMessage(name + QLatin1String("\r\nCannot open the document!"), MsgKind::Error);
    return false;
  }
  doc.editor->Lines().StreamFormat = format == FormatPlainText ? sfPlainText : sfRichText;
  return doc.editor->Lines().LoadFromStream(f);
}

bool WriteDocumentFormat(TDocumentRef doc, const QString &name, quint8 format) {
  QSaveFile f(name);
  doc.editor->Lines().StreamFormat = format == FormatPlainText ? sfPlainText : sfRichText;
  if (!f.open(QIODevice::WriteOnly) || !doc.editor->Lines().SaveToStream(f) || !f.commit()) {
    ShowMessage(name + QLatin1String("\r\nCannot save the document!"), MsgKind::Error);
    return false;
  }
  return true;
}
