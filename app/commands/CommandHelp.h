#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class TCommandTable;

// A page below the maker's web site (the MakerWebSite setting; its default
// when the setting is not an http or https address).
QUrl MakerPage(const QString &path);

// A version such as "1.2" written as the four numbers of a file version: "1.2.0.0".
QString FileVersionText(const QString &version);

// The help pages shipped beside the program.
QString HelpFilePath();

// Opens a page or file in the desktop's browser; false when that failed.
using TUrlOpener = std::function<bool(const QUrl &)>;

// Handlers of the Help menu and of the two download commands.
void ConnectHelpCommands(TCommandTable &table, TUrlOpener open);
