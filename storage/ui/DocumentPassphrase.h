#pragma once

#include "storage/formats/DocumentRecord.h"

// Asks for a new passphrase; when one is given the document becomes
// compressed and encrypted under it and is marked modified.
bool SetDocumentPassphrase(TDocumentRef doc);
