#pragma once

class TCommandTable;
class TContactList;
struct TAppContext;

// "Send as Attachment", "Send as Plain Text" and "Address Book": the mail
// window or the desktop's mail program, and the address book on top of the
// main window.
void ConnectMailCommands(TCommandTable &table, TAppContext &context);

// The contact list every address book window shares.
TContactList &SharedContacts();
