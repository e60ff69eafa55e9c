/*
 * An always-on-top tool window with the job's status, title and page number, driven by a printer's
 * StatusChanged signal through Follow. The connection shares one guarded pointer: the first status
 * creates the window, later ones reuse it, and an empty status or ShowProgress off deletes it.
 */
#include "printing/ui/PrintProgressDialog.h"

#include "printing/engine/RichPrinter.h"

#include <QFormLayout>
#include <QLabel>
#include <QPointer>

TRichPrntProgDlg::TRichPrntProgDlg(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(QStringLiteral("Print Progress"));
  auto *form = new QFormLayout(this);
  m_status = new QLabel(this);
  m_title = new QLabel(this);
  m_page = new QLabel(this);
  form->addRow(m_status);
  form->addRow(m_title);
  form->addRow(QStringLiteral("Page Number:"), m_page);
  setMinimumWidth(320);
}

void TRichPrntProgDlg::Show(const QString &status, const QString &title, int page) {
  m_status->setText(status);
  m_title->setText(title);
  m_page->setText(QString::number(page));
  if (!isVisible()) {
    show();
    // The window is centred on the parent only when it first appears; later updates leave its
    // position alone.
    if (parentWidget())
      move(parentWidget()->geometry().center() - rect().center());
  }
  repaint();
}

void TRichPrntProgDlg::Follow(TRichPrinter *printer, QWidget *parent) {
  // QPointer clears itself when the window is deleted, so the next status after a delete builds a
  // new one. Deleting a null pointer does nothing.
  auto dialog = std::make_shared<QPointer<TRichPrntProgDlg>>();
  QObject::connect(printer, &TRichPrinter::StatusChanged, parent,
                   [printer, parent, dialog](const QString &status, const QString &title, int page) {
                     if (status.isEmpty() || !printer->Model.ShowProgress) {
                       delete dialog->data();
                       return;
                     }
                     if (!*dialog)
                       *dialog = new TRichPrntProgDlg(parent);
                     (*dialog)->Show(status, title, page);
                   });
}
