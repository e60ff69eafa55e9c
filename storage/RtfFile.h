#pragma once

#include "storage/DocumentRecord.h"

#include <QByteArray>
#include <QString>

// Reads an RTF file into the document (or its selection with smSelection).
bool ReadRtfFile(TDocumentRef doc, const QString &fileName);
// Streams RTF bytes into the document; when the editor took them as plain
// text, tries once more with nested-table level 1 lowered to level 0. False,
// with nothing loaded, for RTF too large for the memory of the machine.
bool LoadRtfBytes(TDocumentRef doc, const QByteArray &rtf);
// Writes the document (or its selection) as RTF.
bool WriteRtfFile(TDocumentRef doc, const QString &fileName);
