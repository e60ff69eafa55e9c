/*
 * Returns the active document's editor, or null without a document list or an active document.
 */
#include "app/commands/AppContext.h"

#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"

TRichEditPro *TAppContext::ActiveEditor() const {
  TDocumentForm *doc = documents ? documents->Active() : nullptr;
  return doc ? doc->Editor() : nullptr;
}
