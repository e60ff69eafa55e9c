/*
 * Builds the modal Go to Line or Go to Page dialog. It holds a label stating the range 1 to count
 * and a line edit prefilled with the proposed number and selected so typing replaces it. OK and
 * Cancel are wired to accept and reject, and the caller reads the raw text through Text() and does
 * all validation.
 */
#include "search/GotoLineDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmLine::TfrmLine(QWidget *parent, int mode, int count, int proposed) : QDialog(parent) {
  setObjectName(QStringLiteral("TfrmLine"));
  // Any mode other than 1 gives the line wording.
  const bool page = mode == 1;
  setWindowTitle(page ? QStringLiteral("Go to Page") : QStringLiteral("Go to Line"));
  lblNumber = new QLabel(
      QStringLiteral("%1 (1-%2)")
          .arg(page ? QStringLiteral("Enter a page number") : QStringLiteral("Enter a line number"))
          .arg(count),
      this);
  edNumber = new QLineEdit(QString::number(proposed), this);
  const QString hint = page ? QStringLiteral("Type the page number you want to go")
                            : QStringLiteral("Type the line number you want to go");
  edNumber->setToolTip(hint);
  edNumber->setStatusTip(hint);
  lblNumber->setBuddy(edNumber);
  edNumber->selectAll();
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(lblNumber);
  layout->addWidget(edNumber);
  layout->addWidget(buttons);
  setMinimumWidth(260);
  // Centres on the parent using half the size hint as the offset from the parent's centre.
  if (parent)
    move(parent->frameGeometry().center() - QPoint(sizeHint().width() / 2, sizeHint().height() / 2));
}

QString TfrmLine::Text() const { return edNumber->text(); }
