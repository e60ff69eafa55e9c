#pragma once

#include <QString>

class QTabWidget;
class TCommandTable;
class TDocumentForm;
struct TAppContext;

// Binds the Window menu's arrangements and the side-panel popup, and lets
// the documents take part in docking: their close goes through the document
// list, their pages follow their state, a floating one gets its side
// toolbar, and the document in front follows the focus.
void ConnectDockingCommands(TCommandTable &t, TAppContext &context);

// A new document named name, docked into host and made active.
TDocumentForm *NewTab(TAppContext &context, const QString &name, QTabWidget *host);
