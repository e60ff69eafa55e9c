#pragma once

#include "storage/DocumentRecord.h"

#include <QString>

// Format code for a file name, from its extension.
quint8 FormatFromExtension(const QString &name);
// Format code for the DefaultExt setting.
quint8 FormatFromDefaultExt(const QString &defaultExt);

// Reads the file into the document with the reader of format; shows its own
// message on failure and returns false.
bool ReadDocumentFormat(TDocumentRef doc, const QString &name, quint8 format, bool insert);
// Writes the document (or its selection with smSelection) with the writer of format.
bool WriteDocumentFormat(TDocumentRef doc, const QString &name, quint8 format);
