/*
 * Switches a document to compressed, encrypted storage under a newly asked passphrase; an empty
 * answer counts as a cancel and leaves the record untouched.
 */
#include "storage/ui/DocumentPassphrase.h"

#include "editor/control/RichEditPro.h"
#include "storage/etf/EtfContainer.h"
#include "storage/ui/PassphraseDialog.h"

bool SetDocumentPassphrase(TDocumentRef doc) {
  const QString passphrase = AskNewPassphrase();
  if (passphrase.isEmpty())
    return false;
  doc.record->EtfMode = EtfCompressedEncrypted;
  doc.record->Passphrase = passphrase;
  // The tab icon follows the editor's modified flag.
  doc.editor->SetModified(true);
  return true;
}
