/*
 * The address book's table model: two columns, address and description, over an in-memory list of
 * contacts. Append, RemoveRows, SetAddress, SetDescription and Sort each send the model signals
 * that match their change, so attached views stay in step, and each marks the list changed. Load
 * replaces the whole list inside a model reset and remembers the file name. Save writes back to
 * that name only while the list is marked changed.
 */
#include "export/book/ContactList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

// A flat table: a valid parent means a child index, and children have no rows.
int TContactList::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(m_contacts.size());
}
int TContactList::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 2; }

QVariant TContactList::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= m_contacts.size() ||
      (role != Qt::DisplayRole && role != Qt::EditRole))
    return {};
  const TContact &c = m_contacts.at(index.row());
  // Column 0 shows the address; any other column shows the description.
  return index.column() == 0 ? c.address : c.description;
}

QVariant TContactList::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return {};
  return section == 0 ? QStringLiteral("E-Mail Address") : QStringLiteral("Description");
}

void TContactList::touch() { m_changed = true; }

void TContactList::Append(const TContact &contact) {
  const int row = int(m_contacts.size());
  beginInsertRows({}, row, row);
  m_contacts.append(contact);
  endInsertRows();
  touch();
}

// Rows go highest first, so that removing one never shifts the rows still to go; {1, 3, 1} becomes
// {3, 1}, removing row 3 and then row 1. Duplicates and rows out of range are skipped.
void TContactList::RemoveRows(QList<int> rows) {
  std::sort(rows.begin(), rows.end(), std::greater<int>());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (int row : rows) {
    if (row < 0 || row >= m_contacts.size())
      continue;
    beginRemoveRows({}, row, row);
    m_contacts.removeAt(row);
    endRemoveRows();
    touch();
  }
}

void TContactList::SetAddress(int row, const QString &address) {
  // An unchanged value sends no signal and does not mark the list changed, so Save still writes
  // nothing.
  if (row < 0 || row >= m_contacts.size() || m_contacts[row].address == address)
    return;
  m_contacts[row].address = address;
  emit dataChanged(index(row, 0), index(row, 0));
  touch();
}

void TContactList::SetDescription(int row, const QString &description) {
  if (row < 0 || row >= m_contacts.size() || m_contacts[row].description == description)
    return;
  m_contacts[row].description = description;
  emit dataChanged(index(row, 1), index(row, 1));
  touch();
}

void TContactList::Sort(int column) {
  emit layoutAboutToBeChanged();
  std::stable_sort(m_contacts.begin(), m_contacts.end(), [column](const TContact &a, const TContact &b) {
    // QString's operator< compares UTF-16 code units, and stable_sort keeps rows with equal keys
    // in their order.
    return column == 0 ? a.address < b.address : a.description < b.description;
  });
  emit layoutChanged();
  // The list is marked changed even when the order stays the same.
  touch();
}

QString TContactList::Load(const QString &fileName, const QString &codePage) {
  beginResetModel();
  m_contacts.clear();
  m_fileName = fileName;
  // Flags are cleared first: a list just loaded counts as unchanged.
  m_changed = false;
  m_keepBackup = false;
  QString error;
  QFile file(fileName);
  // A missing file is no error; it gives an empty list.
  if (file.exists()) {
    if (file.size() > kMaxContactsFileSize) {
      error = QStringLiteral("The file is larger than 64 MB.");
    } else if (!file.open(QIODevice::ReadOnly)) {
      error = file.errorString();
    } else {
      TContactsRead read = ReadContacts(file.readAll(), codePage);
      m_contacts = read.contacts;
      error = read.error;
    }
  }
  endResetModel();
  if (error.isEmpty())
    return {};
  // The backup is asked for only after a read that failed, so the next Save keeps the partly read
  // file before overwriting it.
  m_keepBackup = true;
  return QStringLiteral("%1\r\n%2").arg(QDir::toNativeSeparators(fileName), error);
}

QString TContactList::Save(const QString &codePage) {
  if (!m_changed)
    return {};
  const QString folder = QFileInfo(m_fileName).absolutePath();
  // QDir::mkdir creates one level only, so a missing parent folder makes this fail.
  if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
    return QStringLiteral("Cannot create the folder %1.").arg(QDir::toNativeSeparators(folder));
  if (m_keepBackup && QFile::exists(m_fileName)) {
    const QString backup = m_fileName + QStringLiteral(".bak");
    // QFile::copy will not overwrite an existing file, so any older backup is removed first.
    QFile::remove(backup);
    if (!QFile::copy(m_fileName, backup))
      return QStringLiteral("Cannot keep a copy of %1.").arg(QDir::toNativeSeparators(m_fileName));
  }
  QSaveFile file(m_fileName);
  if (!file.open(QIODevice::WriteOnly))
    return QStringLiteral("Cannot write %1:\r\n%2")
        .arg(QDir::toNativeSeparators(m_fileName), file.errorString());
  // The permissions are set before any contact is written.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  file.write(WriteContacts(m_contacts, codePage));
  // commit moves the new file into place only once it is complete. On failure m_changed stays
  // true, so a later Save tries again.
  if (!file.commit())
    return QStringLiteral("Cannot write %1:\r\n%2")
        .arg(QDir::toNativeSeparators(m_fileName), file.errorString());
  m_changed = false;
  m_keepBackup = false;
  return {};
}
