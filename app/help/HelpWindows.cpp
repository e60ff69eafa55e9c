/*
 * Binds Tip of the Day and About to modal dialogs over the main window, and provides the start-up
 * call that opens the tip window only when ShowTipsAtStartup is set.
 */
#include "app/help/HelpWindows.h"

#include "app/commands/AppContext.h"
#include "app/commands/CommandTable.h"
#include "app/help/AboutBox.h"
#include "app/help/TipOfTheDay.h"
#include "settings/Options.h"

#include <QMainWindow>

void ConnectHelpWindowCommands(TCommandTable &table, TAppContext &context) {
  table.SetHandler(QStringLiteral("FileTipOfTheDayCmd"), [&context] { ShowTipOfTheDay(context.window); });
  table.SetHandler(QStringLiteral("HelpAboutCmd"), [&context] {
    // The About box gets the context's external opener for its home-page link.
    TAboutBox box(context.window, context.openExternally);
    box.exec();
  });
}

void ShowTipAtStartup(TAppContext &context) {
  if (Options().ShowTipsAtStartup)
    ShowTipOfTheDay(context.window);
}
