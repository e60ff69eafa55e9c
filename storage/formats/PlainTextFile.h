#pragma once

#include "editor/DocumentFill.h"
#include "storage/FileSettings.h"
#include "storage/formats/DocumentRecord.h"

#include <QString>

#include <optional>

class QTextDocument;

// The text of a file in the encoding the settings choose, which the record
// takes (an insert too). Nothing when the user cancels the encoding choice,
// or, after "Cannot open the document!", when the file cannot be read or
// would not fit into memory.
std::optional<TDocumentContent> ReadPlainTextFile(TDocumentRecord &record, const QString &fileName,
                                                  const TFileSettings &settings);
// Writes the span of the document as text in the record's encoding or the one
// the settings choose, which the record then takes.
bool WritePlainTextFile(const QTextDocument &doc, TDocumentSpan span, TDocumentRecord &record,
                        const QString &fileName, const TFileSettings &settings);
