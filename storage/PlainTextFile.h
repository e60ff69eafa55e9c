#pragma once

#include "storage/DocumentRecord.h"

#include <QString>

// Reads a text file into the document (or its selection) in the encoding the
// TextEncoding setting chooses, and records that encoding in the document.
bool ReadPlainTextFile(TDocumentRef doc, const QString &fileName);
// Writes the document (or its selection) as text in its encoding or the one
// the TextEncoding setting chooses.
bool WritePlainTextFile(TDocumentRef doc, const QString &fileName);
