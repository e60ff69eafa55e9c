#pragma once

#include "storage/DocumentRecord.h"

#include <QString>

// The eight bytes a Word 97-2003 compound document starts with.
bool HasWord97Signature(const QByteArray &head);

// A .doc holding RTF (as this program writes it) opens through the RTF
// reader; a real Word 97-2003 file goes through the import converter.
bool ReadWord97File(TDocumentRef doc, const QString &fileName);
// Word 2007 files open only through their import converter, which needs
// LibreOffice; without it the user is told so.
bool ReadWord2007File(TDocumentRef doc, const QString &fileName);
// Word 2007 files cannot be written: tells the user and answers false.
bool RefuseWord2007Save();
