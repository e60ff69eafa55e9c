#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

struct RtfWriteOptions {
  int from = 0;  // document positions (QTextDocument's own)
  int to = -1;   // -1: the end
  QString ansiCodePage = QStringLiteral("windows-1252");
};

QByteArray WriteRtf(const QTextDocument &doc, const RtfWriteOptions &options = {});
