/*
 * Shows prepared property rows in a two-column list with More... and OK. The rows come ready made,
 * so the dialog only displays them; More... calls the supplied callback, and an empty callback
 * leaves the button disabled and unconnected.
 */
#include "commands/statistics/DocumentPropertiesDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmDocumentProperties::TfrmDocumentProperties(const QList<QPair<QString, QString>> &rows,
                                               std::function<void()> more, QWidget *parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("frmDocumentProperties"));
  setWindowTitle(QStringLiteral("Document Properties"));
  setMinimumSize(192, 155);
  m_list = new QTreeWidget(this);
  m_list->setObjectName(QStringLiteral("lvProperties"));
  m_list->setColumnCount(2);
  m_list->setHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
  m_list->setRootIsDecorated(false);
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (const auto &row : rows)
    new QTreeWidgetItem(m_list, {row.first, row.second});
  m_list->resizeColumnToContents(0);
  // The value column takes the rest of the width.
  m_list->header()->setStretchLastSection(true);

  auto *buttons = new QDialogButtonBox(this);
  m_more = buttons->addButton(QStringLiteral("More..."), QDialogButtonBox::ActionRole);
  m_more->setObjectName(QStringLiteral("btnMore"));
  m_more->setEnabled(bool(more));
  QPushButton *ok = buttons->addButton(QDialogButtonBox::Ok);
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  if (more)
    connect(m_more, &QPushButton::clicked, this, [more] { more(); });

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  layout->addWidget(buttons);
  // Width is at least 360 or the caption column plus 200, so long captions leave room for values;
  // a 250-wide column gives 450.
  resize(qMax(360, m_list->columnWidth(0) + 200), 330);
}
