#pragma once

// Registers the Options pages of the settings themselves: every page from
// General to VuvuvurOrarevov except those a feature of its own registers.
void RegisterSettingsOptionsPages();
