/*
 * Lists a folder's templates by name, each item keeping its file path under Qt::UserRole, and
 * deletes the chosen files after a yes/no question. Both the Remove button and the Delete key in
 * the list lead to btnRemoveClick. The dialog is accepted after removing and rejected by Cancel.
 */
#include "app/templates/RemoveTemplatesDialog.h"

#include "app/templates/TemplateFolder.h"
#include "core/Messages.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmRemoveTemplates::TfrmRemoveTemplates(const QString &folder, QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmRemoveTemplates"));
  setWindowTitle(QStringLiteral("Remove Templates"));
  lstTemplates = new QListWidget(this);
  lstTemplates->setObjectName(QStringLiteral("lstTemplates"));
  // ExtendedSelection lets Shift and Ctrl pick several templates at once, and Select All relies on
  // it.
  lstTemplates->setSelectionMode(QAbstractItemView::ExtendedSelection);
  for (const TTemplateEntry &t : ListTemplates(folder)) {
    auto *item = new QListWidgetItem(t.name, lstTemplates);
    item->setData(Qt::UserRole, t.path);
  }
  // The first template starts as the current row; an empty folder leaves none.
  if (lstTemplates->count() > 0)
    lstTemplates->setCurrentRow(0);
  lstTemplates->installEventFilter(this);

  auto *btnRemove = new QPushButton(QStringLiteral("&Remove"), this);
  btnRemove->setObjectName(QStringLiteral("btnRemove"));
  btnRemove->setDefault(true);
  auto *btnSelectAll = new QPushButton(QStringLiteral("&Select All"), this);
  btnSelectAll->setObjectName(QStringLiteral("btnSelectAll"));
  auto *btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  connect(btnRemove, &QPushButton::clicked, this, &TfrmRemoveTemplates::btnRemoveClick);
  connect(btnSelectAll, &QPushButton::clicked, lstTemplates, &QListWidget::selectAll);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto *buttons = new QVBoxLayout;
  buttons->addWidget(btnRemove);
  buttons->addWidget(btnSelectAll);
  buttons->addWidget(btnCancel);
  buttons->addStretch();
  auto *layout = new QHBoxLayout(this);
  layout->addWidget(lstTemplates, 1);
  layout->addLayout(buttons);
  resize(360, 240);
}

bool TfrmRemoveTemplates::eventFilter(QObject *watched, QEvent *event) {
  if (watched == lstTemplates && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
    btnRemoveClick();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmRemoveTemplates::btnRemoveClick() {
  const QList<QListWidgetItem *> chosen = lstTemplates->selectedItems();
  // With nothing selected, no question is asked and the dialog stays open.
  if (chosen.isEmpty())
    return;
  if (ShowMessage(QStringLiteral("Are you sure you want to remove selected template(s)?"), MsgKind::Warning,
                  MsgButtons::YesNo) != MsgResult::Yes)
    return;
  // Each file is removed on its own. A failed removal is not reported, and the dialog is accepted
  // either way.
  for (QListWidgetItem *item : chosen)
    QFile::remove(item->data(Qt::UserRole).toString());
  accept();
}
