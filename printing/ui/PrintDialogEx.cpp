/*
 * Extends the stock print dialog with an Options tab that holds a page-set combo (all, odd, even)
 * and a reverse-order box. TakeOverPrinterPageSet reconciles these controls with what the platform
 * dialog left on the printer. It moves a last-page-first order and a CUPS page-set option into the
 * controls. It then removes them, together with the outputorder and page-ranges options, from the
 * printer's CUPS option list.
 */
#include "printing/ui/PrintDialogEx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPrintEngine>
#include <QPrinter>
#include <QVBoxLayout>

namespace {
// The CUPS job options the print plug-in keeps on the printer: a flat list
// of names and values.
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
} // namespace

TPrintDialogEx::TPrintDialogEx(QPrinter *printer, QWidget *parent) : QPrintDialog(printer, parent) {
  auto *tab = new QWidget;
  tab->setWindowTitle(QStringLiteral("Options"));
  auto *layout = new QVBoxLayout(tab);
  auto *form = new QFormLayout;
  m_pages = new QComboBox(tab);
  m_pages->addItems({QStringLiteral("All pages in range"), QStringLiteral("Odd pages only"),
                     QStringLiteral("Even pages only")});
  auto *label = new QLabel(QStringLiteral("Print:"), tab);
  label->setBuddy(m_pages);
  form->addRow(label, m_pages);
  layout->addLayout(form);
  m_reverse = new QCheckBox(QStringLiteral("Print pages in reverse order (..., 3, 2, 1)"), tab);
  layout->addWidget(m_reverse);
  layout->addStretch();
  setOptionTabs({tab});
}

int TPrintDialogEx::OddEven() const { return m_pages->currentIndex(); }

// A disabled box counts as unchecked even if its check mark remains, so SetReverseEnabled(false)
// turns reversing off without losing the user's choice.
bool TPrintDialogEx::Reverse() const { return m_reverse->isEnabled() && m_reverse->isChecked(); }

void TPrintDialogEx::SetReverseEnabled(bool enabled) { m_reverse->setEnabled(enabled); }

void TPrintDialogEx::TakeOverPrinterPageSet() {
  QPrinter *p = printer();
  // The box is ticked only when enabled, but the printer's order is reset in every case, so pages
  // are not reversed twice.
  if (p->pageOrder() == QPrinter::LastPageFirst) {
    if (m_reverse->isEnabled())
      m_reverse->setChecked(true);
    p->setPageOrder(QPrinter::FirstPageFirst);
  }
  if (p->outputFormat() != QPrinter::NativeFormat || !p->printEngine())
    return;
  QStringList options = p->printEngine()->property(kCupsOptions).toStringList();
  QStringList kept;
  // Options come in name, value pairs. A trailing name without a value is not copied into kept.
  // page-set fills the combo only when it is still at all pages, so an explicit odd or even choice
  // wins.
  for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
    const QString &name = options.at(i);
    const QString &value = options.at(i + 1);
    if (name == QLatin1String("page-set")) {
      if (m_pages->currentIndex() == 0)
        m_pages->setCurrentIndex(value == QLatin1String("odd") ? 1 : value == QLatin1String("even") ? 2 : 0);
    } else if (name == QLatin1String("outputorder") || name == QLatin1String("page-ranges")) {
      // Order and ranges are the engine's.
    } else {
      kept << name << value;
    }
  }
  // The list is written back only when something was dropped.
  if (kept.size() != options.size())
    p->printEngine()->setProperty(kCupsOptions, kept);
}
