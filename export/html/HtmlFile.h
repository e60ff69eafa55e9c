#pragma once

#include <QByteArray>
#include <QString>

// Writes a page to fileName through QSaveFile: the old file stays as it was
// until the new one is complete. A symbolic link at fileName is replaced,
// never written through. A private file (the text of an encrypted document)
// is readable by its owner only. False when it cannot be written.
bool WriteHtmlFile(const QString &fileName, const QByteArray &page, bool privateFile);
