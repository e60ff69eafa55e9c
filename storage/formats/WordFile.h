#pragma once

#include "editor/DocumentFill.h"
#include "storage/encoding/TextEncoding.h"

#include <QString>

#include <optional>

// The eight bytes a Word 97-2003 compound document starts with.
bool HasWord97Signature(const QByteArray &head);

// A .doc holding RTF (as this program writes it) is read as RTF; a real Word
// 97-2003 file goes through the import converter. Nothing, after the
// reader's message, when it cannot be read.
std::optional<TDocumentContent> ReadWord97File(const QString &fileName, const TCodePages &codePages);
// Word 2007 files open only through their import converter, which needs
// LibreOffice; without it the user is told so.
std::optional<TDocumentContent> ReadWord2007File(const QString &fileName, const TCodePages &codePages);
// Word 2007 files cannot be written: tells the user and answers false.
bool RefuseWord2007Save();
