/*
 * Streams a byte array into or out of an editor's lines through a QBuffer. TStreamSettings sets
 * the format and extra modes first and undoes them in its destructor, whether the call returns or
 * throws. Running out of memory while streaming returns false.
 */
#include "storage/EditorStream.h"

#include <QBuffer>

#include <new>

namespace {
// Restores the stream settings however the streaming ends.
class TStreamSettings {
public:
  // Only modes not already set are recorded, so the destructor clears just those; for example,
  // with smSelection already on, passing smSelection removes nothing. This works because m_lines
  // is declared before m_extra and is bound first.
  TStreamSettings(TRichEditPro &editor, TRichStreamFormat format, TRichStreamModes extra)
      : m_lines(editor.Lines()), m_extra(extra & ~m_lines.StreamMode) {
    m_lines.StreamFormat = format;
    m_lines.StreamMode |= m_extra;
  }
  ~TStreamSettings() {
    m_lines.StreamMode &= ~m_extra;
    m_lines.StreamFormat = sfRichText;
  }
  TStreamSettings(const TStreamSettings &) = delete;
  TStreamSettings &operator=(const TStreamSettings &) = delete;

private:
  TRichEditStrings &m_lines;
  TRichStreamModes m_extra;
};
} // namespace

bool StreamIntoEditor(TRichEditPro &editor, const QByteArray &bytes, TRichStreamFormat format,
                      TRichStreamModes extraModes) {
  TStreamSettings settings(editor, format, extraModes);
  QBuffer buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly))
    return false;
  try {
    return editor.Lines().LoadFromStream(buffer);
  } catch (const std::bad_alloc &) {
    return false;
  }
}

bool StreamOutOfEditor(TRichEditPro &editor, QByteArray &bytes, TRichStreamFormat format,
                       TRichStreamModes extraModes) {
  TStreamSettings settings(editor, format, extraModes);
  bytes.clear();
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly))
    return false;
  try {
    return editor.Lines().SaveToStream(buffer);
  } catch (const std::bad_alloc &) {
    // A partially written RTF is discarded, so bytes is empty on failure.
    bytes.clear();
    return false;
  }
}
