#include "editor/rtf/RtfReader.h"

#include <QTextCursor>

bool ReadRtf(const QByteArray &rtf, QTextCursor &cursor, const RtfReadOptions &) {
  if (!rtf.startsWith("{\\rtf"))
    return false;
  cursor.insertText(QString::fromLatin1(rtf));
  return true;
}
