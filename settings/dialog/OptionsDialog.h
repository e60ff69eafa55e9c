#pragma once

#include "settings/optionspages/OptionsPageIndex.h"

#include <QDialog>
#include <QList>
#include <QMap>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TOptionsPage;

// The Options dialog: a section tree, a heading strip and the pages the
// subsystems registered (RegisterOptionsPage), one per node. Opening has every
// page load; OK and Apply have every page save once all of them validated,
// then have the settings applied; Cancel saves nothing.
class TfrmOptions : public QDialog {
  Q_OBJECT
public:
  // page: an OptionsPageIndex, or -1 for the page used last.
  explicit TfrmOptions(QWidget *parent = nullptr, int page = -1);
  ~TfrmOptions() override;

  // The index of the page shown, -1 when no page is registered.
  int CurrentPage() const;
  // Shows the page; one that is not in the tree shows its nearest ancestor
  // that is, else the first page.
  void SelectPage(int page);
  QString Heading() const;
  // OK and Apply: false (nothing saved) when a page refuses.
  bool ApplyChanges();
  QTreeWidgetItem *PageNode(int page) const;
  TOptionsPage *Page(int page) const;
  template <typename P> P *Page() const {
    for (TOptionsPage *page : m_pageList)
      if (auto *p = qobject_cast<P *>(page))
        return p;
    return nullptr;
  }

  QPushButton *btnOK, *btnCancel, *btnApply;

protected:
  void done(int result) override;

private:
  void buildPages();

  QTreeWidget *m_tree;
  QLabel *m_heading;
  QStackedWidget *m_stack;
  QList<TOptionsPage *> m_pageList;
  QMap<int, TOptionsPage *> m_pages;
  QMap<int, QTreeWidgetItem *> m_nodes;
};

// Opens the Options dialog modally on page (-1: the page used last). Returns
// whether it was closed with OK.
bool ExecuteOptionsDialog(QWidget *parent, int page = -1);
