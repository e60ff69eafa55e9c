#pragma once

class TCommandTable;
struct TAppContext;

// Gives the File menu's document commands their handlers (new, open, save,
// save as, save selection, save all, close, close all and others, refresh,
// delete, next and previous document) and Tools ▸ Execute, all working on the
// context's document list.
void ConnectFileCommands(TCommandTable &table, TAppContext &context);
