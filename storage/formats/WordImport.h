#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The Word import converters, supplied by the converter layer once it is
// installed. A converter turns a file into RTF; variant is 1 or 2 for the
// two attempts at a Word 97-2003 file and 0 for Word 2007. Without a
// converter the import fails.
using TWordImporter = std::function<bool(const QString &fileName, int variant, QByteArray &rtf)>;

TWordImporter SetWord97Importer(TWordImporter importer);
TWordImporter SetWord2007Importer(TWordImporter importer);
bool RunWord97Importer(const QString &fileName, int variant, QByteArray &rtf);
bool RunWord2007Importer(const QString &fileName, QByteArray &rtf);
// The converters run LibreOffice: true when its program (soffice or
// libreoffice) is on the search path.
bool LibreOfficeInstalled();

// Opens a web address in the user's browser; replaceable so tests never start one.
using TUrlOpener = std::function<void(const QString &url)>;
TUrlOpener SetUrlOpener(TUrlOpener opener);
void OpenUrl(const QString &url);
