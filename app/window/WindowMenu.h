#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <functional>

class QMenu;

// One open document as the Window menu lists it.
struct TWindowMenuEntry {
  QString caption;  // the window's caption: the file-name part
  QString fileName; // the full file name
};

// Number of fixed items (four arrangements, separator, Next, Previous, separator)
// that stay at the top of the Window menu.
inline constexpr int kWindowMenuFixedItems = 8;

// Widest caption of a document item, in pixels of the main window's font.
inline constexpr int kWindowMenuCaptionWidth = 157;

// A document's caption as its menu item shows it: cut with a trailing ellipsis
// to fit the width, "&" doubled so it is no accelerator.
QString WindowMenuCaption(const QString &caption, const QFont &font);

// Replaces everything after the fixed items by one radio item per document, in
// the order given (the order the documents were created), checks the active one
// and calls activate with an entry's index when its item is chosen.
void RebuildWindowMenu(QMenu *menu, const QList<TWindowMenuEntry> &documents, int activeIndex,
                       const QFont &font, const std::function<void(int)> &activate);
