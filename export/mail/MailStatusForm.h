#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

// "Scribora Mail": the progress of one send. Small while it runs; at the end
// it grows to show the list of what was done and its Close button.
class TfrmMailStatus : public QDialog {
  Q_OBJECT
public:
  explicit TfrmMailStatus(QWidget *parent = nullptr);

  // The label shows the text and the action list gets it as a new line.
  void SetStatus(const QString &text);
  void AddAction(const QString &line);
  void SetProgress(int percent);
  // Reveals the action list and the button.
  void ShowAll();

  QLabel *lblStatus;
  QProgressBar *prgSend;
  QListWidget *lstActions;
  QPushButton *btnClose;
};
