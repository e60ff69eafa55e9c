/*
 * Asks for a new passphrase and switches the document to compressed, encrypted ETF under it. An
 * empty answer changes nothing and returns false.
 */
#include "storage/DocumentPassphrase.h"

#include "editor/RichEditPro.h"
#include "storage/EtfContainer.h"
#include "storage/PassphraseDialog.h"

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
