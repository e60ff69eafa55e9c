#pragma once

#include "settings/optionspages/OptionsPage.h"
#include "storage/formats/DocumentRecord.h"

#include <functional>

class QCheckBox;
class QLabel;
class TPasswordEdit;

// The Security page of the options dialog: the active document's encryption,
// compression and passphrase, with a strength rating while typing. It holds
// no settings: it edits the document activeDocument answers when the dialog
// opens, and is disabled when there is none.
class TSecurityPage : public TOptionsPage {
  Q_OBJECT
public:
  explicit TSecurityPage(std::function<TDocumentRef()> activeDocument = {}, QWidget *parent = nullptr);

  void Load() override;
  bool Validate() override { return CheckPassphrases(); }
  void Save() override;
  // The passphrase leaves with the dialog.
  void DialogClosing() override;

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
  bool hasDocument() const { return m_document.record && m_document.editor; }
  void updateEnabling();
  void updateMasking();
  void updateStrength();

  std::function<TDocumentRef()> m_activeDocument;
  TDocumentRef m_document;
};
