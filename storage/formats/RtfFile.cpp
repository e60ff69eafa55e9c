/*
 * Converts between RTF files and document content. Reading loads the whole file under the byte
 * limit, and RtfContent checks the memory fit before RtfOrText turns the bytes into content;
 * non-RTF data becomes text in the ANSI code page. Writing builds the complete RTF in memory
 * first, so running out of memory aborts before the file is touched.
 */
#include "storage/formats/RtfFile.h"

#include "editor/rtf/RtfWriter.h"
#include "storage/formats/DocumentSizeLimit.h"
#include "storage/formats/WholeFile.h"
#include "storage/ui/StorageMessages.h"

#include <new>

std::optional<TDocumentContent> RtfContent(const QByteArray &rtf, const TCodePages &codePages) {
  if (!DocumentFitsInMemory(rtf, TDocumentData::Rtf))
    return std::nullopt;
  return TDocumentContent::RtfOrText(rtf, codePages.ansi);
}

std::optional<TDocumentContent> ReadRtfFile(const QString &fileName, const TCodePages &codePages) {
  QByteArray bytes;
  std::optional<TDocumentContent> content;
  // A failed read leaves content empty, and the one check below reports both that and a memory
  // refusal.
  if (ReadWholeFile(fileName, bytes, DocumentByteLimit()))
    content = RtfContent(bytes, codePages);
  if (!content)
    ShowCannotOpen(fileName);
  return content;
}

std::optional<QByteArray> DocumentRtf(const QTextDocument &doc, TDocumentSpan span,
                                      const TCodePages &codePages) {
  RtfWriteOptions options;
  options.from = span.from;
  options.to = span.to;
  options.ansiCodePage = codePages.ansi;
  try {
    // The span and the ANSI code page reach the writer through its options.
    return WriteRtf(doc, options);
  } catch (const std::bad_alloc &) {
    return std::nullopt;
  }
}

bool WriteRtfFile(const QTextDocument &doc, TDocumentSpan span, const QString &fileName,
                  const TCodePages &codePages) {
  const std::optional<QByteArray> rtf = DocumentRtf(doc, span, codePages);
  // Both the in-memory build and the disk write share one save-failure message.
  if (!rtf || !WriteWholeFile(fileName, *rtf)) {
    ShowCannotSave(fileName);
    return false;
  }
  return true;
}
