/*
 * Moves one catalog element within the element tree by taking it from its parent and inserting it
 * elsewhere; each direction returns false and leaves the tree as it was when the move cannot
 * apply.
 */
#include "organizers/catalogs/CatalogMove.h"

#include "organizers/elementtree/ElementTree.h"

bool MoveCatalogElement(TElementNode *element, TCatalogMove move) {
  TElementNode *parent = element ? element->Parent() : nullptr;
  if (!parent)
    return false;
  const int i = parent->IndexOf(element);
  switch (move) {
  case TCatalogMove::Up: {
    if (i == 0)
      return false;
    // Take removes the element first, so inserting at i - 1 puts it just before its former
    // previous sibling.
    parent->Insert(i - 1, parent->Take(element));
    return true;
  }
  case TCatalogMove::Down: {
    if (i == parent->ChildCount() - 1)
      return false;
    parent->Insert(i + 1, parent->Take(element));
    return true;
  }
  case TCatalogMove::Left: {
    TElementNode *grand = parent->Parent();
    if (!grand)
      return false; // already at the top level
    const int p = grand->IndexOf(parent);
    // The element becomes the sibling right after its former parent.
    grand->Insert(p + 1, parent->Take(element));
    return true;
  }
  case TCatalogMove::Right: {
    if (i == 0)
      return false;
    TElementNode *previous = parent->Child(i - 1);
    // Right nests only into a folder directly above; a link there blocks the move.
    if (previous->Name() != QLatin1String("folder"))
      return false;
    previous->Append(parent->Take(element));
    return true;
  }
  }
  return false;
}
