#pragma once

#include <QDialog>

class QLabel;
class TRichPrinter;

// "Print Progress": the job's status, title and page, shown while a job
// runs on top of its window.
class TRichPrntProgDlg : public QDialog {
  Q_OBJECT
public:
  explicit TRichPrntProgDlg(QWidget *parent = nullptr);
  void Show(const QString &status, const QString &title, int page);

  // Shows the window for printer's jobs while ShowProgress is set.
  static void Follow(TRichPrinter *printer, QWidget *parent);

private:
  QLabel *m_status;
  QLabel *m_title;
  QLabel *m_page;
};
