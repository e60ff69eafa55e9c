/*
 * Shows a date and time picker above the list DateTimeEntries builds for the picked moment. Every
 * change in the picker rebuilds the list. After the dialog is accepted, the caller reads the
 * chosen entry with Chosen.
 */
#include "commands/insert/DateTimeDialog.h"

#include "commands/insert/DateFormats.h"

#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmDateTime::TfrmDateTime(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmDateTime"));
  setWindowTitle(QStringLiteral("Date and Time"));
  m_picker = new QDateTimeEdit(QDateTime::currentDateTime(), this);
  m_picker->setObjectName(QStringLiteral("dtpDate"));
  m_picker->setCalendarPopup(true);
  // The picker displays the date in the locale's long date format.
  m_picker->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("lbFormats"));
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_picker, &QDateTimeEdit::dateTimeChanged, this, &TfrmDateTime::Rebuild);
  // A double click accepts the dialog; the clicked item is then already the current one, so Chosen
  // returns it.
  connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(m_picker);
  layout->addWidget(m_list);
  layout->addWidget(buttons);
  Rebuild();
  resize(320, 300);
}

void TfrmDateTime::Rebuild() {
  m_list->clear();
  m_list->addItems(DateTimeEntries(m_picker->dateTime()));
  // Row 0 is selected after each rebuild, so OK accepts the first entry when the user picks none.
  m_list->setCurrentRow(0);
}

QString TfrmDateTime::Chosen() const {
  const QListWidgetItem *item = m_list->currentItem();
  return item ? item->text() : QString();
}
