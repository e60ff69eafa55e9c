#pragma once

#include "settings/Options.h"

#include <functional>

class QMainWindow;

// Reads the settings into Options() and applies at once what belongs to the
// main window: its geometry, the status bar's visibility and the theme. Called
// once while the main window is created.
void LoadVariablesFromRegistry(QMainWindow *window);

enum class SaveMoment { Exit, BeforeNewInstance };

// Leaves full screen (through leaveFullScreen, when given) so that the real
// geometry is stored, takes the window's state into Options() and writes the
// settings. At exit a failure is reported once per run. Returns false when the
// settings file could not be written.
bool SaveVariablesToRegistry(QMainWindow *window, SaveMoment moment = SaveMoment::Exit,
                             const std::function<void()> &leaveFullScreen = {});

// The geometry part alone: maximized (WindowState 2) at the default size,
// centred on the primary monitor when Left and Top are both -1 or when the
// stored place lies on no screen.
void ApplyWindowPlacement(QMainWindow *window, const TOptions &o);
void TakeWindowPlacement(const QMainWindow *window, TOptions &o);

// The message shown when the settings could not be saved.
QString SettingsNotSavedMessage();
