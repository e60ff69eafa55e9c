#pragma once

class QWidget;

// Centres a dialog on the application's main window when that is visible,
// otherwise on the screen.
void CentreOnMainWindow(QWidget *dialog);
