#pragma once

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

// The format of the first character of `marker` in the document; an empty
// format when the marker is not there.
inline QTextCharFormat FormatAt(const QTextDocument &doc, const QString &marker) {
  const qsizetype at = doc.toRawText().indexOf(marker);
  if (at < 0)
    return QTextCharFormat();
  QTextCursor c(const_cast<QTextDocument *>(&doc));
  c.setPosition(int(at) + 1);
  return c.charFormat();
}
