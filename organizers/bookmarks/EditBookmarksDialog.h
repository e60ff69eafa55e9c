#pragma once

#include "organizers/bookmarks/BookmarkStore.h"

#include <QDialog>
#include <functional>

class QListWidget;
class QPushButton;

// "Edit Bookmarks": every bookmark by name, several selected at once; opens
// or deletes the selected ones. Stays on top and lets the main window work
// on beside it.
class TfrmEditBookmarks : public QDialog {
  Q_OBJECT
public:
  using TOpener = std::function<void(const TBookmark &)>;
  explicit TfrmEditBookmarks(TOpener open, QWidget *parent = nullptr);

  // Reads the list again from the store and selects the first entry.
  void Reload();

  QListWidget *lstBookmarks;
  QPushButton *btnOpen, *btnDelete, *btnSelectAll, *btnClose;

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  void OpenSelected();
  void DeleteSelected();
  QList<TBookmark> SelectedBookmarks() const;

  TOpener m_open;
  QList<TBookmark> m_bookmarks;
};
