#pragma once

#include <QString>

// The storage messages that carry a file name.
void ShowCannotOpen(const QString &fileName);
void ShowCannotSave(const QString &fileName);
void ShowUnsupportedFormat(const QString &fileName);
void ShowInvalidPassphrase();
// A Word 2007 document cannot be opened because LibreOffice is missing.
void ShowNeedsLibreOffice(const QString &fileName);
