#include "settings/dialog/OptionsDialog.h"

#include "settings/Options.h"
#include "settings/dialog/OptionsDialogHooks.h"
#include "settings/optionspages/OptionsPage.h"
#include "settings/optionspages/OptionsPageRegistry.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmOptions::TfrmOptions(QWidget *parent, int page) : QDialog(parent) {
  setObjectName(QStringLiteral("frmOptions"));
  setWindowTitle(QStringLiteral("Options"));

  m_tree = new QTreeWidget;
  m_tree->setObjectName(QStringLiteral("tvSections"));
  m_tree->header()->hide();
  m_tree->setFixedWidth(190);
  m_heading = new QLabel;
  m_heading->setObjectName(QStringLiteral("lblHeading"));
  m_heading->setAutoFillBackground(true);
  m_heading->setBackgroundRole(QPalette::Highlight);
  m_heading->setForegroundRole(QPalette::HighlightedText);
  m_heading->setMargin(6);
  QFont headingFont = m_heading->font();
  headingFont.setBold(true);
  headingFont.setPointSizeF(headingFont.pointSizeF() * 1.25);
  m_heading->setFont(headingFont);
  m_stack = new QStackedWidget;
  buildPages();
  connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
    if (!item)
      return;
    m_stack->setCurrentWidget(m_pages.value(item->data(0, Qt::UserRole).toInt()));
    m_heading->setText(item->text(0));
  });

  btnOK = new QPushButton(QStringLiteral("OK"));
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("Cancel"));
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnApply = new QPushButton(QStringLiteral("&Apply"));
  btnApply->setObjectName(QStringLiteral("btnApply"));
  connect(btnOK, &QPushButton::clicked, this, [this] {
    if (ApplyChanges())
      accept();
  });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnApply, &QPushButton::clicked, this, &TfrmOptions::ApplyChanges);

  auto *right = new QVBoxLayout;
  right->addWidget(m_heading);
  right->addWidget(m_stack, 1);
  auto *body = new QHBoxLayout;
  body->addWidget(m_tree);
  body->addLayout(right, 1);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  buttons->addWidget(btnApply);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addLayout(buttons);
  resize(640, 460);

  for (TOptionsPage *p : m_pageList)
    p->Load();
  SelectPage(page < 0 ? Options().LastOptionsPage : page);
}

TfrmOptions::~TfrmOptions() = default;

// Every registered page in the order of its number, each under its parent
// (on the top level when the parent is not registered).
void TfrmOptions::buildPages() {
  const QList<TOptionsPageEntry> entries = RegisteredOptionsPages();
  for (const TOptionsPageEntry &entry : entries) {
    TOptionsPage *page = entry.Create();
    m_stack->addWidget(page);
    m_pageList << page;
    m_pages.insert(entry.Index, page);
    auto *item = new QTreeWidgetItem({entry.Caption});
    item->setData(0, Qt::UserRole, entry.Index);
    m_nodes.insert(entry.Index, item);
  }
  for (const TOptionsPageEntry &entry : entries) {
    QTreeWidgetItem *item = m_nodes.value(entry.Index);
    if (QTreeWidgetItem *parent = m_nodes.value(entry.Parent))
      parent->addChild(item);
    else
      m_tree->addTopLevelItem(item);
    item->setHidden(!m_pages.value(entry.Index)->Available());
  }
  m_tree->expandAll();
}

QTreeWidgetItem *TfrmOptions::PageNode(int page) const { return m_nodes.value(page); }

TOptionsPage *TfrmOptions::Page(int page) const { return m_pages.value(page); }

int TfrmOptions::CurrentPage() const {
  const QTreeWidgetItem *item = m_tree->currentItem();
  return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

void TfrmOptions::SelectPage(int page) {
  QTreeWidgetItem *node = m_nodes.value(page);
  while (node && node->isHidden())
    node = node->parent();
  if (!node && !m_nodes.isEmpty())
    node = m_nodes.first();
  m_tree->setCurrentItem(node);
}

QString TfrmOptions::Heading() const { return m_heading->text(); }

bool TfrmOptions::ApplyChanges() {
  for (TOptionsPage *page : m_pageList)
    if (!page->Validate())
      return false;
  for (TOptionsPage *page : m_pageList)
    page->Save();
  ApplySettings();
  return true;
}

void TfrmOptions::done(int result) {
  if (CurrentPage() >= 0)
    Options().LastOptionsPage = CurrentPage();
  for (TOptionsPage *page : m_pageList)
    page->DialogClosing();
  QDialog::done(result);
}

bool ExecuteOptionsDialog(QWidget *parent, int page) {
  TfrmOptions dialog(parent, page);
  return dialog.exec() == QDialog::Accepted;
}
