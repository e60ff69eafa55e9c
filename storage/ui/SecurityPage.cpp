/*
 * Builds and drives the Security options page, whose single group box holds the encrypt,
 * hide-typing and compress boxes, the two passphrase edits and a strength label. Load asks the
 * activeDocument callback for a document and fills the controls from it. Validate's passphrase
 * check is meant to pass before Save hands the controls to Apply, which writes the mode and
 * passphrase into the document record. The three update methods keep enabling, masking and the
 * strength colour in step with the controls; they run from signals and again directly after each
 * fill.
 */
#include "storage/ui/SecurityPage.h"

#include "core/Messages.h"
#include "editor/control/RichEditPro.h"
#include "storage/etf/EncryptionStrength.h"
#include "storage/etf/EtfContainer.h"
#include "storage/ui/PasswordEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Colour of the strength label for passphrases of seven characters or fewer.
const QColor kMaroon(0x80, 0x00, 0x00);

// Edits show the window colour while usable and the button face while not.
void setBase(QWidget *edit, QPalette::ColorRole role) {
  QPalette p = edit->palette();
  const QColor colour = QApplication::palette().color(role);
  // Setting the same colour in all three groups stops Qt from using its own Disabled base, so the
  // chosen role alone decides how the edit looks.
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    p.setColor(group, QPalette::Base, colour);
  edit->setPalette(p);
}
} // namespace

TSecurityPage::TSecurityPage(std::function<TDocumentRef()> activeDocument, QWidget *parent)
    : TOptionsPage(parent), m_activeDocument(std::move(activeDocument)) {
  auto *group = new QGroupBox(QStringLiteral("Blowfish 448-bit encryption (for *.etf files only)"), this);
  chkEncrypt = new QCheckBox(QStringLiteral("Encrypt this doc&ument"), group);
  chkHideTyping = new QCheckBox(QStringLiteral("Hi&de typing"), group);
  edPassphrase = new TPasswordEdit(group);
  edConfirmation = new TPasswordEdit(group);
  lblPassphrase = new QLabel(QStringLiteral("Passphr&ase:"), group);
  lblConfirmation = new QLabel(QStringLiteral("Passphrase c&onfirmation:"), group);
  lblPassphrase->setBuddy(edPassphrase);
  lblConfirmation->setBuddy(edConfirmation);
  lblStrength = new QLabel(group);
  chkCompress = new QCheckBox(QStringLiteral("Compress this document &before encryption"), group);
  // This box is checked before the signals are connected, so no toggled signal reaches
  // updateMasking; the explicit update calls at the end apply it.
  chkHideTyping->setChecked(true);

  auto *fields = new QFormLayout;
  fields->addRow(lblPassphrase, edPassphrase);
  fields->addRow(lblConfirmation, edConfirmation);
  auto *inner = new QVBoxLayout(group);
  inner->addWidget(chkEncrypt);
  inner->addWidget(chkHideTyping);
  inner->addLayout(fields);
  inner->addWidget(lblStrength);
  inner->addWidget(chkCompress);
  auto *outer = new QVBoxLayout(this);
  outer->addWidget(group);
  outer->addStretch();

  connect(chkEncrypt, &QCheckBox::toggled, this, &TSecurityPage::updateEnabling);
  connect(chkHideTyping, &QCheckBox::toggled, this, &TSecurityPage::updateMasking);
  connect(edPassphrase, &QLineEdit::textChanged, this, &TSecurityPage::updateStrength);
  // The connections fire only on a change, so the starting state is applied by hand.
  updateEnabling();
  updateMasking();
  updateStrength();
}

void TSecurityPage::Load() {
  // The document is fetched once per Load, and Save applies to this stored reference, not to
  // whatever is active when Save runs.
  m_document = m_activeDocument ? m_activeDocument() : TDocumentRef{};
  // Without both a record and an editor the whole page is disabled and Save does nothing.
  setEnabled(hasDocument());
  if (hasDocument())
    Load(*m_document.record);
}

void TSecurityPage::Save() {
  if (hasDocument())
    Apply(m_document);
}

void TSecurityPage::DialogClosing() {
  edPassphrase->clear();
  edConfirmation->clear();
}

void TSecurityPage::Load(const TDocumentRecord &record) {
  chkEncrypt->setChecked(EtfModeEncrypts(record.EtfMode));
  chkCompress->setChecked(EtfModeCompresses(record.EtfMode));
  // Both edits get the stored passphrase so that an untouched page passes CheckPassphrases.
  edPassphrase->setText(record.Passphrase);
  edConfirmation->setText(record.Passphrase);
  // setChecked and setText emit only when the value changes, so the updates are run explicitly.
  updateEnabling();
  updateMasking();
  updateStrength();
}

bool TSecurityPage::CheckPassphrases() const {
  if (edPassphrase->text() == edConfirmation->text())
    return true;
  ShowMessage(QStringLiteral("The passphrases you entered do not match. Please try again."),
              MsgKind::Warning);
  return false;
}

bool TSecurityPage::Apply(TDocumentRef doc) {
  // An empty passphrase cannot encrypt, so the box is unchecked on screen too; its toggled signal
  // then also disables the passphrase controls.
  if (edPassphrase->text().isEmpty())
    chkEncrypt->setChecked(false);
  // Bit 0 is compression and bit 1 is encryption. Compress plus encrypt gives 3, encrypt alone 2,
  // compress alone 1 and neither 0.
  const quint8 mode = quint8((chkCompress->isChecked() ? 1 : 0) + (chkEncrypt->isChecked() ? 2 : 0));
  bool changed = false;
  if (mode != doc.record->EtfMode) {
    doc.record->EtfMode = mode;
    changed = true;
  }
  // Only the first edit is stored, because the confirmation has already been compared by
  // CheckPassphrases.
  if (edPassphrase->text() != doc.record->Passphrase) {
    doc.record->Passphrase = edPassphrase->text();
    changed = true;
  }
  if (changed)
    doc.editor->SetModified(true);
  return changed;
}

void TSecurityPage::updateEnabling() {
  const bool on = chkEncrypt->isChecked();
  for (QWidget *w : {static_cast<QWidget *>(chkHideTyping), static_cast<QWidget *>(edPassphrase),
                     static_cast<QWidget *>(edConfirmation), static_cast<QWidget *>(lblPassphrase),
                     static_cast<QWidget *>(lblConfirmation), static_cast<QWidget *>(lblStrength)})
    w->setEnabled(on);
  for (QWidget *edit : {static_cast<QWidget *>(edPassphrase), static_cast<QWidget *>(edConfirmation)})
    setBase(edit, on ? QPalette::Base : QPalette::Button);
}

void TSecurityPage::updateMasking() {
  const bool show = !chkHideTyping->isChecked();
  edPassphrase->SetShowPassword(show);
  edConfirmation->SetShowPassword(show);
}

void TSecurityPage::updateStrength() {
  const int n = int(edPassphrase->text().size());
  lblStrength->setText(QStringLiteral("Encryption strength: ") + RateEncryptionStrength(n));
  QPalette p = lblStrength->palette();
  // The threshold uses the same count that RateEncryptionStrength receives: 8 characters take the
  // palette's highlight colour, and 7 take maroon.
  const QColor colour = n > 7 ? QApplication::palette().color(QPalette::Highlight) : kMaroon;
  // Every group gets the colour so the label keeps it while disabled.
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    p.setColor(group, QPalette::WindowText, colour);
  lblStrength->setPalette(p);
}
