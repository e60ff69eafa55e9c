/*
 * Wires the View menu's bar toggles and appearance presets to the window's toolbars and status
 * panels, and the display toggles to the global options. Bind keeps each toggle's check mark on
 * the bar's isHidden state, both when the command runs and when a toolbar reports a visibility
 * change. Each preset shows or hides all five toolbars from its row, always shows the status bar
 * and passes its ruler flag to setRuler. It then sets the Status Bar and Ruler check marks itself.
 */
#include "app/commands/CommandViewToggles.h"

#include "app/commands/CommandState.h"
#include "app/commands/CommandTable.h"
#include "app/commands/MenuBuilder.h"
#include "app/window/StatusPanels.h"
#include "settings/Options.h"

#include <QAction>
#include <QToolBar>
#include <array>

namespace {

// Keeps a toggle's check mark on the bar's own visibility; isHidden ignores a
// hidden main window (minimised to the tray), which must not uncheck anything.
void Bind(TCommandTable &table, const QString &name, QWidget *bar) {
  QAction *toggle = table.Command(name);
  toggle->setChecked(!bar->isHidden());
  table.SetHandler(name, [toggle, bar] { bar->setVisible(toggle->isChecked()); });
  if (auto *toolBar = qobject_cast<QToolBar *>(bar))
    QObject::connect(toolBar, &QToolBar::visibilityChanged, toggle,
                     [toggle, bar] { toggle->setChecked(!bar->isHidden()); });
}

} // namespace

void ConnectViewCommands(TCommandTable &table, const TCommandSurface &surface,
                         std::function<void(bool visible)> setRuler) {
  const std::array<QToolBar *, kToolbarCount> bars{surface.standardBar, surface.formatBar, surface.insertBar,
                                                   surface.mailBar, surface.advancedBar};
  const char *toggles[kToolbarCount] = {"ViewToolbar", "ViewFormatBar", "ViewInsertBar", "ViewMailBar",
                                        "ViewAdvancedBar"};
  for (int i = 0; i < kToolbarCount; ++i)
    Bind(table, QString::fromLatin1(toggles[i]), bars[i]);
  TStatusPanels *statusBar = surface.statusPanels;
  Bind(table, QStringLiteral("ViewStatusBar"), statusBar);

  struct TPreset {
    const char *command;
    std::array<bool, kToolbarCount> bars;
    bool ruler;
  };
  static const TPreset kPresets[] = {
      {"Notepad1", {false, false, false, false, false}, false},
      {"Classic1", {true, true, false, false, false}, true},
      {"Advanced1", {true, true, true, true, true}, true},
  };
  for (const TPreset &preset : kPresets) {
    // bars, preset, statusBar and setRuler are captured by value but table by reference, so the
    // table must outlive these handlers. For example, Classic1 shows the standard and format bars,
    // hides the other three and turns the ruler on.
    table.SetHandler(QString::fromLatin1(preset.command), [&table, preset, bars, statusBar, setRuler] {
      for (int i = 0; i < kToolbarCount; ++i)
        bars[i]->setVisible(preset.bars[i]);
      statusBar->setVisible(true);
      table.SetChecked(QStringLiteral("ViewStatusBar"), true);
      // Without setRuler the documents' rulers are left alone, though the Ruler check mark still
      // follows the preset.
      if (setRuler)
        setRuler(preset.ruler);
      table.SetChecked(QStringLiteral("ViewRuler"), preset.ruler);
    });
  }
}

void ConnectDisplayToggles(TCommandTable &table, std::function<void()> applySettings) {
  for (const char *command : {"EditNonprintingSymbols", "EditNonprintingSymbols2"})
    table.SetHandler(QLatin1String(command), [applySettings] {
      Options().ShowSpecialSymbols = !Options().ShowSpecialSymbols;
      applySettings();
    });
  table.SetHandler(QStringLiteral("EditLineNumbers"), [applySettings] {
    Options().ShowLineNumbers = !Options().ShowLineNumbers;
    applySettings();
  });
}
