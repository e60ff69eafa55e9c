#pragma once

class TCommandTable;
struct TAppContext;

// The Convert menu (case, ROT-13, OEM/ANSI, Clear HTML, line reshaping,
// encryption), the cycling case change and Line Sorting.
void ConnectConvertCommands(TCommandTable &table, TAppContext &context);
