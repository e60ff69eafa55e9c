#pragma once

#include <QPrintDialog>

class QCheckBox;
class QComboBox;

// The print dialog with an "Options" tab: which pages of the range to print
// (all, odd, even) and the reverse-order box.
class TPrintDialogEx : public QPrintDialog {
  Q_OBJECT
public:
  explicit TPrintDialogEx(QPrinter *printer, QWidget *parent = nullptr);

  // 0 all pages, 1 odd pages only, 2 even pages only.
  int OddEven() const;
  bool Reverse() const;
  void SetReverseEnabled(bool enabled);

  // After the dialog: the page set and order chosen in the printer's own
  // options, taken over into ours and cleared, so that the printer does not
  // apply them a second time.
  void TakeOverPrinterPageSet();

  QComboBox *PagesCombo() const { return m_pages; }

private:
  QComboBox *m_pages;
  QCheckBox *m_reverse;
};
