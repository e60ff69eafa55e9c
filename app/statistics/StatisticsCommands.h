#pragma once

#include "commands/statistics/DocumentProperties.h"

class TCommandTable;
class TDocumentForm;
struct TAppContext;

// What "Document Properties" shows of a document window's document; the
// selection and the view stay as they are.
TDocumentFacts GatherDocumentFacts(TDocumentForm &doc);

// "Properties" (the Document Properties window), the running counts of the
// status bar and the double clicks on their panels.
void ConnectStatisticsCommands(TCommandTable &table, TAppContext &context);
