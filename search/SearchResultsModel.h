#pragma once

#include "search/FileSearch.h"

#include <QAbstractTableModel>
#include <vector>

// The rows of "Find in Open Files" over a plain vector: column "Name" and
// column "Position" (1-based). Rows come in batches; each refers to a
// document through the search's table, whose editor pointer clears when the
// document closes.
class TSearchResultsModel : public QAbstractTableModel {
  Q_OBJECT
public:
  using QAbstractTableModel::QAbstractTableModel;

  // Empties the rows and takes the documents of the next search.
  void Reset(QList<TOpenDocument> documents = {});
  void Append(const std::vector<TSearchHit> &batch);
  const TSearchHit &Hit(int row) const { return m_hits[size_t(row)]; }
  const TOpenDocument &Document(int row) const { return m_documents.at(Hit(row).document); }

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
  QList<TOpenDocument> m_documents;
  std::vector<TSearchHit> m_hits;
};
