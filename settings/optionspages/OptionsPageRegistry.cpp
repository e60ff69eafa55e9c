/*
 * Keeps registered pages in one map keyed by number, so the list comes back sorted by number.
 */
#include "settings/optionspages/OptionsPageRegistry.h"

#include <QMap>

static QMap<int, TOptionsPageEntry> &Registry() {
  static QMap<int, TOptionsPageEntry> pages;
  return pages;
}

void RegisterOptionsPage(const TOptionsPageEntry &entry) {
  // A negative number or a missing factory is ignored.
  if (entry.Index >= 0 && entry.Create)
    Registry().insert(entry.Index, entry);
}

void UnregisterOptionsPage(int index) { Registry().remove(index); }

QList<TOptionsPageEntry> RegisteredOptionsPages() { return Registry().values(); }
