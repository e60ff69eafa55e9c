#pragma once

#include "editor/DocumentFill.h"
#include "storage/encoding/TextEncoding.h"
#include "storage/formats/DocumentRecord.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QTextDocument;

// What an RTF file holds; data that is not RTF shows as ANSI text. Nothing,
// after "Cannot open the document!", when the file cannot be read or would
// not fit into memory.
std::optional<TDocumentContent> ReadRtfFile(const QString &fileName, const TCodePages &codePages);
// RTF bytes as content, or nothing (no message) when they would not fit into
// the memory of the machine.
std::optional<TDocumentContent> RtfContent(const QByteArray &rtf, const TCodePages &codePages);
// The span of the document as RTF; nothing when the machine runs out of memory.
std::optional<QByteArray> DocumentRtf(const QTextDocument &doc, TDocumentSpan span,
                                      const TCodePages &codePages);
// Writes the span of the document as RTF.
bool WriteRtfFile(const QTextDocument &doc, TDocumentSpan span, const QString &fileName,
                  const TCodePages &codePages);
