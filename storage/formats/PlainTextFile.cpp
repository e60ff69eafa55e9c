/*
 * Reads and writes plain-text documents, taking the encoding from the settings, from an optional
 * prompt, or from the record's stored code. Reading asks for the encoding before it touches the
 * file. It then loads the bytes under the document byte limit, checks they fit in memory, and
 * decodes them; in auto mode the encoding is detected from the bytes. Writing encodes the exported
 * span and lets the user refuse a lossy result before anything is written. The record takes the
 * new encoding only after a successful read or write, so a cancel or failure leaves it unchanged.
 */
#include "storage/formats/PlainTextFile.h"

#include "core/Messages.h"
#include "editor/TextExport.h"
#include "storage/encoding/TextEncoding.h"
#include "storage/formats/DocumentSizeLimit.h"
#include "storage/formats/WholeFile.h"
#include "storage/ui/StorageMessages.h"

#include <new>

namespace {
// Any code outside EncodingAnsi..EncodingUtf8 becomes EncodingAnsi, so the chooser and the codecs
// only ever receive a code they list.
quint8 validCode(int code) {
  return code >= EncodingAnsi && code <= EncodingUtf8 ? quint8(code) : quint8(EncodingAnsi);
}

// The encoding the setting asks for; nothing when the user cancelled.
std::optional<quint8> encodingFor(const TFileSettings &settings, const QString &caption, quint8 current) {
  const int setting = settings.textEncoding;
  // With no chooseEncoding callback the prompt setting answers nothing, which callers treat
  // exactly like a cancel.
  if (setting == EncodingPrompt)
    return settings.chooseEncoding ? settings.chooseEncoding(caption, validCode(current)) : std::nullopt;
  // A fixed setting overrides whatever encoding the record already holds.
  if (setting >= EncodingAnsi && setting <= EncodingUtf8)
    return quint8(setting);
  // Any other setting, EncodingAuto included, falls back to the record's code; ReadPlainTextFile
  // then replaces it with the detected one.
  return validCode(current);
}
} // namespace

std::optional<TDocumentContent> ReadPlainTextFile(TDocumentRecord &record, const QString &fileName,
                                                  const TFileSettings &settings) {
  // In auto mode encodingFor never answers nothing, so only a real prompt cancel can stop here,
  // and it stops before any file access or message.
  const std::optional<quint8> chosen = encodingFor(settings, QStringLiteral("Open File As"), record.Encoding);
  if (!chosen)
    return std::nullopt;
  QByteArray bytes;
  // An unreadable file, one over the byte limit and one too large for memory all end in the same
  // message.
  if (!ReadWholeFile(fileName, bytes, DocumentByteLimit()) ||
      !DocumentFitsInMemory(bytes, TDocumentData::Text)) {
    ShowCannotOpen(fileName);
    return std::nullopt;
  }
  // *chosen is ignored in auto mode and the bytes decide instead.
  quint8 encoding = settings.textEncoding == EncodingAuto ? DetectTextEncodingBytes(bytes) : *chosen;
  std::optional<TDocumentContent> content;
  try {
    // Decoding a large file can exhaust memory; that is reported as a failed open rather than
    // escaping to the caller.
    content = TDocumentContent::Text(DecodePlainText(bytes, encoding, settings.codePages));
  } catch (const std::bad_alloc &) {
    ShowCannotOpen(fileName);
    return std::nullopt;
  }
  // The next save of this record uses the encoding the file was read with.
  record.Encoding = encoding;
  return content;
}

bool WritePlainTextFile(const QTextDocument &doc, TDocumentSpan span, TDocumentRecord &record,
                        const QString &fileName, const TFileSettings &settings) {
  const std::optional<quint8> encoding =
      encodingFor(settings, QStringLiteral("Save File As"), record.Encoding);
  if (!encoding)
    return false;
  // EncodePlainText counts here the characters the target encoding cannot hold.
  qsizetype unmappable = 0;
  QByteArray bytes;
  try {
    // Only the span.from..span.to range of the document is exported.
    bytes = EncodePlainText(ExportText(doc, span.from, span.to), *encoding, settings.codePages, &unmappable);
  } catch (const std::bad_alloc &) {
    ShowCannotSave(fileName);
    return false;
  }
  // An 8-bit code page has no place for some characters: the user decides
  // whether they may become question marks.
  if (unmappable > 0 &&
      ShowMessage(
          EscapeAmpersands(fileName) + QLatin1String(kLineBreak) +
              QStringLiteral("%1 character(s) of this document cannot be written in the %2 encoding and "
                             "would be saved as question marks (?).\r\nSave the document anyway?")
                  .arg(unmappable)
                  .arg(EncodingName(*encoding)),
          MsgKind::Warning, MsgButtons::YesNo) != MsgResult::Yes)
    return false;
  // WriteWholeFile leaves the old file in place on failure, and the record keeps its old encoding.
  if (!WriteWholeFile(fileName, bytes)) {
    ShowCannotSave(fileName);
    return false;
  }
  record.Encoding = *encoding;
  return true;
}
