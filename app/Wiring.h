#pragma once

struct TAppContext;

// Installs every program-wide hook in one place: what the Options dialog
// reaches of the window and the active document, and who applies changed
// settings. Called once by the main window after its bars exist.
void InstallProgramHooks(TAppContext &context);
