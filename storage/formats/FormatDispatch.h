#pragma once

#include "storage/FileSettings.h"
#include "storage/formats/DocumentRecord.h"

#include <QString>

#include <functional>

class QTextCursor;
class QTextDocument;

// Format code for a file name, from its extension.
quint8 FormatFromExtension(const QString &name);
// Format code for the DefaultExt setting.
quint8 FormatFromDefaultExt(const QString &defaultExt);

// Reading and writing a document without a window:
//
// Reads the file with the reader of format into the cursor's document: with
// insert in place of the cursor's selection, otherwise as the whole document
// (DocumentFill.h). The record takes what the file says (its encoding, mode
// and passphrase; a load also notes RTF content that could not be kept).
// False, after the reader's message and with the document as it was, when
// the file cannot be read.
bool ReadDocument(QTextCursor &cursor, TDocumentRecord &record, const QString &name, quint8 format,
                  bool insert, const TFileSettings &settings);
// Writes the span of the document with the writer of format; false after the
// writer's message.
bool WriteDocument(const QTextDocument &doc, TDocumentRecord &record, const QString &name, quint8 format,
                   const TFileSettings &settings, TDocumentSpan span = {});

// The same for a document window's editor, with the program's settings and
// dialogs:
//
// Reads the file into the editor: with insert in place of its selection,
// otherwise as the whole document. After a load (not an insert) the
// highlighting registered for the file's extension is attached.
bool ReadDocumentFormat(TDocumentRef doc, const QString &name, quint8 format, bool insert);
// Writes the document (or its selection with smSelection in the editor's
// stream mode) with the writer of format.
bool WriteDocumentFormat(TDocumentRef doc, const QString &name, quint8 format);

// The highlighter registered for the extension of fileName (compared without
// regard to case), or empty.
QString HighlighterForFile(const QString &fileName);
// Called after each successful load with the highlighter to attach (empty:
// none); set by the highlighting layer.
using THighlightingHook = std::function<void(TDocumentRef doc, const QString &highlighter)>;
THighlightingHook SetHighlightingHook(THighlightingHook hook);
