#pragma once

#include <QDialog>

#include <functional>

class QAction;
class QFrame;
class QLineEdit;
class QTreeView;
class QWidget;
class TContactList;

// "Address Book": the contact list with its toolbar and edit panel. Opened
// from the main window it is a tool window that stays above it and inserts
// the chosen addresses into the document; opened from the mail window it is
// modal and hands them back through Result().
class TfrmBook : public QDialog {
  Q_OBJECT
public:
  enum class TMode { OnTop, Modal };
  TfrmBook(TContactList &contacts, TMode mode, QWidget *parent = nullptr);

  TMode Mode() const { return m_mode; }
  // The addresses the last Insert chose, joined by ", ".
  QString Result() const { return m_result; }
  // Where Insert puts the addresses of the on-top window.
  std::function<void(const QString &)> InsertText;
  // Answers the file name of an import (tests keep the real dialog; this is
  // the dialog's own call).
  static QString ImportFilters();

  QAction *actInsert, *actAdd, *actRemove, *actEdit, *actImport, *actClose;
  QTreeView *lstContacts;
  QLineEdit *edAddress, *edDescription;

  void Insert();
  void Add();
  void Remove();
  void Import();
  void SetEditing(bool on);

protected:
  void resizeEvent(QResizeEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void done(int result) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void selectionChanged();
  void headerClicked(int section);
  void fitColumns();
  int firstSelected() const;
  QList<int> selectedRows() const;
  bool save();

  TContactList &m_contacts;
  TMode m_mode;
  QString m_result;
  QWidget *m_panel;
  QFrame *m_separator;
  bool m_filling = false;
};
