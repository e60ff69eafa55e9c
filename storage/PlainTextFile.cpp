/*
 * Reads and writes plain text in the encoding that the TextEncoding setting chooses, recording the
 * encoding actually used in the document record. Reading asks for an encoding (possibly with the
 * dialog), reads the whole file, detects the encoding when set to Auto, decodes, and passes the
 * text to the editor as a UTF-16 little-endian stream. Writing asks for an encoding, takes the
 * text out of the editor as such a stream, encodes it, asks before characters are lost, and writes
 * the file. The record changes only after success. A cancelled encoding choice ends either
 * operation before the file is touched.
 */
#include "storage/PlainTextFile.h"

#include "core/Messages.h"
#include "editor/RichEditPro.h"
#include "settings/Options.h"
#include "storage/DocumentSizeLimit.h"
#include "storage/EditorStream.h"
#include "storage/EncodingDialog.h"
#include "storage/StorageMessages.h"
#include "storage/TextEncoding.h"
#include "storage/WholeFile.h"

#include <optional>

namespace {
// Any code outside the ANSI to UTF-8 range, such as Auto or the prompt value, becomes ANSI.
quint8 validCode(int code) {
  return code >= EncodingAnsi && code <= EncodingUtf8 ? quint8(code) : quint8(EncodingAnsi);
}

// The encoding the setting asks for; nothing when the user cancelled.
std::optional<quint8> encodingFor(const QString &caption, quint8 current) {
  // A prompt setting opens the dialog, offering the document's encoding. A fixed setting wins.
  // Anything else, Auto included, keeps the document's encoding.
  const int setting = Options().TextEncoding;
  if (setting == EncodingPrompt)
    return ChooseEncoding(caption, validCode(current));
  if (setting >= EncodingAnsi && setting <= EncodingUtf8)
    return quint8(setting);
  return validCode(current);
}
} // namespace

bool ReadPlainTextFile(TDocumentRef doc, const QString &fileName) {
  std::optional<quint8> chosen = encodingFor(QStringLiteral("Open File As"), doc.record->Encoding);
  if (!chosen)
    return false;
  QByteArray bytes;
  if (!ReadWholeFile(fileName, bytes, DocumentByteLimit()) ||
      !DocumentFitsInMemory(bytes, TDocumentData::Text)) {
    ShowCannotOpen(fileName);
    return false;
  }
  // Under Auto, the bytes decide rather than the record. A leading mark selects its UTF form, and
  // no mark means ANSI.
  quint8 encoding = Options().TextEncoding == EncodingAuto ? DetectTextEncodingBytes(bytes) : *chosen;
  // The encoding is passed by reference because DecodePlainText sets it to ANSI when the bytes are
  // not valid UTF-8. The corrected value is what gets recorded.
  const QString text = DecodePlainText(bytes, encoding);
  if (!StreamIntoEditor(*doc.editor, ToUnicodeStream(text), sfPlainText, smUnicode)) {
    ShowCannotOpen(fileName);
    return false;
  }
  // The record is updated only once the editor holds the text, so a failed read keeps the old
  // encoding.
  doc.record->Encoding = encoding;
  return true;
}

bool WritePlainTextFile(TDocumentRef doc, const QString &fileName) {
  // Under Auto, a save keeps the encoding the file was read in.
  std::optional<quint8> encoding = encodingFor(QStringLiteral("Save File As"), doc.record->Encoding);
  if (!encoding)
    return false;
  QByteArray streamed;
  if (!StreamOutOfEditor(*doc.editor, streamed, sfPlainText, smUnicode)) {
    ShowCannotSave(fileName);
    return false;
  }
  // Only the ANSI and OEM encoders count unmappable characters. Other encodings leave this at 0,
  // so they never prompt.
  qsizetype unmappable = 0;
  const QByteArray bytes = EncodePlainText(FromUnicodeStream(streamed), *encoding, &unmappable);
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
  if (!WriteWholeFile(fileName, bytes)) {
    ShowCannotSave(fileName);
    return false;
  }
  // Set only after the file is written, so a refused or failed save keeps the old encoding.
  doc.record->Encoding = *encoding;
  return true;
}
