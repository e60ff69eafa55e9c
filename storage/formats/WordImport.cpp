/*
 * Holds replaceable hooks for the two Word converters and the URL opener. Each hook is a
 * function-local static std::function, built on first use. Each setter swaps in a new hook and
 * returns the old one so the caller can restore it. The run functions answer false while no
 * converter is set.
 */
#include "storage/formats/WordImport.h"

#include <QDesktopServices>
#include <QStandardPaths>
#include <QUrl>

namespace {
TWordImporter &word97() {
  static TWordImporter f;
  return f;
}
TWordImporter &word2007() {
  static TWordImporter f;
  return f;
}
TUrlOpener &urlOpener() {
  static TUrlOpener f;
  return f;
}
} // namespace

TWordImporter SetWord97Importer(TWordImporter importer) {
  return std::exchange(word97(), std::move(importer));
}
TWordImporter SetWord2007Importer(TWordImporter importer) {
  return std::exchange(word2007(), std::move(importer));
}

bool RunWord97Importer(const QString &fileName, int variant, QByteArray &rtf) {
  return word97() && word97()(fileName, variant, rtf);
}

bool RunWord2007Importer(const QString &fileName, QByteArray &rtf) {
  // The Word 2007 converter always receives variant 0.
  return word2007() && word2007()(fileName, 0, rtf);
}

bool LibreOfficeInstalled() {
  // QStandardPaths::findExecutable searches the executable search path, and either program name is
  // enough.
  for (const char *program : {"soffice", "libreoffice"})
    if (!QStandardPaths::findExecutable(QLatin1String(program)).isEmpty())
      return true;
  return false;
}

TUrlOpener SetUrlOpener(TUrlOpener opener) { return std::exchange(urlOpener(), std::move(opener)); }

void OpenUrl(const QString &url) {
  // Without an installed opener the system handler from QDesktopServices opens the address.
  if (urlOpener())
    urlOpener()(url);
  else
    QDesktopServices::openUrl(QUrl(url));
}
