#pragma once

class TClipboardCapture;
class TCommandTable;
struct TAppContext;

// The Clipboard Manager window (its tool registration and the Manager
// command) and clipboard capture (the Capture command, the target document's
// tab icon, capturing on every change of the clipboard). Connected before the
// docking commands, which enable the side panels' entries of registered tools.
// Returns the capture, whose state the menus show.
TClipboardCapture *ConnectClipboardCommands(TCommandTable &t, TAppContext &context);
