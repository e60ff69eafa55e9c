#pragma once

class TElementNode;

enum class TCatalogMove { Up, Down, Left, Right };

// Moves a folder or link among its siblings in the catalog tree (root: the
// catalog's unnamed root). False when the rule says nothing happens.
bool MoveCatalogElement(TElementNode *element, TCatalogMove move);
