#pragma once

#include "editor/DocumentFill.h"
#include "storage/FileSettings.h"
#include "storage/formats/DocumentRecord.h"

#include <QString>

#include <optional>

class QTextDocument;

// What an .etf file holds, its passphrase asked with settings.askPassphrase.
// Unless inserting, the record takes the file's mode and passphrase. Nothing,
// after the reader's message, when the file cannot be read (no message when
// the prompt was cancelled).
std::optional<TDocumentContent> ReadEtfFile(TDocumentRecord &record, const QString &fileName, bool insert,
                                            const TFileSettings &settings);
// Writes the span of the document in the record's mode and passphrase.
bool WriteEtfFile(const QTextDocument &doc, TDocumentSpan span, const TDocumentRecord &record,
                  const QString &fileName, const TCodePages &codePages);

// The most a compressed file may inflate to when read: the header and the
// largest document the machine takes.
qint64 EtfInflateLimit();
