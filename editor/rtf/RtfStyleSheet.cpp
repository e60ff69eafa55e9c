/*
 * Keeps a document's stylesheet as a QVariant property under RtfDocProp::StyleSheet, and finds a
 * style by its number with a linear scan.
 */
#include "editor/rtf/RtfStyleSheet.h"

#include "editor/rtf/RtfFormatProperties.h"

#include <QTextDocument>
#include <QVariant>

RtfStyleSheet RtfStyleSheetOf(const QTextDocument &doc) {
  return doc.property(RtfDocProp::StyleSheet).value<RtfStyleSheet>();
}

void SetRtfStyleSheet(QTextDocument &doc, const RtfStyleSheet &sheet) {
  // An empty sheet clears the property, and RtfStyleSheetOf then gets an empty sheet back from the
  // invalid variant.
  doc.setProperty(RtfDocProp::StyleSheet, sheet.isEmpty() ? QVariant() : QVariant::fromValue(sheet));
}

const RtfStyle *FindRtfStyle(const RtfStyleSheet &sheet, int number) {
  // When numbers repeat, the first style with the number wins.
  for (const RtfStyle &s : sheet)
    if (s.number == number)
      return &s;
  return nullptr;
}
