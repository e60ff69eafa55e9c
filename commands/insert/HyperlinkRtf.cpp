/*
 * Turns text and link targets into RTF bytes: RtfEscapedText escapes one UTF-16 unit at a time,
 * and HyperlinkRtf wraps the escaped target and text in a HYPERLINK field with a blue result.
 */
#include "commands/insert/HyperlinkRtf.h"

QByteArray RtfEscapedText(const QString &text) {
  QByteArray out;
  out.reserve(text.size());
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      out += '\\';
      out += char(u);
    } else if (u < 0x20) {
      out += "\\'" + QByteArray::number(u, 16).rightJustified(2, '0');
    } else if (u < 0x80) {
      out += char(u);
    } else {
      // \u takes a signed 16-bit number; "?" is what a reader without Unicode shows.
      out += "\\u" + QByteArray::number(qint16(u)) + '?';
    }
  }
  return out;
}

QByteArray HyperlinkRtf(const QString &display, const QString &url) {
  QString argument;
  // A backslash doubled here is doubled again by RtfEscapedText, so one backslash in url becomes
  // four in the RTF.
  for (const QChar c : url)
    argument += c == u'"' ? QStringLiteral("%22") : c == u'\\' ? QStringLiteral("\\\\") : QString(c);
  return QByteArrayLiteral(
             "{\\rtf1{\\colortbl ;\\red0\\green0\\blue255;}{\\field{\\*\\fldinst{HYPERLINK \"") +
         RtfEscapedText(argument) + QByteArrayLiteral("\" }}{\\fldrslt{\\cf1 ") + RtfEscapedText(display) +
         QByteArrayLiteral("}}}}");
}
