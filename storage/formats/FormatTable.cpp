/*
 * Holds one lazily built table of document formats and the lookups over it. Each row pairs a code,
 * a name, its extensions and its dialog entries with a reader and a writer. The small adapters
 * here give each reader and writer the table's common signature and drop the arguments a format
 * does not use. The lookups scan the rows in order and return pointers into the static list, which
 * stays alive for the rest of the program.
 */
#include "storage/formats/FormatTable.h"

#include "storage/formats/EtfFile.h"
#include "storage/formats/PlainTextFile.h"
#include "storage/formats/RtfFile.h"
#include "storage/formats/WordFile.h"

namespace {
TFileFilter filter(const char *text, const char *patterns) {
  return {QString::fromLatin1(text), QString::fromLatin1(patterns)};
}

using TRead = std::optional<TDocumentContent>;

// RTF reading ignores the record and the insert flag; only the code pages matter.
TRead readRtf(TDocumentRecord &, const QString &name, bool, const TFileSettings &s) {
  return ReadRtfFile(name, s.codePages);
}
// Plain text passes the record and all the settings on, unlike the other reader adapters.
TRead readText(TDocumentRecord &record, const QString &name, bool, const TFileSettings &s) {
  return ReadPlainTextFile(record, name, s);
}
TRead readWord97(TDocumentRecord &, const QString &name, bool, const TFileSettings &s) {
  return ReadWord97File(name, s.codePages);
}
TRead readWord2007(TDocumentRecord &, const QString &name, bool, const TFileSettings &s) {
  return ReadWord2007File(name, s.codePages);
}

bool writeRtf(const QTextDocument &doc, TDocumentSpan span, TDocumentRecord &, const QString &name,
              const TFileSettings &s) {
  return WriteRtfFile(doc, span, name, s.codePages);
}
bool writeEtf(const QTextDocument &doc, TDocumentSpan span, TDocumentRecord &record, const QString &name,
              const TFileSettings &s) {
  return WriteEtfFile(doc, span, record, name, s.codePages);
}
// Word 2007 has no save entries, yet its writer slot still answers, through RefuseWord2007Save,
// instead of being empty.
bool refuseWord2007(const QTextDocument &, TDocumentSpan, TDocumentRecord &, const QString &,
                    const TFileSettings &) {
  return RefuseWord2007Save();
}
} // namespace

const QList<TFileFormat> &FileFormats() {
  // Built on first call. Row order is the order of the dialog entries. The ETF row is the only one
  // with two save entries, and its second entry asks for a passphrase.
  static const QList<TFileFormat> formats{
      {FormatRtf,
       QStringLiteral("rtf"),
       {QStringLiteral("RTF")},
       filter("Rich Text Format (*.rtf)", "*.rtf"),
       {{filter("Rich Text Format (*.rtf)", "*.rtf")}},
       readRtf,
       writeRtf},
      {FormatPlainText,
       QStringLiteral("txt"),
       {QStringLiteral("TXT")},
       filter("Text Files (*.txt)", "*.txt"),
       {{filter("Text Files (*.txt)", "*.txt")}},
       readText,
       WritePlainTextFile},
      {FormatEtf,
       QStringLiteral("etf"),
       {QStringLiteral("ETF")},
       filter("Enhanced Text Format (*.etf)", "*.etf"),
       {{filter("Enhanced Text Format (*.etf)", "*.etf")},
        {filter("Enhanced Text Format - Encrypted (*.etf)", "*.etf"), true}},
       ReadEtfFile,
       writeEtf},
      // Word 97-2003 documents are written as RTF, which Word reads under the same name.
      {FormatWord97,
       QStringLiteral("doc"),
       {QStringLiteral("DOC"), QStringLiteral("DOT")},
       filter("Microsoft Word 95-2003 (*.doc; *.dot)", "*.doc;*.dot"),
       {{filter("Microsoft Word (*.doc)", "*.doc")}},
       readWord97,
       writeRtf},
      {FormatWord2007,
       QString(),
       {QStringLiteral("DOCX"), QStringLiteral("DOCM"), QStringLiteral("DOTX"), QStringLiteral("DOTM")},
       filter("Microsoft Word 2007 (*.docx; *.docm)", "*.docx;*.docm;*.dotx;*.dotm"),
       {},
       readWord2007,
       refuseWord2007},
  };
  return formats;
}

// The first row with the code is returned.
const TFileFormat *FindFileFormat(quint8 code) {
  for (const TFileFormat &f : FileFormats())
    if (f.code == code)
      return &f;
  return nullptr;
}

const TFileFormat *FindFileFormatNamed(const QString &name) {
  // An empty name would match the Word 2007 row, whose name is empty, so it is refused first.
  if (name.isEmpty())
    return nullptr;
  for (const TFileFormat &f : FileFormats())
    if (f.name.compare(name, Qt::CaseInsensitive) == 0)
      return &f;
  return nullptr;
}
