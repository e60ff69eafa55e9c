/*
 * Reads RTF into the cursor's document only when the bytes start with "{\rtf" and the cursor has a
 * document; RtfReadEngine then does all the reading.
 */
#include "editor/rtf/RtfReader.h"

#include "editor/rtf/RtfReadEngine.h"

bool ReadRtf(const QByteArray &rtf, QTextCursor &cursor, const RtfReadOptions &options) {
  if (!rtf.startsWith("{\\rtf") || !cursor.document())
    return false;
  RtfReadEngine engine(rtf, cursor, options);
  engine.run();
  return true;
}
