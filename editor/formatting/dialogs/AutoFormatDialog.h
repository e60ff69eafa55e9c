#pragma once

#include <QDialog>

class QRadioButton;

// The AutoFormat dialog: which of the two runs OK asks for.
class TfrmFormat : public QDialog {
  Q_OBJECT
public:
  explicit TfrmFormat(QWidget *parent = nullptr);
  bool RichText() const;

  QRadioButton *rbPlain;
  QRadioButton *rbRich;
};
