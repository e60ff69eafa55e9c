#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <functional>

class QPushButton;
class QTreeWidget;

// "Document Properties": the rows of a document as a two-column list, "More..."
// (opens the file's folder; disabled for a document never saved) and "OK".
class TfrmDocumentProperties : public QDialog {
  Q_OBJECT
public:
  TfrmDocumentProperties(const QList<QPair<QString, QString>> &rows, std::function<void()> more,
                         QWidget *parent = nullptr);

  QTreeWidget *List() const { return m_list; }
  QPushButton *MoreButton() const { return m_more; }

private:
  QTreeWidget *m_list;
  QPushButton *m_more;
};
