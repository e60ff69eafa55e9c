/*
 * Provides two passphrase dialogs: one asks once for an existing passphrase, the other asks twice
 * for a new one. Each overrides accept() so the dialog stays open with a warning until the input
 * is valid. Accepted therefore always means a non-empty passphrase, and for the second dialog two
 * equal entries. AskPassphrase and AskNewPassphrase run the dialogs modally and return an empty
 * string on cancel, unless a prompt installed through a setter replaces them. Callers treat the
 * empty string as a cancel.
 */
#include "storage/ui/PassphraseDialog.h"

#include "core/Messages.h"
#include "storage/ui/DialogPlacement.h"
#include "storage/ui/PasswordEdit.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// CustomizeWindowHint with only the title hint gives a title bar without close, minimise or
// maximise buttons.
constexpr Qt::WindowFlags kToolWindowWithoutButtons =
    Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

QDialogButtonBox *okCancel(QDialog *dialog) {
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  // The connection to &QDialog::accept dispatches virtually, so the validating override runs on
  // OK.
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

void warn(const char *text) { ShowMessage(QString::fromLatin1(text), MsgKind::Warning); }

TPassphrasePrompt &prompt() {
  static TPassphrasePrompt p;
  return p;
}
TPassphrasePrompt &newPrompt() {
  static TPassphrasePrompt p;
  return p;
}
} // namespace

TfrmPasswordInp::TfrmPasswordInp(QWidget *parent)
    : QDialog(parent, kToolWindowWithoutButtons), m_edit(new TPasswordEdit(this)) {
  setWindowTitle(QStringLiteral("Passphrase"));
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Enter the passphrase:"), this));
  layout->addWidget(m_edit);
  layout->addWidget(okCancel(this));
  CentreOnMainWindow(this);
  // Opening a file from another program's hand-over must not leave the prompt behind.
  if (QWidget *active = QApplication::activeWindow())
    active->raise();
  raise();
  activateWindow();
}

void TfrmPasswordInp::accept() {
  // With an empty passphrase the dialog warns and stays open.
  if (m_edit->text().isEmpty()) {
    warn("Please enter the passphrase!");
    return;
  }
  QDialog::accept();
}

TfrmPasswordSet::TfrmPasswordSet(QWidget *parent)
    : QDialog(parent, kToolWindowWithoutButtons), m_edit1(new TPasswordEdit(this)),
      m_edit2(new TPasswordEdit(this)) {
  setWindowTitle(QStringLiteral("Passphrase"));
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Enter the passphrase twice:"), this));
  layout->addWidget(m_edit1);
  layout->addWidget(m_edit2);
  layout->addWidget(okCancel(this));
  CentreOnMainWindow(this);
}

void TfrmPasswordSet::accept() {
  if (!m_edit1->text().isEmpty() && m_edit1->text() == m_edit2->text()) {
    QDialog::accept();
    return;
  }
  // A non-empty first entry here means the two entries differ; an empty first entry asks for both,
  // whatever the second holds.
  if (!m_edit1->text().isEmpty())
    warn("The passphrases you entered do not match. Please try again.");
  else
    warn("Please enter the passphrase twice!");
}

QString AskPassphrase() {
  if (prompt())
    return prompt()();
  TfrmPasswordInp dialog(QApplication::activeWindow());
  // The text is read while the dialog still exists, and a cancel gives an empty string.
  return dialog.exec() == QDialog::Accepted ? dialog.Edit()->text() : QString();
}

QString AskNewPassphrase() {
  if (newPrompt())
    return newPrompt()();
  TfrmPasswordSet dialog(QApplication::activeWindow());
  // On accept both entries are equal, so the first is the answer.
  return dialog.exec() == QDialog::Accepted ? dialog.Edit1()->text() : QString();
}

// An installed prompt's empty answer is likewise read as a cancel; the previous prompt is returned
// for restoring.
TPassphrasePrompt SetPassphrasePrompt(TPassphrasePrompt p) { return std::exchange(prompt(), std::move(p)); }
TPassphrasePrompt SetNewPassphrasePrompt(TPassphrasePrompt p) {
  return std::exchange(newPrompt(), std::move(p));
}
