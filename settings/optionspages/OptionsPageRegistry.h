#pragma once

#include "settings/optionspages/OptionsPageIndex.h"

#include <QList>
#include <QString>

#include <functional>

class TOptionsPage;

// A page as its subsystem offers it to the Options dialog: its number (an
// OptionsPageIndex), the page it sits under (-1 for the top level), the
// caption of its node and how to make one for a dialog being opened.
// Siblings are shown in the order of their numbers.
struct TOptionsPageEntry {
  int Index = -1;
  int Parent = -1;
  QString Caption;
  std::function<TOptionsPage *()> Create;
};

// Registering a number again replaces the page that had it, so a subsystem
// may register its pages each time it is wired up.
void RegisterOptionsPage(const TOptionsPageEntry &entry);
void UnregisterOptionsPage(int index);
// Every registered page, by number.
QList<TOptionsPageEntry> RegisteredOptionsPages();
