#pragma once

#include <QByteArray>
#include <QStringList>
#include <functional>

class QTextCursor;

// Reads RTF bytes into a text document at a cursor.
struct RtfReadOptions {
  // Called for each keyword whose content cannot be kept.
  std::function<void(const QString &keyword)> onUnsupportedKeyword;
  // Called with (bytes consumed, total) while reading.
  std::function<void(qint64, qint64)> onProgress;
};

// Returns false when the bytes are not RTF (no leading "{\rtf").
bool ReadRtf(const QByteArray &rtf, QTextCursor &cursor, const RtfReadOptions &options = {});
