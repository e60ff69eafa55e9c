#pragma once

#include "storage/DocumentRecord.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class TPasswordEdit;

// The Security page of the options dialog: the active document's encryption,
// compression and passphrase, with a strength rating while typing.
class TSecurityPage : public QWidget {
  Q_OBJECT
public:
  explicit TSecurityPage(QWidget *parent = nullptr);

  // Fills the controls from the document.
  void Load(const TDocumentRecord &record);
  // OK and Apply check this first: a mismatching confirmation is shown as a
  // warning and nothing may be applied.
  bool CheckPassphrases() const;
  // Copies the controls into the document; marks it modified when the mode
  // or the passphrase changed, and answers whether they did.
  bool Apply(TDocumentRef doc);

  QCheckBox *chkEncrypt;
  QCheckBox *chkHideTyping;
  QCheckBox *chkCompress;
  TPasswordEdit *edPassphrase;
  TPasswordEdit *edConfirmation;
  QLabel *lblPassphrase;
  QLabel *lblConfirmation;
  QLabel *lblStrength;

private:
  void updateEnabling();
  void updateMasking();
  void updateStrength();
};
