#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// A catalog link as the link dialog edits it.
struct TCatalogLink {
  QString name;
  QString location;
  QString action; // "open", "execute", "insert", or anything else kept as it came
  QString mask;
};

// "Add Link" / "Edit Link": name, location with its browse button, file or
// folder, the folder's file mask and the default action.
class TfrmLink : public QDialog {
  Q_OBJECT
public:
  TfrmLink(const QString &caption, const TCatalogLink &link, QWidget *parent = nullptr);
  // The values the way OK returns them.
  TCatalogLink Result() const;
  static bool Execute(QWidget *parent, const QString &caption, TCatalogLink &link);

private:
  void Browse();
  void Refresh();

  QString m_action;
  QLineEdit *m_name;
  QLineEdit *m_location;
  QPushButton *m_browse;
  QRadioButton *m_file;
  QRadioButton *m_folder;
  QComboBox *m_mask;
  QComboBox *m_actionList;
  QPushButton *m_ok;
};

// The folder browser of the catalogs, titled "Directories:".
QString BrowseForCatalogFolder(QWidget *parent, const QString &start);
