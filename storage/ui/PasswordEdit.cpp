#include "storage/ui/PasswordEdit.h"

TPasswordEdit::TPasswordEdit(QWidget *parent) : QLineEdit(parent) {
  setEchoMode(QLineEdit::Password);
  // Keep typed passphrases out of input-method history and the clipboard.
  setAttribute(Qt::WA_InputMethodEnabled, false);
}

void TPasswordEdit::SetShowPassword(bool show) {
  m_show = show;
  setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
}
