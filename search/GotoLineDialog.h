#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// The small dialog of Go to Line (mode 0) and Go to Page (mode 1): a label
// with the range, one number box, OK and Cancel.
class TfrmLine : public QDialog {
  Q_OBJECT
public:
  TfrmLine(QWidget *parent, int mode, int count, int proposed);
  QString Text() const;

  QLabel *lblNumber = nullptr;
  QLineEdit *edNumber = nullptr;
};
