#pragma once

#include <QString>

class TCommandTable;
struct TAppContext;

// Create Shortcut: a desktop entry on the user's desktop that opens a
// document with Scribora.

// One argument of an Exec line, quoted as desktop entries require: in double
// quotes with `"`, backtick, `$` and `\` escaped, then the backslashes of the
// string escape doubled, and `%` doubled so it is no field code.
QString QuoteExecArgument(const QString &argument);

// True when name holds characters a desktop entry line cannot carry.
bool HasControlCharacters(const QString &name);

// The desktop entry's text for document, started by program.
QString DesktopEntryText(const QString &program, const QString &document, const QString &iconName);

// "Shortcut to " + the document's file name + ".desktop".
QString ShortcutFileName(const QString &document);

// Writes the shortcut to document into desktopFolder (created when missing),
// replacing one of that name, and makes it executable. Returns the shortcut's
// file name, or empty with `error` set to a message for the user.
QString CreateDesktopShortcut(const QString &document, const QString &desktopFolder, const QString &program,
                              const QString &iconName, QString &error);

// The File menu's Create Shortcut.
void ConnectShortcutCommands(TCommandTable &table, TAppContext &context);
