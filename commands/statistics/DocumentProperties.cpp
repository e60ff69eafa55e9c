/*
 * Turns gathered document facts into the caption/value rows of the properties list and measures
 * how many bytes the document would take on disk. Rows come in a fixed order; the counting rows
 * say Selected or Total after facts.selection, and only the total view has a page row. The file
 * size is found by encoding the document now, not by reading its file.
 */
#include "commands/statistics/DocumentProperties.h"

#include "editor/TextExport.h"
#include "storage/encoding/TextEncoding.h"
#include "storage/formats/DocumentRecord.h"
#include "storage/formats/RtfFile.h"

#include <QDir>
#include <QFileInfo>

QString FormatTypeName(quint8 format) {
  switch (format) {
  case FormatPlainText: return QStringLiteral("Text File");
  case FormatEtf: return QStringLiteral("Enhanced Text Format");
  case FormatWord97: return QStringLiteral("MS Word Document");
  case FormatWord2007: return QStringLiteral("MS Word 2007 Document");
  // Every code not listed, RTF included, is shown as Rich Text Format.
  default: return QStringLiteral("Rich Text Format");
  }
}

QList<QPair<QString, QString>> DocumentPropertyRows(const TDocumentFacts &facts) {
  const QString notSaved = QStringLiteral("N/A (Not Saved)");
  const auto yesNo = [](bool b) { return b ? QStringLiteral("Yes") : QStringLiteral("No"); };
  const QFileInfo file(facts.fileName);
  QList<QPair<QString, QString>> rows;
  const auto add = [&rows](const char *name, const QString &value) {
    rows.append({QLatin1Char(' ') + QLatin1String(name) + QLatin1String(": "), value});
  };
  add("Path", facts.saved ? QDir::toNativeSeparators(file.absolutePath() + QLatin1Char('/')) : notSaved);
  add("Name", file.fileName());
  add("Type", FormatTypeName(facts.format));
  add("Objects", yesNo(facts.objects));
  add("File Size", QString::number(facts.fileSize) + QLatin1String(" bytes"));
  // An unsaved document or one with no valid time shows the not-saved text.
  add("Saved", facts.saved && facts.savedTime.isValid()
                   ? facts.savedTime.toString(QStringLiteral("dd.MM.yyyy  h:mm"))
                   : notSaved);
  add("Modified", yesNo(facts.modified));
  if (facts.selection) {
    add("Selected Lines", QString::number(facts.lines));
    add("Selected Words", QString::number(facts.counts.words));
    add("Selected Characters", QString::number(facts.counts.Characters()));
    add("Selected Characters and Spaces", QString::number(facts.counts.CharactersAndSpaces()));
  } else {
    add("Total Lines", QString::number(facts.lines));
    add("Total Words", QString::number(facts.counts.words));
    add("Total Characters", QString::number(facts.counts.Characters()));
    add("Total Characters and Spaces", QString::number(facts.counts.CharactersAndSpaces()));
    add("Total Pages", facts.pages ? QString::number(*facts.pages) : QStringLiteral("N/A"));
  }
  return rows;
}

qint64 DocumentFileSize(const QTextDocument &doc, const TDocumentRecord &record,
                        const TCodePages &codePages) {
  // Running out of memory while encoding, or an RTF writer that returns none, gives 0 bytes.
  try {
    if (record.DocumentFormat == FormatPlainText)
      return EncodePlainText(ExportText(doc), record.Encoding, codePages).size();
    if (const std::optional<QByteArray> rtf = DocumentRtf(doc, {}, codePages))
      return rtf->size();
  } catch (const std::bad_alloc &) {
  }
  return 0;
}
