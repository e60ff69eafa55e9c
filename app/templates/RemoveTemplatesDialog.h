#pragma once

#include <QDialog>

class QListWidget;

// "Remove Templates": the templates of a folder in a sorted list, several
// selectable at once; Remove (also the Delete key) deletes the selected ones
// after asking.
class TfrmRemoveTemplates : public QDialog {
  Q_OBJECT
public:
  TfrmRemoveTemplates(const QString &folder, QWidget *parent = nullptr);
  QListWidget *lstTemplates;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void btnRemoveClick();
};
