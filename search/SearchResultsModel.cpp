/*
 * Holds the result rows for the view. Reset swaps in a search's document list, Append adds hits in
 * batches, and data shows each hit's document name and 1-based position.
 */
#include "search/SearchResultsModel.h"

void TSearchResultsModel::Reset(QList<TOpenDocument> documents) {
  beginResetModel();
  m_hits = {};
  m_documents = std::move(documents);
  endResetModel();
}

void TSearchResultsModel::Append(const std::vector<TSearchHit> &batch) {
  // beginInsertRows needs at least one row, so an empty batch is ignored.
  if (batch.empty())
    return;
  const int first = int(m_hits.size());
  // Rows are only ever added at the end, so earlier rows keep their indexes.
  beginInsertRows({}, first, first + int(batch.size()) - 1);
  m_hits.insert(m_hits.end(), batch.begin(), batch.end());
  endInsertRows();
}

int TSearchResultsModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(m_hits.size());
}

int TSearchResultsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 2; }

QVariant TSearchResultsModel::data(const QModelIndex &index, int role) const {
  // Rows past the end get no data.
  if (!index.isValid() || index.row() >= rowCount())
    return {};
  if (role == Qt::DisplayRole)
    return index.column() == 0 ? QVariant(Document(index.row()).name)
                               : QVariant(QString::number(qint64(Hit(index.row()).position) + 1));
  if (role == Qt::TextAlignmentRole && index.column() == 1)
    return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant TSearchResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return {};
  return section == 0 ? QStringLiteral("Name") : QStringLiteral("Position");
}
