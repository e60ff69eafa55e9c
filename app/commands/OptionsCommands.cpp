#include "app/commands/OptionsCommands.h"

#include "app/commands/AppContext.h"
#include "app/commands/CommandTable.h"
#include "app/commands/MenuBuilder.h"
#include "app/commands/MenuToolbarPopup.h"
#include "settings/dialog/OptionsDialog.h"

#include <QMainWindow>
#include <QStatusBar>

void ConnectOptionsCommands(TCommandTable &t, TAppContext &context) {
  QMainWindow *window = context.window;
  t.SetHandler(QStringLiteral("EditOptionsCmd"), [window] { ExecuteOptionsDialog(window); });
  // Pages of the options dialog reached from other menus.
  const std::pair<const char *, int> optionPages[] = {{"FileSecurity", pgSecurity},
                                                      {"tbiCustomize2", pgToolbars},
                                                      {"EditThemes", pgThemes},
                                                      {"ToolsSpellOptions", pgSpelling},
                                                      {"ToolsClipOptions", pgClipboardManager}};
  for (const auto &[command, page] : optionPages)
    t.SetHandler(QLatin1String(command), [window, page = page] { ExecuteOptionsDialog(window, page); });
  // Customize on the status bar opens its options page; a toolbar has no
  // dialog of its own yet, so it opens the toolbar page.
  const TCommandSurface *surface = context.surface;
  t.SetHandler(QStringLiteral("tbiCustomize"), [window, surface] {
    const bool onStatusBar = qobject_cast<QStatusBar *>(ToolbarPopupTarget(surface->toolbarPopup));
    ExecuteOptionsDialog(window, onStatusBar ? pgStatusBar : pgToolbars);
  });
}
