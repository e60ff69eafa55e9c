#pragma once

class QMainWindow;

// What Esc typed in a document does outside full screen, by the EscAction
// setting: 0 nothing, 1 close the main window, 2 minimise it. Returns whether
// the key was used.
bool RunEscapeAction(QMainWindow *window, int escAction);
