#pragma once

#include "storage/formats/DocumentRecord.h"

#include <functional>

// Registers the Options pages of document storage: Security, which edits the
// document activeDocument answers when the dialog opens (none: the page is
// disabled).
void RegisterStorageOptionsPages(std::function<TDocumentRef()> activeDocument);
