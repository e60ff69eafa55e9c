#pragma once

#include "export/book/ContactsFile.h"

#include <QAbstractTableModel>

// The address book's contacts as a table (address, description) and the file
// they live in. One list serves every address book window that is open, so
// two windows never hold different copies; it is written when a window
// closes and something changed.
class TContactList : public QAbstractTableModel {
  Q_OBJECT
public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  const QList<TContact> &Contacts() const { return m_contacts; }
  void Append(const TContact &contact);
  void RemoveRows(QList<int> rows);
  void SetAddress(int row, const QString &address);
  void SetDescription(int row, const QString &description);
  // Ascending by the column's text, character codes compared (upper case
  // before lower case); rows with equal keys keep their order.
  void Sort(int column);
  bool Changed() const { return m_changed; }

  // Reads the file (none: an empty list). A file read only in part gives
  // the contacts read so far and the message with its line; the file is then
  // kept as "Contacts.xml.bak" before it is first written.
  QString Load(const QString &fileName, const QString &codePage);
  // Writes the list when it changed: atomically, readable by the owner only,
  // the folder created first (one level: its parent must exist). Returns the
  // message to show, empty on success.
  QString Save(const QString &codePage);
  QString FileName() const { return m_fileName; }

private:
  void touch();
  QList<TContact> m_contacts;
  QString m_fileName;
  bool m_changed = false;
  bool m_keepBackup = false;
};
