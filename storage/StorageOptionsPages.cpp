/*
 * Registers the Security options page. Its factory keeps a copy of the callback, so every page it
 * creates can ask for the active document.
 */
#include "storage/StorageOptionsPages.h"

#include "settings/optionspages/OptionsPageRegistry.h"
#include "storage/ui/SecurityPage.h"

void RegisterStorageOptionsPages(std::function<TDocumentRef()> activeDocument) {
  RegisterOptionsPage({pgSecurity, -1, QStringLiteral("Security"),
                       [activeDocument] { return new TSecurityPage(activeDocument); }});
}
