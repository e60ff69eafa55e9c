#include "editor/rtf/RtfWriter.h"

#include <QTextDocument>

QByteArray WriteRtf(const QTextDocument &doc, const RtfWriteOptions &) {
  return "{\\rtf1\\ansi " + doc.toPlainText().toLatin1() + "}";
}
