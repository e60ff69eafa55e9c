#pragma once

#include "storage/DocumentRecord.h"

#include <QString>

// Reads an .etf file into the document (or its selection when inserting).
// Unless inserting, the document takes the file's mode and passphrase.
bool ReadEtfFile(TDocumentRef doc, const QString &fileName, bool insert);
// Writes the document (or its selection) in its own mode and passphrase.
bool WriteEtfFile(TDocumentRef doc, const QString &fileName);

// The most a compressed file may inflate to when read: the header and the
// largest document the machine takes.
qint64 EtfInflateLimit();
