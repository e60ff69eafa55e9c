/*
 * Keeps one process-wide set of main-window hooks and one apply handler, each in a function-local
 * static built on first use. Setters replace them whole. ApplySettings does nothing until a
 * handler is set. The measure-unit calls use the hooks when set and otherwise read or write
 * Print/MeasureUnit in the settings store.
 */
#include "settings/dialog/OptionsDialogHooks.h"

#include "settings/SettingsStore.h"

static TOptionsDialogHooks &Hooks() {
  static TOptionsDialogHooks hooks;
  return hooks;
}

static std::function<void()> &ApplyHandler() {
  static std::function<void()> handler;
  return handler;
}

void SetOptionsDialogHooks(const TOptionsDialogHooks &hooks) { Hooks() = hooks; }
const TOptionsDialogHooks &OptionsDialogHooks() { return Hooks(); }

void SetApplySettingsHandler(std::function<void()> handler) { ApplyHandler() = std::move(handler); }

void ApplySettings() {
  if (ApplyHandler())
    ApplyHandler()();
}

int CurrentMeasureUnit() {
  if (Hooks().MeasureUnit)
    return Hooks().MeasureUnit();
  // Clamps the stored value to the two known units: a stored 5 reads as 1, a stored -2 as 0, and a
  // missing entry as 0.
  return qBound(0, ReadTypedInt(*OpenSettings(), QStringLiteral("Print"), QStringLiteral("MeasureUnit"), 0),
                1);
}

void StoreMeasureUnit(int unit) {
  if (Hooks().SetMeasureUnit) {
    Hooks().SetMeasureUnit(unit);
    return;
  }
  const auto s = OpenSettings();
  WriteTypedInt(*s, QStringLiteral("Print"), QStringLiteral("MeasureUnit"), unit);
}
