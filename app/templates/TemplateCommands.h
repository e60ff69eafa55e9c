#pragma once

class TCommandTable;
struct TAppContext;

// The Templates menu (its entries listed afresh each time it opens), Save as
// Template, Save as Default and Remove Templates.
void ConnectTemplateCommands(TCommandTable &table, TAppContext &context);
