#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QTextDocument;

struct RtfWriteOptions {
  int from = 0; // document positions (QTextDocument's own)
  int to = -1;  // -1: the end
  QString ansiCodePage = QStringLiteral("windows-1252");
  // Only the keywords every RTF reader knows: the older \pn numbering without
  // list tables, nested tables flattened, no kept RTF groups.
  bool plainRtf = false;
  // Leaves out embedded objects (kept \object groups); their shown picture stays.
  bool noObjects = false;
  // Called now and then with (characters written, characters to write).
  std::function<void(qint64, qint64)> onProgress;
};

QByteArray WriteRtf(const QTextDocument &doc, const RtfWriteOptions &options = {});
