#pragma once

#include <QIcon>

// The picture on a document's tab: a sheet of paper, with a dot in the corner
// while the document has unsaved changes, and a clip at its left while the
// document collects the clipboard's clips. Drawn rather than looked up, so that
// showing the first document does not wait for the desktop's icon theme.
QIcon DocumentTabIcon(bool modified, bool capturing = false);
