/*
 * Converts between contacts and the bytes of the address book file. WriteContacts gives one
 * self-closing element per contact, with its attributes escaped and encoded in the given code
 * page. ReadContacts decodes the bytes, wraps them in a root element and takes the attributes of
 * each top-level element. Reading stops on the first XML error or refused construct and reports it
 * with its line number.
 */
#include "export/book/ContactsFile.h"

#include "core/CodePage.h"

#include <QXmlStreamReader>

namespace {
QByteArray escape(const QString &value, const QString &codePage) {
  // The ampersand is replaced first so the entities added afterwards are not escaped again: "<"
  // becomes "&lt;", not "&amp;lt;".
  QString text = value;
  text.replace(u'&', QStringLiteral("&amp;"))
      .replace(u'<', QStringLiteral("&lt;"))
      .replace(u'>', QStringLiteral("&gt;"))
      .replace(u'"', QStringLiteral("&quot;"))
      .replace(u'\r', QStringLiteral("&#13;"))
      .replace(u'\n', QStringLiteral("&#10;"))
      .replace(u'\t', QStringLiteral("&#9;"));
  qsizetype unmappable = 0;
  QByteArray bytes = EncodeCodePage(text, codePage, &unmappable);
  if (unmappable == 0)
    return bytes;
  // Some characters have no byte in the code page: those go as references.
  bytes.clear();
  for (char32_t code : text.toUcs4()) {
    const QString one = QString::fromUcs4(&code, 1);
    qsizetype missing = 0;
    const QByteArray b = EncodeCodePage(one, codePage, &missing);
    bytes += missing ? "&#" + QByteArray::number(quint32(code)) + ';' : b;
  }
  return bytes;
}
} // namespace

QByteArray WriteContacts(const QList<TContact> &contacts, const QString &codePage) {
  QByteArray out;
  for (const TContact &c : contacts)
    out += "<contact address=\"" + escape(c.address, codePage) + "\" description=\"" +
           escape(c.description, codePage) + "\" />\r\n";
  return out;
}

TContactsRead ReadContacts(const QByteArray &bytes, const QString &codePage) {
  TContactsRead result;
  // The same limit Load applies, so bytes passed in directly are held to it too.
  if (bytes.size() > kMaxContactsFileSize) {
    result.error = QStringLiteral("The file is larger than 64 MB.");
    return result;
  }
  // The file is a list of elements without a root: read it inside one, on
  // the same line so the reader's line numbers are the file's.
  QXmlStreamReader xml(QStringLiteral("<contacts>") + DecodeCodePage(bytes, codePage) +
                       QStringLiteral("</contacts>"));
  int depth = 0;
  while (!xml.atEnd()) {
    switch (xml.readNext()) {
    case QXmlStreamReader::DTD:
      // QXmlStreamReader reports atEnd once an error is raised, so the loop ends here.
      xml.raiseError(QStringLiteral("Document type declarations are not accepted."));
      break;
    case QXmlStreamReader::EntityReference:
      xml.raiseError(QStringLiteral("Entity references are not accepted."));
      break;
    case QXmlStreamReader::StartElement: {
      ++depth;
      if (depth > 256) {
        xml.raiseError(QStringLiteral("The elements are nested too deeply."));
        break;
      }
      // Depth 1 is the wrapper, so depth 2 holds the file's own top-level elements; anything
      // nested deeper is ignored.
      if (depth == 2) {
        const QXmlStreamAttributes a = xml.attributes();
        result.contacts.append({a.value(QStringLiteral("address")).toString(),
                                a.value(QStringLiteral("description")).toString()});
      }
      break;
    }
    case QXmlStreamReader::EndElement: --depth; break;
    default: break;
    }
  }
  // Contacts read before the error are kept in the result.
  if (xml.hasError())
    result.error = QStringLiteral("Line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
  return result;
}
