#pragma once

#include "commands/statistics/TextCounting.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

class QTextDocument;
struct TCodePages;
struct TDocumentRecord;

// What "Document Properties" shows of a document, gathered without a window.
struct TDocumentFacts {
  bool saved = false; // the document has a file of its own
  QString fileName;   // with its folder when saved
  quint8 format = 0;  // the document's format code
  bool objects = false;
  qint64 fileSize = 0;
  QDateTime savedTime; // the file's modification time
  bool modified = false;
  bool selection = false; // counts and lines describe the selection
  int lines = 0;
  TTextCounts counts;
  std::optional<int> pages; // when page counting is running
};

// The name of a format code as the properties show it.
QString FormatTypeName(quint8 format);

// The rows of the properties list, in order: caption (" Name: ") and value.
QList<QPair<QString, QString>> DocumentPropertyRows(const TDocumentFacts &facts);

// Bytes the document takes when written now: text in the record's encoding
// for a text document, RTF for every other format.
qint64 DocumentFileSize(const QTextDocument &doc, const TDocumentRecord &record, const TCodePages &codePages);
