#pragma once

#include <functional>

// What the pages of the settings need from the main window. Every hook may be left
// empty: the controls it serves are then disabled, or (measurement unit) fall
// back to the settings store.
struct TOptionsDialogHooks {
  // The five toolbars: 0 Standard, 1 Format, 2 Insert, 3 Mail, 4 Advanced.
  std::function<bool(int)> ToolbarVisible;
  std::function<void(int, bool)> SetToolbarVisible;
  std::function<void(int)> CustomizeToolbar;
  // The menu bar's close button of the current tab.
  std::function<bool()> CloseTabButtonVisible;
  std::function<void(bool)> SetCloseTabButtonVisible;
  // The print engine's MeasureUnit (0 centimetres, 1 inches) and the ruler refresh.
  std::function<int()> MeasureUnit;
  std::function<void(int)> SetMeasureUnit;
  // Cuts the recent-files list to this many entries and rebuilds the File menu.
  std::function<void(int)> LimitRecentFiles;
};

void SetOptionsDialogHooks(const TOptionsDialogHooks &hooks);
const TOptionsDialogHooks &OptionsDialogHooks();

// Called after OK or Apply had every page save: the main window
// applies the settings to itself and every open document.
void SetApplySettingsHandler(std::function<void()> handler);
void ApplySettings();

// The print engine's MeasureUnit through the hooks, else the settings store.
int CurrentMeasureUnit();
void StoreMeasureUnit(int unit);
