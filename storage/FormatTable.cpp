/*
 * Holds the one table of file formats. Each entry has a code, the name the DefaultExt setting
 * uses, its upper-case extensions, an open filter, its save filters, a reader and a writer.
 * Readers that take no insert flag are wrapped in lambdas that ignore it. Word 97 entries write
 * through the RTF writer. The Word 2007 entry has an empty name and no save filters, and its
 * writer only refuses. FindFileFormat and FindFileFormatNamed search the table linearly.
 */
#include "storage/FormatTable.h"

#include "storage/EtfFile.h"
#include "storage/PlainTextFile.h"
#include "storage/RtfFile.h"
#include "storage/WordFile.h"

namespace {
TFileFilter filter(const char *text, const char *patterns) {
  return {QString::fromLatin1(text), QString::fromLatin1(patterns)};
}
} // namespace

const QList<TFileFormat> &FileFormats() {
  // The table is built once, on the first call, and is never changed afterwards. Pointers from the
  // Find functions therefore stay valid. Extensions are stored upper-case because
  // FormatFromExtension upper-cases before comparing.
  static const QList<TFileFormat> formats{
      {FormatRtf,
       QStringLiteral("rtf"),
       {QStringLiteral("RTF")},
       filter("Rich Text Format (*.rtf)", "*.rtf"),
       {{filter("Rich Text Format (*.rtf)", "*.rtf")}},
       [](TDocumentRef doc, const QString &name, bool) { return ReadRtfFile(doc, name); },
       WriteRtfFile},
      {FormatPlainText,
       QStringLiteral("txt"),
       {QStringLiteral("TXT")},
       filter("Text Files (*.txt)", "*.txt"),
       {{filter("Text Files (*.txt)", "*.txt")}},
       [](TDocumentRef doc, const QString &name, bool) { return ReadPlainTextFile(doc, name); },
       WritePlainTextFile},
      {FormatEtf,
       QStringLiteral("etf"),
       {QStringLiteral("ETF")},
       filter("Enhanced Text Format (*.etf)", "*.etf"),
       {{filter("Enhanced Text Format (*.etf)", "*.etf")},
        {filter("Enhanced Text Format - Encrypted (*.etf)", "*.etf"), true}},
       ReadEtfFile,
       WriteEtfFile},
      // Word 97-2003 documents are written as RTF, which Word reads under the same name.
      {FormatWord97,
       QStringLiteral("doc"),
       {QStringLiteral("DOC"), QStringLiteral("DOT")},
       filter("Microsoft Word 95-2003 (*.doc; *.dot)", "*.doc;*.dot"),
       {{filter("Microsoft Word (*.doc)", "*.doc")}},
       [](TDocumentRef doc, const QString &name, bool) { return ReadWord97File(doc, name); },
       WriteRtfFile},
      {FormatWord2007,
       QString(),
       {QStringLiteral("DOCX"), QStringLiteral("DOCM"), QStringLiteral("DOTX"), QStringLiteral("DOTM")},
       filter("Microsoft Word 2007 (*.docx; *.docm)", "*.docx;*.docm;*.dotx;*.dotm"),
       {},
       [](TDocumentRef doc, const QString &name, bool) { return ReadWord2007File(doc, name); },
       [](TDocumentRef, const QString &) { return RefuseWord2007Save(); }},
  };
  return formats;
}

const TFileFormat *FindFileFormat(quint8 code) {
  // The first entry with the code wins. An unknown code gives nullptr.
  for (const TFileFormat &f : FileFormats())
    if (f.code == code)
      return &f;
  return nullptr;
}

const TFileFormat *FindFileFormatNamed(const QString &name) {
  // Because of this early return, the Word 2007 entry's empty name can never be chosen through
  // DefaultExt.
  if (name.isEmpty())
    return nullptr;
  for (const TFileFormat &f : FileFormats())
    if (f.name.compare(name, Qt::CaseInsensitive) == 0)
      return &f;
  return nullptr;
}
