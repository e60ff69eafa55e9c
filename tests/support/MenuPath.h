#pragma once

#include <QStringList>

class QAction;
class QMenu;
class QMenuBar;

// The item a user reaches through the menu bar: the titles of the menus on the
// way, then the item's caption, each compared without its accelerator "&".
// Null when there is no such item.
QAction *MenuItem(QMenuBar *bar, const QStringList &path);

// Chooses that item as a user does: each menu on the way announces that it
// opens (so its items show the state of the moment), then the item runs.
// False when the item is missing or disabled.
bool ChooseMenuItem(QMenuBar *bar, const QStringList &path);

// The item of a menu with that object name, brought up to date as when the
// menu opens; null when there is none.
QAction *MenuItemNamed(QMenu *menu, const char *objectName);
