#pragma once

#include "storage/DocumentRecord.h"

#include <QString>

#include <functional>

// Format code for a file name, from its extension.
quint8 FormatFromExtension(const QString &name);
// Format code for the DefaultExt setting.
quint8 FormatFromDefaultExt(const QString &defaultExt);

// Reads the file into the document with the reader of format; shows its own
// message on failure and returns false. After a load (not an insert) the
// highlighting registered for the file's extension is attached.
bool ReadDocumentFormat(TDocumentRef doc, const QString &name, quint8 format, bool insert);
// Writes the document (or its selection with smSelection) with the writer of format.
bool WriteDocumentFormat(TDocumentRef doc, const QString &name, quint8 format);

// The highlighter registered for the extension of fileName (compared without
// regard to case), or empty.
QString HighlighterForFile(const QString &fileName);
// Called after each successful load with the highlighter to attach (empty:
// none); set by the highlighting layer.
using THighlightingHook = std::function<void(TDocumentRef doc, const QString &highlighter)>;
THighlightingHook SetHighlightingHook(THighlightingHook hook);
