/*
 * Builds the HTML page of a document. With plain set, it passes the text as UTF-8 behind the
 * three-byte prefix that DecodePlain takes as UTF-8; otherwise it passes the document's RTF,
 * without objects and in the given ANSI code page.
 */
#include "export/html/DocumentPage.h"

#include "editor/rtf/RtfWriter.h"

#include <QTextDocument>

QByteArray DocumentToHtml(const QTextDocument &document, const THtmlPageOptions &options,
                          const QString &ansiCodePage) {
  if (options.plain)
    return ConvertToHtml(QByteArray("\xEF\xBB\xBF") + document.toPlainText().toUtf8(), options);
  RtfWriteOptions rtf;
  rtf.ansiCodePage = ansiCodePage;
  rtf.noObjects = true;
  return ConvertToHtml(WriteRtf(document, rtf), options);
}
