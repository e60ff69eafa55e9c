/*
 * Builds the non-modal Edit Bookmarks window: a multi-select list of bookmark names beside Open,
 * Delete, Select All and Close. Reload fills m_bookmarks and the list in the same order, so a row
 * index picks its bookmark. Open hands each selected bookmark to the opener callback; Delete
 * removes them from the store and then reloads. The Delete key deletes, Esc closes, and the window
 * deletes itself when closed.
 */
#include "organizers/bookmarks/EditBookmarksDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmEditBookmarks::TfrmEditBookmarks(TOpener open, QWidget *parent)
    : QDialog(parent), lstBookmarks(new QListWidget(this)), btnOpen(new QPushButton(tr("&Open"), this)),
      btnDelete(new QPushButton(tr("&Delete"), this)), btnSelectAll(new QPushButton(tr("&Select All"), this)),
      btnClose(new QPushButton(tr("Close"), this)), m_open(std::move(open)) {
  setObjectName(QStringLiteral("frmEditBookmarks"));
  setWindowTitle(QStringLiteral("Edit Bookmarks"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // The dialog frees itself on close, so no pointer to it may be used after closing.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  lstBookmarks->setObjectName(QStringLiteral("lstBookmarks"));
  btnOpen->setObjectName(QStringLiteral("btnOpen"));
  btnDelete->setObjectName(QStringLiteral("btnDelete"));
  btnSelectAll->setObjectName(QStringLiteral("btnSelectAll"));
  btnClose->setObjectName(QStringLiteral("btnClose"));
  lstBookmarks->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Enter triggers Open; the other buttons have auto-default off so keyboard focus on them does
  // not take Enter away from Open.
  btnOpen->setDefault(true);
  btnOpen->setAutoDefault(true);
  for (QPushButton *b : {btnDelete, btnSelectAll, btnClose})
    b->setAutoDefault(false);

  auto *buttons = new QVBoxLayout;
  for (QPushButton *b : {btnOpen, btnDelete, btnSelectAll})
    buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(btnClose);
  auto *layout = new QHBoxLayout(this);
  layout->addWidget(lstBookmarks, 1);
  layout->addLayout(buttons);
  resize(420, 280);

  connect(btnOpen, &QPushButton::clicked, this, &TfrmEditBookmarks::OpenSelected);
  connect(lstBookmarks, &QListWidget::itemDoubleClicked, this, &TfrmEditBookmarks::OpenSelected);
  connect(btnDelete, &QPushButton::clicked, this, &TfrmEditBookmarks::DeleteSelected);
  connect(btnSelectAll, &QPushButton::clicked, lstBookmarks, &QListWidget::selectAll);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
  Reload();
}

void TfrmEditBookmarks::Reload() {
  m_bookmarks = LoadBookmarks();
  lstBookmarks->clear();
  // Rows are added in m_bookmarks order, which SelectedBookmarks relies on to map a row index back
  // to its bookmark.
  for (const TBookmark &b : std::as_const(m_bookmarks))
    lstBookmarks->addItem(b.name);
  if (lstBookmarks->count() > 0) {
    lstBookmarks->setCurrentRow(0);
    lstBookmarks->item(0)->setSelected(true);
  }
}

QList<TBookmark> TfrmEditBookmarks::SelectedBookmarks() const {
  QList<TBookmark> chosen;
  for (int i = 0; i < lstBookmarks->count(); ++i)
    if (lstBookmarks->item(i)->isSelected() && i < m_bookmarks.size())
      chosen.append(m_bookmarks[i]);
  return chosen;
}

void TfrmEditBookmarks::OpenSelected() {
  // In list order; an open may raise a message box that runs the event loop,
  // so the selection is read first.
  const QList<TBookmark> chosen = SelectedBookmarks();
  // With an empty opener, Open does nothing.
  for (const TBookmark &b : chosen)
    if (m_open)
      m_open(b);
}

void TfrmEditBookmarks::DeleteSelected() {
  const QList<TBookmark> chosen = SelectedBookmarks();
  if (chosen.isEmpty())
    return;
  for (const TBookmark &b : chosen)
    DeleteBookmark(b.name);
  // Rebuilding from the store drops the deleted names and selects the first remaining entry.
  Reload();
}

void TfrmEditBookmarks::keyPressEvent(QKeyEvent *event) {
  // Only a plain Delete deletes; with a modifier held the key goes on to QDialog.
  if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
    DeleteSelected();
    return;
  }
  // Esc closes (QDialog rejects, which hides; the window is to be destroyed).
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  // Other keys, Enter for the default Open button among them, go to QDialog.
  QDialog::keyPressEvent(event);
}
