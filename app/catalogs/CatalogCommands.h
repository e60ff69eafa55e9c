#pragma once

class TCommandTable;
struct TAppContext;

// The Catalog window joins the tool windows; Catalog (F4) opens, brings
// forward or, as the visible page of its strip, closes it; Quick View Mode
// is the toggle the window follows.
void ConnectCatalogCommands(TCommandTable &t, TAppContext &context);
