#pragma once

#include <QDialog>

#include <functional>

class TPasswordEdit;

// "Enter the passphrase:" — asks for the passphrase of a file to open.
class TfrmPasswordInp : public QDialog {
  Q_OBJECT
public:
  explicit TfrmPasswordInp(QWidget *parent = nullptr);
  TPasswordEdit *Edit() const { return m_edit; }
  void accept() override;

private:
  TPasswordEdit *m_edit;
};

// "Enter the passphrase twice:" — asks for a new passphrase.
class TfrmPasswordSet : public QDialog {
  Q_OBJECT
public:
  explicit TfrmPasswordSet(QWidget *parent = nullptr);
  TPasswordEdit *Edit1() const { return m_edit1; }
  TPasswordEdit *Edit2() const { return m_edit2; }
  void accept() override;

private:
  TPasswordEdit *m_edit1;
  TPasswordEdit *m_edit2;
};

// The passphrase entered, empty when cancelled.
QString AskPassphrase();
QString AskNewPassphrase();

// Replace the dialogs (tests, headless runs); an empty prompt restores them.
using TPassphrasePrompt = std::function<QString()>;
TPassphrasePrompt SetPassphrasePrompt(TPassphrasePrompt prompt);
TPassphrasePrompt SetNewPassphrasePrompt(TPassphrasePrompt prompt);
